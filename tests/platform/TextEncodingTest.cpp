// TextEncodingTest.cpp — reading and writing text in each encoding, byte-order marks, and the
// reports of characters or bytes an encoding cannot take.
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <clocale>
#include <initializer_list>
#include <langinfo.h>
#include <string>

namespace {
// Building bytes from ints lets a case write zero and values above 0x7F without string escapes.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}
} // namespace

TEST(ShiftJIS, EncodesKatakanaAndDecodesItBack) {
    // Each katakana takes two bytes. The long-vowel mark is 81 5B both times it appears.
    const std::string expected = Bytes({0x83, 0x82, 0x81, 0x5B, 0x83, 0x5E, 0x81, 0x5B});
    const EncodeResult encoded = Encodings::ShiftJIS().Encode(U"モーター");
    // The ASSERT stops the test before comparing the bytes of a failed result.
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(encoded.bytes, expected);

    const DecodeResult decoded = Encodings::ShiftJIS().Decode(expected);
    EXPECT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.text, U"モーター");
}

TEST(ShiftJIS, KeepsBackslashAndTildeAsInAscii) {
    const String text = U"MOVE \\ 1~2 日本語";
    const EncodeResult encoded = Encodings::ShiftJIS().Encode(text);
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(encoded.bytes.substr(0, 10), "MOVE \\ 1~2");
    EXPECT_EQ(Encodings::ShiftJIS().Decode(encoded.bytes).text, text);
    EXPECT_EQ(Encodings::ShiftJIS().Decode("\x5C").text, U"\\");
}

TEST(ShiftJIS, HoldsTheVendorExtensions) {
    const String text = U"①髙～";
    const EncodeResult encoded = Encodings::ShiftJIS().Encode(text);
    ASSERT_TRUE(encoded.ok());
    // Only the round trip is checked, not the bytes these characters encode to.
    EXPECT_EQ(Encodings::ShiftJIS().Decode(encoded.bytes).text, text);
}

struct UnmappableCase {
    TextEncoding encoding;
    String text;
    // The offset counts characters of the String, not output bytes.
    std::ptrdiff_t offset;
};

TEST(Encode, ReportsTheFirstCharacterTheEncodingCannotHold) {
    // The second Shift_JIS case reports offset 2, the first emoji, not the second. The ¥ case
    // fails because 0x5C is taken by backslash. The UTF-16 case fails because in a String the
    // surrogate pair is two separate code points, not one character. 0x110000 lies beyond the
    // Unicode range.
    const UnmappableCase cases[] = {
        {Encodings::ShiftJIS(), U"ab😀c", 2},
        {Encodings::ShiftJIS(), U"日本😀😀", 2},
        {Encodings::ShiftJIS(), U"x¥", 1}, // 0x5C is the backslash in this flavour
        {Encodings::ASCII(), U"ab😀c", 2},
        {Encodings::ASCII(), U"café", 3},
        {Encodings::UTF8(), String(U"a") + char32_t(0xD800) + U"b", 1}, // lone surrogate
        {Encodings::UTF16(), String(U"ab") + char32_t(0xD83D) + char32_t(0xDE00), 2},
        {Encodings::UCS4(), String(U"a") + char32_t(0x110000), 1},
    };
    for (const auto& c : cases) {
        const EncodeResult result = c.encoding.Encode(c.text);
        EXPECT_FALSE(result.ok()) << ToUtf8(c.encoding.Name()) << " " << ToUtf8(c.text);
        EXPECT_EQ(result.errorOffset, c.offset) << ToUtf8(c.encoding.Name()) << " " << ToUtf8(c.text);
        // A failed encode returns no bytes at all, so a caller cannot write out half a text.
        EXPECT_TRUE(result.bytes.empty()) << "no partial output to write by mistake";
    }
}

TEST(Encode, UnicodeEncodingsHoldEveryCharacterAndWriteNoMark) {
    const String text = U"A日😀\u00E9";
    EXPECT_EQ(Encodings::UTF8().Encode(text).bytes, "A日😀\u00E9");
    // UTF16() with no suffix writes big-endian with no mark. 日 is 65 E5, the emoji U+1F600 is the
    // pair D8 3D DE 00, and é is 00 E9.
    EXPECT_EQ(Encodings::UTF16().Encode(text).bytes,
              Bytes({0x00, 0x41, 0x65, 0xE5, 0xD8, 0x3D, 0xDE, 0x00, 0x00, 0xE9}));
    EXPECT_EQ(Encodings::UTF16LE().Encode(text).bytes,
              Bytes({0x41, 0x00, 0xE5, 0x65, 0x3D, 0xD8, 0x00, 0xDE, 0xE9, 0x00}));
    // UCS-4 writes four bytes per character, so U+1F600 is 00 01 F6 00 big-endian, or its reverse
    // little-endian.
    EXPECT_EQ(Encodings::UCS4().Encode(U"A😀").bytes, Bytes({0, 0, 0, 0x41, 0, 0x01, 0xF6, 0x00}));
    EXPECT_EQ(Encodings::UCS4LE().Encode(U"A😀").bytes, Bytes({0x41, 0, 0, 0, 0x00, 0xF6, 0x01, 0}));
    // An empty text encodes successfully even in Shift_JIS.
    EXPECT_TRUE(Encodings::ShiftJIS().Encode(U"").ok());
}

