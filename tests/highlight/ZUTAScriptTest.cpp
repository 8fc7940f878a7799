// ZUTAScriptTest.cpp — the shipped ZUTA definition: it loads, and script lines come out in the
// colours of their commands, variables, numbers, labels, operators and comments.
#include "HighlightTestSupport.h"
#include "platform/FolderItem.h"

#include <gtest/gtest.h>

namespace {
// Each run's expected colour. These must equal the colours the shipped ZUTA definition gives each
// kind of word, so a colour change in that file needs the same change here.
constexpr std::uint32_t kDefault = 0x000000;
constexpr std::uint32_t kCommand = 0x0000C8;
constexpr std::uint32_t kVariable = 0x8B008B;
constexpr std::uint32_t kNumber = 0xB35900;
constexpr std::uint32_t kUnchanged = 0x707070;
constexpr std::uint32_t kComparison = 0xC00000;
constexpr std::uint32_t kLabel = 0x007A7A;
constexpr std::uint32_t kComment = 0x2E7D32;

// A command word's run: a word in the command colour with the bold flag (the sixth field) set,
// which CommandsMatchInAnyLetterCase also reads back as `bold`.
StyledRun Command(int offset, int length) {
    return {offset, length, TextSegment::kTypeWord, kCommand, 0, true};
}
// A plain word run in the given colour, with every later field left at its default (not bold).
StyledRun Word(int offset, int length, std::uint32_t color) {
    return {offset, length, TextSegment::kTypeWord, color};
}
// A comment run: the comment colour, bold left false and the seventh field set. Only comment runs
// set that field here.
StyledRun Comment(int offset, int length) {
    return {offset, length, TextSegment::kTypeWord, kComment, 0, false, true};
}

// Each test loads the shipped definition afresh. If loading fails, the ASSERT in SetUp stops the
// test before its body, so no check runs against an empty definition.
class ZUTAScript : public ::testing::Test {
protected:
    void SetUp() override {
        const auto file = FolderItem::FromPath(ToUtf32(ZUTAScriptPath().string()));
        ASSERT_TRUE(d.loadFromXml(file));
    }
    HighlightDefinition d;
};
} // namespace

TEST_F(ZUTAScript, ConditionalJumpShowsEveryPartInItsColour) {
    // Traced by offset: JUMPIF 0–5, "(" 6, V120 7–10, "," 11, "=" 12, "," 13, "3" 14, "," 15,
    // MAEOKI 16–21, ")" 22, the blank at 23, and ";go" 24–26. The comment runs from its semicolon
    // to the end of the line.
    const LineResult r = HighlightLine(d, U"JUMPIF(V120,=,3,MAEOKI) ;go");
    const std::vector<StyledRun> expected = {
        Command(0, 6),
        Word(6, 1, kDefault),
        Word(7, 4, kVariable),
        Word(11, 1, kDefault),
        Word(12, 1, kComparison),
        Word(13, 1, kDefault),
        Word(14, 1, kNumber),
        Word(15, 1, kDefault),
        Word(16, 6, kLabel),
        Word(22, 1, kDefault),
        {23, 1, TextSegment::kTypeSpace, kDefault},
        Comment(24, 3),
    };
    EXPECT_EQ(r.runs, expected);
    // Nothing is left open for the next line, so a comment ends with its own line.
    EXPECT_EQ(r.open, nullptr);
}

TEST_F(ZUTAScript, CommandsMatchInAnyLetterCase) {
    // Each line is written in a different mix of letter cases. "torqueset" is the whole line, so
    // its word still has to be recognised with no parenthesis after it.
    for (const char32_t* line : {U"Move(1,X)", U"JUmPIF(V00,<,1,A)", U"torqueset", U"MOTIONCALL(2)"}) {
        const LineResult r = HighlightLine(d, String(line));
        // ASSERT rather than EXPECT, so front() is never called on an empty vector.
        ASSERT_FALSE(r.runs.empty());
        EXPECT_EQ(r.runs.front().color, kCommand) << ToUtf8(line);
        EXPECT_TRUE(r.runs.front().bold) << ToUtf8(line);
    }
}

TEST_F(ZUTAScript, MotionArgumentsAreNumbersAndUnchangedServos) {
    // The minus sign belongs to the number after a comma: "-116" is one run of 4 at offset 10. The
    // lone X at 8 takes the unchanged colour, and the trailing \r at 17 is a line-end run rather
    // than a word.
    const LineResult r = HighlightLine(d, U"MOVE(12,X,-116,0)\r");
    EXPECT_EQ(r.runs, (std::vector<StyledRun>{Command(0, 4),
                                              Word(4, 1, kDefault),
                                              Word(5, 2, kNumber),
                                              Word(7, 1, kDefault),
                                              Word(8, 1, kUnchanged),
                                              Word(9, 1, kDefault),
                                              Word(10, 4, kNumber),
                                              Word(14, 1, kDefault),
                                              Word(15, 1, kNumber),
                                              Word(16, 1, kDefault),
                                              {17, 1, TextSegment::kTypeLineEnd, kDefault}}));
}

