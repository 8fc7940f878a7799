// SampleScript.h — the motion script every new window starts with, shipped in the Resources
// folder as "SampleScript.txt" (UTF-8, lines ended by CR).
#pragma once
#include "platform/Strings.h"

/// The sample script as document text, read on the first call that finds the file; empty while
/// the file is missing or unreadable, so that a window still opens.
[[nodiscard]] const String& SampleScript();

/// Forgets the text, as the program's finalisation does (and tests between cases).
void ReleaseSampleScript();
