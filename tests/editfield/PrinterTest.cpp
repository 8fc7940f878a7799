// PrinterTest.cpp — a field's lines printed block by block onto recorded graphics: contiguous
// ranges that end at the last line, the line-number column, whole wrapped lines moving to the next
// block instead of running past the bottom, lines taller than a block going on row by row over
// the next ones, and the calls that cannot print anything.
#include "editfield/view/ScriptEditFieldPrinter.h"
#include "FieldFixture.h"
#include "platform/Exceptions.h"
#include "platform/RecordingGraphics.h"
#include "text/DataRange.h"

#include <map>
#include <memory>

namespace {

using Kind = GraphicsCall::Kind;
constexpr Color kInk(0x203040);
constexpr Color kNumberGrey(0x888888);
constexpr int kAscent = RecordingGraphics::kDefaultTextAscent;
constexpr int kRow = RecordingGraphics::kDefaultTextHeight;
constexpr int kCharWidth = static_cast<int>(RecordingGraphics::kDefaultCharWidth);

struct Drawn {
    std::string text;
    int x;
    int y;
};

/// The strings the printer drew, split into line numbers (grey) and the lines' own text.
struct Printout {
    std::vector<Drawn> numbers;
    std::vector<Drawn> text;
    std::vector<GraphicsCall> rules;
};
Printout Read(const RecordingGraphics& g) {
    Printout p;
    for (const auto& c : g.CallsOf(Kind::DrawString))
        (c.color == kNumberGrey ? p.numbers : p.text).push_back({ToUtf8(c.text), c.args[0], c.args[1]});
    p.rules = g.CallsOf(Kind::DrawLine);
    return p;
}

/// Lines "L1".."Ln", every `longEvery`-th of them followed by enough words to wrap.
String Document(int count, int longEvery = 0) {
    String text;
    for (int i = 1; i <= count; ++i) {
        text += U"L" + Str(i);
        if (longEvery > 0 && i % longEvery == 0) text += U" aaaa bbbb cccc dddd eeee ffff gggg";
        if (i < count) text += U"\r";
    }
    return text;
}

class PrinterTest : public FieldTest {
protected:
    void Load(const String& text) {
        field.setTextColor(kInk);
        field.setText(text);
    }
    std::shared_ptr<ScriptEditFieldPrinter> PrinterOn(int pageWidth, int pageHeight) {
        g = std::make_shared<RecordingGraphics>(pageWidth, pageHeight);
        return field.ScriptEditFieldPrinter(g);
    }
    static std::shared_ptr<DataRange> Range(int first, int last) {
        return std::make_shared<DataRange>(first, last - first);
    }

    FieldProbe field;
    std::shared_ptr<RecordingGraphics> g;
};

} // namespace

TEST_F(PrinterTest, PagesHandOutContiguousRangesAndEndAtTheLastLine) {
    for (const bool numbers : {true, false}) {
        Load(Document(40, 6));
        const auto printer = PrinterOn(150, 100);
        const int last = field.LineCount() - 1;
        const auto range = Range(0, last);
        std::vector<int> results;
        std::vector<std::string> firsts; // the first text of each page
        for (int page = 0; page < 100; ++page) {
            g->Clear();
            const int r = printer->DrawBlock(5, 0, 140, 100, range, true, numbers);
            ASSERT_GE(r, range->offset()) << "every page prints at least one line";
            results.push_back(r);
            const Printout p = Read(*g);
            ASSERT_FALSE(p.text.empty());
            firsts.push_back(p.text.front().text);
            for (const Drawn& d : p.text)
                EXPECT_LE(d.y + (kRow - kAscent), 100) << d.text << " below the page";
            if (r >= last) break;
            range->setOffset(r + 1);
            range->setLength(last - (r + 1));
        }
        ASSERT_EQ(results.back(), last) << "printing ends at the last line";
        for (std::size_t i = 0; i < results.size(); ++i) {
            const int firstLine = i == 0 ? 0 : results[i - 1] + 1;
            EXPECT_EQ(firsts[i], "L" + std::to_string(firstLine + 1)) << "page " << i + 1 << " goes on";
        }
    }
}

