// ScriptEditFieldSelection.cpp — the one selection and the caret: changeSelection normalises every
// request (clamped to the text, stepping over folded lines, never between CR and LF, placeholders
// as one unit), moves the caret and tells the container; the small selecting and look-up operations
// are built on it.
#include "editfield/core/ScriptEditField.h"
#include "editfield/core/UndoManager.h"
#include "platform/Beep.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

#include <algorithm>
#include <cmath>

namespace {

/// Where a line's text ends, before its delimiter.
int ContentEnd(const TextLine& line) {
    return line.offset() + line.length() - line.delimiterLength;
}

} // namespace

void ScriptEditField::changeSelection(int start, int length, bool doubleClick) {
    const int s0 = mSelStart;
    const int l0 = mSelLength;
    const int c0 = mCaretPos;
    // The same request changes nothing only while the text under it has not changed: after an
    // edit the caret line, or the end of the text, may have moved under an unchanged offset.
    if (start == s0 && length == l0 && s0 + l0 <= TextStorage()->Length() &&
        lines()->getLineNumberForOffset(mCaretPos, 0) == CaretLine())
        return;

    if (length < 0) {
        start += length;
        length = -length;
    }
    const auto table = lines();
    const int textLength = TextStorage()->Length();
    start = std::clamp(start, 0, textLength);
    if (start + length > textLength) length = textLength - start;

    int startLine = table->getLineNumberForOffset(start, 0);
    auto S = table->getLine(startLine);

    // A caret or selection end that would land in a folded block lands on the nearest shown line in
    // the direction of travel, at the column vertical moves keep.
    if (EnableLineFoldings()) {
        bool moved = false;
        if (start != s0 && startLine != CaretLine()) {
            int L = startLine;
            if (S && start > s0 && !S->visible) {
                L = table->nextVisibleLine(L);
                moved = true;
            } else if (S && start < s0 && !S->visible) {
                L = table->previousVisibleLine(L);
                moved = true;
            }
            if (moved) {
                if (const auto U = table->getLine(L)) {
                    start = offsetForXPos(U, caretDesiredColumn());
                    startLine = L;
                    S = U;
                    if (length > 0) length = s0 + l0 - start; // the old end stays where it was
                }
            }
        }
        if (!moved && length >= 1 && length != l0) {
            int E = table->getLineNumberForOffset(start + length, 0);
            const auto Y = table->getLine(E);
            bool changed = false;
            if (Y && length > l0 && !Y->visible) {
                E = table->nextVisibleLine(E);
                changed = true;
            } else if (Y && length < l0 && !Y->visible) {
                E = table->previousVisibleLine(E);
                changed = true;
            }
            if (changed) {
                if (const auto line = table->getLine(E))
                    length = offsetForXPos(line, caretDesiredColumn()) - start;
            }
        }
    }

    // Never between the CR and the LF of a pair: over the pair in the direction of travel.
    if (S && start > ContentEnd(*S)) {
        start = start > s0 ? S->offset() + S->length() : ContentEnd(*S);
        startLine = table->getLineNumberForOffset(start, 0);
        S = table->getLine(startLine);
    }

    // Placeholders are one unit: a caret moving into one selects it, a moving selection edge
    // jumps over it. The length corrections fit an edge that went one character into it.
    std::shared_ptr<TextPlaceholder> selected;
    const int beforePlaceholders = start;
    if (start != s0) {
        if (S) {
            if (const auto P = S->PlaceholderForOffset(start)) {
                if (length == 0) {
                    start = S->offset() + P->offset();
                    length = P->length();
                    selected = P;
                } else if (start > s0) {
                    start = S->offset() + P->offset() + P->length();
                    length = length - P->length() + 1;
                } else {
                    start = S->offset() + P->offset();
                    length = length + P->length() - 1;
                }
            }
        }
    } else {
        const int e = start + length;
        const auto endLine = table->getLine(table->getLineNumberForOffset(e, 0));
        if (const auto P = endLine ? endLine->PlaceholderForOffset(e) : nullptr) {
            if (length < l0) {
                length = std::max(length - P->length() + 1, 0);
            } else if (length > l0) {
                length = length + P->length() - 1;
            }
        }
    }

    // A start that jumped over a placeholder (or back to an earlier column on a shown line) may
    // leave the span reversed or running past the text; it is made whole again here.
    if (length < 0) {
        start += length;
        length = -length;
    }
    const int normalised = std::clamp(start, 0, textLength);
    length = std::clamp(length, 0, textLength - normalised);
    start = normalised;
    if (start != beforePlaceholders) {
        startLine = table->getLineNumberForOffset(start, 0);
        S = table->getLine(startLine);
    }

    mSelStart = start;
    mSelLength = length;

    if (length == 0 || c0 < start || c0 > start + length) {
        if (startLine != CaretLine()) {
            InvalidateLine(CaretLine()); // the old caret line's background and gutter mark
            mCaretline = startLine;
        }
        mCaretPos = start;
        ViewToCharPos(CaretLine(), CaretPos());
    } else if (const int caretLine = table->getLineNumberForOffset(mCaretPos, 0); caretLine != CaretLine()) {
        // The caret stays inside the selection, but an edit may have moved its line.
        InvalidateLine(CaretLine());
        mCaretline = caretLine;
    }

    enableBlinker(length == 0);

    // While an undo or redo is replayed the container hears once, at its end.
    if (!UndoMgr()->isUndoing()) {
        if (followsOnResume())
            mOwedSelChanged = true;
        else if (events.SelChanged)
            events.SelChanged(startLine + 1, start - (S ? S->offset() : 0), length);
        if (selected && S && events.PlaceholderSelected) {
            const String label = TextStorage()->getText(S->offset() + selected->textRange.offset(),
                                                        selected->textRange.length());
            events.PlaceholderSelected(label, startLine, table->getLine(startLine), selected, doubleClick);
        }
    }

    if (length <= 0 && EnableAutocomplete) {
        trailingSuggestion.clear();
        if (S && CaretPos() == ContentEnd(*S)) AutocompleteEOL();
        InvalidateLine(CaretLine());
    }
}

