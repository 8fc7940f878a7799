// LineManagerTest.cpp — splitting, the incremental update after edits (CR LF pairs included),
// offset look-ups, the longest line and the messages a receiver gets, checked against tables
// built from scratch.
#include "LineTableFixture.h"
#include "platform/RecordingGraphics.h"
#include "text/MessageQueue.h"

#include <random>

namespace {

/// Ten lines "line 0" .. "line 9", each ended by CR but the last; line 0 is the longest.
String TenLines() {
    String text = U"line 0 is the longest line\r";
    for (int i = 1; i < 10; ++i) text += U"line " + Str(i) + (i < 9 ? U"\r" : U"");
    return text;
}

struct SplitCase {
    const char32_t* text;
    std::vector<LineShape> expected;
};

const SplitCase kSplitCases[] = {
    {U"", {{0, 0, 0}}},
    {U"abc", {{0, 3, 0}}},
    {U"abc\r", {{0, 4, 1}, {4, 0, 0}}},
    {U"ab\r\ncd\r", {{0, 4, 2}, {4, 3, 1}, {7, 0, 0}}},
    {U"a\n\rb", {{0, 2, 1}, {2, 1, 1}, {3, 1, 0}}},
    {U"\r\r\n", {{0, 1, 1}, {1, 2, 2}, {3, 0, 0}}},
};

TEST_F(LineTableTest, SplitsAtCrLfAndCrLfPairs) {
    for (const auto& c : kSplitCases) {
        SetText(c.text);
        EXPECT_EQ(ShapeOf(*table), c.expected) << ToUtf8(c.text);
    }
}

TEST_F(LineTableTest, SplitsTheSameWhereverTheGapStands) {
    // The lines are read from the buffer in place, in two parts around its gap, so a CR LF pair
    // may stand on both sides of it.
    for (const auto& c : kSplitCases) {
        const int length = static_cast<int>(String(c.text).size());
        for (int gap = 0; gap <= length; ++gap) {
            buffer->setText(c.text);
            buffer->insert(gap, U"x");
            buffer->remove(gap, 1);
            table->setText(buffer->Length());
            EXPECT_EQ(ShapeOf(*table), c.expected) << ToUtf8(c.text) << " gap at " << gap;
        }
    }
}

TEST_F(LineTableTest, SetTextReportsTheNewLinesTheCountAndTheLongestLine) {
    buffer->setText(U"a\rbb\rccc");
    table->setText(buffer->Length());
    EXPECT_EQ(Log(), (std::vector<Got>{
                         {kMaxLineLengthChanged, 0}, // "a\r" is longer than nothing
                         {kMaxLineLengthChanged, 1}, // "bb\r" is longer still
                         {kLineChangedRange, 0, 3},  // the lines made
                         {kLineCountChanged, 3},     // always
                         {kMaxLineLengthChanged, 1}, // always
                     }));
    receiver->log.clear();
    buffer->setText(U"");
    table->setText(0);
    EXPECT_EQ(Log(), (std::vector<Got>{
                         {kLineChangedRange, 0, 1}, {kLineCountChanged, 1}, {kMaxLineLengthChanged, -1}}));
}

TEST_F(LineTableTest, TypingALetterChangesOneLineAndMovesTheLinesBelow) {
    SetText(TenLines());
    const auto before = ShapeOf(*table);
    Edit(before[3].offset + 2, 0, U"x");
    EXPECT_EQ(Log(), (std::vector<Got>{{kLineChangedRange, 3, 1}}));
    const auto after = ShapeOf(*table);
    ASSERT_EQ(after.size(), 10U);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(after[i].offset, before[i].offset + (i > 3 ? 1 : 0)) << i;
        EXPECT_EQ(after[i].length, before[i].length + (i == 3 ? 1 : 0)) << i;
    }
    EXPECT_TRUE(table->getLine(3)->isDirty);
    EXPECT_FALSE(table->getLine(4)->isDirty);
}

