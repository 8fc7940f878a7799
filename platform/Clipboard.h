// Clipboard.h — the framework's Clipboard: the system clipboard's plain text. A new object is made
// for each use; all of them see the one system clipboard. Other programs get and give lines that
// end in LF; the program's own text comes back exactly as it was put there.
#pragma once
#include "platform/Strings.h"

class Clipboard {
public:
    /// True when the clipboard holds plain text (an empty text counts).
    [[nodiscard]] bool TextAvailable() const;
    /// The clipboard's plain text, its line ends (LF, CR LF or CR) made CR unless the program put
    /// it there itself; "" when it holds none.
    [[nodiscard]] String Text() const;
    /// Puts `text` on the clipboard as plain text with LF line ends, replacing what was there.
    void setText(StringView text);
};
