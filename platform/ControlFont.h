// ControlFont.h — the font a control's stored text settings name. "System" and "SmallSystem" are
// roles rather than families: the desktop's own font, and a smaller cut of it for dense panels.
#pragma once
#include "platform/Strings.h"

#include <QFont>

/// The font named `name` at `size` points; size 0 keeps the role's own size. An empty name or
/// "System" gives the desktop's font, "SmallSystem" (ignoring case) the same family two points
/// smaller, and any other name that family.
[[nodiscard]] QFont ControlFont(StringView name, int size);
