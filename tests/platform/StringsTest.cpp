// StringsTest.cpp — UTF conversions, case-insensitive comparisons and the text helpers.
#include "platform/Strings.h"
#include "platform/QtString.h"

#include <gtest/gtest.h>

TEST(Utf, RoundTripsEveryPlane) {
    using namespace std::string_literals;
    // The s suffix makes a std::string of the whole literal, including the embedded NUL and "end".
    // A plain literal would stop at the \0.
    const std::string text = "x=日本語 42 café 😀\0end"s;
    const String wide = ToUtf32(text);
    EXPECT_EQ(wide, U"x=日本語 42 café 😀\0end"s);
    // The count is one per code point, 19 in all. x, =, the three kanji, space, 4, 2, space, c, a,
    // f, é, space, the emoji, NUL, e, n and d. The three-byte kanji and the four-byte emoji each
    // count once.
    EXPECT_EQ(wide.size(), 19u);
    EXPECT_EQ(ToUtf8(wide), text);
}

TEST(Utf, MalformedBytesBecomeReplacementCharacters) {
    // The literal is split so that "b" is not read as part of the hex escape. "\xFFb" would be a
    // single escape.
    EXPECT_EQ(ToUtf32("a\xFF"
                      "b"),
              U"a\uFFFDb");
    // Each byte of the cut-off three-byte sequence becomes its own U+FFFD, giving two here.
    EXPECT_EQ(ToUtf32("a\xE3\x81"), U"a\uFFFD\uFFFD"); // cut-off sequence
    EXPECT_EQ(ToUtf32("\xC0\xAF"), U"\uFFFD\uFFFD");   // overlong form of '/'
    // A lone surrogate cannot be written as UTF-8, so it comes out as the replacement character's
    // three bytes.
    EXPECT_EQ(ToUtf8(String(1, char32_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(CaseFolding, ComparesWithoutCase) {
    EXPECT_TRUE(EqualsIgnoreCase(U"JUmPIF", U"jumpif"));
    EXPECT_TRUE(EqualsIgnoreCase(U"Ärger", U"äRGER"));
    EXPECT_FALSE(EqualsIgnoreCase(U"MOVE", U"MOVES"));
    // The comparison returns a sign, as with strcmp. "abc" against "ABD" differs first at c and d,
    // so the result is negative.
    EXPECT_LT(CompareIgnoreCase(U"abc", U"ABD"), 0);
    EXPECT_EQ(CompareIgnoreCase(U"Wait", U"wAIT"), 0);
    EXPECT_GT(CompareIgnoreCase(U"b", U"A"), 0);
    EXPECT_TRUE(EndsWithIgnoreCase(U"script.TXT", U".txt"));
    EXPECT_TRUE(StartsWithIgnoreCase(U"MotorSpeed", U"MOTOR"));
}

TEST(TextHelpers, ReplaceLineEndingsTakesCRLFCRAndLFEachAsOneEnd) {
    struct Case {
        const char32_t* text;
        const char32_t* lineEnding;
        const char32_t* expected;
    };
    const Case cases[] = {
        {U"A\nB\r\nC\rD", U"\r", U"A\rB\rC\rD"},
        {U"A\nB\r\nC\rD", U"\n", U"A\nB\nC\nD"},
        {U"\r\r\n\n\r", U"\n", U"\n\n\n\n"}, // CR then CR LF, LF, and a CR at the end
        {U"\n\r", U"\r", U"\r\r"},           // LF CR is two ends
        {U"no end", U"\r", U"no end"},
        {U"", U"\n", U""},
        {U"A\rB", U"\r\n", U"A\r\nB"},
    };
    // Streaming the input text names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceLineEndings(c.text, c.lineEnding), c.expected) << ToUtf8(c.text);
}

TEST(TextHelpers, SearchReplaceSplitJoin) {
    EXPECT_EQ(IndexOf(U"move MOVE", U"MOVE"), 5);
    // A true fourth argument makes the search ignore case, so "move" at index 0 matches "MOVE".
    // The default matches case and finds index 5.
    EXPECT_EQ(IndexOf(U"move MOVE", U"MOVE", 0, true), 0);
    // A start index equal to the length, and an empty needle, both give -1 rather than a match.
    EXPECT_EQ(IndexOf(U"abc", U"c", 3), -1);
    EXPECT_EQ(IndexOf(U"abc", U""), -1);
    // Inserted text is not searched again. Each of the three "a" becomes "aa", giving six, rather
    // than looping forever.
    EXPECT_EQ(ReplaceAll(U"aaa", U"a", U"aa"), U"aaaaaa");
    EXPECT_EQ(ReplaceAll(U"Wait wait", U"WAIT", U"x", true), U"x x");
    // Empty fields between separators are kept, and splitting an empty string gives one empty
    // field, not none.
    EXPECT_EQ(Split(U"a,,b", U","), (std::vector<String>{U"a", U"", U"b"}));
    EXPECT_EQ(Split(U"", U","), (std::vector<String>{U""}));
    EXPECT_EQ(Join({U"a", U"b", U"c"}, U", "), U"a, b, c");
    EXPECT_EQ(Trim(U" \t x y \r"), U"x y");
    EXPECT_EQ(LTrim(U"  x "), U"x ");
    EXPECT_EQ(RTrim(U"  x "), U"  x");
}

struct FormatCase {
    double value;
    const char* pattern;
    const char32_t* expected;
};
// In these patterns "0" forces a digit and pads with zeros, while "#" shows a digit only when
// needed. A comma groups thousands. A number wider than the pattern is not cut, so 1234 stays
// 1234. The sign goes before the padding, so -5 becomes "-05".
const FormatCase kFormatCases[] = {
    {7, "000", U"007"},    {1234, "000", U"1234"},           {0, "000", U"000"}, {3.14159, "0.00", U"3.14"},
    {2.5, "0.##", U"2.5"}, {1234567, "#,##0", U"1,234,567"}, {-5, "00", U"-05"},
};

TEST(Numbers, FormatByPattern) {
    for (const auto& c : kFormatCases)
        EXPECT_EQ(Format(c.value, S(c.pattern)), c.expected) << c.pattern << " " << c.value;
}

TEST(Numbers, ValReadsTheLeadingNumber) {
    EXPECT_EQ(Val(U"42abc"), 42);
    EXPECT_EQ(Val(U"  -3.5"), -3.5);
    // The &h prefix reads hexadecimal, so FF gives 255.
    EXPECT_EQ(Val(U"&hFF"), 255);
    // Text with no leading number gives 0, not an error.
    EXPECT_EQ(Val(U"abc"), 0);
    EXPECT_EQ(Str(-17), U"-17");
    // Hex writes upper-case digits with no leading zeros, and zero still gives one digit, "0".
    EXPECT_EQ(Hex(0x1E3250), U"1E3250");
    EXPECT_EQ(Hex(0), U"0");
}

TEST(QtStrings, EveryCharacterCrossesToQtAndBackUnchanged) {
    // The samples cover a byte-order mark at either end, the noncharacter U+FFFE, an astral
    // character that QString must hold as a surrogate pair, and an embedded NUL. The NUL needs the
    // length-2 constructor, because U"\0a" alone would end at the NUL.
    const String texts[] = {U"\uFEFFa",      U"a\uFEFF", U"\uFFFE",        U"x\U0001F600y",
                            U"\u65E5\r\n\t", U"",        String(U"\0a", 2)};
    for (const auto& text : texts) EXPECT_EQ(FromQString(ToQString(text)), text) << ToUtf8(text);
}
