// Color.cpp — printing of colours for diagnostics, and the arithmetic painting shades them with
// (Color::RGB clamps each channel to 0..255).
#include "platform/Color.h"

#include <cstdio>

std::ostream& operator<<(std::ostream& out, Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c.Value()));
    return out << buf;
}

Color DarkerColor(Color c, int amount) noexcept {
    return Color::RGB(c.Red() - amount, c.Green() - amount, c.Blue() - amount);
}

Color LighterColor(Color c, int amount) noexcept {
    return Color::RGB(c.Red() + amount, c.Green() + amount, c.Blue() + amount);
}

Color InvertColor(Color c) noexcept {
    return Color::RGB(255 - c.Red(), 255 - c.Green(), 255 - c.Blue());
}
