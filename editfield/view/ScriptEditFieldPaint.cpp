// ScriptEditFieldPaint.cpp — the painter: it keeps a back buffer of the whole field and repaints
// into it only the lines that need it (gutter cell, background, coloured ranges, the container's
// drawing, the text, a folded block's end, the completion hint), then copies it to the target and
// draws there what the buffer does not keep: the bracket oval, the right-margin line, the caret,
// the container's PaintOver and the block spotlight. Also the caret's painting and blinking.
#include "editfield/core/CaretBlinker.h"
#include "editfield/core/ScriptEditField.h"
#include "editfield/view/EditFieldGlobals.h"
#include "editfield/view/FieldLinePaintServices.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "text/CharSelection.h"
#include "text/CharSelectionManager.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <limits>

using EditFieldGlobals::DarkerColor;
using EditFieldGlobals::LighterColor;

namespace {

/// Sets a flag for the lifetime of the scope, also when the painter throws.
class FlagScope {
public:
    explicit FlagScope(bool& flag) noexcept : mFlag(flag) { mFlag = true; }
    ~FlagScope() { mFlag = false; }
    FlagScope(const FlagScope&) = delete; // guards one flag once
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& mFlag;
};

int ScreenDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->depth() : 32;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The painter

void ScriptEditField::DrawContents(Graphics& g) {
    if (mPainting) {
        // Another paint is under way on this field (a container's drawing event asked for one):
        // the back buffer and the invalid lines are in use, so this one follows it.
        mRepaintRequested = true;
        return;
    }
    {
        const FlagScope painting(mPainting);
        // Two calls per line may yield, and the other thread may ask for a repaint of this very
        // field; the paint runs to its end instead.
        const NoYieldScope noYield;
        drawContentsNow(g);
    }
    if (mRepaintRequested && !mRepaintingAfterPaint) {
        mRepaintRequested = false;
        const FlagScope after(mRepaintingAfterPaint);
        Redraw(false);
    }
    mRepaintRequested = false;
}

void ScriptEditField::drawContentsNow(Graphics& g) {
    const std::int64_t started = Microseconds();
    FieldLinePaintServices::EnsureInstalled();
    const auto table = lines();
    const int W = width();
    const int H = height();

    // 1. The back buffer follows the field's size; a new one is painted whole.
    // Both pictures hold the screen's pixels, so that text is as sharp as on a high-density screen.
    const double ratio = devicePixelRatioF();
    if (!mBackBuffer || mBackBuffer->Width() != std::max(1, W) || mBackBuffer->Height() != std::max(1, H) ||
        mBackBuffer->Ratio() != ratio) {
        mBackBuffer =
            std::make_shared<Picture>(std::max(1, W), std::max(1, H), std::max(16, ScreenDepth()), ratio);
        CalculateMaxHorizontalSB();
        CalculateMaxVerticalSB();
        InvalidateAllLines();
    }
    Graphics& bb = *mBackBuffer->Graphics();
    const int bbWidth = mBackBuffer->Width();
    const int bbHeight = mBackBuffer->Height();
    const int LNO = LineNumOffset();
    const int TH = TextHeight();

    // 2. A vertical scroll moves the rows already painted; only the rows it uncovers are new.
    int uncoveredFrom = std::numeric_limits<int>::max();
    int uncoveredTo = -1;
    if (const int scrolled = ScrollPosition() - mBufferTopRow;
        scrolled != 0 && (fullRefresh || !shiftForScroll(scrolled, uncoveredFrom, uncoveredTo)))
        InvalidateAllLines();

    // 3. The gutter picture, cleared on a full refresh or after a vertical scroll it did not follow.
    if (DisplayLineNumbers()) {
        bool cleared = fullRefresh || ScrollPosition() != lastDrawnTopLine;
        if (!Gutter || Gutter->Height() != bbHeight || Gutter->Width() != LNO || Gutter->Ratio() != ratio) {
            Gutter = std::make_shared<Picture>(LNO, bbHeight, 32, ratio);
            cleared = true; // a new picture is white until cleared
        }
        const auto gg = Gutter->Graphics();
        gg->setTextFont(LineNumbersTextFont());
        gg->setTextSize(LineNumbersTextSize());
        if (cleared) {
            clearGutter(0);
            lastDrawnTopLine = ScrollPosition();
        }
    }

    // 4. The selection as a range; without one it spans lines -1 to -1 and is never drawn.
    auto selection = std::make_shared<CharSelection>(-1, -1, -1, -1, TextSelectionColor());
    if (SelLength() > 0) {
        selection->setOffset(SelStart());
        selection->setLength(SelLength());
        selection->StartLine = table->getLineNumberForOffset(SelStart(), 0);
        selection->EndLine = table->getLineNumberForOffset(SelStart() + SelLength(), 0);
    }

    // 5. The text font on both surfaces, plain: a line's painting leaves its last style set.
    for (Graphics* surface : {&bb, &g}) {
        surface->setTextSize(TextSize());
        surface->setTextFont(TextFont());
        surface->setBold(false);
        surface->setItalic(false);
        surface->setUnderline(false);
    }
    const int fh = bb.TextHeight();
    const int fa = bb.TextAscent();
    const double x0 = static_cast<double>(LNO) + LeftMarginOffset() - ScrollPositionX();
    int y = fh;

    // 6. The lines to walk.
    int first = 0;
    int last = 0;
    if (EnableLineFoldings()) {
        first = table->getNumberOfLinesNeededToView(ScrollPosition());
        last = table->Count() - 1;
    } else {
        first = ScrollPosition();
        last = std::min(table->Count() - 1, ScrollPosition() + MaxVisibleLines());
    }
    linesOnScreen = 0;
    const auto invalid = invalidLines();
    const bool caretLineMoved = CaretLine() != mPaintedCaretLine;

    // 7. Each line: repainted when it asks for it, otherwise kept from the buffer.
    int row = 0;
    for (int i = first; i <= last; ++i) {
        ++linesOnScreen;
        const auto line = table->getLine(i);
        if (!line) break;
        if (!line->visible) continue;
        const int top = y - fh;
        const int baseline = y - (fh - fa);
        const bool repaint = i >= mInvalidFrom || invalid->count(i) > 0 || fullRefresh ||
                             selection->IsLineIndexInRange(i) ||
                             (previouslyDrawnSelection && previouslyDrawnSelection->IsLineIndexInRange(i)) ||
                             (caretLineMoved && (i == CaretLine() || i == mPaintedCaretLine)) ||
                             (row >= uncoveredFrom && row <= uncoveredTo);
        if (repaint) {
            if (DisplayLineNumbers()) paintGutterCell(i, *line, top, y, fh);

            Color background = BackColor();
            if (!(events.UseBackgroundColorForLine && events.UseBackgroundColorForLine(i, background)))
                background = BackColor();
            bb.setForeColor(background);
            bb.FillRect(LNO, top, bbWidth - LNO, TH);

            paintLineRanges(i, *line, selection, top);

            if (events.PaintBelowLine) events.PaintBelowLine(i, bb, LNO, top, bbWidth - LNO - 1, TH);
            line->Paint(*TextStorage(), bb, x0, baseline, TextColor(), DisplayInvisibleCharacters(),
                        SelStart(), SelLength(), true);
            if (events.PaintAboveLine) events.PaintAboveLine(i, bb, LNO, top, bbWidth - LNO - 1, TH);

            // A folded line painted only up to the field's edge has no known width: its trail and
            // end line lie past the edge.
            if (line->folded && line->TotalWidth() > 0) {
                // The block's end line follows the trail marker, in italics and without indentation.
                if (const auto endLine = table->getLine(table->nextBlockEndLine(i, false))) {
                    const auto trail = EditFieldGlobals::BlockFoldedTrailImage();
                    const int trailWidth = trail ? trail->Width() : 0;
                    // Drawn after the marker without its indentation, the end line goes over less
                    // than the line: no width for measuring the whole line (the scroll range) to
                    // answer. The width its own row measured stays.
                    const double endWidth = endLine->width;
                    endLine->italic = true;
                    endLine->Paint(*TextStorage(), bb, x0 + line->TotalWidth() + trailWidth + 6, baseline,
                                   TextColor(), false, SelStart(), SelLength(), false);
                    endLine->italic = false;
                    endLine->width = endWidth;
                }
            }

            if (SelLength() == 0 && CaretLine() == i && !trailingSuggestion.empty()) {
                bb.setForeColor(Color(0xAAAAAA));
                bb.DrawString(trailingSuggestion, AutocompleteSuggestionInsertionX, baseline);
            }
        }
        y += TH;
        ++row;
        if (y - fh > bbHeight) break;
    }

    // 8. The lines on screen, which the highlighter serves first.
    const auto visible = VisibleLineRange();
    if (visible->offset() != first) {
        visible->setOffset(first);
        visible->ResetIndex();
    }
    visible->setLength(linesOnScreen);

    // 9. Below the last row.
    y -= fh;
    if (y < bbHeight) {
        bb.setForeColor(BackColor());
        bb.FillRect(0, y, bbWidth, bbHeight - y);
        // The gutter keeps its pixels between paints: rows a removed line left get cleared.
        if (DisplayLineNumbers() && y < Gutter->Height()) clearGutter(std::max(0, y));
    }

    // 10. What this paint consumed.
    invalid->clear();
    fullRefresh = false;
    mBufferTopRow = ScrollPosition();
    mInvalidFrom = std::numeric_limits<int>::max();
    previouslyDrawnSelection = selection;
    mPaintedCaretLine = CaretLine();
    if (MatchingBlockHighlight) {
        InvalidateLine(MatchingBlockHighlight->StartLine);
        MatchingBlockHighlight.reset();
    }

    // 11.-13. Gutter and frame over the buffer, then the buffer to the target.
    if (DisplayLineNumbers()) bb.DrawPicture(*Gutter, 0, 0);
    if (Border()) {
        bb.setForeColor(BorderColor());
        bb.DrawRect(0, 0, bbWidth, bbHeight);
    }
    g.DrawPicture(*mBackBuffer, 0, 0, W, H, 0, 0, W, H);

    // 14.-18. Straight onto the target: gone with the next paint.
    if (blockBeginPosX >= 0) {
        PaintHighlightedBlock(g);
        blockBeginPosX = -1;
        blockBeginPosY = -1;
    }
    if (DisplayRightMarginMarker() && RightMarginAtPixel() > 0) {
        g.DrawPicture(*RightMarginLineImage(),
                      LNO + LeftMarginOffset() + RightMarginAtPixel() - ScrollPositionX(), 0, 1, g.Height(),
                      0, 0, 1, 1);
    }
    PaintCaret(DragSource ? DragTextPos : CaretPos(), g);
    if (events.PaintOver) events.PaintOver(g);
    if (MouseOverBlock) paintSpotlight(g);

    redrawTime = static_cast<double>(Microseconds() - started);
}

bool ScriptEditField::shiftForScroll(int rows, int& from, int& to) {
    // Folded blocks make rows and lines differ; a frame, pictures of other heights or a
    // fractional pixel ratio would not move cleanly: those paint every row.
    if (EnableLineFoldings() || !mBackBuffer) return false;
    const int TH = TextHeight();
    const int H = mBackBuffer->Height();
    const int lastRow = (H - 1) / TH;            // the lowest row, perhaps cut by the bottom edge
    if (std::abs(rows) >= lastRow) return false; // no painted row stays on screen
    const bool gutter = DisplayLineNumbers();
    if (gutter && (!Gutter || Gutter->Height() != H || Gutter->Ratio() != mBackBuffer->Ratio() ||
                   Gutter->Width() != LineNumOffset()))
        return false;
    if (!mBackBuffer->ShiftRows(-rows * TH)) return false;
    if (gutter) Gutter->ShiftRows(-rows * TH); // of the same height and ratio: it moves too
    if (rows > 0) {
        // Moved up: the rows at the bottom are new, with the one the bottom edge cut (and the
        // frame's bottom line crossed) before.
        from = lastRow - rows;
        to = lastRow;
    } else {
        // Moved down: the rows at the top are new, with the one the frame's top line now crosses.
        from = 0;
        to = -rows;
    }
    if (gutter) {
        clearGutter(from * TH, std::min((to + 1) * TH, H));
        lastDrawnTopLine = ScrollPosition();
    }
    return true;
}

void ScriptEditField::clearGutter(int top, int bottom) {
    const int LNO = LineNumOffset();
    const int FO = FoldingOffset();
    Graphics& gg = *Gutter->Graphics();
    if (bottom < 0) bottom = Gutter->Height();
    const int h = bottom - top;
    gg.setForeColor(LighterColor(GutterBackgroundColor(), 10));
    gg.FillRect(LNO - FO, top, FO, h);
    gg.setForeColor(GutterBackgroundColor());
    gg.FillRect(0, top, Gutter->Width() - FO, h);
    gg.setForeColor(GutterSeparationLineColor());
    gg.DrawLine(LNO - 1, top, LNO - 1, bottom == Gutter->Height() ? gg.Height() : bottom - 1);
}

void ScriptEditField::paintGutterCell(int index, TextLine& line, int top, int y, int fh) {
    const int LNO = LineNumOffset();
    const int FO = FoldingOffset();
    const int TH = TextHeight();
    Graphics& gg = *Gutter->Graphics();

    if (EnableLineFoldings()) {
        gg.setForeColor(LighterColor(GutterBackgroundColor(), 10));
        gg.FillRect(LNO - FO, top, FO - 1, TH);
    }
    const bool caretLine = CaretLine() == index;
    gg.setForeColor(caretLine ? DarkerColor(GutterBackgroundColor(), 20) : GutterBackgroundColor());
    gg.setBold(caretLine);
    gg.FillRect(0, top, LNO - 1 - FO, TH);

    if (DisplayDirtyLines() && line.isDirty) {
        gg.setForeColor(DirtyLinesColor());
        gg.FillRect(LNO - 4, top, 3, TH);
    }

    if (BookmarkTable()->count(index) > 0) {
        std::shared_ptr<Picture> bookmark;
        if (events.UseBookmarkIconForLine) bookmark = events.UseBookmarkIconForLine(index);
        if (!bookmark) bookmark = BookmarkImage();
        // A missing bookmark picture leaves the cell without a mark.
        if (bookmark) gg.DrawPicture(*bookmark, 0, top + static_cast<int>((fh - bookmark->Height()) / 2.0));
    }

    if (line.icon) {
        gg.DrawPicture(*line.icon, Gutter->Width() - line.icon->Width() - 2 - FO,
                       top + static_cast<int>((fh - line.icon->Height()) / 2.0));
    } else {
        gg.setForeColor(LineNumbersColor());
        const String number = Str(index + 1);
        gg.DrawString(number, static_cast<int>(LNO - 2 - gg.StringWidth(number) - FO),
                      static_cast<int>(y - (TH - gg.TextAscent()) / 2.0));
    }

    if (EnableLineFoldings()) {
        std::shared_ptr<Picture> marker;
        if (line.isBlockStart)
            marker = line.folded ? BlockFoldedImage() : BlockStartImage();
        else if (line.isBlockEnd)
            marker = BlockEndImage();
        // A missing marker picture is skipped; the column keeps its width.
        if (marker) {
            gg.DrawPicture(*marker, LNO - marker->Width() - 1,
                           (y - TH) + static_cast<int>((TH - marker->Height()) / 2.0) + 1);
        }
    }
    gg.setBold(false);
}

void ScriptEditField::paintLineRanges(int index, TextLine& line,
                                      const std::shared_ptr<CharSelection>& selection, int top) {
    Graphics& bb = *mBackBuffer->Graphics();
    const int bbWidth = mBackBuffer->Width();
    const int LNO = LineNumOffset();
    const int TH = TextHeight();

    // Later ranges cover earlier ones: highlighted ranges, word backgrounds, selection, bracket.
    std::vector<std::shared_ptr<CharSelection>> ranges = HighlightedRanges()->SelectionsForLine(index);
    line.AppendHighlightedWords(ranges, index);
    ranges.push_back(selection);
    if (MatchingBlockHighlight) ranges.push_back(MatchingBlockHighlight);

    const auto pixelX = [&](int offset) {
        int x = 0;
        int y = 0;
        XYAtCharPos(offset, index, x, y);
        return x;
    };
    for (const auto& r : ranges) {
        if (!r || !r->IsLineIndexInRange(index)) continue;
        bb.setForeColor(hasFocus || !r->LosesFocus ? r->SelectionColor : DarkerColor(BackColor(), 30));
        const int S = r->StartLine;
        const int E = r->EndLine;
        if (S < index && index < E) {
            bb.FillRect(LNO, top, bbWidth, TH);
        } else if (S == index && S != E) {
            const int x = pixelX(r->offset());
            if (r->Rounded)
                bb.FillRoundRect(x, top, bbWidth - x + 10, TH, 8, 8);
            else
                bb.FillRect(x, top, bbWidth - x, TH);
        } else if (E == index && S != E) {
            const int x = pixelX(r->offset() + r->length());
            if (r->Rounded)
                bb.FillRoundRect(LNO - 10, top, x - LNO + 10, TH, 8, 8);
            else
                bb.FillRect(LNO, top, x - LNO, TH);
        } else {
            const int x1 = pixelX(r->offset());
            const int x2 = pixelX(r->offset() + r->length());
            if (r->Rounded)
                bb.FillRoundRect(x1, top, x2 - x1, TH, 8, 8);
            else
                bb.FillRect(x1, top, x2 - x1, TH);
        }
    }
}

void ScriptEditField::paintSpotlight(Graphics& g) {
    const int LNO = LineNumOffset();
    const BlockSpotlight spot = *MouseOverBlock;
    auto p = std::make_shared<Picture>(std::max(1, width() - LNO), std::max(1, height()), 32);
    const auto pg = p->Graphics();
    pg->setForeColor(Color(0x000000));
    pg->FillRect(0, 0, p->Width(), p->Height());
    const auto mg = p->Mask(true)->Graphics();
    mg->setForeColor(Color(0xAAAAAA));
    mg->FillRect(0, 0, p->Width(), p->Height());
    mg->setForeColor(Color(0xFFFFFF));
    mg->FillRoundRect(spot.x + 1, spot.y + 1, spot.w - 2, spot.h - 2, 10, 10);
    mg->setForeColor(Color(0x888888));
    mg->setPenWidth(2);
    mg->setPenHeight(2);
    mg->DrawRoundRect(spot.x, spot.y, spot.w, spot.h, 10, 10);
    g.DrawPicture(*p, LNO, 0);
}

// ---------------------------------------------------------------------------------------------
// The caret

void ScriptEditField::PaintCaret(int pos, Graphics& g) {
    if (!hasFocus && !DragSource) return;
    if (SelLength() > 0 && !isTextDragSource()) return;
    if (!CaretState) return; // the off phase of the blink
    int x = 0;
    int y = 0;
    if (pos == CaretPos())
        XYAtCharPos(pos, CaretLine(), x, y);
    else
        XYAtCharPos(pos, x, y);
    if (x < 0 || y < 0) return;
    g.setForeColor(CaretColor());
    if (ThickInsertionPoint()) g.setPenWidth(2);
    g.DrawLine(x - 1, y - 1, x - 1, y - TextHeight() + 1);
    g.setPenWidth(1);
}

void ScriptEditField::enableBlinker(bool on) {
    if (!caretBlinker) return;
    if (on && !ReadOnly()) {
        caretBlinker->setMode(CaretBlinker::Blinks() ? Timer::kModeMultiple : Timer::kModeOff);
        CaretState = true;
    } else {
        caretBlinker->setMode(Timer::kModeOff);
        CaretState = false;
    }
}
