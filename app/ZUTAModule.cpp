// ZUTAModule.cpp — definition install and encoding guess.
#include "app/ZUTAModule.h"

#include "app/ResourceItems.h"
#include "platform/Exceptions.h"
#include "platform/IOException.h"
#include "platform/SpecialFolder.h"
#include "platform/Thread.h"
#include "platform/ZeroedMemory.h"
#include "text/GapBuffer.h"

#include <utility>

namespace ZUTAModule {

InitResult Init() {
    const FolderItemPtr preferences = NonNil(SpecialFolder::Preferences());
    preferences->CreateAsFolder();
    const FolderItemPtr vendor = NonNil(preferences->Child(U"Vastel Utilities"));
    vendor->CreateAsFolder();
    const FolderItemPtr product = NonNil(vendor->Child(U"KELMIRAN"));
    product->CreateAsFolder();
    const FolderItemPtr settings = NonNil(product->Child(U"KLEditor.xml"));
    // The atomic save replaces an existing file in one step, so no separate delete comes first:
    // a failed write leaves the previous settings file whole.
    try {
        settings->SaveBytes(ZUTAScript());
    } catch (const IOException&) {
        return InitResult::InitError;
    }
    gZUTAScriptDef = std::make_shared<HighlightDefinition>();
    if (!gZUTAScriptDef->loadFromXml(settings)) return InitResult::ReadError;
    return InitResult::Installed;
}

String InitErrorMessage(InitResult result) {
    switch (result) {
    case InitResult::InitError:
        return U"Init error defines...";
    case InitResult::ReadError:
        return U"Read error defines...";
    case InitResult::Installed:
        break;
    }
    return {};
}

namespace {

/// The platform's UTF-16 byte order, worked out on the first call from the mark it writes.
bool PlatformIsBigEndian() {
    static const bool isBigEndian = [] {
        const std::string mark = Encodings::UTF16().Chr(0xFEFF);
        return !mark.empty() && static_cast<unsigned char>(mark[0]) == 0xFE;
    }();
    return isBigEndian;
}

bool InRange(unsigned char b, unsigned char low, unsigned char high) noexcept {
    return b >= low && b <= high;
}

/// The scans below reach a yield point once per this many bytes: asking the clock for every byte
/// of a large file cost far more than looking at the byte.
constexpr std::size_t kBytesPerYield = 64 * 1024;

/// True when the bytes are a sequence of whole, well-formed UTF-8 characters.
bool ScansAsUtf8(std::string_view bytes) {
    const std::size_t n = bytes.size();
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    std::size_t nextYield = 0;
    while (i < n) {
        if (i >= nextYield) {
            Thread::YieldPoint();
            nextYield = i + kBytesPerYield;
        }
        const unsigned char c = at(i);
        std::size_t length = 1;
        unsigned char secondLow = 0x80;
        unsigned char secondHigh = 0xBF;
        if (c <= 0x7F) {
            length = 1;
        } else if (InRange(c, 0xC2, 0xDF)) {
            length = 2;
        } else if (c == 0xE0) {
            length = 3;
            secondLow = 0xA0;
        } else if (InRange(c, 0xE1, 0xEF)) {
            length = 3;
        } else if (c == 0xF0) {
            length = 4;
            secondLow = 0x90;
        } else if (InRange(c, 0xF1, 0xF3)) {
            length = 4;
        } else if (c == 0xF4) {
            length = 4;
            secondHigh = 0x8F;
        } else {
            return false;
        }
        if (i + length > n) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const bool ok =
                k == 1 ? InRange(at(i + k), secondLow, secondHigh) : InRange(at(i + k), 0x80, 0xBF);
            if (!ok) return false;
        }
        i += length;
    }
    return true;
}

bool AllSevenBit(std::string_view bytes) {
    for (std::size_t start = 0; start < bytes.size(); start += kBytesPerYield) {
        Thread::YieldPoint();
        const std::string_view block = bytes.substr(start, kBytesPerYield);
        unsigned char seen = 0;
        for (const char b : block) seen |= static_cast<unsigned char>(b);
        if (seen > 0x7F) return false;
    }
    return true;
}

/// Counts the zero bytes at even positions into `even` and at odd ones into `odd`.
void CountZeros(std::string_view bytes, std::size_t& even, std::size_t& odd) {
    even = 0;
    odd = 0;
    // Blocks start at even positions, so a position's parity within its block is its own.
    static_assert(kBytesPerYield % 2 == 0);
    for (std::size_t start = 0; start < bytes.size(); start += kBytesPerYield) {
        Thread::YieldPoint();
        const std::string_view block = bytes.substr(start, kBytesPerYield);
        for (std::size_t i = 0; i < block.size(); ++i)
            if (block[i] == '\0') ++(i % 2 == 0 ? even : odd);
    }
}

/// Where a document's decoded characters go, every line break (CR LF, LF or CR) made a CR: into
/// one text, or into a buffer in pieces that end after a break, so that a large document is held
/// once, in the buffer's blocks, and never whole in a text beside them.
class DocumentWriter {
public:
    /// Into one text of at most `characters` characters.
    explicit DocumentWriter(std::size_t characters) {
        mText.reserve(characters);
        AdviseHugePages(mText.data(), mText.capacity() * sizeof(char32_t));
    }
    /// Into `buffer`, which is emptied first.
    explicit DocumentWriter(GapBuffer& buffer) : mBuffer(&buffer) {
        buffer.setText({});
        mText.reserve(kPieceChars + kPieceChars / 8);
    }
    DocumentWriter(const DocumentWriter&) = delete; // hands its text on exactly once
    DocumentWriter& operator=(const DocumentWriter&) = delete;

