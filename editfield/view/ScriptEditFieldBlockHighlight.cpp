// ScriptEditFieldBlockHighlight.cpp — the short-lived marks that rest on brackets and blocks: the
// partner of a typed or passed bracket, marked for the next paint (an oval around it, or its cell
// coloured), and the spotlight on the block under the mouse, which the painter keeps until it is
// taken away.
#include "editfield/core/ScriptEditField.h"
#include "platform/Beep.h"
#include "platform/Graphics.h"
#include "text/CharSelection.h"
#include "text/LineManager.h"

namespace {

constexpr Color kOvalColor = Color(0x4444FF);

} // namespace

void ScriptEditField::HighlightOpeningBlock(const String& closing, int offset) {
    String opening;
    const int partner = PreviousBlockChar(closing, offset, opening);
    if (partner < 0) {
        Beep(); // a closing bracket that closes nothing
        return;
    }
    if (HighlightMatchingBracketsMode != 0) {
        const int line = LineNumAtCharPos(partner);
        MatchingBlockHighlight =
            std::make_shared<CharSelection>(partner, 1, line, line, BracketHighlightColor);
        InvalidateLine(line);
    } else {
        XYAtCharPos(partner, blockBeginPosX, blockBeginPosY);
    }
    if (events.BlockCharsMatched) events.BlockCharsMatched(opening, partner, closing, offset);
}

void ScriptEditField::HighlightClosingBlock(const String& opening, int offset) {
    String closing;
    const int partner = NextBlockChar(opening, offset, closing);
    if (partner < 0) return; // an opening bracket may well be closed later
    if (HighlightMatchingBracketsMode != 0) {
        const int line = LineNumAtCharPos(partner);
        MatchingBlockHighlight =
            std::make_shared<CharSelection>(partner, 1, line, line, BracketHighlightColor);
        InvalidateLine(line);
    } else {
        XYAtCharPos(partner, blockBeginPosX, blockBeginPosY);
    }
    if (events.BlockCharsMatched) events.BlockCharsMatched(opening, offset, closing, partner);
}

void ScriptEditField::PaintHighlightedBlock(Graphics& g) {
    if (!HighlightMatchingBrackets) return;
    const int fh = g.TextHeight();
    g.setPenWidth(2);
    g.setPenHeight(2);
    g.setForeColor(kOvalColor);
    const double x = (blockBeginPosX - 2) - g.StringWidth(U"(") / 2;
    g.DrawOval(static_cast<int>(x), blockBeginPosY - fh - 1, fh + 4, fh + 4);
    g.setPenWidth(1);
    g.setPenHeight(1);
}

void ScriptEditField::CreateMouseOverBlockHighlight(int lineIndex) {
    const auto table = lines();
    const auto tl = table->getLine(lineIndex);
    if (!tl) return;
    const int start = tl->isBlockStart ? lineIndex : OpeningBlockLineForLine(lineIndex);
    if (start < 0) return;
    const auto st = table->getLine(start);
    if (!st) return;
    int x = 0;
    int ys = 0;
    XYAtCharPos(st->offset(), start, x, ys);
    const int end = table->nextBlockEndLine(start, false);
    if (end < 0) return;
    const auto et = table->getLine(end);
    if (!et) return;
    int ye = 0;
    XYAtCharPos(et->offset(), end, x, ye);

    const int th = TextHeight();
    const int newY = ys - th - 2;
    const int newH = (ye - ys) + th + 4;
    // The same rows: nothing to rebuild and nothing to repaint.
    if (MouseOverBlock && MouseOverBlock->y == newY && MouseOverBlock->h == newH) return;
    auto spotlight = std::make_shared<BlockSpotlight>();
    spotlight->startLine = start;
    spotlight->x = LeftMarginOffset() - 3;
    spotlight->y = newY;
    spotlight->w = width() - LineNumOffset() - LeftMarginOffset();
    spotlight->h = newH;
    MouseOverBlock = spotlight;
    Redraw(false);
}
