// Strings.h — text as the rest of the program sees it: one char32_t per character, so lengths
// and offsets are plain indices. UTF-8 appears only at byte boundaries (files, XML, encoders).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using String = std::u32string;
using StringView = std::u32string_view;

/// UTF-8 to characters; a malformed sequence becomes U+FFFD, one per bad byte.
[[nodiscard]] String ToUtf32(std::string_view utf8);
/// Characters to UTF-8; a surrogate or out-of-range value becomes U+FFFD.
[[nodiscard]] std::string ToUtf8(StringView text);
/// Shorthand for literals and tests: S("MOVE") is U"MOVE" from narrow UTF-8.
[[nodiscard]] inline String S(std::string_view utf8) { return ToUtf32(utf8); }

/// Simple (one character to one character) case folding, the basis of every
/// case-insensitive comparison the program makes.
[[nodiscard]] char32_t FoldCase(char32_t c) noexcept;
[[nodiscard]] String Lowercase(StringView text);
[[nodiscard]] String Uppercase(StringView text);
[[nodiscard]] bool EqualsIgnoreCase(StringView a, StringView b) noexcept;
/// <0, 0, >0 as a sorts before, with or after b when case is ignored.
[[nodiscard]] int CompareIgnoreCase(StringView a, StringView b) noexcept;
[[nodiscard]] bool StartsWithIgnoreCase(StringView text, StringView prefix) noexcept;
[[nodiscard]] bool EndsWithIgnoreCase(StringView text, StringView suffix) noexcept;

/// Offset of the first `needle` at or after `start`, or -1. An empty needle is not found.
[[nodiscard]] std::ptrdiff_t IndexOf(StringView text, StringView needle, std::size_t start = 0,
                                     bool ignoreCase = false) noexcept;
/// Every occurrence of `find` replaced, scanning left to right without re-reading replacements.
[[nodiscard]] String ReplaceAll(StringView text, StringView find, StringView replacement,
                                bool ignoreCase = false);
/// Every line end (CR LF, a lone CR or a lone LF) replaced by `lineEnding`.
[[nodiscard]] String ReplaceLineEndings(StringView text, StringView lineEnding);
/// Pieces between separators; an empty text gives one empty piece, an empty separator
/// splits into single characters.
[[nodiscard]] std::vector<String> Split(StringView text, StringView separator);
[[nodiscard]] String Join(const std::vector<String>& parts, StringView separator);

[[nodiscard]] bool IsWhitespace(char32_t c) noexcept;
[[nodiscard]] String Trim(StringView text);
[[nodiscard]] String LTrim(StringView text);
[[nodiscard]] String RTrim(StringView text);

/// Leading number of the text as the framework's Val reads it: optional sign, digits,
/// fraction, exponent, or "&h" hexadecimal; 0 when the text does not start with one.
[[nodiscard]] double Val(StringView text) noexcept;
/// Integer to decimal text.
[[nodiscard]] String Str(long long value);
/// Number formatted by a pattern of '0' (digit, always shown), '#' (digit if significant),
/// '.' and ',' (grouping) and literal characters, e.g. Format(7, "000") == "007".
[[nodiscard]] String Format(double value, StringView pattern);
/// Upper-case hexadecimal without leading zeros ("0" for 0).
[[nodiscard]] String Hex(std::uint64_t value);
