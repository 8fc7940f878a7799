// TextMimeData.h — plain text in Qt's mime data, as the clipboard and drag and drop carry it. Other
// programs end their lines in LF, where a document ends them in CR: text handed out carries LF, and
// text taken in ends its lines in CR. Text that leaves one of the program's fields for another
// crosses unchanged, in a form of its own beside the plain text.
#pragma once
#include "platform/Strings.h"

class QMimeData;

/// Puts `text` into `data`: as plain text with LF line ends, and unchanged for the program itself.
void PutText(QMimeData& data, StringView text);
/// True when `data` holds plain text (an empty text counts).
[[nodiscard]] bool HasText(const QMimeData& data);
/// The text in `data`: as the program put it there, else its plain text with CR line ends; ""
/// when it holds none.
[[nodiscard]] String TakeText(const QMimeData& data);
