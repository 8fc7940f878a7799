// ScriptEditFieldSymbols.cpp — what the container asks of the field's document symbols, its
// bookmarks and its coloured character ranges. Symbols handed out are always fresh copies with
// document offsets, so no caller can change the symbols the lines keep.
#include "editfield/core/ScriptEditField.h"
#include "editfield/core/TextLineSet.h"
#include "platform/Thread.h"
#include "text/CharSelectionManager.h"
#include "text/DocumentSymbol.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/TextLine.h"

#include <algorithm>
#include <vector>

namespace {

/// The first symbol of `line` with its offset made absolute; nil when the line holds none.
std::shared_ptr<DocumentSymbol> FirstSymbolOf(const std::shared_ptr<TextLine>& line) {
    if (!line || !line->LineSymbols || line->LineSymbols->Count() == 0) return nullptr;
    const auto& symbol = *line->LineSymbols->begin();
    return std::make_shared<DocumentSymbol>(symbol->Name, line->offset() + symbol->Offset, symbol->Type);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Document symbols

std::optional<std::vector<std::shared_ptr<DocumentSymbol>>> ScriptEditField::DocumentSymbols() {
    if (!CurrentDocumentSymbols) return std::nullopt;
    // The highlighter may change the set and the lines' tables while this yields, so the walk
    // goes over copies.
    const std::vector<std::shared_ptr<TextLine>> holders(CurrentDocumentSymbols->begin(),
                                                         CurrentDocumentSymbols->end());
    std::vector<std::shared_ptr<DocumentSymbol>> result;
    for (const auto& line : holders) {
        if (const auto table = line->LineSymbols) {
            const std::vector<std::shared_ptr<DocumentSymbol>> symbols(table->begin(), table->end());
            for (const auto& symbol : symbols) {
                result.push_back(std::make_shared<DocumentSymbol>(
                    symbol->Name, line->offset() + symbol->Offset, symbol->Type));
                Thread::YieldPoint();
            }
        }
        Thread::YieldPoint();
    }
    return result;
}

int ScriptEditField::SymbolCount() {
    return CurrentDocumentSymbols ? CurrentDocumentSymbols->Count() : 0;
}

std::shared_ptr<DocumentSymbol> ScriptEditField::SymbolAtLine(int index) {
    const auto table = lines();
    // With no block anywhere only the line's own symbol can apply, and the search for an opening
    // line would walk back to line 0 on every caret move in a large document.
    if (!mBlockStartSeen) return FirstSymbolOf(table->getLine(index));
    // Outwards block by block; every round moves to a smaller line index, so the walk ends.
    while (index >= 0) {
        const auto line = table->getLine(index);
        if (const auto own = FirstSymbolOf(line)) return own;
        if (line && line->isBlockStart) {
            if (const auto above = FirstSymbolOf(table->getLine(index - 1))) return above;
        }
        int opening = RememberedBlockStartAbove(index);
        if (opening < 0 && line && line->isBlockStart) opening = index;
        const auto openingLine = table->getLine(opening);
        if (!openingLine) return nullptr;
        if (const auto atOpening = FirstSymbolOf(openingLine)) return atOpening;
        if (const auto aboveOpening = FirstSymbolOf(table->getLine(opening - 1))) return aboveOpening;
        index = opening - 1;
    }
    return nullptr;
}

int ScriptEditField::RememberedBlockStartAbove(int index) {
    // Lines this far apart are remembered; a search then reads about this many lines before it
    // meets one, on top of the blocks it has to step over.
    constexpr int kStride = 128;
    const auto table = lines();
    if (!table->getLine(index)) return -1;
    auto& memo = mOpeningMemo;
    auto& known = memo.known;
    if (memo.table != table.get()) {
        memo.table = table.get();
        known.clear();
    } else if (const int changed = BlockMarkChanges::LowestSince(memo.changes); changed >= 0) {
        // An answer rests on the marks of the lines above its own line alone.
        known.erase(std::upper_bound(known.begin(), known.end(), changed,
                                     [](int line, const auto& entry) { return line < entry.first; }),
                    known.end());
    }
    memo.changes = BlockMarkChanges::Count;
    // The same walk as the table's: `depth` counts the block ends met but not yet opened. Where it
    // is 0 just before line i, the rest of the walk is the one that starts below line i + 1.
    std::ptrdiff_t next = std::upper_bound(known.begin(), known.end(), index,
                                           [](int line, const auto& entry) { return line < entry.first; }) -
                          known.begin() - 1;
    std::vector<int> passed;
    int depth = 0;
    int found = -1;
    for (int i = index - 1;; --i) {
        while (next >= 0 && known[static_cast<std::size_t>(next)].first > i + 1) --next;
        if (depth == 0) {
            if (next >= 0 && known[static_cast<std::size_t>(next)].first == i + 1) {
                found = known[static_cast<std::size_t>(next)].second;
                break;
            }
            if ((i + 1) % kStride == 0) passed.push_back(i + 1);
        }
        if (i < 0) break;
        const auto line = table->getLine(i);
        if (depth == 0 && line->isBlockStart) {
            found = i;
            break;
        }
        if (line->isBlockEnd && !line->isBlockStart) ++depth;
        if (line->isBlockStart && !line->isBlockEnd) --depth;
    }
    if (!passed.empty()) {
        // Found from the top down; none of them was known, or the walk would have stopped there.
        const auto middle = static_cast<std::ptrdiff_t>(known.size());
        for (auto it = passed.rbegin(); it != passed.rend(); ++it) known.emplace_back(*it, found);
        std::inplace_merge(known.begin(), known.begin() + middle, known.end());
    }
    return found;
}

std::shared_ptr<DocumentSymbol> ScriptEditField::CaretSymbol() {
    return SymbolAtLine(CaretLine());
}

// ---------------------------------------------------------------------------------------------
// Bookmarks

void ScriptEditField::AddBookmark(int index) {
    BookmarkTable()->insert(index);
    InvalidateLine(index);
    Redraw(false);
}

void ScriptEditField::ClearBookmark(int index) {
    if (BookmarkTable()->erase(index) == 0) return;
    InvalidateLine(index);
    Redraw(false);
}

void ScriptEditField::ClearBookmarks() {
    BookmarkTable()->clear();
    InvalidateAllLines();
    Redraw(false);
}

std::vector<int> ScriptEditField::BookmarkList() {
    const auto table = BookmarkTable();
    std::vector<int> result;
    result.reserve(table->size());
    // The table keeps its indices sorted; a copy, since the loop yields.
    const std::vector<int> marks(table->begin(), table->end());
    for (const int index : marks) {
        result.push_back(index);
        Thread::YieldPoint();
    }
    return result;
}

bool ScriptEditField::LineHasBookmark(int index) {
    return BookmarkTable()->count(index) != 0;
}

// ---------------------------------------------------------------------------------------------
// Highlighted character ranges

void ScriptEditField::HighlightCharacterRange(int offset, int length, Color colour, bool rounded) {
    const int textLength = TextLength();
    // A negative offset or length describes no characters of the document.
    if (offset < 0 || offset >= textLength || length <= 0) return;
    if (offset + length >= textLength) length = textLength - offset;
    const auto table = lines();
    auto range = std::make_shared<CharSelection>(offset, length, table->getLineNumberForOffset(offset, 0),
                                                 table->getLineNumberForOffset(offset + length, 0), colour);
    range->LosesFocus = false;
    range->Rounded = rounded;
    const auto added = HighlightedRanges()->AddSelection(range);
    if (!added) return;
    for (int line = added->StartLine; line <= added->EndLine; ++line) {
        InvalidateLine(line); // by index only: nothing read before the yield is used after it
        Thread::YieldPoint();
    }
}
