// Clipboard.h — the framework's Clipboard: the system clipboard's plain text. A new object is made
// for each use; all of them see the one system clipboard.
#pragma once
#include "platform/Strings.h"

class Clipboard {
public:
    /// True when the clipboard holds plain text (an empty text counts).
    [[nodiscard]] bool TextAvailable() const;
    /// The clipboard's plain text; "" when it holds none.
    [[nodiscard]] String Text() const;
    /// Puts `text` on the clipboard as plain text, replacing what was there.
    void setText(StringView text);
};
