// StorageFuzz.cpp — the storage-level target. The model is the text as a std::u32string; the
// line table is checked against a split of the model made here, independently of the table's own,
// and a search of the buffer, which reads it in place block by block, against one of the model.
#include "StorageFuzz.h"

#include "text/GapBuffer.h"
#include "text/LineManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace StorageFuzz {
namespace {

enum Kind : int {
    kInsert,
    kRemove,
    kReplace,
    kMarkBlocks,
    kToggleFold,
    kFoldAll,
    kUnfoldAll,
    kReveal,
    kSetText,
    kFind,
    kKinds
};

struct Line {
    int offset;
    int length;
    int delimiter;
};

/// Lines end after CR, LF or CR LF; the last line ends without a break.
std::vector<Line> Split(const std::u32string& text) {
    std::vector<Line> lines;
    int start = 0;
    const int size = static_cast<int>(text.size());
    for (int p = 0; p < size; ++p) {
        const char32_t c = text[static_cast<std::size_t>(p)];
        if (c != U'\r' && c != U'\n') continue;
        const int delimiter =
            c == U'\r' && p + 1 < size && text[static_cast<std::size_t>(p) + 1] == U'\n' ? 2 : 1;
        lines.push_back({start, p + delimiter - start, delimiter});
        start = p + delimiter;
        p = start - 1;
    }
    lines.push_back({start, size - start, 0});
    return lines;
}

[[noreturn]] void Fail(const std::string& what) {
    throw Finding(what);
}

class Session {
public:
    Session() { table->setText(0); }

    void Apply(const FuzzOp& op) {
        const int length = static_cast<int>(model.size());
        switch (op.kind % kKinds) {
        case kInsert:
        case kRemove:
        case kReplace: {
            const int offset = op.a % (length + 1);
            int removed = 0;
            if (op.kind % kKinds != kInsert) removed = op.b % (std::min(length - offset, 40) + 1);
            const std::u32string text = op.kind % kKinds == kRemove ? std::u32string() : op.text;
            buffer->replace(offset, removed, text);
            table->replace(offset, removed, text);
            model.replace(static_cast<std::size_t>(offset), static_cast<std::size_t>(removed), text);
            break;
        }
        case kMarkBlocks: {
            // Marks as a highlighter would set them, on a few lines only: the others keep marks
            // that may no longer fit their text, as between an edit and its highlight.
            const int count = table->Count();
            const int first = op.a % count;
            for (int i = first; i < std::min(count, first + 1 + op.b % 8); ++i) {
                const auto line = table->getLine(i);
                const std::u32string text = model.substr(static_cast<std::size_t>(line->offset()),
                                                         static_cast<std::size_t>(line->length()));
                line->isBlockStart = text.find(U'{') != std::u32string::npos;
                line->isBlockEnd = text.find(U'}') != std::u32string::npos;
            }
            break;
        }
        case kToggleFold:
            table->toggleLineFolding(op.a % table->Count());
            break;
        case kFoldAll:
            table->foldAll();
            break;
        case kUnfoldAll:
            table->unfoldAll();
            break;
        case kReveal:
            table->revealLine(op.a % table->Count());
            break;
        case kSetText:
            buffer->setText(op.text);
            table->setText(static_cast<int>(op.text.size()));
            model = op.text;
            break;
        case kFind: {
            // A stretch of the text itself, so that most searches find something, often across
            // block edges; its letter case changed when the search ignores case.
            const bool ignoreCase = op.b % 2 == 1;
            String wanted = op.text;
            if (length > 0) {
                const int at = op.a % length;
                wanted =
                    model.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(1 + op.b / 2 % 12));
                if (ignoreCase) wanted = Uppercase(wanted);
            }
            const int start = op.b / 32 % (length + 2);
            const auto expected = IndexOf(model, wanted, static_cast<std::size_t>(start), ignoreCase);
            if (const int found = buffer->IndexOf(wanted, start, ignoreCase); found != expected)
                Fail("IndexOf(\"" + Shown(wanted) + "\", " + std::to_string(start) + ") answered " +
                     std::to_string(found) + ", not " + std::to_string(expected) + " in \"" + Shown(model) +
                     "\"");
            break;
        }
        default:
            break;
        }
    }

    void CutBack() { Apply({kSetText, 0, 0, model.substr(0, 500)}); }

