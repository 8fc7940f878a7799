// ScriptEditFieldDisplay.cpp — the display half of the field as far as the editing core needs it
// now: invalidation, the measuring picture, line height, the font and colour properties, the caret
// blinker's switch and the point of an offset.
//
// SEAM: painting, scrolling and scroll bars belong to the display step. Until it lands, Redraw asks
// Qt for a repaint, scrolling a position into view and the scroll ranges do nothing, and the gutter
// has no fold column; each of those bodies is marked below.
#include "editfield/core/ScriptEditField.h"
#include "editfield/view/CaretBlinker.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

#include <cmath>

// ---------------------------------------------------------------------------------------------
// Invalidation and redraw

void ScriptEditField::Redraw(bool caretLineOnly) {
    (void)caretLineOnly;
    if (IgnoreRepaint()) return;
    update(); // SEAM: the painter draws the invalid lines at once
}

void ScriptEditField::InvalidateLine(int index) {
    fullRefresh = fullRefresh || index < 0;
    invalidLines()->insert(index);
}

void ScriptEditField::InvalidateAllLines() {
    fullRefresh = true;
}

std::shared_ptr<ModifiedLineRange> ScriptEditField::VisibleLineRange() {
    if (!mVisibleLineRange) mVisibleLineRange = std::make_shared<ModifiedLineRange>();
    return mVisibleLineRange;
}

// ---------------------------------------------------------------------------------------------
// Metrics

std::shared_ptr<Picture> ScriptEditField::tmpPicture() {
    if (!sharedTmpPicture) sharedTmpPicture = std::make_shared<Picture>(2, 2, 16);
    const auto g = sharedTmpPicture->Graphics();
    g->setTextFont(TextFont());
    g->setTextSize(TextSize());
    g->setBold(false);
    g->setItalic(false);
    g->setUnderline(false);
    return sharedTmpPicture;
}

int ScriptEditField::TextHeight() {
    if (mTextHeight == 0) mTextHeight = tmpPicture()->Graphics()->TextHeight();
    return mTextHeight + 1;
}

int ScriptEditField::LineNumOffset() {
    if (!mDisplayLineNumbers) return 0;
    if (mlineNumOffset == 0) {
        const auto g = tmpPicture()->Graphics();
        g->setTextFont(mLinenumberstextfont);
        g->setTextSize(mLinenumberstextsize);
        g->setBold(true);
        mlineNumOffset = static_cast<int>(g->StringWidth(Str(lines()->Count())) + 10);
        // SEAM: the fold column (the block-start marker's width + 2) joins with the gutter painter.
    }
    return mlineNumOffset;
}

// ---------------------------------------------------------------------------------------------
// Properties

void ScriptEditField::setTextFont(const String& name) {
    if (EqualsIgnoreCase(name, mTextFont)) return;
    mTextFont = name;
    fontOrSizeChanged();
}

void ScriptEditField::setTextSize(int size) {
    if (size == mTextSize) return;
    mTextSize = size;
    fontOrSizeChanged();
}

void ScriptEditField::fontOrSizeChanged() {
    setTextHeight(0);
    lastLongestLineLength = 0;
    lastLongestLinePixels = 0;
    MaxLineLengthChanged(lines()->LongestLineIdx());
    CalculateMaxHorizontalSB();
    CalculateMaxVerticalSB();
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setTextSelectionColor(Color colour) {
    mTextselectioncolor = colour;
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setDisplayInvisibleCharacters(bool show) {
    mDisplayInvisibleCharacters = show;
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setEnableLineFoldings(bool enable) {
    if (mEnablelinefoldings && !enable) lines()->unfoldAll();
    mEnablelinefoldings = enable;
    setLineNumOffset(0);
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw(false);
}

// ---------------------------------------------------------------------------------------------
// The caret blinker

void ScriptEditField::enableBlinker(bool on) {
    if (!caretBlinker) return;
    if (on && !ReadOnly()) {
        caretBlinker->setMode(Timer::kModeMultiple);
        CaretState = true;
    } else {
        caretBlinker->setMode(Timer::kModeOff);
        CaretState = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Geometry

void ScriptEditField::XYAtCharPos(int pos, int& x, int& y) {
    XYAtCharPos(pos, lines()->getLineNumberForOffset(pos, 0), x, y);
}

void ScriptEditField::XYAtCharPos(int pos, int line, int& x, int& y) {
    x = 0;
    y = 0;
    const auto table = lines();
    const auto textLine = table->getLine(line);
    if (!textLine) return;
    x = LineNumOffset() + LeftMarginOffset() - ScrollPositionX() +
        static_cast<int>(XposForOffset(textLine, pos));
    const int row = table->getNumberOfVisibleLinesUpToLine(line) - ScrollPosition();
    y = (row + 1) * TextHeight();
}

float ScriptEditField::XposForOffset(const std::shared_ptr<TextLine>& line, int offset) {
    if (!line) return 0;
    const auto picture = tmpPicture();
    return line->TextWidth(*TextStorage(), *picture->Graphics(), DisplayInvisibleCharacters(),
                           offset - line->offset());
}

int ScriptEditField::offsetForXPos(const std::shared_ptr<TextLine>& line, int x) {
    // SEAM: a plain walk over the line's characters; hit testing replaces it with the segment walk.
    if (!line) return 0;
    const int first = line->offset();
    const int end = line->offset() + line->length() - line->delimiterLength;
    if (x <= 0) return first;
    float previous = 0;
    for (int pos = first + 1; pos <= end; ++pos) {
        const float width = XposForOffset(line, pos);
        if (width >= static_cast<float>(x)) {
            return (width - static_cast<float>(x)) < (static_cast<float>(x) - previous) ? pos : pos - 1;
        }
        previous = width;
    }
    return end;
}

void ScriptEditField::ViewToCharPos(int line, int pos) {
    (void)line; // SEAM: scrolling the position into view
    (void)pos;
}

void ScriptEditField::CalculateMaxVerticalSB() {} // SEAM: the vertical scroll range

void ScriptEditField::CalculateMaxHorizontalSB() {} // SEAM: the horizontal scroll range
