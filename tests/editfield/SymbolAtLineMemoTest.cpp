// SymbolAtLineMemoTest.cpp — the symbol a line belongs to stays the one the plain backward walk
// over the block marks finds, whatever edits, highlights and caret moves come in between, while
// the field remembers earlier searches to spare the walk.
#include "BlockDefinition.h"
#include "FieldFixture.h"

#include "text/LineManager.h"
#include "text/TextLine.h"

#include <QTest>

#include <random>

namespace {

class MemoProbe : public FieldProbe {
public:
    using ScriptEditField::mBlockStartSeen;
    using ScriptEditField::OpeningBlockLineForLine;
};

std::shared_ptr<DocumentSymbol> FirstSymbolOf(const std::shared_ptr<TextLine>& line) {
    if (!line || !line->LineSymbols || line->LineSymbols->Count() == 0) return nullptr;
    const auto& symbol = *line->LineSymbols->begin();
    return std::make_shared<DocumentSymbol>(symbol->Name, line->offset() + symbol->Offset, symbol->Type);
}

/// The search without any memory: outwards block by block, each opening found by the table's walk.
std::shared_ptr<DocumentSymbol> WalkedSymbolAtLine(MemoProbe& field, int index) {
    const auto table = field.lines();
    if (!field.mBlockStartSeen) return FirstSymbolOf(table->getLine(index));
    while (index >= 0) {
        const auto line = table->getLine(index);
        if (const auto own = FirstSymbolOf(line)) return own;
        if (line && line->isBlockStart) {
            if (const auto above = FirstSymbolOf(table->getLine(index - 1))) return above;
        }
        const int opening = field.OpeningBlockLineForLine(index);
        const auto openingLine = table->getLine(opening);
        if (!openingLine) return nullptr;
        if (const auto atOpening = FirstSymbolOf(openingLine)) return atOpening;
        if (const auto aboveOpening = FirstSymbolOf(table->getLine(opening - 1))) return aboveOpening;
        index = opening - 1;
    }
    return nullptr;
}

String Describe(const std::shared_ptr<DocumentSymbol>& symbol) {
    return symbol ? symbol->Name + U"@" + Str(symbol->Offset) : String(U"none");
}

/// Asks for every line in `order` and compares each answer with the walk's.
void ExpectSameAsWalk(MemoProbe& field, const std::vector<int>& order, const std::string& step) {
    for (const int line : order)
        ASSERT_EQ(Describe(field.SymbolAtLine(line)), Describe(WalkedSymbolAtLine(field, line)))
            << step << ", line " << line;
}

/// Top down, bottom up and jumping about, so that answers found earlier are met from every side.
/// The jumps visit `jumps` lines, all of them when 0.
std::vector<std::vector<int>> Orders(int count, unsigned seed, std::size_t jumpCount = 0) {
    std::vector<int> down;
    for (int line = -1; line <= count; ++line) down.push_back(line);
    std::vector<int> up(down.rbegin(), down.rend());
    std::vector<int> jumps = down;
    std::shuffle(jumps.begin(), jumps.end(), std::mt19937(seed));
    if (jumpCount != 0 && jumpCount < jumps.size()) jumps.resize(jumpCount);
    return {up, down, jumps};
}

/// Nested and unbalanced blocks, labelled and not, with long stretches outside every block.
String BlockScript(int lines) {
    String text;
    for (int i = 0; i < lines; ++i) {
        switch (i % 97) {
        case 3:
            text += U":proc" + Str(i);
            break;
        case 4:
        case 40:
        case 41:
            text += U"BEGIN";
            break;
        case 20:
        case 60:
        case 61:
            text += U"END";
            break;
        case 50:
            text += U"BEGIN :inner" + Str(i);
            break;
        case 80:
            if (i % 3 == 0) text += U"END";
            break;
        default:
            text += U"MOVE(" + Str(i) + U")";
            break;
        }
        text += U'\r';
    }
    return text;
}

struct Edit {
    const char* what;
    int line;      /// the line whose start the edit happens at
    String insert; /// typed there
    int removed;   /// characters taken out first
};

const std::vector<Edit>& Edits() {
    static const std::vector<Edit> edits = {
        {"a block opened above everything", 0, U"BEGIN\r", 0},
        {"a stray end in the middle", 500, U"END\r", 0},
        {"a label between blocks", 600, U":late\r", 0},
        {"a block start taken away", 1, U"", 6},
        {"lines joined across a block end", 800, U"", 30},
        {"a one-line block", 900, U"BEGIN END\r", 0},
        {"a block opened near the end", 990, U"BEGIN\r:tail\r", 0},
    };
    return edits;
}

void Apply(MemoProbe& field, const Edit& edit) {
    field.setSelStart(field.CharPosAtLineNum(std::min(edit.line, field.LineCount() - 1)));
    field.setSelLength(edit.removed);
    field.setSelText(edit.insert);
}

using SymbolMemo = FieldTest;

TEST_F(SymbolMemo, AnswersStayTheWalksThroughEditsAndHighlights) {
    MemoProbe field;
    field.setText(BlockScript(1000));
    const auto syntax = std::make_shared<PlaceholderSyntax>();
    field.HighlightAll(syntax);
    for (int line = 0; line < field.LineCount(); ++line) field.LineHighlighted(line);
    unsigned seed = 1;
    for (const auto& order : Orders(field.LineCount(), seed++)) ExpectSameAsWalk(field, order, "loaded");
    for (const auto& edit : Edits()) {
        Apply(field, edit);
        // First with the marks the edit left, then re-highlighted.
        for (const auto& order : Orders(field.LineCount(), seed++)) ExpectSameAsWalk(field, order, edit.what);
        field.HighlightAll(syntax);
        for (const auto& order : Orders(field.LineCount(), seed++)) ExpectSameAsWalk(field, order, edit.what);
    }
}

TEST_F(SymbolMemo, AnswersStayTheWalksWhileTheBackgroundHighlighterChangesMarks) {
    const auto blocks = ZutaWithBlockMarkers();
    ASSERT_TRUE(blocks);

    MemoProbe field;
    field.setSyntaxDefinition(blocks);
    EventLog log;
    log.Attach(field);
    field.setText(BlockScript(20000)); // long enough to be asked about halfway through highlighting
    unsigned seed = 100;
    for (const auto& edit : Edits()) {
        // Asked between the highlighter's slices, with part of the document marked anew.
        for (int round = 0; round < 3; ++round) {
            QTest::qWait(1);
            ExpectSameAsWalk(field, Orders(field.LineCount(), seed++, 300)[2], edit.what);
        }
        Apply(field, edit);
        ExpectSameAsWalk(field, Orders(field.LineCount(), seed++, 300)[2], edit.what);
    }
    // The rest of the 20000 lines, a slice at a time: on a loaded machine that takes a while.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count("HighlightingComplete") >= 1; }, 60000));
    ExpectSameAsWalk(field, Orders(field.LineCount(), seed, 2000)[2], "complete");
}

} // namespace