// A replacement inside one line, as Replace All makes one after another on a long line, changes
// that line's length and moves the lines below; splitting the line again for each would read the
// whole line every time and lose what was measured of it.
TEST_F(LineTableTest, TextWithoutBreaksPutOverTextInsideALineKeepsTheLine) {
    struct Case {
        const char* what;
        int line;
        int column;
        int removed;
        const char32_t* inserted;
    };
    const Case cases[] = {
        {"a longer word over a word", 3, 0, 4, U"LINE_"},
        {"a shorter word over a word", 3, 0, 4, U"L"},
        {"a word of the same length", 3, 5, 1, U"7"},
        {"a word put in", 4, 2, 0, U"word"},
        {"a word taken out", 4, 0, 5, U""},
        {"all of the line's text taken out", 5, 0, 6, U""},
        {"text put at the end of the line, before its break", 6, 6, 0, U"xyz"},
        {"text over the end of the last line", 9, 4, 2, U"nine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetText(TenLines());
        table->clearDirtyLines();
        const auto before = ShapeOf(*table);
        const auto line = table->getLine(c.line);
        Edit(before[c.line].offset + c.column, c.removed, c.inserted);
        EXPECT_EQ(Log(), (std::vector<Got>{{kLineChangedRange, c.line, 1}}));
        EXPECT_EQ(table->getLine(c.line).get(), line.get()) << "the line was made anew";
        EXPECT_EQ(ShapeOf(*table), FreshShape(Text()));
        EXPECT_TRUE(line->isDirty);
        EXPECT_FALSE(table->getLine(c.line + 1 < 10 ? c.line + 1 : 0)->isDirty);
    }
}

TEST_F(LineTableTest, TypingReturnSplitsTheLine) {
    SetText(TenLines());
    const int at = table->getLine(3)->offset() + 3;
    Edit(at, 0, table->lineEnding);
    EXPECT_EQ(Log(), (std::vector<Got>{{kLineChangedRange, 3, 2}, {kLineCountChanged, 11}}));
    EXPECT_EQ(ShapeOf(*table), FreshShape(Text()));
}

TEST_F(LineTableTest, InsertingALoneLfOrCrSplitsTheLine) {
    for (const char32_t* brk : {U"\n", U"\r"}) {
        SetText(TenLines());
        Edit(table->getLine(5)->offset() + 1, 0, brk);
        EXPECT_EQ(table->Count(), 11);
        EXPECT_EQ(ShapeOf(*table), FreshShape(Text()));
    }
}

TEST_F(LineTableTest, DeletingALineBreakMergesTwoLines) {
    SetText(TenLines());
    const auto line3 = table->getLine(3);
    Edit(line3->EndOffset() - 1, 1, U"");
    EXPECT_EQ(Log(), (std::vector<Got>{{kLineChangedRange, 3, 1}, {kLineCountChanged, 9}}));
    EXPECT_EQ(ShapeOf(*table), FreshShape(Text()));
}

TEST_F(LineTableTest, RemovingAcrossLinesMergesAndSplitsAgain) {
    SetText(TenLines());
    const int from = table->getLine(2)->offset() + 2;
    const int to = table->getLine(5)->offset() + 3;
    Edit(from, to - from, U"");
    EXPECT_EQ(table->Count(), 7);
    EXPECT_EQ(Log().back(), (Got{kLineCountChanged, 7}));
    EXPECT_EQ(ShapeOf(*table), FreshShape(Text()));
}

TEST_F(LineTableTest, ARemovalEndingAtALineStartTakesThatLineIn) {
    SetText(U"ab\rcd\ref\rgh");
    Edit(1, 5, U""); // "b\rcd\r" ends where "ef" begins
    EXPECT_EQ(Text(), U"aef\rgh");
    EXPECT_EQ(ShapeOf(*table), FreshShape(Text()));
}

struct PairCase {
    const char* what;
    const char32_t* text;
    int offset;
    int removed;
    const char32_t* inserted;
};

TEST_F(LineTableTest, EditsThatSplitOrJoinACrLfPairLeaveRightLineBreaks) {
    const PairCase cases[] = {
        {"a letter between CR and LF", U"ab\r\ncd", 3, 0, U"x"},
        {"Return between CR and LF", U"ab\r\ncd", 3, 0, U"\r"},
        {"only the CR of a pair deleted", U"ab\r\ncd", 2, 1, U""},
        {"only the LF of a pair deleted", U"ab\r\ncd", 3, 1, U""},
        {"the LF of a last pair deleted", U"ab\r\n", 3, 1, U""},
        {"a letter between CR and LF deleted", U"ab\rx\ncd", 3, 1, U""},
        {"a word between CR and LF deleted", U"ab\rxy\ncd", 3, 2, U""},
        {"an LF typed after a lone CR", U"ab\rcd", 3, 0, U"\n"},
        {"a CR typed before a lone LF", U"ab\ncd", 2, 0, U"\r"},
        {"text ending in CR pasted before an LF", U"ab\ncd", 2, 0, U"x\r"},
        {"text starting with LF pasted after a CR", U"ab\rcd\ref", 3, 0, U"\nzz"},
        {"a removal from inside a pair", U"ab\r\ncd\r\nef", 3, 4, U""},
        {"a replacement across a pair", U"ab\r\ncd", 2, 2, U"\n\r"},
    };
    for (const auto& c : cases) {
        SetText(c.text);
        Edit(c.offset, c.removed, c.inserted);
        EXPECT_EQ(ShapeOf(*table), FreshShape(Text())) << c.what;
    }
}

TEST_F(LineTableTest, FindsTheLineOfAnOffset) {
    SetText(U"ab\rcd\r"); // (0, 3) (3, 3) (6, 0)
    const std::pair<int, int> cases[] = {
        {0, 0},   {1, 0}, {2, 0}, // the line break belongs to its line
        {3, 1},   {5, 1}, {6, 2}, // the end of the text: the last line
        {7, 2},                   // past it: the last line too
        {-1, -1},
    };
    for (const auto& [offset, line] : cases)
        EXPECT_EQ(table->getLineNumberForOffset(offset, 0), line) << offset;
    SetText(U"ab\rcdef");
    EXPECT_EQ(table->getLineNumberForOffset(5, 0), 1);
    EXPECT_EQ(table->getLineNumberForOffset(40, 0), 1);
}

TEST_F(LineTableTest, FindsLinesAcrossManyChunks) {
    String text;
    for (int i = 0; i < 3000; ++i) text += U"line " + Str(i) + U"\r";
    SetText(text);
    for (int i = 0; i < 3000; i += 7) {
        const auto line = table->getLine(i);
        EXPECT_EQ(table->getLineNumberForOffset(line->offset(), 0), i);
        EXPECT_EQ(table->getLineNumberForOffset(line->EndOffset() - 1, 0), i);
    }
}

TEST_F(LineTableTest, TheLongestLineFollowsLinesAddedAndRemovedAboveIt) {
    SetText(U"a\ra\rbbbbbb\rc");
    const auto longest = table->getLongestLine();
    ASSERT_EQ(table->LongestLineIdx(), 2);
    Edit(0, 0, U"\r");
    EXPECT_EQ(table->LongestLineIdx(), 3);
    EXPECT_EQ(table->getLongestLine(), longest);
    Edit(0, 3, U""); // the new empty line and the first "a" line go
    EXPECT_EQ(table->LongestLineIdx(), 1);
    EXPECT_EQ(table->getLongestLine(), longest);
}

TEST_F(LineTableTest, ALineMergedByADeletedBreakCanBecomeTheLongest) {
    SetText(U"aaaa\rbbbb\rccccccc");
    ASSERT_EQ(table->LongestLineIdx(), 2);
    Edit(4, 1, U""); // "aaaabbbb\r" is now 9 long
    EXPECT_EQ(table->LongestLineIdx(), 0);
    EXPECT_EQ(Log(), (std::vector<Got>{
                         {kLineChangedRange, 0, 1}, {kMaxLineLengthChanged, 0}, {kLineCountChanged, 2}}));
}

TEST_F(LineTableTest, RescanPicksTheFirstOfEquallyLongLines) {
    SetText(U"ab\rcdefg\rhijk\rlmno\rp");
    ASSERT_EQ(table->LongestLineIdx(), 1);
    Edit(4, 2, U""); // the longest shrinks: lines 2 and 3 are now the longest
    EXPECT_EQ(table->LongestLineIdx(), 2);
    EXPECT_EQ(Log().back(), (Got{kMaxLineLengthChanged, 2}));
}

TEST_F(LineTableTest, SymbolsOfChangedLinesAreReportedAtOnceOrQueuedForLongSpans) {
    const auto withSymbol = [](const std::shared_ptr<TextLine>& line) {
        line->LineSymbols = std::make_shared<SymbolTable>();
        line->LineSymbols->Set(std::make_shared<DocumentSymbol>(U"L", 0, U"label"));
    };
    SetText(TenLines());
    withSymbol(table->getLine(3));
    Edit(table->getLine(3)->offset(), 0, U"x");
    EXPECT_EQ(Log(), (std::vector<Got>{{kLineSymbolsRemoved, 1}, {kLineChangedRange, 3, 1}}));
    EXPECT_EQ(receiver->droppedLines.front(), table->getLine(3));

    // Lines 2 to 4 merged into line 1: a span of three, sent at once.
    SetText(TenLines());
    withSymbol(table->getLine(3));
    int from = table->getLine(1)->offset() + 1;
    Edit(from, table->getLine(4)->offset() + 1 - from, U"");
    EXPECT_EQ(Log().front(), (Got{kLineSymbolsRemoved, 1}));

    // Lines 2 to 5: a span of four, queued even though one line holds symbols.
    SetText(TenLines());
    withSymbol(table->getLine(3));
    const int queuedBefore = MessageCenter::Queue() ? MessageCenter::Queue()->Count() : 0;
    from = table->getLine(1)->offset() + 1;
    Edit(from, table->getLine(5)->offset() + 1 - from, U"");
    for (const auto& got : Log()) EXPECT_NE(got.code, kLineSymbolsRemoved);
    ASSERT_NE(MessageCenter::Queue(), nullptr);
    EXPECT_EQ(MessageCenter::Queue()->Count(), queuedBefore + 1);
}

TEST_F(LineTableTest, ReceiversSeeEveryLineInLineWithTheBuffer) {
    // Receivers may read lines below the edit, so every message of an edit is delivered only
    // after the whole table describes the buffer again.
    int checked = 0;
    receiver->onMessage = [&](const std::shared_ptr<Message>&) {
        EXPECT_TRUE(Chained(*table, *buffer));
        ++checked;
    };
    String text;
    for (int i = 0; i < 1200; ++i) text += U"MOVE(" + Str(i) + U")\r";
    SetText(text);
    const auto line = [&](int i) { return table->getLine(i)->offset(); };
    Edit(line(600) + 2, 0, U"x");
    Edit(line(10) + 2, 0, U"\r");
    Edit(line(20) + 1, line(900) - line(20), U"");
    Edit(line(5), 0, text);
    Edit(line(7) - 1, 1, U"");
    EXPECT_GT(checked, 5);
}

TEST_F(LineTableTest, MarkingAllLinesAsChangedReportsTheWholeTable) {
    SetText(TenLines());
    table->MarkAllLinesAsChanged();
    EXPECT_EQ(Log(), (std::vector<Got>{{kLineChangedRange, 0, 10}}));
}

TEST_F(LineTableTest, TabWidthReachesEveryLine) {
    SetText(U"\ta\r\tb");
    table->setTabWidth(2);
    RecordingGraphics g;
    EXPECT_EQ(table->TabWidth(), 2);
    EXPECT_EQ(table->getLine(1)->TextWidth(*buffer, g, false, -1), 21);
}

/// Random edits as an editor makes them: typing, Return, Backspace, pastes, cuts and
/// replacements, with CR, LF and CR LF in the text.
void RandomEdits(std::mt19937& random, int rounds, int maxSpan,
                 const std::function<void(int, int, const String&)>& edit,
                 const std::function<String()>& text) {
    const char32_t* const pieces[] = {U"a", U"b", U" ", U"\t", U"\r", U"\n", U"\r\n", U"xyz"};
    const auto randomText = [&](int maxPieces) {
        String s;
        const int n = std::uniform_int_distribution<int>(1, maxPieces)(random);
        for (int i = 0; i < n; ++i) s += pieces[std::uniform_int_distribution<int>(0, 7)(random)];
        return s;
    };
    for (int round = 0; round < rounds; ++round) {
        const int length = static_cast<int>(text().size());
        const int offset = std::uniform_int_distribution<int>(0, length)(random);
        const int room = length - offset;
        const int kind = std::uniform_int_distribution<int>(0, 5)(random);
        if (kind == 0) {
            edit(offset, 0, String(1, U"ab\r\n"[std::uniform_int_distribution<int>(0, 3)(random)]));
        } else if (kind == 1 && room > 0) {
            edit(offset, 1, U"");
        } else if (kind == 2) {
            edit(offset, 0, randomText(maxSpan));
        } else if (kind == 3 && room > 0) {
            edit(offset, std::uniform_int_distribution<int>(1, std::min(room, maxSpan))(random), U"");
        } else if (room > 0) {
            edit(offset, std::uniform_int_distribution<int>(1, std::min(room, maxSpan))(random),
                 randomText(maxSpan));
        }
    }
}

TEST_F(LineTableTest, RandomEditsLeaveTheTableThatSplittingTheTextWouldBuild) {
    std::mt19937 random(20240611);
    SetText(U"MOVE(1,2)\r\nWAIT\rHOMEPOS\n");
    RandomEdits(
        random, 4000, 6,
        [&](int offset, int removed, const String& text) {
            Edit(offset, removed, text);
            const auto fresh = FreshShape(Text());
            ASSERT_EQ(ShapeOf(*table), fresh)
                << "after replace(" << offset << ", " << removed << ", \"" << ToUtf8(text) << "\")";
            int longest = 0;
            for (const auto& s : fresh) longest = std::max(longest, s.length);
            ASSERT_EQ(table->getLongestLine()->length(), longest);
        },
        [&] { return Text(); });
}

TEST_F(LineTableTest, RandomLargeEditsAcrossChunksLeaveTheSameTable) {
    std::mt19937 random(7);
    String text;
    for (int i = 0; i < 2500; ++i)
        text += U"L" + Str(i) + (i % 3 == 0 ? U"\r\n" : i % 3 == 1 ? U"\r" : U"\n");
    SetText(text);
    RandomEdits(
        random, 150, 1500,
        [&](int offset, int removed, const String& inserted) {
            Edit(offset, removed, inserted);
            const auto fresh = FreshShape(Text());
            ASSERT_EQ(ShapeOf(*table), fresh);
            // The longest line is found chunk by chunk: it must still be the first of the
            // greatest length after edits that split, merge and empty chunks.
            int longest = 0;
            for (const auto& s : fresh) longest = std::max(longest, s.length);
            table->rescanLenghts();
            ASSERT_EQ(table->getLongestLine()->length(), longest);
            for (int line = 0; line < table->LongestLineIdx(); ++line)
                ASSERT_LT(table->getLine(line)->length(), longest);
            for (int probe = 0; probe < 20; ++probe) {
                const int o = std::uniform_int_distribution<int>(0, buffer->Length())(random);
                const int line = table->getLineNumberForOffset(o, 0);
                const auto l = table->getLine(line);
                ASSERT_TRUE(l->offset() <= o && (o < l->EndOffset() || line == table->Count() - 1));
            }
        },
        [&] { return Text(); });
}

TEST_F(LineTableTest, LinesAddedOrRemovedAreReportedWithWhereTheyWent) {
    SetText(TenLines());
    // A line break typed into line 3: the line is made again as two.
    Edit(table->getLine(3)->offset() + 1, 0, U"\r");
    EXPECT_EQ(receiver->moves, (std::vector<Got>{{kLinesMoved, 3, -1}, {kLinesMoved, 3, 2}}));
    receiver->moves.clear();
    // Lines 5..7 removed with the text between them.
    Edit(table->getLine(5)->offset(), table->getLine(8)->offset() - table->getLine(5)->offset(), U"");
    EXPECT_EQ(receiver->moves,
              (std::vector<Got>{{kLinesMoved, 6, -3}, {kLinesMoved, 5, -1}, {kLinesMoved, 5, 1}}));
    // Typing a letter moves no line.
    receiver->moves.clear();
    Edit(table->getLine(1)->offset(), 0, U"x");
    EXPECT_TRUE(receiver->moves.empty());
}

} // namespace
