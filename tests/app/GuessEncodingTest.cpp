// GuessEncodingTest.cpp — which encoding the bytes of an opened file are taken to be in, and the
// document text that the opener makes of them.
#include "app/ZUTAModule.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

using namespace std::string_literals;

namespace {

// No and Yes mean the guess writes false or true into the caller's flag.
enum class Swap { Kept, No, Yes }; /// Kept: the caller's value stays

// One row of the table below: the bytes given to the guess, the encoding it must return, what it
// must do with the byte-order flag, and the text that names the case in a failure.
struct GuessCase {
    std::string bytes;
    TextEncoding expected;
    Swap swap;
    const char* why;
};

// The platform's UTF-16 is big-endian, so text in little-endian order needs a swap.
const GuessCase kGuessCases[] = {
    {""s, Encodings::ASCII(), Swap::Kept, "empty text"},
    {"\0\0\xFE\xFF\0\0\0A"s, Encodings::UCS4(), Swap::No, "UCS-4 big-endian mark"},
    {"\xFF\xFE\0\0A\0\0\0"s, Encodings::UCS4(), Swap::Yes, "UCS-4 little-endian mark"},
    {"\xFF\xFE\0\0"s, Encodings::UCS4(), Swap::Yes, "UCS-4 mark alone (four bytes)"},
    {"\xFF\xFE\0"s, Encodings::UTF16(), Swap::Yes, "FF FE 00 is too short for UCS-4"},
    {"\xFF\xFE"s, Encodings::UTF16(), Swap::Yes, "UTF-16 little-endian mark alone"},
    {"\xFE\xFF\0A"s, Encodings::UTF16(), Swap::No, "UTF-16 big-endian mark"},
    {"\xFF\xFE"
     "A\0"s,
     Encodings::UTF16(), Swap::Yes, "UTF-16 little-endian mark"},
    {"\xEF\xBB\xBFok"s, Encodings::UTF8(), Swap::Kept, "UTF-8 mark"},
    {"\xEF\xBB\xBF\xC3"s, Encodings::UTF8(), Swap::Kept, "UTF-8 mark before bad UTF-8"},
    {"MOVE(1,2)\r"s, Encodings::ASCII(), Swap::Kept, "7-bit bytes"},
    {"\0A\0B"s, Encodings::ASCII(), Swap::Kept, "unmarked UTF-16 below U+0080 is 7-bit"},
    {"\0A\0\xE9"s, Encodings::UTF16(), Swap::No, "zeros at even positions"},
    {"A\0\xE9\0"s, Encodings::UTF16(), Swap::Yes, "zeros at odd positions"},
    {"\0A\0\xE9\0"s, Encodings::UTF16(), Swap::No, "odd length, every even byte zero"},
    {"A\0\xE9\0\x41"s, Encodings::ISOLatin1(), Swap::Kept, "odd length: not every odd position can be zero"},
    {"\xC3\xA9"s, Encodings::UTF8(), Swap::Kept, "two-byte UTF-8"},
    {"\xED\xA0\x80"s, Encodings::UTF8(), Swap::Kept, "ED takes any continuation bytes"},
    {"\xF0\x9F\x98\x80"s, Encodings::UTF8(), Swap::Kept, "four-byte UTF-8"},
    {"\xE6\x97\xA5\xE6\x9C\xAC"s, Encodings::UTF8(), Swap::Kept, "Japanese in UTF-8"},
    {"\x93\xFA\x96\x7B"s, Encodings::ShiftJIS(), Swap::Kept, "Japanese in Shift_JIS"},
    {"MOVE ; \x83\x82\x81\x5B\x83\x5E\x81\x5B"s, Encodings::ShiftJIS(), Swap::Kept, "katakana in Shift_JIS"},
    {"\xC3"s, Encodings::ShiftJIS(), Swap::Kept, "UTF-8 cut short: the system default (a half-width kana)"},
    {"\xE9"s, Encodings::ISOLatin1(), Swap::Kept, "cut short in UTF-8 and in Shift_JIS"},
    {"\xE0\x80\x80"s, Encodings::ISOLatin1(), Swap::Kept, "E0 needs A0..BF next"},
    {"\xF4\x90\x80\x80"s, Encodings::ISOLatin1(), Swap::Kept, "F4 needs 80..8F next"},
    {"caf\xE9"s, Encodings::ISOLatin1(), Swap::Kept, "Latin-1 text"},
    {"\xC1\xBF"s, Encodings::ShiftJIS(), Swap::Kept, "C1 is no first byte of UTF-8 but is half-width kana"},
};

} // namespace