TEST_F(PrinterTest, TheNumberColumnIsAsWideAsTheLargestNumber) {
    Load(Document(100));
    const auto printer = PrinterOn(600, 2000);
    EXPECT_EQ(printer->DrawBlock(20, 0, 500, 2000, Range(0, 99), true, true), 99);
    const Printout p = Read(*g);
    ASSERT_EQ(p.numbers.size(), 100U);
    // "100." is 4 characters of 7 pixels; the column adds 4 to it.
    const int tx = 20 + 4 * 7 + 4;
    EXPECT_EQ(p.numbers.back().text, "100");
    EXPECT_EQ(p.numbers.back().x, 20 + 2) << "100 begins 2 pixels right of the box";
    EXPECT_EQ(p.numbers.front().text, "1");
    EXPECT_EQ(p.numbers.front().x, tx - 2 * 7 - 2)
        << "numbers end where their full stop would, 2 left of the text";
    EXPECT_EQ(p.numbers.front().y, kAscent);
    EXPECT_EQ(p.text.front().x, tx);
    ASSERT_EQ(p.rules.size(), 100U);
    EXPECT_EQ(p.rules.front().args, (std::vector<int>{tx - 2, 0, tx - 2, kRow}));
    EXPECT_EQ(p.rules.front().color, Color(0xCCCCCC));

    // A line that wraps into three rows has a rule along all three.
    Load(U"short\raaaa bbbb cccc dddd eeee");
    const auto narrow = PrinterOn(600, 2000);
    EXPECT_EQ(narrow->DrawBlock(0, 0, 11 + 70, 2000, nullptr, true, true), 1);
    const Printout w = Read(*g);
    ASSERT_EQ(w.rules.size(), 2U);
    EXPECT_EQ(w.rules[1].args[1], kRow);
    EXPECT_EQ(w.rules[1].args[3], kRow + 3 * kRow);
    ASSERT_EQ(w.numbers.size(), 2U);
}

TEST_F(PrinterTest, WithoutNumbersTheTextBeginsAtTheBoxAndNoRuleIsDrawn) {
    Load(Document(12));
    const auto printer = PrinterOn(600, 800);
    EXPECT_EQ(printer->DrawBlock(30, 40, 400, 700, nullptr, true, false), 11);
    const Printout p = Read(*g);
    EXPECT_TRUE(p.numbers.empty());
    EXPECT_TRUE(p.rules.empty());
    ASSERT_EQ(p.text.size(), 12U);
    EXPECT_EQ(p.text.front().x, 30);
    EXPECT_EQ(p.text.front().y, 40 + kAscent);
    EXPECT_EQ(p.text.back().y, 40 + kAscent + 11 * kRow);
}

TEST_F(PrinterTest, ARangeOfOneLinePrintsThatLineWithItsNumber) {
    Load(Document(12));
    const auto printer = PrinterOn(600, 800);
    EXPECT_EQ(printer->DrawBlock(0, 0, 400, 700, Range(5, 5), true, true), 5);
    const Printout p = Read(*g);
    ASSERT_EQ(p.text.size(), 1U);
    EXPECT_EQ(p.text[0].text, "L6");
    ASSERT_EQ(p.numbers.size(), 1U);
    EXPECT_EQ(p.numbers[0].text, "6");
}

