// ScriptFile.h — the big documents the benchmark opens: ZUTA scripts in the proportions of real
// motion programs (CR line ends, UTF-8, a few per cent Japanese comment lines), one
// statement-packed line without any break, and one line that a comment or a run of Japanese takes
// whole.
#pragma once
#include <cstdint>
#include <string>

namespace bigscript {

/// Writes a script of about `bytes` bytes to `path`, the same bytes for the same size on every
/// run; returns the number of lines. Throws std::runtime_error when the file cannot be written.
std::int64_t WriteScript(const std::string& path, std::int64_t bytes);

/// The same script with the pause of WAIT(200) repeated on about one line in fifty, as a program
/// that keeps one pause between its motions has it: the text that find and replace look for.
std::int64_t WriteFindScript(const std::string& path, std::int64_t bytes);

/// Writes `bytes` bytes of statements separated by blanks, with no line break at all.
void WriteOneLine(const std::string& path, std::int64_t bytes);

/// Writes one line of `characters` characters: WAIT(3); repeated, so that a comment runs from the
/// first semicolon to the end.
void WriteCommentLine(const std::string& path, std::int64_t characters);

/// Writes one line of `characters` Japanese characters without a blank, in UTF-8: one segment from
/// the line's start to its end, as a comment is, in glyphs measured by another font than ASCII's.
void WriteJapaneseLine(const std::string& path, std::int64_t characters);

} // namespace bigscript