// Each row is checked alone, in table order; SCOPED_TRACE puts its `why` into any failure.
TEST(GuessEncoding, FollowsTheRulesInOrder) {
    for (const GuessCase& c : kGuessCases) {
        SCOPED_TRACE(c.why);
        // Each row runs twice, with the flag first false and then true, so a row marked Kept fails
        // if the guess writes either value into it.
        for (const bool callerValue : {false, true}) {
            bool swap = callerValue;
            const TextEncoding guessed = ZUTAModule::GuessEncoding(c.bytes, swap);
            // The names are compared as UTF-8 text first, so a wrong guess prints both names; the
            // second check compares the encodings themselves.
            EXPECT_EQ(ToUtf8(guessed.Name()), ToUtf8(c.expected.Name()));
            EXPECT_EQ(guessed, c.expected);
            if (c.swap == Swap::Kept)
                EXPECT_EQ(swap, callerValue);
            else
                EXPECT_EQ(swap, c.swap == Swap::Yes);
        }
    }
}

// With the slice set to zero, the guess of 2 MB must give the background thread turns while it
// works.
TEST(GuessEncoding, ALongGuessLetsABackgroundThreadRun) {
    const int slice = Thread::SliceMicroseconds();
    Thread::setSliceMicroseconds(0); // every yield point hands over
    int passes = 0;
    // The worker captures `passes` by reference and loops forever; only Kill below stops it.
    auto worker = std::make_shared<Thread>([&passes] {
        for (;;) {
            ++passes;
            Thread::YieldPoint();
        }
    });
    worker->Run();
    // 2 MB of Latin-1 text whose one 8-bit byte comes last: every scan reads every byte.
    std::string bytes(2 * 1024 * 1024, 'a');
    bytes.back() = '\xE9';
    bool swap = false;
    EXPECT_EQ(ZUTAModule::GuessEncoding(bytes, swap), Encodings::ISOLatin1());
    // `passes` grows by one per turn of the worker, so at least eight turns must have run by the
    // time the guess returns.
    EXPECT_GE(passes, 8);
    worker->Kill();
    // The old slice is restored so that later tests run with the usual hand-over.
    Thread::setSliceMicroseconds(slice);
}

// Both flags start false and get the same bytes, so the byte-order answer must not depend on
// anything left from the earlier call.
TEST(GuessEncoding, ASecondCallUsesTheSameByteOrder) {
    bool first = false;
    bool second = false;
    (void)ZUTAModule::GuessEncoding("\xFF\xFE", first);
    (void)ZUTAModule::GuessEncoding("\xFF\xFE", second);
    EXPECT_EQ(first, second);
}

namespace {

// The bytes of a file and the document text an open must make of them.
struct TextCase {
    std::string bytes;
    String text;
    const char* why;
};

// In the document text every line break is one CR: CR LF counts as a single break, while LF CR and
// CR CR count as two, as in "a\r\n\nb\r\rc\n\r", which becomes "a", CR, CR, "b", CR, CR, "c", CR,
// CR.
const TextCase kTextCases[] = {
    {""s, U"", "empty file"},
    {"HOMESET\r\nMOVE(1)\r\n"s, U"HOMESET\rMOVE(1)\r", "CR LF"},
    {"HOMESET\nMOVE(1)\n"s, U"HOMESET\rMOVE(1)\r", "LF"},
    {"HOMESET\rMOVE(1)\r"s, U"HOMESET\rMOVE(1)\r", "CR"},
    {"a\r\n\nb\r\rc\n\r"s, U"a\r\rb\r\rc\r\r", "mixed, each break counted once"},
    {"\xEF\xBB\xBFV00=1\n"s, U"V00=1\r", "UTF-8 mark dropped"},
    {"\xFE\xFF\0V\0\n\x65\xE5"s, U"V\r日", "UTF-16 big-endian, mark dropped"},
    {"\xFF\xFEV\0\r\0\n\0\xE5\x65"s, U"V\r日", "UTF-16 little-endian, mark dropped"},
    {"\0A\0\xE9\0\n"s, U"Aé\r", "unmarked UTF-16 big-endian"},
    {"A\0\xE9\0\n\0"s, U"Aé\r", "unmarked UTF-16 little-endian"},
    {"\0\0\xFE\xFF\0\0\0A\0\x01\xF6\0"s, U"A😀", "UCS-4 big-endian, mark dropped"},
    {"\xFF\xFE\0\0"
     "A\0\0\0\0\xF6\x01\0"s,
     U"A😀", "UCS-4 little-endian, mark dropped"},
    {"; \xE6\x97\xA5\xE6\x9C\xAC\n"s, U"; 日本\r", "UTF-8"},
    {"; \x93\xFA\x96\x7B\r\n"s, U"; 日本\r", "Shift_JIS, as the editor saves"},
    {"; \\ ~\x5C\n"s, U"; \\ ~\\\r", "7-bit bytes keep backslash and tilde"},
    {"caf\xE9\n"s, U"café\r", "Latin-1 when the bytes are no Shift_JIS"},
};

} // namespace

// The texts are compared as UTF-8 so that a mismatch prints readable strings.
TEST(DocumentTextFromBytes, DecodesInTheGuessedEncodingAndMakesEveryBreakACR) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ToUtf8(ZUTAModule::DocumentTextFromBytes(c.bytes)), ToUtf8(c.text));
    }
}