void ScriptEditField::reportSelection() {
    if (!events.SelChanged) return;
    const auto table = lines();
    const int index = table->getLineNumberForOffset(SelStart(), 0);
    const auto line = table->getLine(index);
    events.SelChanged(index + 1, SelStart() - (line ? line->offset() : 0), SelLength());
}

void ScriptEditField::setSelStart(int offset) {
    changeSelection(offset, 0, false);
    Redraw(false);
}

void ScriptEditField::setSelLength(int length) {
    changeSelection(SelStart(), length, false);
    Redraw(false);
}

void ScriptEditField::setCaretPos(int offset) {
    if (offset != mCaretPos) changeSelection(offset, 0, false);
}

void ScriptEditField::updateDesiredColumn(int charPos) {
    if (lines()->Count() < 1) return;
    desiredColumnCharPos = charPos < 0 ? CaretPos() : charPos;
}

int ScriptEditField::caretDesiredColumn() {
    const int pos = desiredColumnCharPos < 0 ? CaretPos() : desiredColumnCharPos;
    int x = 0;
    int y = 0;
    XYAtCharPos(pos, x, y);
    return x - LineNumOffset() - LeftMarginOffset() + ScrollPositionX();
}

void ScriptEditField::SelectAll() {
    changeSelection(0, TextStorage()->Length(), false);
}

void ScriptEditField::SelectLine(int index, bool redraw) {
    const auto table = lines();
    if (index < 0 || index >= table->Count()) {
        Beep();
        return;
    }
    const auto line = table->getLine(index);
    if (!line->visible) table->revealLine(index);
    changeSelection(line->offset(), line->length() - line->delimiterLength, false);
    if (redraw) Redraw(false);
}

void ScriptEditField::SelectNextPlaceholder() {
    const auto table = lines();
    // Looks at the shown lines first..last for a placeholder starting after pos; selects it and
    // returns True when there is one.
    auto search = [&](int first, int last, int pos) {
        for (int i = first; i <= last && i < table->Count(); ++i) {
            Thread::YieldPoint();
            // Rule after the yield: the line is fetched by index and its placeholders read now.
            const auto line = table->getLine(i);
            if (!line || !line->visible) continue;
            if (const auto P = line->NextPlaceholderFromOffset(pos)) {
                // Inside it: changeSelection widens the caret to the whole placeholder.
                const double middle = line->offset() + P->offset() + P->length() / 2.0;
                changeSelection(static_cast<int>(middle), 0, false);
                Redraw(false);
                return true;
            }
            pos = line->offset() + line->length();
        }
        return false;
    };
    const int first = CaretLine();
    if (search(first, table->Count() - 1, CaretPos())) return;
    // From just before the text, so that a placeholder at its very start is found too.
    search(0, first, -1);
}

int ScriptEditField::CharPosAtLineNum(int index) {
    const auto line = lines()->getLine(index);
    return line ? line->offset() : -1;
}

int ScriptEditField::LineNumAtCharPos(int offset) {
    return lines()->getLineNumberForOffset(offset, 0);
}

String ScriptEditField::GetLine(int index) {
    const auto line = lines()->getLine(index);
    return line ? TextStorage()->getText(line->offset(), line->length()) : String();
}

int ScriptEditField::LineCount() {
    return lines()->Count();
}
