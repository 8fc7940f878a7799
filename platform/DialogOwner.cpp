// DialogOwner.cpp — the keyboard back to a dialog's window when the dialog closes.
#include "platform/DialogOwner.h"

#include <QApplication>

DialogOwner::DialogOwner(QWidget* over)
    : mWindow(over != nullptr ? over->window() : QApplication::activeWindow()) {}

DialogOwner::~DialogOwner() {
    // Asked for even when the window looks active already: the manager's own choice of focus may
    // still be on its way from the X server.
    if (mWindow.isNull() || !mWindow->isVisible()) return;
    mWindow->raise();
    mWindow->activateWindow();
}
