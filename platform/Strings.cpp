// Strings.cpp — UTF conversions and the case-folding comparisons built on ICU's character data.
#include "platform/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unicode/uchar.h>

namespace {
// U+FFFD, the Unicode replacement character, stands in for each malformed byte and each value that
// is not a scalar, in both directions of conversion.
constexpr char32_t kReplacement = 0xFFFD;

// A Unicode scalar value: at most U+10FFFF and not a surrogate (U+D800..U+DFFF), the only values
// UTF-8 may carry.
bool IsScalar(char32_t c) { return c < 0x110000 && (c < 0xD800 || c > 0xDFFF); }

// With ignoreCase, two characters match when their simple case folds are equal; for example U+212A
// KELVIN SIGN and 'K' both fold to 'k'.
bool CharsEqual(char32_t a, char32_t b, bool ignoreCase) {
    return a == b || (ignoreCase && FoldCase(a) == FoldCase(b));
}

/// The first position in `from`..`last` whose character may start an occurrence: `a`, `b`, or,
/// with `wide`, any character beyond ASCII, which may fold to either; npos for none. Eight
/// characters are tested at a time with no branch between them, which the compiler turns into
/// vector compares: a search through a long text is mostly positions that cannot match.
std::size_t NextCandidate(StringView text, std::size_t from, std::size_t last, char32_t a, char32_t b,
                          bool wide) noexcept {
    // Bitwise | and & rather than || and && keep the test free of branches. With `wide`, every
    // non-ASCII character is a candidate, and the caller checks it exactly.
    const auto hit = [a, b, wide](char32_t c) { return (c == a) | (c == b) | (wide & (c >= 0x80)); };
    std::size_t i = from;
    // Whole blocks are tried while eight characters remain up to `last` (i + 7 <= last). The block
    // loop only finds the block holding a hit; the loop below pins the position and handles the
    // shorter tail. For example, from 0 with last 19, blocks start at 0 and 8, then 16..19 are
    // tested one by one.
    for (; i + 8 <= last + 1; i += 8) {
        bool any = false;
        for (std::size_t k = 0; k < 8; ++k) any |= hit(text[i + k]);
        if (any) break;
    }
    for (; i <= last; ++i)
        if (hit(text[i])) return i;
    return StringView::npos;
}
} // namespace

