// TextEncoding.cpp — conversions through ICU converters, with every failure reported rather than
// patched over by the converters' default substitution.
#include "platform/TextEncoding.h"

#include "platform/Exceptions.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf16.h>

#include <langinfo.h>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// Converters are released through ucnv_close when their Converter goes out of scope, also when a
// conversion throws.
struct ConverterCloser {
    void operator()(UConverter* c) const noexcept { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A fresh converter per call: ICU converters hold state between calls, so conversions never share
// one.
Converter OpenConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    // Only names fixed in this file or checked by SystemDefault get here.
    if (U_FAILURE(status) || !converter) throw RuntimeException(S("No converter for ") + S(name));
    return converter;
}

// `bytesStart` is the start of the whole input, mark included, so the recorded offset counts from
// byte 0.
struct DecodeState {
    const char* bytesStart = nullptr;
    std::ptrdiff_t firstError = -1;
};

// Replaces each bad sequence with U+FFFD and remembers where the first one began. ICU's own
// substitution would write the table's substitution character (U+001A for Shift_JIS) and
// say nothing.
void SubstituteAndRecord(const void* context, UConverterToUnicodeArgs* args, const char* /*codeUnits*/,
                         int32_t length, UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) return; // reset, close, clone: nothing to convert
    auto* state = static_cast<DecodeState*>(const_cast<void*>(context));
    // ICU has already moved `source` past the bad sequence of `length` bytes, so subtracting gives
    // its start. In "AB\xFF" read as ASCII, the source stands at 3 with length 1, giving offset 2.
    // Only the first such offset is kept.
    if (state->firstError < 0) state->firstError = (args->source - state->bytesStart) - length;
    static constexpr UChar kReplacement = 0xFFFD;
    *status = U_ZERO_ERROR;
    // Clearing `status` before the write tells ICU the error is handled, so conversion goes on
    // past the bad bytes.
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, status);
}

struct EncodeState {
    const UChar* unitsStart = nullptr;
    std::ptrdiff_t badUnit = -1;
};

// Stops at the first character the encoding cannot hold, as ICU's STOP callback does, and
// remembers where it began.
void StopAndRecord(const void* context, UConverterFromUnicodeArgs* args, const UChar* /*codeUnits*/,
                   int32_t length, UChar32 /*codePoint*/, UConverterCallbackReason reason,
                   UErrorCode* /*status*/) {
    if (reason > UCNV_IRREGULAR) return;
    auto* state = static_cast<EncodeState*>(const_cast<void*>(context));
    // The offset counts UTF-16 units from the start of the converted units; Encode turns it into a
    // character index. `status` is left as ICU set it, so the conversion ends here.
    if (state->badUnit < 0) state->badUnit = (args->source - state->unitsStart) - length;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) noexcept {
    return bytes.substr(0, prefix.size()) == prefix;
}

bool IsSurrogate(char32_t c) noexcept {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Each surrogate pair becomes one character, so `count` units can give fewer characters.
String Utf16ToString(const std::vector<UChar>& units, std::size_t count) {
    String text;
    text.reserve(count);
    for (std::size_t i = 0; i < count;) {
        UChar32 c = 0;
        U16_NEXT_UNSAFE(units.data(), i, c);
        text.push_back(static_cast<char32_t>(c));
    }
    return text;
}

} // namespace

DecodeResult TextEncoding::Decode(std::string_view bytes) const {
    using namespace std::string_view_literals;
    // The encoding's own ordered converter is used when no mark is found, which fixes the byte
    // order.
    std::string converterName = mConverter;
    std::size_t skip = 0;
    // The big-endian mark is tested before the little-endian one. On a match, the explicitly
    // ordered converter is used and the mark is skipped, so it does not reach the text as U+FEFF.
    const auto ordered = [&](std::string_view big, std::string_view little, const char* base) {
        if (StartsWith(bytes, big)) {
            converterName = std::string(base) + "BE";
            skip = big.size();
        } else if (StartsWith(bytes, little)) {
            converterName = std::string(base) + "LE";
            skip = little.size();
        }
    };
    switch (mForm) {
    case Form::Utf8:
        if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) skip = 3;
        break;
    case Form::Utf16:
        ordered("\xFE\xFF"sv, "\xFF\xFE"sv, "UTF-16");
        break;
    case Form::Utf32:
        // The form keeps UTF-16 and UTF-32 apart, so "\xFF\xFE\0\0" is read as a UTF-32 mark here
        // even though it starts with the UTF-16 little-endian one.
        ordered("\0\0\xFE\xFF"sv, "\xFF\xFE\0\0"sv, "UTF-32");
        break;
    case Form::Table:
        break;
    }

    const Converter converter = OpenConverter(converterName.c_str());
    DecodeState state{bytes.data()};
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), SubstituteAndRecord, &state, nullptr, nullptr, &status);

    // One unit per byte is enough for the usual cases; the loop grows the buffer for the rest.
    std::vector<UChar> units(bytes.size() - skip + 16);
    const char* source = bytes.data() + skip;
    const char* const sourceLimit = bytes.data() + bytes.size();
    std::size_t produced = 0;
    for (;;) {
        status = U_ZERO_ERROR;
        UChar* target = units.data() + produced;
        // Each pass resumes at `produced`, with `source` where the last pass stopped. Flush (true)
        // ends the input, so a sequence cut off at the end reaches the callback instead of being
        // held back.
        ucnv_toUnicode(converter.get(), &target, units.data() + units.size(), &source, sourceLimit, nullptr,
                       true, &status);
        produced = static_cast<std::size_t>(target - units.data());
        if (status != U_BUFFER_OVERFLOW_ERROR) break;
        units.resize(units.size() * 2);
    }
    // The callback clears every error from bad input, so a failure left here is a converter
    // problem and is thrown.
    if (U_FAILURE(status)) throw RuntimeException(S("Text conversion failed: ") + S(u_errorName(status)));
    return {Utf16ToString(units, produced), state.firstError};
}

