// QuitMenuItem.cpp — quitting through the windows' own close handling first.
#include "platform/QuitMenuItem.h"

#include "platform/Application.h"

#include <QApplication>
#include <QWidget>

bool QuitMenuItem::DefaultAction() {
    QApplication::closeAllWindows();
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && type != Qt::Popup && type != Qt::ToolTip) return true; // a window stayed
    }
    Application::Quit(0);
    return true;
}