    void Put(char32_t c) {
        if (c == U'\n') {
            if (!mLastWasCR) Add(U'\r'); // the LF of a CR LF is the CR already written
            mLastWasCR = false;
            return;
        }
        mLastWasCR = c == U'\r';
        Add(c);
    }
    /// `text`, decoded elsewhere, as if each character had been put.
    void PutAll(String&& text) {
        if (mBuffer == nullptr && mText.empty() && !mLastWasCR) {
            // In place: the text never grows, and a second copy of a large document would
            // double the memory an open needs at its peak.
            std::size_t kept = 0;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const char32_t c = text[i];
                if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                    continue; // CR LF: the LF makes the one CR
                text[kept++] = c == U'\n' ? U'\r' : c;
            }
            text.resize(kept);
            mText = std::move(text);
            return;
        }
        for (const char32_t c : text) Put(c);
    }
    /// Forgets everything written so far.
    void Discard() {
        mText.clear();
        mLastWasCR = false;
        if (mBuffer != nullptr) mBuffer->setText({});
    }
    /// The text, or with a buffer the rest of it handed on and "".
    String Finish() {
        if (mBuffer != nullptr) {
            mBuffer->Append(mText);
            mText.clear();
        }
        return std::move(mText);
    }

private:
    /// About one block of the buffer per piece.
    static constexpr std::size_t kPieceChars = GapBuffer::kBlockChars;

    void Add(char32_t c) {
        mText.push_back(c);
        if (mBuffer != nullptr && c == U'\r' && mText.size() >= kPieceChars) {
            mBuffer->Append(mText);
            mText.clear();
        }
    }

    String mText;
    GapBuffer* mBuffer = nullptr;
    bool mLastWasCR = false;
};

/// One character per byte, as ASCII and ISO-8859-1 text decode.
void DecodeBytewise(std::string_view bytes, DocumentWriter& out) {
    for (std::size_t start = 0; start < bytes.size(); start += kBytesPerYield) {
        Thread::YieldPoint();
        for (const char b : bytes.substr(start, kBytesPerYield)) out.Put(static_cast<unsigned char>(b));
    }
}