TEST(Encode, ChrGivesOneCharacterInTheEncodingsOrder) {
    // How the host order is judged: the framework's UTF-16 is big-endian.
    EXPECT_EQ(Encodings::UTF16().Chr(0xFEFF), Bytes({0xFE, 0xFF}));
    EXPECT_EQ(Encodings::UTF16LE().Chr(0xFEFF), Bytes({0xFF, 0xFE}));
    // Chr returns one character's bytes in the encoding's byte order.
    EXPECT_EQ(Encodings::ShiftJIS().Chr(U'モ'), Bytes({0x83, 0x82}));
    // A character the encoding cannot hold gives an empty string rather than a failure result.
    EXPECT_EQ(Encodings::ASCII().Chr(U'é'), "");
}

struct DecodeCase {
    const char* what;
    TextEncoding encoding;
    std::string bytes;
    String text;
};

// A leading mark overrides the order that was asked for and is dropped from the text. A mark with
// nothing after it decodes to an empty text.
TEST(Decode, ByteOrderMarkDecidesTheOrderAndIsDropped) {
    const DecodeCase cases[] = {
        {"UTF-16 asked BE, no mark", Encodings::UTF16(), Bytes({0x00, 0x41, 0x65, 0xE5}), U"A日"},
        {"UTF-16 asked LE, no mark", Encodings::UTF16LE(), Bytes({0x41, 0x00, 0xE5, 0x65}), U"A日"},
        {"UTF-16 asked LE, BE mark", Encodings::UTF16LE(), Bytes({0xFE, 0xFF, 0x00, 0x41, 0x65, 0xE5}),
         U"A日"},
        {"UTF-16 asked BE, LE mark", Encodings::UTF16BE(), Bytes({0xFF, 0xFE, 0x41, 0x00, 0xE5, 0x65}),
         U"A日"},
        {"UTF-16 mark only", Encodings::UTF16(), Bytes({0xFF, 0xFE}), U""},
        {"UCS-4 asked BE, no mark", Encodings::UCS4(), Bytes({0, 0, 0, 0x41, 0, 0x01, 0xF6, 0}), U"A😀"},
        {"UCS-4 asked LE, no mark", Encodings::UCS4LE(), Bytes({0x41, 0, 0, 0, 0, 0xF6, 0x01, 0}), U"A😀"},
        {"UCS-4 asked BE, LE mark", Encodings::UCS4(), Bytes({0xFF, 0xFE, 0, 0, 0x41, 0, 0, 0}), U"A"},
        {"UCS-4 asked LE, BE mark", Encodings::UCS4LE(), Bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 0x41}), U"A"},
        {"UTF-8 mark", Encodings::UTF8(),
         "\xEF\xBB\xBF"
         "abc",
         U"abc"},
        {"UTF-8 U+FEFF inside stays", Encodings::UTF8(), "a\xEF\xBB\xBF", U"a\uFEFF"},
    };
    for (const auto& c : cases) {
        const DecodeResult result = c.encoding.Decode(c.bytes);
        EXPECT_TRUE(result.ok()) << c.what;
        EXPECT_EQ(result.text, c.text) << c.what;
    }
}

TEST(Decode, UnicodeEncodingsRoundTripEveryPlane) {
    using namespace std::string_literals;
    // The NUL and the CR LF are part of the text to show that neither is cut or rewritten on the
    // way through.
    const String text = U"x=日本語 42 café 😀\0end\r\n"s;
    // The explicit big-endian and little-endian forms write no mark, so each decode must read in
    // the same order its encode wrote.
    for (const auto& encoding : {Encodings::UTF8(), Encodings::UTF16BE(), Encodings::UTF16LE(),
                                 Encodings::UCS4BE(), Encodings::UCS4LE()}) {
        const EncodeResult encoded = encoding.Encode(text);
        ASSERT_TRUE(encoded.ok()) << ToUtf8(encoding.Name());
        const DecodeResult decoded = encoding.Decode(encoded.bytes);
        EXPECT_TRUE(decoded.ok()) << ToUtf8(encoding.Name());
        EXPECT_EQ(decoded.text, text) << ToUtf8(encoding.Name());
    }
}