TEST_F(PrinterTest, AWrappedLineThatWouldCrossTheBottomWaitsWholeForTheNextBlock) {
    // Three short lines, then one that wraps into three rows, in a box of five rows.
    Load(U"a\rb\rc\raaaa bbbb cccc\re");
    struct Case {
        int boxHeight;
        int pageHeight;
    };
    // The box's bottom in one case, the page's in the other.
    for (const Case c : {Case{5 * kRow, 1000}, Case{1000, 5 * kRow}}) {
        const auto printer = PrinterOn(600, c.pageHeight);
        EXPECT_EQ(printer->DrawBlock(0, 0, 35, c.boxHeight, nullptr, true, false), 2);
        for (const Drawn& d : Read(*g).text) EXPECT_LE(d.y, 3 * kRow) << d.text;

        g->Clear();
        EXPECT_EQ(printer->DrawBlock(0, 0, 35, c.boxHeight, Range(3, 4), true, false), 4);
        const Printout p = Read(*g);
        ASSERT_GE(p.text.size(), 4U);
        EXPECT_EQ(p.text.front().text, "aaaa");
        EXPECT_EQ(p.text.front().y, kAscent) << "the whole line starts the next block";
        EXPECT_EQ(p.text.back().text, "e");
        EXPECT_EQ(p.text.back().y, kAscent + 3 * kRow);
    }
}

TEST_F(PrinterTest, EveryCallPrintsItsFirstLineWhenOneRowFits) {
    Load(U"aaaa bbbb cccc dddd\rnext");
    // Taller than the box: its first rows are printed all the same, or printing would never go on.
    auto printer = PrinterOn(600, 1000);
    EXPECT_EQ(printer->DrawBlock(0, 0, 35, 2 * kRow, nullptr, true, false), -1);
    EXPECT_TRUE(printer->LineContinues());
    EXPECT_EQ(Read(*g).text.size(), 2U);
    g->Clear();
    EXPECT_EQ(printer->DrawBlock(0, 0, 35, 2 * kRow, nullptr, true, false), 0);
    EXPECT_EQ(Read(*g).text.size(), 2U);
    // A box lower than one row holds one line per call.
    g->Clear();
    EXPECT_EQ(printer->DrawBlock(0, 0, 400, 5, Range(1, 1), true, false), 1);
    EXPECT_EQ(Read(*g).text.size(), 1U);
}

TEST_F(PrinterTest, NothingIsPrintedWhereNotOneRowFitsOnThePage) {
    Load(Document(12));
    const auto printer = PrinterOn(600, 100);
    EXPECT_EQ(printer->DrawBlock(0, 100 - kRow + 1, 400, 400, Range(5, 11), true, true), 4)
        << "one less than the first line: nothing printed";
    EXPECT_EQ(printer->DrawBlock(0, 100 - kRow + 1, 400, 400, nullptr, true, true), -1);
    EXPECT_TRUE(g->Calls().empty());
}

TEST_F(PrinterTest, APrinterTakesTheFieldsFontPlainAndNeedsGraphics) {
    Load(Document(3));
    field.setTextFont(U"DejaVu Sans Mono");
    field.setTextSize(11);
    g = std::make_shared<RecordingGraphics>();
    g->setBold(true);
    g->setItalic(true);
    g->setUnderline(true);
    const auto printer = field.ScriptEditFieldPrinter(g);
    EXPECT_EQ(g->TextFont(), U"DejaVu Sans Mono");
    EXPECT_EQ(g->TextSize(), 11);
    EXPECT_FALSE(g->Bold() || g->Italic() || g->Underline());
    EXPECT_EQ(printer->DrawBlock(0, 0, 400, 400, nullptr, true, false), 2);
    for (const Drawn& d : Read(*g).text) EXPECT_FALSE(d.text.empty());
    EXPECT_EQ(g->CallsOf(Kind::DrawString).front().color, kInk) << "unhighlighted text takes the text colour";

    EXPECT_THROW((void)field.ScriptEditFieldPrinter(nullptr), NilObjectException);
    ScriptEditFieldPrinter blind(nullptr, field.TextStorage(), field.lines(), kInk, false);
    EXPECT_EQ(blind.DrawBlock(0, 0, 400, 400, nullptr, true, true), -1);
}

