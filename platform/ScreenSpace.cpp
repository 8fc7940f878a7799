// ScreenSpace.cpp — the screen's available height less the window's own bars and frame.
#include "platform/ScreenSpace.h"

#include "platform/Window.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>

int AvailableContentHeight(const Window& window) {
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return window.Height();
    const int frame = window.isVisible() ? window.frameGeometry().height() - window.geometry().height()
                                         : QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int bars = window.height() - window.Height(); // menu bar and toolbar
    return std::max(0, screen->availableGeometry().height() - frame - bars);
}
