// FieldLinePaintServices.cpp — the editor's answers to the line painter.
#include "editfield/view/FieldLinePaintServices.h"

#include "editfield/view/EditFieldGlobals.h"
#include "platform/QtColor.h"

#include <QApplication>
#include <QPalette>

Color FieldLinePaintServices::HighlightColor() {
    // Read from the application palette at each call, so a changed palette shows at the next
    // paint.
    return FromQColor(QApplication::palette().color(QPalette::Highlight));
}

std::shared_ptr<Picture> FieldLinePaintServices::BlockFoldedTrailImage() {
    return EditFieldGlobals::BlockFoldedTrailImage();
}

void FieldLinePaintServices::EnsureInstalled() {
    // The flag is set before Install, so only the first call in the process creates and installs a
    // services object.
    static bool installed = false;
    if (installed) return;
    installed = true;
    LinePaintServices::Install(std::make_shared<FieldLinePaintServices>());
}
