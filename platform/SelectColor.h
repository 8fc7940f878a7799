// SelectColor.h — the platform's modal colour chooser, as the framework offers it: a colour
// handed in by reference, a prompt, and an answer whether the user confirmed.
#pragma once
#include "platform/Color.h"
#include "platform/Strings.h"

#include <functional>

/// Shows the chooser with `prompt`, starting at `c`, and waits. Confirmed: `c` holds the chosen
/// colour and the result is true. Cancelled: `c` is left as it was and the result is false.
bool SelectColor(Color& c, StringView prompt);

/// While set, SelectColor asks it instead of showing anything, so that tests can answer; it gets
/// the colour by reference and the prompt, and answers as the chooser would.
using SelectColorResponder = std::function<bool(Color& c, const String& prompt)>;
void SetSelectColorResponder(SelectColorResponder responder);
