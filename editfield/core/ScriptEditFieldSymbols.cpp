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
        const int opening = OpeningBlockLineForLine(index);
        const auto openingLine = table->getLine(opening);
        if (!openingLine) return nullptr;
        if (const auto atOpening = FirstSymbolOf(openingLine)) return atOpening;
        if (const auto aboveOpening = FirstSymbolOf(table->getLine(opening - 1))) return aboveOpening;
        index = opening - 1;
    }
    return nullptr;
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
