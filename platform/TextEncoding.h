// TextEncoding.h — the text encodings a script file can be read in or saved in, as values.
// Conversions never substitute silently: a character an encoding cannot hold, or bytes that are
// not valid in it, are reported with their offset so that no save loses text unnoticed.
#pragma once
#include "platform/Strings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// Bytes turned into text. `text` is always usable: each malformed or unmapped byte sequence
/// stands in it as one U+FFFD.
struct DecodeResult {
    String text;
    std::ptrdiff_t errorOffset = -1; /// byte offset of the first bad sequence; -1 when there is none
    [[nodiscard]] bool ok() const noexcept { return errorOffset < 0; }
};

/// Text turned into bytes, or the place where that failed.
struct EncodeResult {
    std::string bytes;               /// the whole encoded text; empty unless ok()
    std::ptrdiff_t errorOffset = -1; /// character offset of the first character the encoding
                                     /// cannot hold; -1 when there is none
    [[nodiscard]] bool ok() const noexcept { return errorOffset < 0; }
};

/// One encoding. Bytes are `std::string` (or a view of one) everywhere.
///
/// UTF-16 and UCS-4 read a leading byte-order mark and let it decide the byte order, and drop it;
/// without one they use their own order. UTF-8 drops a leading mark when reading. No encoding
/// writes a mark.
class TextEncoding {
public:
    /// A readable name: "UTF-8", "UTF-16BE", "UTF-16LE", "UTF-32BE", "UTF-32LE", "US-ASCII",
    /// "Shift_JIS", "ISO-8859-1", or the locale's own name for another system default.
    [[nodiscard]] String Name() const { return ToUtf32(mConverter); }
    [[nodiscard]] bool Equals(const TextEncoding& other) const noexcept { return *this == other; }
    bool operator==(const TextEncoding& other) const noexcept = default;

    [[nodiscard]] DecodeResult Decode(std::string_view bytes) const;
    /// Every character or none: on failure `bytes` is empty and `errorOffset` says where.
    /// A surrogate code point or a value above U+10FFFF counts as a character no encoding holds.
    [[nodiscard]] EncodeResult Encode(StringView text) const;
    /// True when the bytes are a well-formed text in this encoding with nothing unmapped.
    [[nodiscard]] bool IsValid(std::string_view bytes) const { return Decode(bytes).ok(); }
    /// One character as bytes in this encoding (no mark); empty when the encoding cannot hold it.
    [[nodiscard]] std::string Chr(char32_t code) const { return Encode(StringView(&code, 1)).bytes; }

private:
    friend struct Encodings;
    enum class Form : std::uint8_t { Utf8, Utf16, Utf32, Table };
    TextEncoding(Form form, bool bigEndian, std::string converter)
        : mForm(form), mBigEndian(bigEndian), mConverter(std::move(converter)) {}

    Form mForm = Form::Utf8;
    bool mBigEndian = true; /// byte order without a mark; meaningful for Utf16 and Utf32 only
    std::string mConverter; /// the converter's name, which is also the encoding's Name
};

/// The encodings by their framework names.
struct Encodings {
    [[nodiscard]] static TextEncoding UTF8();
    /// Big-endian, as the framework's; the same encoding as UTF16BE.
    [[nodiscard]] static TextEncoding UTF16();
    [[nodiscard]] static TextEncoding UTF16BE();
    [[nodiscard]] static TextEncoding UTF16LE();
    /// UTF-32, big-endian; the same encoding as UCS4BE.
    [[nodiscard]] static TextEncoding UCS4();
    [[nodiscard]] static TextEncoding UCS4BE();
    [[nodiscard]] static TextEncoding UCS4LE();
    /// 7-bit only: bytes above 0x7F are invalid and characters above U+007F unmappable.
    [[nodiscard]] static TextEncoding ASCII();
    /// The Windows flavour of Shift_JIS: 0x5C is the backslash and 0x7E the tilde, and the
    /// vendor extensions (circled digits, extra kanji) are included.
    [[nodiscard]] static TextEncoding ShiftJIS();
    /// ISO-8859-1: every byte is the character of the same number, so any bytes decode.
    [[nodiscard]] static TextEncoding ISOLatin1();
    /// The encoding the user's locale names; UTF-8 when the locale names none beyond 7-bit ASCII
    /// (the plain "C" locale) or one no converter knows, as Linux programs assume.
    [[nodiscard]] static TextEncoding SystemDefault();
};

/// True when no byte is above 0x7F (also for no bytes at all).
[[nodiscard]] bool IsAscii(std::string_view bytes) noexcept;
