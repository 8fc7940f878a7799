// SymbolsBookmarksTest.cpp — what the container reads of the field's symbols (absolute offsets,
// the symbol a line belongs to), its bookmarks, its highlighted character ranges and its
// changed-line marks.
#include "CountingField.h"

#include "text/CharSelectionManager.h"

#include <algorithm>
#include <QtTest/QTest>

namespace {

using Symbols = FieldTest;
using Bookmarks = FieldTest;
using HighlightedRanges = FieldTest;

/// PlaceholderSyntax's blocks, with a symbol for every ":name" anywhere in a line.
class LabelSyntax : public PlaceholderSyntax {
public:
    std::shared_ptr<SymbolTable> ScanSymbols(const String& text) override {
        std::shared_ptr<SymbolTable> table;
        for (std::size_t at = text.find(U':'); at != String::npos; at = text.find(U':', at + 1)) {
            std::size_t end = at + 1;
            while (end < text.size() && text[end] != U' ' && text[end] != U'\r') ++end;
            if (!table) table = std::make_shared<SymbolTable>();
            table->Set(std::make_shared<DocumentSymbol>(text.substr(at + 1, end - at - 1),
                                                        static_cast<int>(at), U"label"));
        }
        return table;
    }
};

/// Loads `text`, highlights it and reports every line as the highlighter would.
void Load(CountingField& field, const String& text) {
    field.setText(text);
    field.HighlightAll(std::make_shared<LabelSyntax>());
    for (int line = 0; line < field.LineCount(); ++line) field.LineHighlighted(line);
    field.ResetCounts();
}

TEST_F(Symbols, BeforeAnyLineWithASymbolThereIsNoListAndAfterANewDefinitionAnEmptyOne) {
    CountingField field;
    Load(field, U"plain\rtext");
    EXPECT_FALSE(field.DocumentSymbols().has_value());
    EXPECT_EQ(field.SymbolCount(), 0);

    Load(field, U":start\rMOVE");
    field.setSyntaxDefinition(nullptr);
    const auto list = field.DocumentSymbols();
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());
}

TEST_F(Symbols, OffsetsAreAbsoluteAndLinesWithTwoSymbolsCountOnce) {
    CountingField field;
    const String filler(119, U'x'); // line 1 starts at offset 120
    Load(field, filler + U"\r :loop\r:a :b");
    const auto list = field.DocumentSymbols();
    ASSERT_TRUE(list.has_value());
    std::vector<std::pair<std::string, int>> got;
    for (const auto& s : *list) got.emplace_back(ToUtf8(s->Name), s->Offset);
    std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::vector<std::pair<std::string, int>> expected{{"loop", 121}, {"a", 127}, {"b", 130}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(field.SymbolCount(), 2);

    const auto atLine = field.SymbolAtLine(1);
    ASSERT_TRUE(atLine);
    EXPECT_EQ(atLine->Offset, 121);
    atLine->Offset = 0; // a copy: the line's own symbol keeps its offset
    EXPECT_EQ(field.SymbolAtLine(1)->Offset, 121);
}

TEST_F(Symbols, ALineBelongsToTheSymbolOfTheBlockItIsIn) {
    CountingField field;
    // 0 outside, 4 the label, 5..10 its block with a nested unlabelled block 7..8, 11 after it.
    Load(field, U"a\rb\rc\rd\r:proc\rBEGIN\re\rBEGIN\rf\rEND\rEND\rafter");
    for (int line : {4, 5, 6, 7, 8, 9, 10}) {
        const auto symbol = field.SymbolAtLine(line);
        ASSERT_TRUE(symbol) << line;
        EXPECT_EQ(symbol->Name, U"proc") << line;
    }
    for (int line : {0, 3, 11, -1, 50}) EXPECT_FALSE(field.SymbolAtLine(line)) << line;

    field.changeSelection(field.CharPosAtLineNum(8), 0, false);
    ASSERT_TRUE(field.CaretSymbol());
    EXPECT_EQ(field.CaretSymbol()->Name, U"proc");
}

TEST_F(Symbols, TheSearchGoesOutwardsPastUnlabelledBlocks) {
    CountingField field;
    // A labelled outer block whose opening line has no label above; the inner block's opening
    // line and the line above it hold none, so the search continues from above the inner block.
    Load(field, U"BEGIN :outer\rx\ry\rBEGIN\rz\rEND\rEND");
    const auto symbol = field.SymbolAtLine(4);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->Name, U"outer");
}

TEST_F(Bookmarks, AreKeptSortedAsBareLineNumbers) {
    CountingField field;
    field.setText(U"0\r1\r2\r3\r4\r5\r6\r7\r8");
    field.ResetCounts();
    field.AddBookmark(7);
    field.AddBookmark(2);
    field.AddBookmark(7);
    EXPECT_EQ(field.BookmarkList(), (std::vector<int>{2, 7}));
    EXPECT_TRUE(field.LineHasBookmark(7));
    EXPECT_FALSE(field.LineHasBookmark(5));
    EXPECT_EQ(field.redraws, 3);

    field.Insert(0, U"new\r"); // line 7 now holds what was on line 6, and is still the marked one
    EXPECT_EQ(field.BookmarkList(), (std::vector<int>{2, 7}));

    field.AddBookmark(1000); // beyond the last line, kept as it is
    EXPECT_TRUE(field.LineHasBookmark(1000));
}