    /// The text, the lines against a fresh split, hidden lines, the longest line, and rows and
    /// offsets at places that `step` picks.
    void Check(long long step) {
        const std::uint64_t probe = static_cast<std::uint64_t>(step + 1) * 0x9E3779B97F4A7C15ull;
        const std::u32string text = buffer->getText(0, buffer->Length());
        if (text != model) Fail("text \"" + Shown(text) + "\" != model \"" + Shown(model) + "\"");
        const auto expected = Split(model);
        if (table->Count() != static_cast<int>(expected.size()))
            Fail("line count " + std::to_string(table->Count()) + " != " + std::to_string(expected.size()) +
                 " for \"" + Shown(model) + "\"");
        int hidden = 0;
        int longest = 0;
        std::vector<int> shown; // visible line indices, in order
        for (int i = 0; i < table->Count(); ++i) {
            const auto line = table->getLine(i);
            const Line& want = expected[static_cast<std::size_t>(i)];
            if (line->offset() != want.offset || line->length() != want.length ||
                line->delimiterLength != want.delimiter)
                Fail("line " + std::to_string(i) + " is (" + std::to_string(line->offset()) + "," +
                     std::to_string(line->length()) + "," + std::to_string(line->delimiterLength) +
                     "), a fresh split says (" + std::to_string(want.offset) + "," +
                     std::to_string(want.length) + "," + std::to_string(want.delimiter) + ") in \"" +
                     Shown(model) + "\"");
            longest = std::max(longest, line->length());
            if (line->visible) {
                shown.push_back(i);
                continue;
            }
            ++hidden;
            // A hidden run starts right below a shown, folded line.
            const auto above = table->getLine(i - 1);
            if (!above || (above->visible && !above->folded))
                Fail("line " + std::to_string(i) + " is hidden with no folded line above it");
        }
        if (table->invisibleLines() != hidden)
            Fail("invisibleLines " + std::to_string(table->invisibleLines()) +
                 " != " + std::to_string(hidden));
        // With every line empty there is no longest line.
        if (const auto line = table->getLongestLine(); line ? line->length() != longest : longest > 0)
            Fail("the longest line is not " + std::to_string(longest) + " long");

        // Rows and offsets at a few places.
        const int rows = static_cast<int>(shown.size());
        const int row = static_cast<int>(probe % static_cast<std::uint64_t>(rows));
        if (table->getNumberOfLinesNeededToView(row) != shown[static_cast<std::size_t>(row)])
            Fail("row " + std::to_string(row) + " shows line " +
                 std::to_string(table->getNumberOfLinesNeededToView(row)) + ", not " +
                 std::to_string(shown[static_cast<std::size_t>(row)]));
        const int lineIndex = static_cast<int>((probe >> 16) % static_cast<std::uint64_t>(table->Count()));
        const int wantRow =
            static_cast<int>(std::upper_bound(shown.begin(), shown.end(), lineIndex) - shown.begin()) - 1;
        if (table->getNumberOfVisibleLinesUpToLine(lineIndex) != wantRow)
            Fail("line " + std::to_string(lineIndex) + " is on row " +
                 std::to_string(table->getNumberOfVisibleLinesUpToLine(lineIndex)) + ", not " +
                 std::to_string(wantRow));
        const int offset = static_cast<int>((probe >> 32) % (model.size() + 1));
        int wantLine = 0;
        while (wantLine + 1 < static_cast<int>(expected.size()) &&
               expected[static_cast<std::size_t>(wantLine) + 1].offset <= offset)
            ++wantLine;
        if (table->getLineNumberForOffset(offset, 0) != wantLine)
            Fail("offset " + std::to_string(offset) + " is on line " +
                 std::to_string(table->getLineNumberForOffset(offset, 0)) + ", not " +
                 std::to_string(wantLine));
    }

    /// The table as text, one line per line: offset, length, marks and fold state.
    void Trace(const FuzzOp& op) const {
        std::fprintf(stderr, "op %d %d %d \"%s\"\n", op.kind % kKinds, op.a, op.b, Shown(op.text).c_str());
        for (int i = 0; i < table->Count(); ++i) {
            const auto line = table->getLine(i);
            std::fprintf(stderr, "  %2d %s%s%s%s \"%s\"\n", i, line->isBlockStart ? "{" : " ",
                         line->isBlockEnd ? "}" : " ", line->folded ? "F" : " ", line->visible ? " " : "H",
                         Shown(model.substr(static_cast<std::size_t>(line->offset()),
                                            static_cast<std::size_t>(line->length())))
                             .c_str());
        }
    }

    std::u32string model;

private:
    // Blocks of a few characters, so that edits meet block boundaries in these short texts.
    std::shared_ptr<GapBuffer> buffer = std::make_shared<GapBuffer>(8);
    std::shared_ptr<LineManager> table = std::make_shared<LineManager>(buffer, 4);
};

} // namespace

FuzzCase Generate(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    FuzzCase c;
    c.target = "storage";
    c.seed = seed;
    for (int i = 0; i < count; ++i) {
        FuzzOp op;
        // Edits most of the time, marks and folds often enough that folds meet edits.
        const int roll = static_cast<int>(random() % 100);
        op.kind = roll < 30   ? kInsert
                  : roll < 45 ? kRemove
                  : roll < 60 ? kReplace
                  : roll < 75 ? kMarkBlocks
                  : roll < 87 ? kToggleFold
                  : roll < 90 ? kFoldAll
                  : roll < 93 ? kUnfoldAll
                  : roll < 96 ? kReveal
                  : roll < 98 ? kFind
                              : kSetText;
        op.a = static_cast<int>(random() % 100000);
        op.b = static_cast<int>(random() % 100000);
        if (op.kind == kInsert || op.kind == kReplace || op.kind == kFind) op.text = RandomText(random, 4);
        if (op.kind == kSetText) op.text = RandomText(random, 40);
        c.ops.push_back(std::move(op));
    }
    return c;
}

long long Run(const FuzzCase& c) {
    Session session;
    return RunSteps(session, c, kKinds, 3000);
}

} // namespace StorageFuzz
