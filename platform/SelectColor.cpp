// SelectColor.cpp — the colour chooser over QColorDialog.
#include "platform/SelectColor.h"

#include "platform/DialogOwner.h"
#include "platform/QtColor.h"
#include "platform/QtString.h"

#include <QColorDialog>

namespace {
SelectColorResponder& TestResponder() {
    static SelectColorResponder responder;
    return responder;
}
} // namespace

bool SelectColor(Color& c, StringView prompt) {
    if (const auto responder = TestResponder()) {
        // A copy, so that a responder that gives up midway leaves the caller's colour alone.
        Color chosen = c;
        const bool confirmed = responder(chosen, String(prompt));
        if (confirmed) c = chosen;
        return confirmed;
    }
    const DialogOwner owner;
    const QColor picked = QColorDialog::getColor(ToQColor(c), owner.Window(), ToQString(prompt));
    if (!picked.isValid()) return false;
    c = FromQColor(picked);
    return true;
}

void SetSelectColorResponder(SelectColorResponder responder) {
    TestResponder() = std::move(responder);
}
