// CaretMovementTest.cpp — the arrow keys, pressed through Qt's key events on a shown field: moves
// by character, word, line, page and document, Shift extending from the anchor, vertical moves
// keeping their column, and the character-class scans underneath.
#include "KeyFixture.h"

namespace {

using Mods = Qt::KeyboardModifiers;
constexpr Mods kNone = Qt::NoModifier;
constexpr Mods kShift = Qt::ShiftModifier;
constexpr Mods kOption = Qt::AltModifier;
constexpr Mods kCommand = Qt::ControlModifier;

TEST_F(KeyTest, ScansFindWordEndsAndStartsAsDocumented) {
    Load(U"abc def  ghi");
    struct Case {
        const char* scan;
        int offset;
        int expected;
    };
    const Case cases[] = {
        {"nextNonAlpha", 0, 3},          {"nextNonAlpha", 3, 7},
        {"nextNonAlpha", 9, 12},         {"nextAlpha", 3, 4},
        {"nextAlpha", 10, 11},           {"previousNonAlpha", 7, 4},
        {"previousNonAlpha", 3, 0},      {"previousNonAlpha", 9, 8},
        {"previousNonAlpha", 1, 0},      {"previousAlpha", 9, 7},
        {"nextNonWhitespace", 3, 4},     {"nextNonWhitespace", 7, 9},
        {"previousNonWhitespace", 9, 7},
    };
    for (const Case& c : cases) {
        const std::string scan = c.scan;
        int got = -1;
        if (scan == "nextNonAlpha") got = field->nextNonAlpha(c.offset);
        if (scan == "nextAlpha") got = field->nextAlpha(c.offset);
        if (scan == "previousNonAlpha") got = field->previousNonAlpha(c.offset);
        if (scan == "previousAlpha") got = field->previousAlpha(c.offset);
        if (scan == "nextNonWhitespace") got = field->nextNonWhitespace(c.offset, -1);
        if (scan == "previousNonWhitespace") got = field->previousNonWhitespace(c.offset);
        EXPECT_EQ(got, c.expected) << scan << "(" << c.offset << ")";
    }
    EXPECT_EQ(field->nextNonWhitespace(3, 4), 4); // a limit below offset + 2 is the answer
    EXPECT_EQ(field->nextCharInSet(0, U"[ ]"), 3);
    EXPECT_EQ(field->previousCharInSet(12, U"[ ]"), 9);
    EXPECT_TRUE(field->IsAlpha(U"_"));
    EXPECT_FALSE(field->IsAlpha(U"-"));
    EXPECT_TRUE(field->IsWhitespace(U"\t"));
}

TEST_F(KeyTest, OptionArrowsJumpByWords) {
    Load(U"abc def");
    Key(Qt::Key_Right, kOption);
    EXPECT_EQ(field->CaretPos(), 3);
    Key(Qt::Key_Right, kOption);
    EXPECT_EQ(field->CaretPos(), 7);
    Key(Qt::Key_Left, kOption);
    EXPECT_EQ(field->CaretPos(), 4);
    Key(Qt::Key_Left, kOption);
    EXPECT_EQ(field->CaretPos(), 0);

    // Two blanks: the backward scan starts at the character before the one left of the caret.
    Load(U"abc  def", 5);
    Key(Qt::Key_Left, kOption);
    EXPECT_EQ(field->CaretPos(), 4);
}

TEST_F(KeyTest, PlainArrowsStepOneCharacterAndCollapseASelection) {
    Load(U"abcdef", 2);
    Key(Qt::Key_Right);
    EXPECT_EQ(Selection(), std::make_pair(3, 0));
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(Selection(), std::make_pair(1, 0));

    field->changeSelection(1, 3, false);
    Key(Qt::Key_Right);
    EXPECT_EQ(Selection(), std::make_pair(4, 0)); // to the selection's end
    field->changeSelection(1, 3, false);
    Key(Qt::Key_Left);
    EXPECT_EQ(Selection(), std::make_pair(1, 0)); // to its start

    Load(U"ab", 0);
    Key(Qt::Key_Left);
    EXPECT_EQ(field->CaretPos(), 0); // nothing left of the text
    field->setSelStart(2);
    Key(Qt::Key_Right);
    EXPECT_EQ(field->CaretPos(), 2);
}

TEST_F(KeyTest, ShiftArrowsGrowAndShrinkFromTheAnchor) {
    Load(U"one two three", 5);
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Right, kShift);
    EXPECT_EQ(Selection(), std::make_pair(5, 3));
    EXPECT_EQ(field->CaretPos(), 5);
    Key(Qt::Key_Left, kShift);
    EXPECT_EQ(Selection(), std::make_pair(5, 2));
    Key(Qt::Key_Left, kShift | kOption); // previousNonAlpha(7) is 4: the end crosses the anchor
    EXPECT_EQ(Selection(), std::make_pair(4, 1));
    EXPECT_EQ(field->CaretPos(), 5);

    // Shift+Option+Right from an empty selection selects to the end of the word.
    Load(U"one two three", 4);
    Key(Qt::Key_Right, kShift | kOption);
    EXPECT_EQ(Selection(), std::make_pair(4, 3));
    Key(Qt::Key_Right, kShift | kOption);
    EXPECT_EQ(Selection(), std::make_pair(4, 9));
    // Shift+Left from an empty selection moves the start.
    Load(U"one two three", 4);
    Key(Qt::Key_Left, kShift);
    Key(Qt::Key_Left, kShift);
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
    EXPECT_EQ(field->CaretPos(), 4);
}