EncodeResult TextEncoding::Encode(StringView text) const {
    // To UTF-16 for the converter. A surrogate code point is refused here: two of them in a row
    // would otherwise pair up into a character the text never held.
    std::vector<UChar> units;
    units.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // Nothing is encoded when such a value is found; the result carries only its character
        // index.
        if (c > 0x10FFFF || IsSurrogate(c)) return {{}, static_cast<std::ptrdiff_t>(i)};
        if (c <= 0xFFFF) {
            units.push_back(static_cast<UChar>(c));
        } else {
            units.push_back(U16_LEAD(c));
            units.push_back(U16_TRAIL(c));
        }
    }

    const Converter converter = OpenConverter(mConverter.c_str());
    EncodeState state{units.data()};
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), StopAndRecord, &state, nullptr, nullptr, &status);

    // Two bytes per unit fits UTF-16 and double-byte tables; UTF-8 and UTF-32 may need the loop to
    // grow the buffer.
    std::string bytes(units.size() * 2 + 16, '\0');
    const UChar* source = units.data();
    const UChar* const sourceLimit = units.data() + units.size();
    std::size_t produced = 0;
    for (;;) {
        status = U_ZERO_ERROR;
        char* target = bytes.data() + produced;
        ucnv_fromUnicode(converter.get(), &target, bytes.data() + bytes.size(), &source, sourceLimit, nullptr,
                         true, &status);
        produced = static_cast<std::size_t>(target - bytes.data());
        if (status != U_BUFFER_OVERFLOW_ERROR) break;
        bytes.resize(bytes.size() * 2 + 16);
    }
    // With no unmappable character, any failure is unexpected and thrown. Otherwise the partial
    // bytes are dropped, since the result holds every character or none.
    if (state.badUnit < 0) {
        if (U_FAILURE(status)) throw RuntimeException(S("Text conversion failed: ") + S(u_errorName(status)));
        bytes.resize(produced);
        return {std::move(bytes), -1};
    }
    // Back from UTF-16 units to characters.
    std::size_t unit = 0;
    std::size_t character = 0;
    while (unit < static_cast<std::size_t>(state.badUnit)) unit += text[character++] > 0xFFFF ? 2 : 1;
    return {{}, static_cast<std::ptrdiff_t>(character)};
}

TextEncoding Encodings::UTF8() {
    return {TextEncoding::Form::Utf8, true, "UTF-8"};
}
TextEncoding Encodings::UTF16() {
    // UTF16() and UTF16BE() have the same form, order and converter name, so the defaulted ==
    // finds them equal.
    return UTF16BE();
}
TextEncoding Encodings::UTF16BE() {
    return {TextEncoding::Form::Utf16, true, "UTF-16BE"};
}
TextEncoding Encodings::UTF16LE() {
    return {TextEncoding::Form::Utf16, false, "UTF-16LE"};
}
TextEncoding Encodings::UCS4() {
    return UCS4BE();
}
TextEncoding Encodings::UCS4BE() {
    return {TextEncoding::Form::Utf32, true, "UTF-32BE"};
}
TextEncoding Encodings::UCS4LE() {
    return {TextEncoding::Form::Utf32, false, "UTF-32LE"};
}
TextEncoding Encodings::ASCII() {
    return {TextEncoding::Form::Table, true, "US-ASCII"};
}
TextEncoding Encodings::ShiftJIS() {
    return {TextEncoding::Form::Table, true, "Shift_JIS"};
}

TextEncoding Encodings::ISOLatin1() {
    return {TextEncoding::Form::Table, true, "ISO-8859-1"};
}

TextEncoding Encodings::SystemDefault() {
    // Asked each time: the locale is set when the application object starts.
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr || *codeset == '\0') return UTF8();
    UErrorCode status = U_ZERO_ERROR;
    const Converter converter(ucnv_open(codeset, &status));
    if (U_FAILURE(status) || !converter) return UTF8();
    status = U_ZERO_ERROR;
    const std::string_view canonical = ucnv_getName(converter.get(), &status);
    // The test uses ICU's canonical name, so any alias the locale uses for UTF-8 or US-ASCII also
    // falls back to UTF8(). The returned encoding keeps the locale's own codeset string, which
    // becomes its Name and is reopened by each conversion.
    if (U_FAILURE(status) || canonical == "UTF-8" || canonical == "US-ASCII") return UTF8();
    return {TextEncoding::Form::Table, true, codeset};
}

bool IsAscii(std::string_view bytes) noexcept {
    for (const char b : bytes)
        if (static_cast<unsigned char>(b) > 0x7F) return false;
    return true;
}
