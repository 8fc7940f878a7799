// ScriptEditFieldMouseStandIns.cpp — the character classes, bracket partners and block spotlight
// that the mouse needs of the keyboard step, with that step's behaviour: "\w" and "\s" classes, scans
// that start one character away from the offset, bracket partners with nesting of the same kind,
// and the spotlight over the block a line opens or lies in. This file goes when that step joins.
#include "editfield/core/ScriptEditField.h"
#include "platform/RegEx.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

namespace {

// Builds a new RegEx for every test and reports whether the pattern occurs anywhere in the text,
// so each character scanned below compiles its own search.
bool Matches(const String& pattern, const String& text) {
    RegEx search;
    search.setSearchPattern(pattern);
    return search.Search(text) != nullptr;
}

/// The first offset after `offset` and before `end` whose character passes, else `end`.
template <typename Test> int ScanForward(const GapBuffer& buffer, int offset, int end, Test passes) {
    // Starts one past the offset and stops before end. For example, offset 3 and end 10 test
    // characters 4 to 9 and return 10 when none passes.
    for (int i = offset + 1; i <= end - 1; ++i) {
        if (passes(buffer.getCharAt(i))) return i;
        // Yields only after a character fails the test.
        Thread::YieldPoint();
    }
    return end;
}

/// Looking back from the character before `offset - 1`: the offset just after the first character
/// that passes, else 0.
template <typename Test> int ScanBackward(const GapBuffer& buffer, int offset, Test passes) {
    // Tests the character before each candidate, so the result is the offset just after the match.
    // For offset 5, characters 3, 2, 1 and 0 are tested, giving 4 down to 1, or 0 when none
    // passes; character offset - 1 is never tested.
    for (int i = offset - 1; i >= 1; --i) {
        if (passes(buffer.getCharAt(i - 1))) return i;
        Thread::YieldPoint();
    }
    return 0;
}

// The two strings pair by index, so an opening character and its closing one share the same
// `kind`.
const StringView kOpening = U"([{";
const StringView kClosing = U")]}";

} // namespace

bool ScriptEditField::IsAlpha(const String& c) {
    return Matches(U"\\w", c);
}

bool ScriptEditField::IsWhitespace(const String& c) {
    return Matches(U"\\s", c);
}

int ScriptEditField::nextNonAlpha(int offset) {
    const auto buffer = TextStorage();
    return ScanForward(*buffer, offset, buffer->Length(), [this](const String& c) { return !IsAlpha(c); });
}

int ScriptEditField::nextAlpha(int offset) {
    const auto buffer = TextStorage();
    return ScanForward(*buffer, offset, buffer->Length(), [this](const String& c) { return IsAlpha(c); });
}

int ScriptEditField::nextNonWhitespace(int offset, int limit) {
    const auto buffer = TextStorage();
    // A negative limit means the scan runs to the end of the buffer.
    const int end = limit >= 0 ? limit : buffer->Length();
    return ScanForward(*buffer, offset, end, [this](const String& c) { return !IsWhitespace(c); });
}

int ScriptEditField::previousNonAlpha(int offset) {
    return ScanBackward(*TextStorage(), offset, [this](const String& c) { return !IsAlpha(c); });
}

int ScriptEditField::previousAlpha(int offset) {
    return ScanBackward(*TextStorage(), offset, [this](const String& c) { return IsAlpha(c); });
}

int ScriptEditField::previousNonWhitespace(int offset) {
    return ScanBackward(*TextStorage(), offset, [this](const String& c) { return !IsWhitespace(c); });
}

int ScriptEditField::NextBlockChar(const String& opening, int offset, String& partner) {
    // Cleared first, so every early -1 return leaves the partner empty.
    partner.clear();
    if (opening.size() != 1) return -1;
    const auto kind = kOpening.find(opening[0]);
    if (kind == StringView::npos) return -1;
    partner = String(1, kClosing[kind]);
    const auto buffer = TextStorage();
    const String text = buffer->getText(0, buffer->Length());
    int depth = 0;
    // The scan starts after the offset, and only brackets of the same kind change the depth. For
    // "(a(b))" with offset 0, the '(' at 2 raises the depth to 1, the ')' at 4 lowers it to 0, and
    // the ')' at 5 is returned.
    for (int i = offset + 1; i < static_cast<int>(text.size()); ++i) {
        if (text[static_cast<std::size_t>(i)] == kClosing[kind]) {
            if (depth == 0) return i;
            --depth;
        } else if (text[static_cast<std::size_t>(i)] == kOpening[kind]) {
            ++depth;
        }
    }
    return -1;
}

int ScriptEditField::PreviousBlockChar(const String& closing, int offset, String& partner) {
    partner.clear();
    if (closing.size() != 1) return -1;
    const auto kind = kClosing.find(closing[0]);
    if (kind == StringView::npos) return -1;
    partner = String(1, kOpening[kind]);
    const auto buffer = TextStorage();
    const String text = buffer->getText(0, buffer->Length());
    int depth = 0;
    // The character at the offset itself is skipped, as are offsets past the end. For "(a(b))"
    // with offset 5, the ')' at 4 raises the depth, the '(' at 2 lowers it, and 0 is returned.
    for (int i = std::min(offset, static_cast<int>(text.size())) - 1; i >= 0; --i) {
        if (text[static_cast<std::size_t>(i)] == kOpening[kind]) {
            if (depth == 0) return i;
            --depth;
        } else if (text[static_cast<std::size_t>(i)] == kClosing[kind]) {
            ++depth;
        }
    }
    return -1;
}

void ScriptEditField::CreateMouseOverBlockHighlight(int lineIndex) {
    const auto table = lines();
    const auto line = table->getLine(lineIndex);
    if (!line) return;
    // A line that opens a block is its own start; any other line uses the line that opens the
    // block it lies in.
    const int start = line->isBlockStart ? lineIndex : OpeningBlockLineForLine(lineIndex);
    const auto startLine = table->getLine(start);
    // `end` stays -1 when there is no start line.
    const int end = startLine ? table->nextBlockEndLine(start, false) : -1;
    const auto endLine = table->getLine(end);
    if (!endLine) return;
    int x = 0;
    int top = 0;
    int bottom = 0;
    // The y that XYAtCharPos returns is the row's lower edge, as PaintCaret also uses it, so `th`
    // is subtracted to reach the top.
    XYAtCharPos(startLine->offset(), start, x, top);
    XYAtCharPos(endLine->offset(), end, x, bottom);
    const int th = TextHeight();
    auto spotlight = std::make_shared<BlockSpotlight>();
    spotlight->startLine = start;
    spotlight->x = LeftMarginOffset() - 3;
    // With th 16, top 48 and bottom 96, this gives y 30 and h 68: the rows from start to end, with
    // 2 pixels of margin above and below.
    spotlight->y = top - th - 2;
    spotlight->w = width() - LineNumOffset() - LeftMarginOffset();
    spotlight->h = (bottom - top) + th + 4;
    // The same block under the mouse again gives the same y and h, so neither the spotlight nor
    // the field is redrawn.
    if (MouseOverBlock && MouseOverBlock->y == spotlight->y && MouseOverBlock->h == spotlight->h) return;
    MouseOverBlock = spotlight;
    Redraw(false);
}