String ToUtf32(std::string_view in) {
    String out;
    // One character per byte is the most a text can need, since each character takes at least one
    // byte.
    out.reserve(in.size());
    std::size_t i = 0;
    const std::size_t n = in.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(in[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t c = 0;
        char32_t min = 0;
        // The lead byte's high bits give the number of continuation bytes and the smallest code
        // point that length may encode. A byte matching none of these forms becomes U+FFFD on its
        // own: a stray continuation byte 0x80..0xBF, or 0xF8..0xFF.
        if ((b0 & 0xE0) == 0xC0) { extra = 1; c = b0 & 0x1F; min = 0x80; }
        else if ((b0 & 0xF0) == 0xE0) { extra = 2; c = b0 & 0x0F; min = 0x800; }
        else if ((b0 & 0xF8) == 0xF0) { extra = 3; c = b0 & 0x07; min = 0x10000; }
        else { out.push_back(kReplacement); ++i; continue; }
        // A sequence cut off by the end of input yields one U+FFFD for its lead byte. The loop
        // then resumes at the next byte, so each leftover continuation byte becomes its own
        // U+FFFD.
        if (i + static_cast<std::size_t>(extra) >= n) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(in[i + k]);
            if ((b & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (b & 0x3F);
        }
        // This rejects overlong forms (C0 80 decodes to 0, below min 0x80), surrogates written in
        // three bytes, and values above U+10FFFF. Only the lead byte is consumed, so the following
        // bytes are read afresh: continuation bytes each become U+FFFD, and an ASCII byte after a
        // cut sequence is kept.
        if (!ok || c < min || !IsScalar(c)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The reserve covers all-ASCII text; longer encodings grow the string as needed.
std::string ToUtf8(StringView in) {
    std::string out;
    out.reserve(in.size());
    for (char32_t c : in) {
        if (!IsScalar(c)) c = kReplacement;
        // Each range picks the shortest form: one byte below 0x80, two below 0x800, three below
        // 0x10000, four otherwise. For example, U+00E9 gives 0xC3 0xA9.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// ASCII is folded inline to spare the ICU call in the common case. Beyond it, ICU's simple default
// folding maps each character to exactly one, so lengths stay equal for the comparisons built on
// it.
char32_t FoldCase(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

// Mapping goes character by character through ICU's simple case mapping, so the result always has
// the input's length.
String Lowercase(StringView text) {
    String out(text);
    for (auto& c : out) c = static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
    return out;
}

// Simple mapping has no one-character capital for a character such as ß, so it stays ß here rather
// than becoming two letters.
String Uppercase(StringView text) {
    String out(text);
    for (auto& c : out) c = static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
    return out;
}

bool EqualsIgnoreCase(StringView a, StringView b) noexcept {
    // Testing lengths first is sound only because FoldCase maps one character to one.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!CharsEqual(a[i], b[i], true)) return false;
    return true;
}

// Orders by the code points of the folded characters, not by any locale's collation. When one text
// is a prefix of the other, the shorter sorts first: "ab" against "AbC" gives -1.
int CompareIgnoreCase(StringView a, StringView b) noexcept {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t fa = FoldCase(a[i]);
        const char32_t fb = FoldCase(b[i]);
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool StartsWithIgnoreCase(StringView text, StringView prefix) noexcept {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoreCase(StringView text, StringView suffix) noexcept {
    // The size check keeps substr in range; an empty suffix always matches.
    return text.size() >= suffix.size() &&
           EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

std::ptrdiff_t IndexOf(StringView text, StringView needle, std::size_t start, bool ignoreCase) noexcept {
    // The third test is written as a subtraction so that start + needle.size() cannot overflow.
    // `last` is the final position where the needle still fits.
    if (needle.empty() || start > text.size() || needle.size() > text.size() - start) return -1;
    const std::size_t last = text.size() - needle.size();
    // Below 0x80 only a letter and its capital fold together; a character beyond ASCII may fold
    // to anything and is looked at closely.
    const char32_t first = ignoreCase ? FoldCase(needle[0]) : needle[0];
    // For a lowercase ASCII first character, its capital is searched too: needle "move" looks for
    // 'm' and 'M'. Otherwise both candidates are the same character.
    const char32_t capital = ignoreCase && first >= 'a' && first <= 'z' ? first - 32 : first;
    for (std::size_t i = start;
         (i = NextCandidate(text, i, last, first, capital, ignoreCase)) != StringView::npos; ++i) {
        // A candidate from the non-ASCII test or from the capital is confirmed by its fold before
        // the rest of the needle is compared.
        if (ignoreCase && FoldCase(text[i]) != first) continue;
        std::size_t k = 1;
        while (k < needle.size() && CharsEqual(text[i + k], needle[k], ignoreCase)) ++k;
        if (k == needle.size()) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

String ReplaceAll(StringView text, StringView find, StringView replacement, bool ignoreCase) {
    // IndexOf never finds an empty needle, so the text comes back unchanged rather than looping.
    if (find.empty()) return String(text);
    String out;
    std::size_t from = 0;
    for (;;) {
        const auto at = IndexOf(text, find, from, ignoreCase);
        if (at < 0) break;
        out.append(text.substr(from, static_cast<std::size_t>(at) - from));
        out.append(replacement);
        // Scanning continues after the matched text, so replacements are never searched and
        // overlapping matches are not taken. "aaa" with find "aa" and replacement "b" gives "ba".
        from = static_cast<std::size_t>(at) + find.size();
    }
    out.append(text.substr(from));
    return out;
}

String ReplaceLineEndings(StringView text, StringView lineEnding) {
    String out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c != U'\r' && c != U'\n') {
            out.push_back(c);
            continue;
        }
        // CR CR or LF CR give two line ends, so "a\r\nb\rc" with "\n" gives "a\nb\nc".
        if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i; // CR LF is one end
        out.append(lineEnding);
    }
    return out;
}

// A text with n separators gives n + 1 pieces, empty ones included: ",a," split on "," gives "",
// "a", "". The search is case-sensitive.
std::vector<String> Split(StringView text, StringView separator) {
    std::vector<String> parts;
    if (separator.empty()) {
        for (char32_t c : text) parts.emplace_back(1, c);
        // An empty text still gives one empty piece, as the final emplace gives in the other
        // branch.
        if (parts.empty()) parts.emplace_back();
        return parts;
    }
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find(separator, from);
        if (at == StringView::npos) break;
        parts.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.emplace_back(text.substr(from));
    return parts;
}

// Separators go only between parts, so a single part comes back unchanged and no parts give an
// empty text.
String Join(const std::vector<String>& parts, StringView separator) {
    String out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

// Counts the ASCII controls tab through carriage return, the space, no-break space (U+00A0) and
// ideographic space (U+3000); no other Unicode space.
bool IsWhitespace(char32_t c) noexcept {
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == 0x0B || c == 0x0C || c == 0xA0 ||
           c == 0x3000;
}

String LTrim(StringView text) {
    std::size_t i = 0;
    while (i < text.size() && IsWhitespace(text[i])) ++i;
    return String(text.substr(i));
}

String RTrim(StringView text) {
    std::size_t n = text.size();
    while (n > 0 && IsWhitespace(text[n - 1])) --n;
    return String(text.substr(0, n));
}

String Trim(StringView text) { return LTrim(RTrim(text)); }

double Val(StringView text) noexcept {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == U' ' || text[i] == U'\t')) ++i;
    // Only spaces and tabs are skipped first. Hex digits are then read up to the first other
    // character, with no sign: "&hFF" gives 255 and "&h" alone gives 0.
    if (i + 1 < text.size() && text[i] == U'&' && (text[i + 1] == U'h' || text[i + 1] == U'H')) {
        double v = 0;
        for (i += 2; i < text.size(); ++i) {
            const char32_t c = text[i];
            int d = -1;
            if (c >= U'0' && c <= U'9') d = static_cast<int>(c - U'0');
            else if (c >= U'a' && c <= U'f') d = static_cast<int>(c - U'a') + 10;
            else if (c >= U'A' && c <= U'F') d = static_cast<int>(c - U'A') + 10;
            if (d < 0) break;
            v = v * 16 + d;
        }
        return v;
    }
    std::string ascii;
    // Characters that can belong to a decimal number are gathered up to the first other one:
    // "12.5kg" gives 12.5, "1.2.3" gives 1.2 and "abc" gives 0.
    for (; i < text.size() && text[i] < 0x80; ++i) {
        const char c = static_cast<char>(text[i]);
        const bool digit = c >= '0' && c <= '9';
        if (digit || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') ascii.push_back(c);
        else break;
    }
    // strtod stops at the first character that cannot continue a number, as Val does.
    return std::strtod(ascii.c_str(), nullptr);
}

String Str(long long value) { return S(std::to_string(value)); }

String Format(double value, StringView pattern) {
    // Split the pattern into the integer and the fraction part at the first '.'.
    const auto dot = pattern.find(U'.');
    const StringView intPat = pattern.substr(0, dot);
    const StringView fracPat = dot == StringView::npos ? StringView() : pattern.substr(dot + 1);
    const auto isDigitSlot = [](char32_t c) { return c == U'0' || c == U'#'; };
    // Each '0' or '#' after the dot is one decimal place, so "0.00" rounds to two places.
    const std::size_t fracSlots = static_cast<std::size_t>(std::count_if(fracPat.begin(), fracPat.end(), isDigitSlot));
    const bool grouping = intPat.find(U',') != StringView::npos;

    const bool negative = value < 0;
    // Scaling to an integer makes the rounding happen once, on the magnitude; the sign is added
    // back later. For example, 1234.5 with two places becomes 123450, whose digits are split into
    // "1234" and "50".
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, static_cast<double>(fracSlots)));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    std::string digits = buf;
    // Pads so that at least one integer digit remains: 5 with two places gives "005", that is
    // integer "0" and fraction "05".
    if (digits.size() <= fracSlots) digits.insert(0, fracSlots - digits.size() + 1, '0');
    std::string intDigits = digits.substr(0, digits.size() - fracSlots);
    std::string fracDigits = digits.substr(digits.size() - fracSlots);

    const std::size_t minInt = static_cast<std::size_t>(std::count(intPat.begin(), intPat.end(), U'0'));
    while (intDigits.size() > 1 && intDigits[0] == '0') intDigits.erase(0, 1);
    // With no '0' in the integer pattern, a zero integer part is dropped entirely: Format(0.5,
    // "#.##") gives ".5".
    if (intDigits == "0" && minInt == 0) intDigits.clear();
    if (intDigits.size() < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
    if (grouping) {
        std::string grouped;
        for (std::size_t k = 0; k < intDigits.size(); ++k) {
            // A comma goes before each digit whose count of remaining digits is a multiple of
            // three: "1234567" becomes "1,234,567".
            if (k > 0 && (intDigits.size() - k) % 3 == 0) grouped.push_back(',');
            grouped.push_back(intDigits[k]);
        }
        intDigits = grouped;
    }

    // Optional fraction digits ('#') drop trailing zeros.
    std::size_t keep = fracDigits.size();
    // Walks the fraction slots from the right. A zero digit is dropped only while its slot is '#'
    // and every slot to its right was dropped; a '0' slot or a nonzero digit stops the walk. With
    // "0##" and digits "500", only "5" is kept.
    for (std::size_t k = fracPat.size(), slot = fracSlots; k > 0; --k) {
        const char32_t c = fracPat[k - 1];
        if (!isDigitSlot(c)) continue;
        --slot;
        if (c == U'#' && keep == slot + 1 && fracDigits[slot] == '0') keep = slot;
        else break;
    }
    fracDigits.resize(keep);

    // Literal characters of the pattern stay where they are: before the first digit slot
    // as a prefix, after the last one as a suffix.
    String prefix;
    String suffix;
    std::size_t p = 0;
    while (p < intPat.size() && !isDigitSlot(intPat[p]) && intPat[p] != U',') prefix.push_back(intPat[p++]);
    std::size_t q = fracPat.size();
    while (q > 0 && !isDigitSlot(fracPat[q - 1])) --q;
    suffix = String(fracPat.substr(q));
    // Without a dot, the suffix is whatever follows the last digit slot or comma, so "0%" writes
    // "%" after the digits.
    if (dot == StringView::npos) {
        std::size_t r = intPat.size();
        while (r > p && !isDigitSlot(intPat[r - 1]) && intPat[r - 1] != U',') --r;
        suffix = String(intPat.substr(r));
    }

    String out = prefix;
    // The minus sign appears only when the rounded value is nonzero, so -0.001 with "0.00" gives
    // "0.00". The sign follows the prefix: "$0" with -5 gives "$-5".
    if (negative && (scaled != 0)) out.push_back(U'-');
    out += S(intDigits);
    if (!fracDigits.empty()) {
        out.push_back(U'.');
        out += S(fracDigits);
    }
    out += suffix;
    return out;
}

String Hex(std::uint64_t value) {
    char buf[32];
    // %llX writes no leading zeros and "0" for zero.
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
    return S(buf);
}
