// SampleScriptTest.cpp — the sample script of every new window: its shape and statement counts,
// and that the editor can save it in Shift_JIS.
#include "AppFixture.h"

#include "platform/RegEx.h"

#include <map>

namespace {

/// What kind of statement a line of the sample is.
String KindOf(const String& line) {
    // The checks run in order, so a line that starts with ';' or ':' is never taken for an
    // assignment.
    if (line.empty()) return U"empty";
    // A rule is exactly ';' followed by 56 dashes, 57 characters in all. Any other line starting
    // with ';' counts as a comment.
    if (line[0] == U';') return line == U";" + String(56, U'-') ? U"rule" : U"comment";
    if (line[0] == U':') return U"label";
    const std::size_t paren = line.find(U'(');
    // An '=' counts only when there is no '('. For example, "V119=0-22535" is an assignment, but
    // "JUMPIF(V120,=,3,MAEOKI)" is classed by its word.
    if (paren == String::npos && line.find(U'=') != String::npos) return U"assignment";
    // When no '(' is found, npos makes this the whole line.
    String word = line.substr(0, paren);
    // Upper-casing merges odd spellings into one kind. Both "Move(" and "JUmPIF(" count under MOVE
    // and JUMPIF.
    for (char32_t& c : word) c = static_cast<char32_t>(std::toupper(static_cast<int>(c)));
    return word;
}

} // namespace

TEST_F(AppFixture, TheSampleScriptHas363LinesEndedByCarriageReturns) {
    Ship(U"SampleScript.txt");
    const String& text = SampleScript();
    EXPECT_EQ(text.size(), 16344u);
    EXPECT_EQ(text.find(U'\n'), String::npos);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), U'\r');
    // The final '\r' is dropped before splitting so that no empty last line appears.
    const std::vector<String> lines = Split(text.substr(0, text.size() - 1), U"\r");
    ASSERT_EQ(lines.size(), 363u);

    std::map<String, int> counts;
    int lowerMove = 0, oddJumpIf = 0, movesWithX = 0;
    for (const String& line : lines) {
        ++counts[KindOf(line)];
        if (line.starts_with(U"Move(")) ++lowerMove;
        if (line.starts_with(U"JUmPIF(")) ++oddJumpIf;
        if (KindOf(line) == U"MOVE") {
            // Drops "MOVE(" (5 characters) and the closing ')'. The 25 arguments then hold 24
            // commas.
            const std::vector<String> args = Split(line.substr(5, line.size() - 6), U",");
            EXPECT_EQ(args.size(), 25u) << ToUtf8(line);
            if (line.find(U'X') != String::npos) ++movesWithX;
        }
    }
    // These counts sum to 363, so every line falls into exactly one kind.
    const std::map<String, int> expected = {
        {U"MOVE", 144}, {U"JUMPIF", 38},    {U"JUMP", 22},       {U"WAIT", 11},   {U"CALL", 4},
        {U"POWER", 3},  {U"MOTORSPEED", 2}, {U"HOMESET", 1},     {U"HOMEPOS", 1}, {U"TORQUESET", 1},
        {U"SOUND", 1},  {U"RETURN", 1},     {U"assignment", 34}, {U"label", 47},  {U"comment", 14},
        {U"rule", 13},  {U"empty", 26},
    };
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(lowerMove, 5);
    EXPECT_EQ(oddJumpIf, 1);
    EXPECT_EQ(movesWithX, 74);
    EXPECT_EQ(lines[std::size_t{0}], U";" + String(56, U'-'));
    EXPECT_NE(std::find(lines.begin(), lines.end(), U"JUMPIF(V120,=,3,MAEOKI)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), U";STOP CODE SET V118&V119"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), U"V119=0-22535"), lines.end());
}

TEST_F(AppFixture, TheSampleScriptCanBeSavedInShiftJIS) {
    Ship(U"SampleScript.txt");
    // ok() holds only if every character of the sample can be encoded in Shift_JIS.
    EXPECT_TRUE(Encodings::ShiftJIS().Encode(SampleScript()).ok());
}

TEST_F(AppFixture, WithoutTheSampleFileAWindowStillOpensEmpty) {
    // Only the definition file is shipped, so the sample file is missing when the window opens.
    Ship(U"ZUTAScript.txt");
    app = std::make_unique<TestApp>();
    ASSERT_TRUE(app->Event_Open());
    EXPECT_EQ(dynamic_cast<EditWin*>(Window::WindowAt(0))->TestField()->Text(), U"");
}
