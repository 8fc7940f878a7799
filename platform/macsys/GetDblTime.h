// GetDblTime.h — the system's double-click interval in ticks (sixtieths of a second), the unit in
// which the editor compares the times of two clicks.
#pragma once

/// The desktop's double-click interval, in ticks.
[[nodiscard]] int GetDblTime();
