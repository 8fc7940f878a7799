// GetOpenFolderItem.cpp — the open-file dialog over QFileDialog.
#include "platform/GetOpenFolderItem.h"

#include "platform/DialogOwner.h"
#include "platform/FileDialogFolder.h"
#include "platform/QtString.h"

#include <QFileDialog>

namespace {
std::function<FolderItemPtr(StringView)>& Responder() {
    static std::function<FolderItemPtr(StringView)> responder;
    return responder;
}
} // namespace

FolderItemPtr GetOpenFolderItem(StringView filter) {
    FolderItemPtr chosen;
    if (const auto responder = Responder()) {
        chosen = responder(filter);
    } else {
        // Only the "any file" filter is used here; a Linux file has no type code to filter by.
        // The keyboard goes back to this window; the window a chosen file opens in then takes it.
        const DialogOwner owner;
        const QString path = QFileDialog::getOpenFileName(owner.Window());
        if (!path.isEmpty()) chosen = FolderItem::FromPath(FromQString(path));
    }
    // A later save dialog without a folder of its own starts where this file was found.
    RememberFileDialogChoice(chosen);
    return chosen;
}

void setOpenFolderItemResponder(std::function<FolderItemPtr(StringView filter)> responder) {
    Responder() = std::move(responder);
}