namespace {
/// Where a printed word stood: its page and its row's top.
struct Placed {
    int page;
    int top;
};
} // namespace

TEST_F(PrinterTest, ALineTallerThanTheBoxGoesOnRowByRowOverTheNextPagesInsideTheBox) {
    // "w0001 w0002 …": every word once, so that a row lost or printed twice shows.
    constexpr int kWords = 600;
    String tall;
    for (int i = 1; i <= kWords; ++i) {
        const std::string number = std::to_string(10000 + i).substr(1);
        tall += ToUtf32("w" + number + (i < kWords ? " " : ""));
    }
    struct Box {
        int x, y, w, h;
    };
    // The page box of the first pass, then a small box centred on the page as in the second.
    const Box boxes[] = {{10, 10, 280, 180}, {100, 50, 100, 100}};
    struct Case {
        const char* name;
        String document;
        bool numbers;
    };
    const Case cases[] = {
        {"the tall line first", tall + U"\rafter1\rafter2", false},
        {"the tall line after others", U"before1\rbefore2\rbefore3\r" + tall + U"\rafter1", true},
        {"the tall line last", U"before1\r" + tall, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.document);
        const auto printer = PrinterOn(300, 200);
        const int last = field.LineCount() - 1;
        for (const Box& box : boxes) {
            // The main window's loop: from the line after the last one printed, page by page.
            const auto range = Range(0, last);
            std::map<std::string, std::vector<Placed>> printed;
            std::vector<std::string> numbers;
            int pages = 0;
            for (;; ++pages) {
                ASSERT_LT(pages, 200) << "printing never ends";
                g->Clear();
                const int drawn = printer->DrawBlock(box.x, box.y, box.w, box.h, range, true, c.numbers);
                const Printout p = Read(*g);
                for (const Drawn& d : p.text) {
                    if (d.text == " ") continue;
                    const int top = d.y - kAscent;
                    EXPECT_GE(top, box.y) << d.text << " above the box";
                    EXPECT_LE(top + kRow, box.y + box.h) << d.text << " below the box";
                    EXPECT_GE(d.x, box.x) << d.text;
                    EXPECT_LE(d.x + kCharWidth * static_cast<int>(d.text.size()), box.x + box.w) << d.text;
                    printed[d.text].push_back({pages, top});
                }
                for (const Drawn& d : p.numbers) numbers.push_back(d.text);
                for (const GraphicsCall& rule : p.rules) {
                    EXPECT_GE(rule.args[1], box.y);
                    EXPECT_LE(rule.args[3], box.y + box.h) << "the rule ends inside the box";
                }
                if (drawn >= last) break;
                ASSERT_TRUE(drawn >= range->offset() || printer->LineContinues()) << "page " << pages;
                range->setOffset(drawn + 1);
                range->setLength(last - range->offset());
            }
            EXPECT_GT(pages, 2) << "the tall line needs several pages";

            // Every word once, and in reading order: page by page, row by row.
            for (const std::string line : {"before1", "before2", "before3", "after1", "after2"}) {
                if (ToUtf8(c.document).find(line) == std::string::npos) continue;
                ASSERT_EQ(printed[line].size(), 1U) << line;
            }
            const Placed* previous = nullptr;
            for (int i = 1; i <= kWords; ++i) {
                const std::string word = "w" + std::to_string(10000 + i).substr(1);
                ASSERT_EQ(printed[word].size(), 1U) << word << " in a box of " << box.w << " by " << box.h;
                const Placed& at = printed[word].front();
                if (previous) {
                    EXPECT_TRUE(at.page > previous->page ||
                                (at.page == previous->page && at.top >= previous->top))
                        << word << " out of order";
                }
                previous = &at;
            }
            if (c.numbers) {
                const std::vector<std::string> once = {"1", "2", "3", "4", "5"};
                EXPECT_EQ(numbers, once) << "each number once, on the page where its line begins";
            }
        }
    }
}
