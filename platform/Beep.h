// Beep.h — the system beep, with a count of beeps so that tests can see that one happened.
#pragma once

/// Sounds the system beep.
void Beep();
/// Beeps since the start or since the last ResetBeepCount.
[[nodiscard]] int BeepCount() noexcept;
void ResetBeepCount() noexcept;