/// Strictly well-formed UTF-8 (no surrogates, no overlong forms: what the converter reads
/// without a replacement) decoded into `out`; False at the first byte that is not, with `out`
/// emptied, so that the converter decides what such text becomes.
bool DecodeWellFormedUtf8(std::string_view bytes, DocumentWriter& out) {
    const std::size_t n = bytes.size();
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto tail = [&](std::size_t i) { return i < n && (at(i) & 0xC0) == 0x80; };
    const auto refuse = [&out] {
        out.Discard();
        return false;
    };
    std::size_t nextYield = 0;
    for (std::size_t i = 0; i < n;) {
        if (i >= nextYield) {
            Thread::YieldPoint();
            nextYield = i + kBytesPerYield;
        }
        const unsigned char c = at(i);
        if (c < 0x80) {
            out.Put(c);
            ++i;
            continue;
        }
        char32_t code = 0;
        std::size_t length = 0;
        char32_t least = 0;
        if (InRange(c, 0xC2, 0xDF)) {
            code = c & 0x1F;
            length = 2;
            least = 0x80;
        } else if (InRange(c, 0xE0, 0xEF)) {
            code = c & 0x0F;
            length = 3;
            least = 0x800;
        } else if (InRange(c, 0xF0, 0xF4)) {
            code = c & 0x07;
            length = 4;
            least = 0x10000;
        } else {
            return refuse();
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (!tail(i + k)) return refuse();
            code = (code << 6) | (at(i + k) & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return refuse();
        out.Put(code);
        i += length;
    }
    return true;
}

/// GuessEncoding. An open decodes only once: when the guess is Shift_JIS, which takes decoding the
/// whole text to tell, that text is left in `shiftJisText`, and well-formed UTF-8 is told by
/// decoding it into `utf8`, which sets `utf8Decoded` (each when given).
TextEncoding Guess(std::string_view bytes, bool& needsByteSwap, DecodeResult* shiftJisText,
                   DocumentWriter* utf8, bool* utf8Decoded) {
    const bool isBigEndian = PlatformIsBigEndian();
    const std::size_t n = bytes.size();
    const auto byteAt = [&](std::size_t i) { return i < n ? static_cast<unsigned char>(bytes[i]) : 0; };
    const unsigned char b0 = byteAt(0), b1 = byteAt(1), b2 = byteAt(2), b3 = byteAt(3);

    if (b0 == 0x00 && b1 == 0x00 && b2 == 0xFE && b3 == 0xFF) {
        needsByteSwap = !isBigEndian;
        return Encodings::UCS4();
    }
    if (b0 == 0xFF && b1 == 0xFE && b2 == 0x00 && b3 == 0x00 && n >= 4) {
        needsByteSwap = isBigEndian;
        return Encodings::UCS4();
    }
    if (b0 == 0xFE && b1 == 0xFF) {
        needsByteSwap = !isBigEndian;
        return Encodings::UTF16();
    }
    if (b0 == 0xFF && b1 == 0xFE) {
        needsByteSwap = isBigEndian;
        return Encodings::UTF16();
    }
    if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) return Encodings::UTF8();
    if (AllSevenBit(bytes)) return Encodings::ASCII();

    std::size_t z0 = 0; // zero bytes at even positions
    std::size_t z1 = 0; // and at odd ones
    CountZeros(bytes, z0, z1);
    const std::size_t halfLast = (n - 1) / 2; // n > 0 here: an empty text is ASCII
    if (2 * z1 < z0 && halfLast < z0) {
        needsByteSwap = !isBigEndian;
        return Encodings::UTF16();
    }
    if (2 * z0 < z1 && halfLast < z1) {
        needsByteSwap = isBigEndian;
        return Encodings::UTF16();
    }
    if (utf8 != nullptr && DecodeWellFormedUtf8(bytes, *utf8)) {
        *utf8Decoded = true;
        return Encodings::UTF8();
    }
    // Also what the strict decode refuses, such as encoded surrogates: the converter reads it.
    if (ScansAsUtf8(bytes)) return Encodings::UTF8();
    // The system default: the editor saves in Shift_JIS, so its own files come back in it. Bytes
    // that are no Shift_JIS text still open, one character per byte, rather than as U+FFFD.
    DecodeResult shiftJis = Encodings::ShiftJIS().Decode(bytes);
    if (!shiftJis.ok()) return Encodings::ISOLatin1();
    if (shiftJisText != nullptr) *shiftJisText = std::move(shiftJis);
    return Encodings::ShiftJIS();
}

} // namespace

TextEncoding GuessEncoding(std::string_view bytes, bool& needsByteSwap) {
    return Guess(bytes, needsByteSwap, nullptr, nullptr, nullptr);
}

namespace {

/// The document text of `bytes` into `out`.
void WriteDocument(std::string_view bytes, DocumentWriter& out) {
    bool needsByteSwap = false;
    DecodeResult shiftJis;
    bool decoded = false;
    TextEncoding encoding = Guess(bytes, needsByteSwap, &shiftJis, &out, &decoded);
    // The common encodings are decoded in the same pass that makes the breaks CRs, into memory
    // that is touched once: through the converter a large document was copied three times.
    if (decoded) return;
    if (encoding == Encodings::ASCII() || encoding == Encodings::ISOLatin1()) {
        DecodeBytewise(bytes, out);
        return;
    }
    if (encoding == Encodings::UTF8()) {
        using namespace std::string_view_literals;
        const std::string_view mark = "\xEF\xBB\xBF"sv;
        if (bytes.substr(0, mark.size()) == mark && DecodeWellFormedUtf8(bytes.substr(mark.size()), out))
            return;
    }
    const bool textIsBigEndian = PlatformIsBigEndian() != needsByteSwap;
    if (encoding == Encodings::UTF16())
        encoding = textIsBigEndian ? Encodings::UTF16BE() : Encodings::UTF16LE();
    else if (encoding == Encodings::UCS4())
        encoding = textIsBigEndian ? Encodings::UCS4BE() : Encodings::UCS4LE();
    out.PutAll(encoding == Encodings::ShiftJIS() ? std::move(shiftJis.text)
                                                 : std::move(encoding.Decode(bytes).text));
}

} // namespace

String DocumentTextFromBytes(std::string_view bytes) {
    DocumentWriter out(bytes.size());
    WriteDocument(bytes, out);
    return out.Finish();
}

void LoadDocument(std::string_view bytes, GapBuffer& buffer) {
    DocumentWriter out(buffer);
    WriteDocument(bytes, out);
    (void)out.Finish();
}

void Release() {
    gZUTAScriptDef.reset();
}

} // namespace ZUTAModule
