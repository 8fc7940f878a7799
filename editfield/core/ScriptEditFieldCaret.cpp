// ScriptEditFieldCaret.cpp — the arrow keys: caret moves by character, word, line, page and
// document, and Shift extensions of the selection from its anchor; and the character-class scans
// that word moves, word deletion, completion and indentation rest on.
#include "editfield/core/ScriptEditField.h"
#include "platform/Keyboard.h"
#include "platform/RegEx.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// Where a line's text ends, before its delimiter.
int ContentEnd(const TextLine& line) {
    return line.offset() + line.length() - line.delimiterLength;
}

const StringView kClosingBrackets = U")]}";

} // namespace

// ---------------------------------------------------------------------------------------------
// Character classes and scans

bool ScriptEditField::matchesRegex(const String& pattern, const String& text) {
    // The scans ask this once per character, mostly with one pattern: the search object is kept
    // and matches in place, without a copy of the text or a match object. Nothing yields inside.
    thread_local RegEx search;
    if (search.SearchPattern() != pattern) search.setSearchPattern(pattern);
    return search.Find(text);
}

bool ScriptEditField::IsAlpha(const String& c) {
    return matchesRegex(U"\\w", c);
}

bool ScriptEditField::IsWhitespace(const String& c) {
    return matchesRegex(U"\\s", c);
}

namespace {

/// The first offset after `offset` and before `end` whose character passes, else `end`.
template <typename Test> int ScanForward(const GapBuffer& buffer, int offset, int end, Test passes) {
    // Rule across the yield: only the main thread, which runs these scans, edits the text, so the
    // buffer is read as it stands; nothing else is kept.
    for (int i = offset + 1; i <= end - 1; ++i) {
        if (passes(buffer.getCharAt(i))) return i;
        Thread::YieldPoint();
    }
    return end;
}

/// Looking back from the character before `offset - 1`: the offset just after the first
/// character that passes, else 0.
template <typename Test> int ScanBackward(const GapBuffer& buffer, int offset, Test passes) {
    // Rule across the yield: as in ScanForward.
    for (int i = offset - 1; i >= 1; --i) {
        if (passes(buffer.getCharAt(i - 1))) return i;
        Thread::YieldPoint();
    }
    return 0;
}

} // namespace

int ScriptEditField::nextNonAlpha(int offset) {
    const auto buffer = TextStorage();
    return ScanForward(*buffer, offset, buffer->Length(), [this](const String& c) { return !IsAlpha(c); });
}

int ScriptEditField::nextAlpha(int offset) {
    const auto buffer = TextStorage();
    return ScanForward(*buffer, offset, buffer->Length(), [this](const String& c) { return IsAlpha(c); });
}

int ScriptEditField::nextCharInSet(int offset, const String& pattern) {
    const auto buffer = TextStorage();
    return ScanForward(*buffer, offset, buffer->Length(),
                       [this, &pattern](const String& c) { return matchesRegex(pattern, c); });
}

int ScriptEditField::nextNonWhitespace(int offset, int limit) {
    const auto buffer = TextStorage();
    const int end = limit < 0 ? buffer->Length() : limit;
    return ScanForward(*buffer, offset, end, [this](const String& c) { return !IsWhitespace(c); });
}

int ScriptEditField::previousNonAlpha(int offset) {
    return ScanBackward(*TextStorage(), offset, [this](const String& c) { return !IsAlpha(c); });
}

int ScriptEditField::previousAlpha(int offset) {
    return ScanBackward(*TextStorage(), offset, [this](const String& c) { return IsAlpha(c); });
}

int ScriptEditField::previousCharInSet(int offset, const String& pattern) {
    return ScanBackward(*TextStorage(), offset,
                        [this, &pattern](const String& c) { return matchesRegex(pattern, c); });
}

int ScriptEditField::previousNonWhitespace(int offset) {
    return ScanBackward(*TextStorage(), offset, [this](const String& c) { return !IsWhitespace(c); });
}

// ---------------------------------------------------------------------------------------------
// Left and right

void ScriptEditField::ShowPartnerOfBracketAtCaret() {
    const String c = TextStorage()->getCharAt(CaretPos());
    if (!IsBlockChar(c)) return;
    if (kClosingBrackets.find(c) != StringView::npos)
        HighlightOpeningBlock(c, CaretPos());
    else
        HighlightClosingBlock(c, CaretPos());
}

void ScriptEditField::moveCaretLeft() {
    const bool shift = Keyboard::ShiftKey();
    const bool option = Keyboard::OptionKey();
    const bool command = Keyboard::OSKey();
    const auto table = lines();
    const int end = SelStart() + SelLength();
    // Selects between p and the anchor, which CaretPos keeps while text is selected.
    const auto selectToAnchor = [this](int p) { changeSelection(p, CaretPos() - p, false); };
    const auto view = [this](int pos) { ViewToCharPos(LineNumAtCharPos(pos), pos); };

    if (shift && CaretPos() < end) { // the anchor is the start: the end moves left
        if (command) {
            const int E = table->getLineNumberForOffset(end, 0);
            const int r = CharPosAtLineNum(E);
            if (r < end) selectToAnchor(r);
            ViewToCharPos(E, SelStart() + SelLength());
        } else if (option) {
            const int p = previousNonAlpha(end);
            selectToAnchor(p);
            view(p);
        } else {
            changeSelection(SelStart(), SelLength() - 1, false);
            view(SelStart() + SelLength());
        }
    } else if (shift) { // the start moves left
        if (command) {
            const int N = table->getLineNumberForOffset(SelStart(), 0);
            const int p = CharPosAtLineNum(N);
            if (p < SelStart()) selectToAnchor(p);
            ViewToCharPos(N, SelStart());
        } else if (option) {
            selectToAnchor(previousNonAlpha(SelStart()));
            view(SelStart());
        } else {
            changeSelection(SelStart() - 1, SelLength() + 1, false);
            view(SelStart());
        }
    } else if (SelLength() == 0) {
        int step = 1;
        if (command) {
            step = SelStart() - CharPosAtLineNum(table->getLineNumberForOffset(SelStart(), 0));
        } else if (option) {
            step = SelStart() - previousNonAlpha(SelStart());
        }
        changeSelection(SelStart() - step, 0, false);
        ViewToCharPos(CaretLine(), CaretPos());
        // The character just passed: a bracket shows its partner whatever HighlightMatchingBrackets says.
        ShowPartnerOfBracketAtCaret();
    } else {
        changeSelection(SelStart(), 0, false);
    }
    updateDesiredColumn(CaretPos());
}

