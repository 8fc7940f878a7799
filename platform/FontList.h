// FontList.h — the font families installed on the system, as the framework lists them.
#pragma once
#include "platform/Strings.h"

/// How many font families are installed; asked anew on every call.
[[nodiscard]] int FontCount();
/// The name of the installed family at `index`, in the system's order; OutOfBoundsException
/// outside 0 .. FontCount - 1.
[[nodiscard]] String Font(int index);