// All 128 high bytes in a row fit none of the other rules: each byte must open as the code point
// of the same value.
TEST(DocumentTextFromBytes, EveryByteOpensWhenNothingElseFits) {
    std::string bytes;
    String expected;
    for (int b = 0x80; b <= 0xFF; ++b) {
        bytes.push_back(static_cast<char>(b));
        expected.push_back(static_cast<char32_t>(b));
    }
    EXPECT_EQ(ZUTAModule::DocumentTextFromBytes(bytes), expected);
}

namespace {
/// The document text by the converter alone: what an open made of the bytes before UTF-8,
/// ASCII and Latin-1 were decoded directly.
String ConverterText(const std::string& bytes) {
    // A fresh false flag; only the guessed encoding is used here.
    bool swap = false;
    String text = ZUTAModule::GuessEncoding(bytes, swap).Decode(bytes).text;
    String made;
    // A CR directly before an LF is dropped and each LF becomes a CR, so "a\r\nb\n" gives "a", CR,
    // "b", CR, and a lone CR stays as it is.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') continue;
        made.push_back(text[i] == U'\n' ? U'\r' : text[i]);
    }
    return made;
}
} // namespace

// The texts built here must come out the same from the direct decode and from the guess followed
// by the converter.
TEST(DocumentTextFromBytes, ReadsEveryTextWithoutZeroBytesAsTheConverterDoes) {
    // Well-formed and malformed UTF-8, breaks of every kind, Latin-1 and Shift_JIS bytes, and a
    // leading UTF-8 mark, strung together at random.
    const std::vector<std::string> parts = {"a",
                                            "MOVE(1)",
                                            "\r",
                                            "\n",
                                            "\r\n",
                                            "\xE6\x97\xA5",
                                            "\xC3\xA9",
                                            "\xF0\x9F\x98\x80",
                                            "\\",
                                            "\xED\xA0\x80",
                                            "\xC0\xAF",
                                            "\xE6\x97",
                                            "\xF4\x90\x80\x80",
                                            "\xFF",
                                            "\x93\xFA",
                                            "\x80",
                                            "\xEF\xBB\xBF"};
    // A fixed seed gives the same 3000 byte strings on every run, so a failure can be reproduced.
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        // Between 0 and 12 parts per text, the bounds included, so an empty text is among the
        // cases.
        const int count = std::uniform_int_distribution<int>(0, 12)(rng);
        for (int k = 0; k < count; ++k) {
            // Mostly well-formed text, so that the UTF-8 guess is common.
            const std::size_t most = round % 3 == 0 ? parts.size() - 1 : 7;
            bytes += parts[std::uniform_int_distribution<std::size_t>(0, most)(rng)];
        }
        // Every fifth round puts the UTF-8 mark at the front as well.
        if (round % 5 == 0) bytes = "\xEF\xBB\xBF" + bytes;
        // The message prints the bytes, so a failing text can be copied into a table row.
        ASSERT_EQ(ZUTAModule::DocumentTextFromBytes(bytes), ConverterText(bytes))
            << ::testing::PrintToString(bytes);
    }
}

TEST(LoadDocument, FillsTheBufferWithTheSameTextAsTheWholeDecode) {
    // Short texts, and texts of several of the pieces a load hands over: breaks of every kind
    // across piece ends, one long line without a break, and UTF-8 that turns out malformed only
    // near its end (decoded again as what it is).
    std::string lines;
    // Lines are appended until the text reaches 3,000,000 bytes: each seventh line is UTF-8 ending
    // in CR LF, other lines whose index divides by 3 end in LF, and the rest end in CR.
    for (int i = 0; lines.size() < 3'000'000; ++i)
        lines += i % 7 == 0 ? "; \xE6\x97\xA5\xE6\x9C\xAC\r\n" : i % 3 == 0 ? "MOVE(1,2)\n" : "HOMESET\r";
    // The three large cases are the mixed lines, one line of 1,500,000 bytes followed by a CR LF,
    // and the mixed lines with one 8-bit byte appended after them.
    std::vector<std::string> cases = {lines, std::string(1'500'000, 'x') + "\r\nend", lines + "\xFF"};
    for (const TextCase& c : kTextCases) cases.push_back(c.bytes);
    for (const std::string& bytes : cases) {
        GapBuffer buffer;
        // The buffer already holds text, so the load must replace it rather than add to it.
        buffer.setText(U"what was there before");
        ZUTAModule::LoadDocument(bytes, buffer);
        const String expected = ZUTAModule::DocumentTextFromBytes(bytes);
        // The lengths are compared first, so a failure reports a short count before any text is
        // compared, and both checks print the size of the input.
        ASSERT_EQ(buffer.Length(), static_cast<int>(expected.size())) << bytes.size() << " bytes";
        ASSERT_TRUE(buffer.getText(0, buffer.Length()) == expected) << bytes.size() << " bytes";
    }
}
