// QtColor.h — the one crossing between our colours and Qt's.
#pragma once
#include "platform/Color.h"

#include <QColor>

[[nodiscard]] inline QColor ToQColor(Color c) { return QColor(c.Red(), c.Green(), c.Blue()); }
[[nodiscard]] inline Color FromQColor(const QColor& c) { return Color::RGB(c.red(), c.green(), c.blue()); }
