// ScriptEditFieldGeometry.cpp — the field's geometry: points to offsets and back, the two scroll
// positions with the one operation that limits and applies them, the attached scroll bars' ranges,
// scrolling a position into view, and the page keys' scrolling.
#include "editfield/core/CaretBlinker.h"
#include "editfield/core/ScriptEditField.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

#include <algorithm>
#include <cmath>

namespace {

/// The first offset after `lo` up to `hi` whose x reaches `t`, with that x in `x`. The x of `lo`,
/// `xLo`, lies left of `t`; the x of `hi`, `xHi`, reaches it; `xAt` gives an offset's x, which
/// never falls as the offset grows.
///
/// Far along one long segment (a comment, a run of text without blanks) every x measures the
/// segment from its start, so the probes are few: each goes where the x known at both ends puts
/// `t`, as text of even widths would, which finds the offset in two or three probes. Where uneven
/// widths make two guesses in a row leave more than half the range, the next probe halves it, so
/// the search never takes more than about three times the probes of halving.
template <class XAt> int FirstOffsetReaching(int lo, int xLo, int hi, int xHi, int t, int& x, XAt&& xAt) {
    int guesses = 0; // probes placed by guessing since the range last halved
    int halvedFrom = hi - lo;
    while (hi - lo > 1) {
        const int span = hi - lo;
        const bool guessing = guesses < 2 && xHi > xLo;
        const int step =
            guessing
                ? std::clamp(static_cast<int>(static_cast<double>(t - xLo) / (xHi - xLo) * span), 1, span - 1)
                : span / 2;
        const int probe = lo + step;
        const int xProbe = xAt(probe);
        if (xProbe >= t) {
            hi = probe;
            xHi = xProbe;
        } else {
            lo = probe;
            xLo = xProbe;
        }
        if (!guessing || (hi - lo) * 2 <= halvedFrom) {
            halvedFrom = hi - lo;
            guesses = 0;
        } else {
            ++guesses;
        }
    }
    x = xHi;
    return hi;
}

/// The same after `from`, whose x `xFrom` lies left of `t`, up to `length`; -1 when no offset
/// there reaches `t`. Probed in steps that double from `from`, so that what is measured stays
/// near the point however long the line.
template <class XAt> int FirstOffsetReachingAfter(int from, int xFrom, int length, int t, int& x, XAt&& xAt) {
    for (int step = 1;; step = std::min(step, length) * 2) {
        const int probe = from + std::min(step, length - from);
        const int xProbe = xAt(probe);
        if (xProbe >= t) return FirstOffsetReaching(from, xFrom, probe, xProbe, t, x, xAt);
        if (probe == length) return -1;
        from = probe;
        xFrom = xProbe;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Points and offsets

int ScriptEditField::CharPosAtXY(int x, int y) {
    const auto table = lines();
    const int TH = TextHeight();
    int row = static_cast<int>(std::floor((y + static_cast<double>(ScrollPosition()) * TH) / TH));
    row = std::max(row, 0);
    row = std::min(row, table->Count() - 1);
    const int index = EnableLineFoldings() ? table->getNumberOfLinesNeededToView(row) : row;
    const auto line = table->getLine(index);
    if (!line) return -1;
    return offsetForXPos(line, x + ScrollPositionX() - LeftMarginOffset() - LineNumOffset());
}

void ScriptEditField::XYAtCharPos(int pos, int& x, int& y) {
    XYAtCharPos(pos, lines()->getLineNumberForOffset(pos, 0), x, y);
}

void ScriptEditField::XYAtCharPos(int pos, int line, int& x, int& y) {
    const auto table = lines();
    const int row = EnableLineFoldings() ? table->getNumberOfVisibleLinesUpToLine(line) : line;
    const int top = TextHeight() * (row - ScrollPosition());
    const auto textLine = table->getLine(line);
    if (!textLine) return; // x and y stay as the caller set them
    x = static_cast<int>(static_cast<double>(LeftMarginOffset() + LineNumOffset() - ScrollPositionX()) +
                         XposForOffset(textLine, pos));
    y = top + TextHeight();
}

double ScriptEditField::XposForOffset(const std::shared_ptr<TextLine>& line, int offset) {
    if (!line) return 0;
    const auto picture = tmpPicture();
    return line->TextWidth(*TextStorage(), *picture->Graphics(), DisplayInvisibleCharacters(),
                           offset - line->offset());
}

int ScriptEditField::offsetForXPos(const std::shared_ptr<TextLine>& line, int x) {
    if (!line) return 0;
    const int length = line->length();
    int m = length;
    const int t = std::max(x, 0);
    const auto seg = line->LocalSegmentForXPos(t);
    int i0 = seg ? seg->offset() : 0;
    const auto g = tmpPicture()->Graphics();
    const auto xAt = [&](int i) { return static_cast<int>(XposForOffset(line, line->offset() + i)); };
    // The segment under the point comes from the widths stored so far; a line measured in another
    // font, or not yet measured that far, may name a segment right of the point.
    const int xSegment = i0 > 0 ? xAt(i0) : 0;
    const bool segmentRightOfPoint = xSegment > t;
    if (i0 > 0 && segmentRightOfPoint) i0 = 0;

    if (const auto placeholder = std::dynamic_pointer_cast<TextPlaceholder>(seg)) {
        if (Dragging) {
            const int s = static_cast<int>(
                line->TextWidth(*TextStorage(), *tmpPicture()->Graphics(), DisplayInvisibleCharacters(), i0));
            m = t < s + placeholder->width / 2 ? placeholder->offset()
                                               : placeholder->offset() + placeholder->length();
        } else {
            m = static_cast<int>(placeholder->offset() + placeholder->length() / 2.0);
        }
    } else {
        // The first offset from i0 whose x reaches the point. Its x and the x of i0 bound the
        // search: the point lies before the segment named (then from the line's start), inside
        // it, or after it where a segment ends left of the point (its widths after it not known
        // yet). Measuring one x after another would measure a long segment from its start for
        // every character before the point.
        const int xFirst = i0 > 0 ? xSegment : 0;
        int w = xFirst;
        int i = i0;
        if (xFirst < t) {
            if (segmentRightOfPoint) {
                i = FirstOffsetReaching(0, 0, seg->offset(), xSegment, t, w, xAt);
            } else {
                const int end = std::min(i0 + (seg ? seg->length() : 0), length);
                const int xEnd = end > i0 ? xAt(end) : xFirst;
                if (xEnd >= t)
                    i = FirstOffsetReaching(i0, xFirst, end, xEnd, t, w, xAt);
                else
                    i = end < length ? FirstOffsetReachingAfter(end, xEnd, length, t, w, xAt) : -1;
            }
        }
        if (i >= 0) {
            const String shown =
                line->CharToDisplayAt(*TextStorage(), std::max(i - 1, 0), DisplayInvisibleCharacters());
            if (seg) {
                g->setBold(seg->bold);
                g->setItalic(seg->italic);
                g->setUnderline(seg->underline);
            }
            const int cw = static_cast<int>(g->StringWidth(shown));
            m = t < w - cw / 2.0 ? std::max(i - 1, 0) : i;
        }
    }
    return line->offset() + std::min(m, length - line->delimiterLength);
}

// ---------------------------------------------------------------------------------------------
// Scroll positions

int ScriptEditField::MaxVisibleLines() {
    return std::min(static_cast<int>(height() / static_cast<double>(TextHeight())), lines()->Count());
}

void ScriptEditField::setScrollPosition(int row) {
    changeScrollValues(ScrollPositionX(), row);
    Redraw(false);
}

void ScriptEditField::setScrollPositionX(int x) {
    changeScrollValues(x, ScrollPosition());
    Redraw(false);
}

void ScriptEditField::changeScrollValues(int x, int row) {
    if (caretBlinker) caretBlinker->Reset();
    bool changed = false;
    bool repaint = false;

    if (x != ScrollPositionX()) {
        changed = true;
        const double limit = lastLongestLinePixels - width() + LineNumOffset() + RightScrollMargin;
        const int u = static_cast<int>(std::max(std::min(static_cast<double>(x), limit), 0.0));
        if (u != ScrollPositionX()) InvalidateAllLines();
        mScrollPositionX = u;
        if (horizontalSB)
            horizontalSB->setValue(u);
        else
            repaint = true;
        if (events.HorizontalScrollValueChanged) events.HorizontalScrollValueChanged();
    }

    if (row != ScrollPosition()) {
        changed = true;
        const auto table = lines();
        int highest = table->Count() - MaxVisibleLines();
        if (EnableLineFoldings()) highest -= table->invisibleLines();
        const int h = std::max(std::min(row, highest), 0);
        // The next paint moves the rows already painted and paints only those uncovered.
        mscrollPosition = h;
        if (verticalSB)
            verticalSB->setValue(h);
        else
            repaint = true;
        if (events.VerticalScrollValueChanged) events.VerticalScrollValueChanged();
    }

    if (changed && events.ScrollValuesChanged) events.ScrollValuesChanged();
    if (repaint) Redraw(false);
}

// ---------------------------------------------------------------------------------------------
// Scroll bars

void ScriptEditField::SetScrollbars(QScrollBar* horizontal, QScrollBar* vertical) {
    horizontalSB = horizontal;
    verticalSB = vertical;
}

void ScriptEditField::CalculateMaxVerticalSB() {
    if (!verticalSB) return;
    const auto table = lines();
    int maximum = table->Count() - MaxVisibleLines();
    if (EnableLineFoldings()) maximum -= table->invisibleLines();
    // When every row fits the maximum is 0 or less; a Qt bar would move its minimum down to it, so
    // the bar shows an empty range at its minimum instead.
    verticalSB->setMaximum(std::max(maximum, verticalSB->minimum()));
    verticalSB->setPageStep(std::max(MaxVisibleLines() - 1, 0));
}

void ScriptEditField::CalculateMaxHorizontalSB() {
    if (!horizontalSB) return;
    const int total = static_cast<int>(lastLongestLinePixels + LineNumOffset() + RightScrollMargin);
    int excess = total - width();
    int page = width();
    if (excess <= 0) {
        excess = 0;
        page = 0;
    }
    horizontalSB->setEnabled(excess > 0);
    horizontalSB->setMaximum(excess);
    horizontalSB->setPageStep(page);
    horizontalSB->setSingleStep(8);
}

// ---------------------------------------------------------------------------------------------
// Scrolling into view and by pages

int ScriptEditField::rowsOnScreen() {
    if (linesOnScreen > 0) return linesOnScreen;
    // As the painter will walk them: every row whose top lies within the field.
    return height() / TextHeight() + 1;
}

void ScriptEditField::ViewToCharPos(int line, int pos) {
    if (followsOnResume()) {
        mOwedViewOffset = pos;
        return;
    }
    const auto table = lines();
    const bool folding = EnableLineFoldings();
    const int first = folding ? table->getNumberOfLinesNeededToView(ScrollPosition()) : ScrollPosition();
    int newX = ScrollPositionX();
    int newTop = ScrollPosition();
    const int shown = rowsOnScreen();

    if (folding) {
        // Rows count the shown lines only, so the caret's row is compared with rows.
        const int caretRow = table->getNumberOfVisibleLinesUpToLine(line);
        const int rows = height() / TextHeight() + 1;
        if (caretRow < ScrollPosition())
            newTop = caretRow;
        else if (caretRow > ScrollPosition() + rows - 2)
            newTop = std::min(caretRow, caretRow - rows + 2);
    } else if (line < first) {
        newTop = line;
    } else if (line > first + shown - 2) {
        // Never past the line itself: in a field lower than two rows the line goes to the top.
        newTop = std::min(line, line - shown + 2);
    }

    int px = 0;
    int py = 0;
    XYAtCharPos(pos, line, px, py);
    // Past a few thousand characters the longest line's width is an estimate from its start; a
    // caret beyond it widens the range, or it could never be scrolled into view.
    if (const double reach = ScrollPositionX() + px - LineNumOffset(); reach > lastLongestLinePixels) {
        lastLongestLinePixels = reach;
        CalculateMaxHorizontalSB();
    }
    if (px < LineNumOffset() || px >= width()) newX = ScrollPositionX() + px - (width() - RightScrollMargin);
    changeScrollValues(newX, newTop);
}

void ScriptEditField::ViewToCharPos(int pos) {
    ViewToCharPos(lines()->getLineNumberForOffset(pos, 0), pos);
}

void ScriptEditField::getFieldXY(int& x, int& y) {
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    x = corner.x();
    y = corner.y();
}

void ScriptEditField::PageUp() {
    setScrollPosition(std::max(ScrollPosition() - MaxVisibleLines(), 0));
}

void ScriptEditField::PageDown() {
    setScrollPosition(std::min(lines()->Count(), ScrollPosition() + MaxVisibleLines()));
}

void ScriptEditField::ScrollHome() {
    setScrollPosition(0);
}

void ScriptEditField::ScrollEnd() {
    setScrollPosition(lines()->Count());
}