TEST_F(KeyTest, CommandArrowsGoToTheLineEndsAndShiftSelectsToThem) {
    Load(U"first line\rsecond line\rthird", 14);
    Key(Qt::Key_Left, kCommand);
    EXPECT_EQ(field->CaretPos(), 11);
    Key(Qt::Key_Right, kCommand);
    EXPECT_EQ(field->CaretPos(), 22); // before the line's CR

    field->setSelStart(14);
    Key(Qt::Key_Right, kShift | kCommand);
    EXPECT_EQ(Selection(), std::make_pair(14, 8));
    Key(Qt::Key_Left, kShift | kCommand); // the end moves to the line's start, across the anchor
    EXPECT_EQ(Selection(), std::make_pair(11, 3));
    EXPECT_EQ(field->CaretPos(), 14);

    // With the anchor after the start, Shift+Command+Right selects from the start line's end.
    field->setSelStart(18);
    field->changeSelection(6, 12, false); // the anchor stays at 18
    ASSERT_EQ(field->CaretPos(), 18);
    Key(Qt::Key_Right, kShift | kCommand);
    EXPECT_EQ(Selection(), std::make_pair(10, 8));
}

TEST_F(KeyTest, VerticalMovesKeepTheirColumnAndStopAtTheDocumentsEnds) {
    Load(U"abcdefgh\rab\rabcdefgh", 6);
    Key(Qt::Key_Down);
    EXPECT_EQ(field->CaretPos(), 11); // the short line's end
    Key(Qt::Key_Down);
    EXPECT_EQ(field->CaretPos(), 18); // back at column 6
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(field->CaretPos(), 6);
    Key(Qt::Key_Up);
    EXPECT_EQ(field->CaretPos(), 0); // up on the first line: the start of the text
    field->setSelStart(14);
    Key(Qt::Key_Down);
    EXPECT_EQ(field->CaretPos(), 20); // down on the last line: the end of its text

    field->setSelStart(6);
    Key(Qt::Key_Down, kShift);
    EXPECT_EQ(Selection(), std::make_pair(6, 5));
    Key(Qt::Key_Down, kShift);
    EXPECT_EQ(Selection(), std::make_pair(6, 12));
    Key(Qt::Key_Up);
    EXPECT_EQ(Selection(), std::make_pair(6, 0)); // without Shift a selection collapses first
}

TEST_F(KeyTest, CommandUpAndDownReachTheDocumentsEndsFromAnywhere) {
    String text;
    for (int i = 0; i < 200; ++i) text += U"line " + Str(i) + U"\r";
    text += U"last";
    const int length = static_cast<int>(text.size());
    Load(text);
    field->setSelStart(field->CharPosAtLineNum(150) + 2);

    Key(Qt::Key_Down, kCommand);
    EXPECT_EQ(Selection(), std::make_pair(length, 0));
    ASSERT_FALSE(field->scrolls.empty());
    const int rows = std::min(field->height() / field->TextHeight(), field->LineCount());
    EXPECT_EQ(field->scrolls.back().second, 200 - rows + 1) << "the last line at the bottom of the view";
    Key(Qt::Key_Up, kCommand);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));

    const int anchor = field->CharPosAtLineNum(120) + 1;
    field->setSelStart(anchor);
    Key(Qt::Key_Up, kShift | kCommand);
    EXPECT_EQ(Selection(), std::make_pair(0, anchor));
    field->setSelStart(anchor);
    Key(Qt::Key_Down, kShift | kCommand);
    EXPECT_EQ(Selection(), std::make_pair(anchor, length - anchor));
    EXPECT_EQ(field->CaretPos(), anchor);
}

TEST_F(KeyTest, OptionUpAndDownMoveByAPage) {
    String text;
    for (int i = 0; i < 100; ++i) text += U"row\r";
    Load(text);
    field->setSelStart(field->CharPosAtLineNum(50) + 1);
    field->updateDesiredColumn(-1);
    const int page = std::min(field->height() / field->TextHeight(), field->LineCount()) - 1;
    ASSERT_GT(page, 1);
    Key(Qt::Key_Down, kOption);
    EXPECT_EQ(field->CaretLine(), 50 + page);
    EXPECT_EQ(field->CaretPos(), field->CharPosAtLineNum(50 + page) + 1);
    Key(Qt::Key_Up, kOption | kShift);
    EXPECT_EQ(Selection(), std::make_pair(field->CharPosAtLineNum(50) + 1,
                                          field->CharPosAtLineNum(50 + page) - field->CharPosAtLineNum(50)));
}

TEST_F(KeyTest, PassingABracketReportsItsPartner) {
    std::vector<std::tuple<std::string, int, std::string, int>> matched;
    field->events.BlockCharsMatched = [&](const String& o, int oo, const String& c, int co) {
        matched.emplace_back(ToUtf8(o), oo, ToUtf8(c), co);
    };
    field->HighlightMatchingBrackets = false; // passing a bracket reports it all the same
    Load(U"x(a)y", 1);
    Key(Qt::Key_Right); // passes "(" at 1
    EXPECT_EQ(field->CaretPos(), 2);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right); // passes ")" at 3
    Key(Qt::Key_Left);  // passes ")" at 3 again
    const std::vector<std::tuple<std::string, int, std::string, int>> expected = {
        {"(", 1, ")", 3}, {"(", 1, ")", 3}, {"(", 1, ")", 3}};
    EXPECT_EQ(matched, expected);
}

TEST_F(KeyTest, ModifiersPressedAloneDoNothing) {
    Load(U"abc", 1);
    field->changeSelection(1, 1, false);
    for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_CapsLock}) Key(k);
    EXPECT_EQ(Selection(), std::make_pair(1, 1));
    EXPECT_EQ(Text(), "abc");
}

} // namespace
