// ControlFont.cpp — mapping the stored font roles onto the desktop's font.
#include "platform/ControlFont.h"

#include "platform/QtString.h"

#include <QApplication>

QFont ControlFont(StringView name, int size) {
    QFont font = QApplication::font();
    if (EqualsIgnoreCase(name, U"SmallSystem")) {
        // Never below 8 points: smaller is unreadable on the panels that use it.
        font.setPointSize(std::max(8, font.pointSize() - 2));
    } else if (!name.empty() && !EqualsIgnoreCase(name, U"System")) {
        font.setFamily(ToQString(name));
    }
    if (size > 0) font.setPointSize(size);
    return font;
}