TEST_F(Bookmarks, ClearingAnUnmarkedLineDoesNotPaint) {
    CountingField field;
    field.setText(U"a\rb\rc\rd\re\rf\rg\rh");
    field.AddBookmark(7);
    field.ResetCounts();
    field.ClearBookmark(5);
    EXPECT_EQ(field.redraws, 0);
    EXPECT_TRUE(field.invalidated.empty());

    field.ClearBookmark(7);
    EXPECT_EQ(field.redraws, 1);
    EXPECT_EQ(field.invalidated, std::vector<int>{7});
    EXPECT_TRUE(field.BookmarkList().empty());

    field.AddBookmark(1);
    field.AddBookmark(3);
    field.ResetCounts();
    field.ClearBookmarks();
    EXPECT_TRUE(field.BookmarkList().empty());
    EXPECT_EQ(field.redraws, 1);
    EXPECT_EQ(field.allInvalidated, 1);
}

/// All ranges the field holds, as (offset, length, colour) in the manager's order.
std::vector<std::tuple<int, int, Color>> RangesOf(CountingField& field) {
    std::vector<std::tuple<int, int, Color>> out;
    for (const auto& r : field.HighlightedRanges()->SelectionsForLine(0))
        out.emplace_back(r->offset(), r->length(), r->SelectionColor);
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    return out;
}

const Color kYellow(0xFFFF00);
const Color kRed(0xFF0000);

TEST_F(HighlightedRanges, AreCutAtTheTextsEndAndIgnoredOutsideIt) {
    struct Case {
        int offset;
        int length;
        std::vector<std::tuple<int, int, Color>> expected;
    };
    const Case cases[] = {
        {10, 500, {{10, 90, kYellow}}}, {100, 5, {}}, {10, 0, {}}, {10, -5, {}}, {-5, 10, {}},
        {0, 100, {{0, 100, kYellow}}},
    };
    for (const auto& c : cases) {
        CountingField field;
        field.setText(String(100, U'x'));
        field.ResetCounts();
        field.HighlightCharacterRange(c.offset, c.length, kYellow, false);
        EXPECT_EQ(RangesOf(field), c.expected) << c.offset << "," << c.length;
        EXPECT_EQ(field.redraws, 0) << "marked, not painted";
    }
}

TEST_F(HighlightedRanges, OneColourMergesAndAnotherCutsAndEachKeepsItsColourWithoutFocus) {
    CountingField field;
    field.setText(String(100, U'x'));
    field.HighlightCharacterRange(10, 20, kYellow, true);
    field.HighlightCharacterRange(20, 20, kYellow, true);
    EXPECT_EQ(RangesOf(field), (std::vector<std::tuple<int, int, Color>>{{10, 30, kYellow}}));

    field.HighlightCharacterRange(15, 5, kRed, false);
    EXPECT_EQ(RangesOf(field),
              (std::vector<std::tuple<int, int, Color>>{{10, 5, kYellow}, {15, 5, kRed}, {20, 20, kYellow}}));
    for (const auto& r : field.HighlightedRanges()->SelectionsForLine(0)) {
        EXPECT_FALSE(r->LosesFocus);
        EXPECT_EQ(r->Rounded, r->SelectionColor == kYellow);
    }
}

TEST_F(HighlightedRanges, MarkEveryLineTheyTouch) {
    CountingField field;
    field.setText(U"ab\rcd\ref\rgh");
    field.ResetCounts();
    field.HighlightCharacterRange(1, 6, kYellow, false); // from line 0 into line 2
    EXPECT_EQ(field.invalidated, (std::vector<int>{0, 1, 2}));
}

TEST_F(HighlightedRanges, StayThroughEditsWhenAskedTo) {
    CountingField field;
    field.setText(U"hello world");
    field.ClearHighlightedRangesOnTextChange = false;
    field.HighlightCharacterRange(6, 5, kYellow, false);
    field.Insert(0, U"x");
    EXPECT_EQ(field.HighlightedRanges()->SelectionCount(), 1);

    field.ClearHighlightedRangesOnTextChange = true;
    field.Insert(0, U"y");
    EXPECT_EQ(field.HighlightedRanges()->SelectionCount(), 0);
    field.ResetCounts();
    field.ClearHighlightedCharacterRanges();
    EXPECT_EQ(field.allInvalidated, 0) << "nothing to clear marks nothing";
}

TEST_F(Symbols, ClearDirtyLinesClearsEveryMarkAndRepaints) {
    CountingField field;
    field.setText(U"a\rb\rc");
    field.Insert(0, U"x");
    field.Insert(field.TextLength(), U"y");
    ASSERT_TRUE(field.lines()->getLine(0)->isDirty);
    ASSERT_TRUE(field.lines()->getLine(2)->isDirty);
    // Let the background highlighter finish first: its own repaint would otherwise land inside
    // ClearDirtyLines whenever a yield there hands it a slice.
    bool highlighted = false;
    field.events.HighlightingComplete = [&] { highlighted = true; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return highlighted; }, 30000));
    field.ResetCounts();
    field.ClearDirtyLines();
    for (int line = 0; line < field.LineCount(); ++line) EXPECT_FALSE(field.lines()->getLine(line)->isDirty);
    EXPECT_EQ(field.redraws, 1);
}

} // namespace
