// BandGraphics.h — a Graphics that draws through another one only what begins inside a band of
// rows: the share of a painter's rows that fits one page, when the painter draws more rows than the
// page holds and the rows above and below the band belong to other pages.
#pragma once
#include "platform/MeasuringGraphics.h"

class BandGraphics : public MeasuringGraphics {
public:
    /// Draws on `target`, which must outlive this object, whatever starts at a y from `top`
    /// (included) to `bottom` (excluded); text starts at its row's top, one ascent above the
    /// baseline. Measures as the target does.
    BandGraphics(Graphics& target, int top, int bottom);

    void DrawString(const String& text, int x, int y) override;
    /// Row by row, so that each row of a wrapped text is tested on its own.
    void DrawString(const String& text, int x, int y, int wrapWidth, bool condense) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRect(int x, int y, int w, int h) override;
    void FillRect(int x, int y, int w, int h) override;
    void ClearRect(int x, int y, int w, int h) override;
    void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) override;
    void FillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) override;
    void DrawOval(int x, int y, int w, int h) override;
    void FillOval(int x, int y, int w, int h) override;
    using Graphics::DrawPicture;
    void DrawPicture(const Picture& pic, int x, int y) override;
    void DrawPicture(const Picture& pic, int x, int y, int w, int h, int sx, int sy, int sw, int sh) override;

private:
    /// True when something starting at `y` belongs to the band; the target then takes this
    /// object's pen and font, as if it had been drawn on directly.
    bool Admit(int y);

    const int mTop;
    const int mBottom;
};
