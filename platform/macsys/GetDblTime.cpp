// GetDblTime.cpp — the double-click interval from Qt's style hints, converted to ticks.
#include "platform/macsys/GetDblTime.h"

#include <QGuiApplication>
#include <QStyleHints>

int GetDblTime() {
    const int milliseconds = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return milliseconds * 60 / 1000;
}
