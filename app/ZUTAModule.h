// ZUTAModule.h — installing the program's one syntax definition at start-up, and reading the
// bytes of an opened script as document text in the encoding they were most likely written in.
#pragma once
#include "highlight/HighlightDefinition.h"
#include "platform/Strings.h"
#include "platform/TextEncoding.h"

#include <memory>
#include <string_view>

class GapBuffer;

namespace ZUTAModule {

/// The program's one definition: nil until Init, then shared by every field and highlighter.
inline std::shared_ptr<HighlightDefinition> gZUTAScriptDef;

/// How Init ended. Each failure is for the caller to report (beep, message, quit).
enum class InitResult {
    Installed, /// settings file written and loaded into gZUTAScriptDef
    InitError, /// the settings file could not be written; gZUTAScriptDef stays as it was
    ReadError, /// gZUTAScriptDef holds a new definition that did not load
};

/// Writes the shipped definition text to Preferences/"Vastel Utilities"/"KELMIRAN"/"KLEditor.xml"
/// (creating the folders, replacing the file atomically) and loads gZUTAScriptDef from it.
/// NilObjectException when the Preferences or Resources folder cannot be had at all.
InitResult Init();
/// The message box text for a failed Init: "Init error defines..." or "Read error defines...";
/// empty for Installed.
[[nodiscard]] String InitErrorMessage(InitResult result);

/// The encoding the bytes of an opened file are most likely in: a byte-order mark of UCS-4,
/// UTF-16 or UTF-8; 7-bit bytes (ASCII); UTF-16 by its zero bytes; well-formed UTF-8; else the
/// system default, which is Shift_JIS (the encoding the editor saves in) when the bytes are valid
/// Shift_JIS and ISO-8859-1 otherwise. For UCS-4 and UTF-16 `needsByteSwap` is set True when the
/// text's byte order is the opposite of the platform's UTF-16 (big-endian); otherwise it keeps
/// the caller's value. The result is one of UCS4(), UTF16(), UTF8(), ASCII(), ShiftJIS() and
/// ISOLatin1().
[[nodiscard]] TextEncoding GuessEncoding(std::string_view bytes, bool& needsByteSwap);

/// The document text of an opened file's bytes: guessed, decoded in the byte order the guess or
/// the byte-order mark found (the mark itself is not kept), with every line break (CR LF, LF or
/// CR) made a CR.
[[nodiscard]] String DocumentTextFromBytes(std::string_view bytes);
/// The same text made the whole content of `buffer`, handed over in pieces as it is decoded, so
/// that a large document is never held twice.
void LoadDocument(std::string_view bytes, GapBuffer& buffer);

/// Drops gZUTAScriptDef, as the program's finalisation does (and tests between cases).
void Release();

} // namespace ZUTAModule
