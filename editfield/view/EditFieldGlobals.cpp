// EditFieldGlobals.cpp — colour arithmetic (Color::RGB clamps each channel to 0..255) and the
// case-insensitive common prefix.
#include "editfield/view/EditFieldGlobals.h"

#include <algorithm>

namespace EditFieldGlobals {

Color DarkerColor(Color c, int amount) noexcept {
    return Color::RGB(c.Red() - amount, c.Green() - amount, c.Blue() - amount);
}

Color LighterColor(Color c, int amount) noexcept {
    return Color::RGB(c.Red() + amount, c.Green() + amount, c.Blue() + amount);
}

Color InvertColor(Color c) noexcept {
    return Color::RGB(255 - c.Red(), 255 - c.Green(), 255 - c.Blue());
}

int LongestCommonPrefixIndex(StringView a, StringView b) noexcept {
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < shorter && FoldCase(a[i]) == FoldCase(b[i])) ++i;
    return static_cast<int>(i);
}

} // namespace EditFieldGlobals
