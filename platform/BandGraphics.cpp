// BandGraphics.cpp — drawing through another graphics, limited to a band of rows.
#include "platform/BandGraphics.h"

#include <algorithm>

BandGraphics::BandGraphics(Graphics& target, int top, int bottom)
    : MeasuringGraphics(target), mTop(top), mBottom(bottom) {}

// The band is half-open: with top 100 and bottom 200, y 199 is admitted and y 200 is not. The pen
// and font are copied before each admitted draw, so the target draws with this object's current
// state.
bool BandGraphics::Admit(int y) {
    if (y < mTop || y >= mBottom) return false;
    Graphics& target = Target();
    target.setForeColor(ForeColor());
    target.setTextFont(TextFont());
    target.setTextSize(TextSize());
    target.setBold(Bold());
    target.setItalic(Italic());
    target.setUnderline(Underline());
    target.setPenWidth(PenWidth());
    target.setPenHeight(PenHeight());
    return true;
}

void BandGraphics::DrawString(const String& text, int x, int y) {
    // Tested at the row's top, not at the baseline: a baseline at 212 with ascent 12 tests 200, so
    // it belongs to the band that starts at 200.
    if (Admit(y - TextAscent())) Target().DrawString(text, x, y);
}

void BandGraphics::DrawString(const String& text, int x, int y, int wrapWidth, bool condense) {
    // Uses Graphics' wrapping, so each row reaches the single-row overload above and its own Admit
    // test.
    Graphics::DrawString(text, x, y, wrapWidth, condense);
}

void BandGraphics::DrawLine(int x1, int y1, int x2, int y2) {
    // A line is admitted by its higher end. With a band of 100 to 200, a line from 250 to 150 is
    // tested at 150 and drawn whole.
    if (Admit(std::min(y1, y2))) Target().DrawLine(x1, y1, x2, y2);
}

void BandGraphics::DrawRect(int x, int y, int w, int h) {
    // Shapes are tested by their top edge only. A rectangle at 190 with height 50 is drawn whole,
    // past 200; one at 90 is skipped.
    if (Admit(y)) Target().DrawRect(x, y, w, h);
}

void BandGraphics::FillRect(int x, int y, int w, int h) {
    if (Admit(y)) Target().FillRect(x, y, w, h);
}

void BandGraphics::ClearRect(int x, int y, int w, int h) {
    if (Admit(y)) Target().ClearRect(x, y, w, h);
}

void BandGraphics::DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
    if (Admit(y)) Target().DrawRoundRect(x, y, w, h, arcWidth, arcHeight);
}

void BandGraphics::FillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
    if (Admit(y)) Target().FillRoundRect(x, y, w, h, arcWidth, arcHeight);
}

void BandGraphics::DrawOval(int x, int y, int w, int h) {
    if (Admit(y)) Target().DrawOval(x, y, w, h);
}

void BandGraphics::FillOval(int x, int y, int w, int h) {
    if (Admit(y)) Target().FillOval(x, y, w, h);
}

void BandGraphics::DrawPicture(const Picture& pic, int x, int y) {
    if (Admit(y)) Target().DrawPicture(pic, x, y);
}

void BandGraphics::DrawPicture(const Picture& pic, int x, int y, int w, int h, int sx, int sy, int sw,
                               int sh) {
    if (Admit(y)) Target().DrawPicture(pic, x, y, w, h, sx, sy, sw, sh);
}