struct InvalidCase {
    const char* what;
    TextEncoding encoding;
    std::string bytes;
    std::ptrdiff_t offset;
    String text;
};

// errorOffset is the byte offset of the first bad sequence only. Decoding goes on, and each bad
// sequence becomes U+FFFD. In the first case the second bad byte, at offset 3, is replaced but not
// reported. A bad Shift_JIS trail byte is not swallowed, so the 0x20 after it still decodes as a
// space. An odd final UTF-16 byte is reported at offset 2. The UCS-4 value 0x110000 is reported at
// its own offset, 4.
TEST(Decode, ReportsTheFirstInvalidSequenceAndKeepsTheRest) {
    const InvalidCase cases[] = {
        {"UTF-8 stray byte", Encodings::UTF8(),
         "a\xFF"
         "b\xFE",
         1, U"a\uFFFDb\uFFFD"},
        {"UTF-8 cut off", Encodings::UTF8(), "ab\xE3\x81", 2, U"ab\uFFFD"},
        {"UTF-8 encoded surrogate", Encodings::UTF8(), "\xED\xA0\x80", 0, U"\uFFFD\uFFFD\uFFFD"},
        {"ASCII high byte", Encodings::ASCII(),
         "ab\x80"
         "c",
         2, U"ab\uFFFDc"},
        {"Shift_JIS bad trail", Encodings::ShiftJIS(), "a\x83\x20", 1, U"a\uFFFD "},
        {"Shift_JIS cut off", Encodings::ShiftJIS(), "ab\x83", 2, U"ab\uFFFD"},
        {"UTF-16 odd length", Encodings::UTF16(), Bytes({0x00, 0x41, 0x00}), 2, U"A\uFFFD"},
        {"UTF-16 lone surrogate", Encodings::UTF16(), Bytes({0xD8, 0x3D, 0x00, 0x41}), 0, U"\uFFFDA"},
        {"UCS-4 out of range", Encodings::UCS4(), Bytes({0, 0, 0, 0x41, 0, 0x11, 0, 0}), 4, U"A\uFFFD"},
    };
    for (const auto& c : cases) {
        const DecodeResult result = c.encoding.Decode(c.bytes);
        EXPECT_EQ(result.errorOffset, c.offset) << c.what;
        EXPECT_EQ(result.text, c.text) << c.what;
        // IsValid agrees with Decode: any reported offset means the bytes are invalid.
        EXPECT_FALSE(c.encoding.IsValid(c.bytes)) << c.what;
    }
}

TEST(Decode, EmptyBytesAreAnEmptyValidText) {
    for (const auto& encoding : {Encodings::UTF8(), Encodings::UTF16(), Encodings::UCS4(), Encodings::ASCII(),
                                 Encodings::ShiftJIS()}) {
        EXPECT_TRUE(encoding.Decode("").ok());
        EXPECT_EQ(encoding.Decode("").text, U"");
    }
}

// Equals compares how encodings convert, not what they are called. UTF16() is the same as
// UTF16BE(), while BE and LE differ.
TEST(Encodings, EqualWhenTheyConvertAlike) {
    EXPECT_TRUE(Encodings::UTF16().Equals(Encodings::UTF16BE()));
    EXPECT_TRUE(Encodings::UCS4().Equals(Encodings::UCS4BE()));
    EXPECT_FALSE(Encodings::UTF16BE().Equals(Encodings::UTF16LE()));
    EXPECT_FALSE(Encodings::UTF8().Equals(Encodings::ASCII()));
    EXPECT_EQ(Encodings::ShiftJIS(), Encodings::ShiftJIS());
    EXPECT_EQ(Encodings::ShiftJIS().Name(), U"Shift_JIS");
    EXPECT_EQ(Encodings::UTF8().Name(), U"UTF-8");
}

TEST(Encodings, SystemDefaultIsUtf8UnderUtf8OrPlainLocale) {
    // nl_langinfo(CODESET) names the current C locale's codeset. Under the plain C locale glibc
    // calls ASCII "ANSI_X3.4-1968". Any other codeset skips the test rather than failing.
    const std::string codeset = nl_langinfo(CODESET);
    if (codeset != "UTF-8" && codeset != "ANSI_X3.4-1968") GTEST_SKIP() << "locale uses " << codeset;
    EXPECT_EQ(Encodings::SystemDefault(), Encodings::UTF8());
}

TEST(IsAscii, TrueOnlyWithoutHighBytes) {
    EXPECT_TRUE(IsAscii(""));
    // The explicit length keeps the NUL. NUL and 0x7F both still count as ASCII.
    EXPECT_TRUE(IsAscii(std::string("a\0\x7F", 3)));
    EXPECT_FALSE(IsAscii("ab\x80"));
    EXPECT_FALSE(IsAscii("\xFF"));
}