TEST_F(ZUTAScript, VariablesAreOnlyTheRegistersThatExist) {
    struct Case {
        String word;
        std::uint32_t color;
    };
    // Both ends of each register range count as variables: V00 and V125, R23, and lower-case r07
    // too. One past each range (V126, R24) and a single-digit V1 fall back to the label colour.
    const Case cases[] = {{U"V00", kVariable}, {U"V125", kVariable}, {U"R23", kVariable}, {U"r07", kVariable},
                          {U"V126", kLabel},   {U"R24", kLabel},     {U"V1", kLabel}};
    for (const Case& c : cases) {
        // Appending "=1" gives three runs for every case: the word, "=" as a comparison and "1" as
        // a number.
        const LineResult r = HighlightLine(d, c.word + U"=1");
        ASSERT_EQ(r.runs.size(), 3u) << ToUtf8(c.word);
        EXPECT_EQ(r.runs[0], Word(0, static_cast<int>(c.word.size()), c.color)) << ToUtf8(c.word);
        EXPECT_EQ(r.runs[1].color, kComparison);
        EXPECT_EQ(r.runs[2].color, kNumber);
    }
    // Unlike "-116" after a comma, the "-" at offset 6 follows the digit "0". It stays a default
    // run of its own, and 22535 (offsets 7–11) is a separate number.
    const LineResult expression = HighlightLine(d, U"V119=0-22535");
    EXPECT_EQ(expression.runs,
              (std::vector<StyledRun>{Word(0, 4, kVariable), Word(4, 1, kComparison), Word(5, 1, kNumber),
                                      Word(6, 1, kDefault), Word(7, 5, kNumber)}));
}

TEST_F(ZUTAScript, LabelsAreSymbolsAndCommentsRunToTheLineEnd) {
    const LineResult label = HighlightLine(d, U":REMOCONWAIT\r");
    // A label line is one bold run of 12 covering the colon and the name, followed by the \r line
    // end.
    EXPECT_EQ(label.runs, (std::vector<StyledRun>{{0, 12, TextSegment::kTypeWord, kLabel, 0, true},
                                                  {12, 1, TextSegment::kTypeLineEnd, kDefault}}));
    // The symbol name drops the colon, so its offset is 1, not 0.
    const auto symbols = d.ScanSymbols(U":REMOCONWAIT\r");
    ASSERT_NE(symbols, nullptr);
    ASSERT_EQ(symbols->Count(), 1);
    EXPECT_EQ((*symbols->begin())->Name, U"REMOCONWAIT");
    EXPECT_EQ((*symbols->begin())->Offset, 1);
    EXPECT_EQ((*symbols->begin())->Type, U"label");
    // Only a label that opens a line is a symbol. A name used in JUMP or a colon inside a comment
    // yields nullptr rather than an empty list.
    EXPECT_EQ(d.ScanSymbols(U"JUMP(REMOCONWAIT) ;:NOT\r"), nullptr);

    // Inside the comment, "MOVE" at 14–17 keeps the comment colour instead of becoming a command.
    // The eleven characters at 2–12 form one comment run.
    const LineResult comment = HighlightLine(d, U"; ホームポジションを設定 MOVE\r");
    // Blanks inside a comment are blanks; everything else keeps the comment's colour.
    EXPECT_EQ(comment.runs, (std::vector<StyledRun>{Comment(0, 1),
                                                    {1, 1, TextSegment::kTypeSpace, kDefault},
                                                    Comment(2, 11),
                                                    {13, 1, TextSegment::kTypeSpace, kDefault},
                                                    Comment(14, 4),
                                                    {18, 1, TextSegment::kTypeLineEnd, kDefault}}));
}

TEST_F(ZUTAScript, ScriptsHaveNoBlocks) {
    // Script lines never open or close a block. This holds even for a label line or RETURN, which
    // might look like block boundaries.
    EXPECT_FALSE(d.SupportsCodeBlocks());
    EXPECT_EQ(d.isBlockStart(U":LOOP\r"), 0);
    EXPECT_FALSE(d.isBlockEnd(U"RETURN\r"));
}

TEST_F(ZUTAScript, CompletionCommandsAreAllKeywords) {
    const std::vector<String> keywords = d.Keywords();
    // Each space-separated word must appear in Keywords(). A failure prints the missing word.
    for (const String& word :
         Split(U"HOMESET HOMEPOS JUMP JUMPIF CALL RETURN IMPUTD INPUTADC WAIT MOVE FJUMP SVREAD "
               U"MOTORSPEED POWER TORQUE SOUND MOTIONCALL GETSVSTATUS IRTX SDREAD SDWRITE TORQUESET",
               U" "))
        EXPECT_NE(std::find(keywords.begin(), keywords.end(), word), keywords.end()) << ToUtf8(word);
}