void ScriptEditField::moveCaretRight() {
    const bool shift = Keyboard::ShiftKey();
    const bool option = Keyboard::OptionKey();
    const bool command = Keyboard::OSKey();
    const auto table = lines();
    const int end = SelStart() + SelLength();
    const auto selectToAnchor = [this](int p) { changeSelection(p, CaretPos() - p, false); };
    const auto view = [this](int pos) { ViewToCharPos(LineNumAtCharPos(pos), pos); };

    if (shift && SelStart() < CaretPos()) { // the anchor is the end: the start moves right
        if (command) {
            const int N = table->getLineNumberForOffset(SelStart(), 0);
            if (const auto L = table->getLine(N); L && SelStart() < L->offset() + L->length()) {
                selectToAnchor(ContentEnd(*L));
            }
            ViewToCharPos(N, SelStart());
        } else if (option) {
            const int p = nextNonAlpha(SelStart());
            selectToAnchor(p);
            view(p);
        } else {
            changeSelection(SelStart() + 1, SelLength() - 1, false);
            view(SelStart());
        }
    } else if (shift) { // the end moves right
        if (command) {
            const int E = table->getLineNumberForOffset(end, 0);
            if (const auto L = table->getLine(E); L && end < L->offset() + L->length()) {
                changeSelection(SelStart(), ContentEnd(*L) - SelStart(), false);
            }
            ViewToCharPos(E, SelStart() + SelLength());
        } else if (option) {
            const int p = nextNonAlpha(end);
            selectToAnchor(p);
            view(p);
        } else {
            changeSelection(SelStart(), SelLength() + 1, false);
            view(SelStart() + SelLength());
        }
    } else if (SelLength() == 0) {
        int step = 1;
        if (command) {
            const auto L = table->getLine(table->getLineNumberForOffset(SelStart(), 0));
            step = L ? ContentEnd(*L) - SelStart() : 0;
        } else if (option) {
            step = nextNonAlpha(SelStart()) - SelStart();
        }
        // The character about to be passed.
        ShowPartnerOfBracketAtCaret();
        changeSelection(SelStart() + step, 0, false);
        ViewToCharPos(CaretLine(), CaretPos());
    } else {
        changeSelection(end, 0, false);
    }
    updateDesiredColumn(CaretPos());
}

// ---------------------------------------------------------------------------------------------
// Up and down. Neither touches the desired column, so a run of them keeps the column it began at.

void ScriptEditField::moveCaretUp() {
    const bool shift = Keyboard::ShiftKey();
    if (!shift && SelLength() > 0) {
        changeSelection(SelStart(), 0, false);
        return;
    }
    const auto table = lines();
    const int end = SelStart() + SelLength();
    int l = table->getLineNumberForOffset(SelStart() < CaretPos() ? SelStart() : end, 0);
    int target = 0;
    if (Keyboard::OSKey()) {
        l = 0; // Command: the start of the document, from wherever the caret and the view are
    } else {
        l -= Keyboard::OptionKey() ? MaxVisibleLines() - 1 : 1;
        if (l < 0) {
            l = 0;
        } else {
            target = offsetForXPos(table->getLine(l), caretDesiredColumn());
        }
    }
    if (shift) {
        changeSelection(std::min(CaretPos(), target), std::abs(CaretPos() - target), false);
    } else {
        changeSelection(target, 0, false);
    }
    if (l < ScrollPosition()) changeScrollValues(ScrollPositionX(), l);
}

void ScriptEditField::moveCaretDown() {
    const bool shift = Keyboard::ShiftKey();
    if (!shift && SelLength() > 0) {
        changeSelection(SelStart() + SelLength(), 0, false);
        return;
    }
    const auto table = lines();
    const int count = table->Count();
    const int end = SelStart() + SelLength();
    int l = table->getLineNumberForOffset(SelStart() < CaretPos() ? SelStart() : end, 0);
    // Command: the end of the document, from wherever the caret and the view are.
    l = Keyboard::OSKey() ? count : l + (Keyboard::OptionKey() ? MaxVisibleLines() - 1 : 1);
    int target = 0;
    if (l < count) {
        target = offsetForXPos(table->getLine(l), caretDesiredColumn());
    } else {
        l = count - 1;
        const auto last = table->getLine(l);
        target = last ? ContentEnd(*last) : 0;
    }
    if (shift) {
        changeSelection(std::min(CaretPos(), target), std::abs(CaretPos() - target), false);
    } else {
        changeSelection(target, 0, false);
    }
    if (l > ScrollPosition() + MaxVisibleLines() - 1) {
        changeScrollValues(ScrollPositionX(), l - MaxVisibleLines() + 1);
    }
}
