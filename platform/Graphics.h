// Graphics.h — the drawing surface every painter and printer draws on: a pen colour, a font
// with size and style, text metrics, and integer-pixel shapes, strings and pictures. The Qt
// form paints through QPainter; the recording form measures with fixed advances and keeps a
// list of calls, so line measuring, painting and printing can be checked exactly and headless.
#pragma once
#include "platform/Color.h"
#include "platform/Strings.h"

#include <cstdint>
#include <memory>
#include <vector>

class Picture;

class Graphics {
public:
    Graphics() = default;
    virtual ~Graphics() = default;
    Graphics(const Graphics&) = delete; // a surface is one object that callers share by reference
    Graphics& operator=(const Graphics&) = delete;

    /// Colour of every later line, shape and string.
    [[nodiscard]] Color ForeColor() const noexcept { return mForeColor; }
    void setForeColor(Color c) noexcept { mForeColor = c; }
    /// Font name as set, letter case kept. "System" and "SmallSystem" stand for the
    /// platform's interface font; a name the system lacks falls back to a similar font.
    [[nodiscard]] const String& TextFont() const noexcept { return mTextFont; }
    void setTextFont(const String& name);
    /// Size in points; 0 (or less) means the font's default size.
    [[nodiscard]] int TextSize() const noexcept { return mTextSize; }
    void setTextSize(int points) noexcept;
    [[nodiscard]] bool Bold() const noexcept { return mBold; }
    void setBold(bool on) noexcept;
    [[nodiscard]] bool Italic() const noexcept { return mItalic; }
    void setItalic(bool on) noexcept;
    [[nodiscard]] bool Underline() const noexcept { return mUnderline; }
    void setUnderline(bool on) noexcept;
    /// The pen is a PenWidth × PenHeight rectangle that hangs right of and below the path,
    /// so frames stay inside their rectangle and lines cover their end points.
    [[nodiscard]] int PenWidth() const noexcept { return mPenWidth; }
    void setPenWidth(int w) noexcept { mPenWidth = w < 1 ? 1 : w; }
    [[nodiscard]] int PenHeight() const noexcept { return mPenHeight; }
    void setPenHeight(int h) noexcept { mPenHeight = h < 1 ? 1 : h; }

    /// Size of the surface in pixels.
    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;

    /// Advance of `text` in the current font, size and style, in pixels. Text is measured as
    /// given: callers expand tabs themselves.
    [[nodiscard]] virtual double StringWidth(const String& text) = 0;
    /// Line height (ascent plus descent) and ascent of the current font, in whole pixels.
    [[nodiscard]] virtual int TextHeight() = 0;
    [[nodiscard]] virtual int TextAscent() = 0;
    /// Height of `text` when drawn wrapped to `wrapWidth` (see the wrapping DrawString).
    [[nodiscard]] double StringHeight(const String& text, double wrapWidth);

    /// One line of text with its baseline at y; nothing is wrapped and line breaks are not
    /// interpreted.
    virtual void DrawString(const String& text, int x, int y) = 0;
    /// With wrapWidth > 0: the text broken at its line breaks and between words into rows
    /// no wider than wrapWidth (a word wider than a row is broken between characters), the
    /// first baseline at y and each further row TextHeight lower. With condense the text is
    /// kept on one row instead and cut, ending in "…", to fit wrapWidth. With wrapWidth <= 0
    /// it is the one-line form.
    virtual void DrawString(const String& text, int x, int y, int wrapWidth, bool condense);

    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    /// Frame inside the rectangle, PenWidth wide at the sides and PenHeight at top and bottom.
    virtual void DrawRect(int x, int y, int w, int h) = 0;
    virtual void FillRect(int x, int y, int w, int h) = 0;
    /// Back to the surface's blank state: transparent where it has an alpha channel, white
    /// elsewhere.
    virtual void ClearRect(int x, int y, int w, int h) = 0;
    /// Rounded rectangles whose corners are quarters of an arcWidth × arcHeight oval.
    virtual void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) = 0;
    virtual void FillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) = 0;
    virtual void DrawOval(int x, int y, int w, int h) = 0;
    virtual void FillOval(int x, int y, int w, int h) = 0;

    /// The picture at its own size with its top-left corner at (x, y), through its mask.
    virtual void DrawPicture(const Picture& pic, int x, int y) = 0;
    /// The part (sx, sy, sw, sh) of the picture scaled into (x, y, w, h), nearest pixel.
    virtual void DrawPicture(const Picture& pic, int x, int y, int w, int h, int sx, int sy, int sw,
                             int sh) = 0;
    /// The same for shared pictures; a nil picture raises NilObjectException.
    void DrawPicture(const std::shared_ptr<Picture>& pic, int x, int y);
    void DrawPicture(const std::shared_ptr<Picture>& pic, int x, int y, int w, int h, int sx, int sy, int sw,
                     int sh);

    /// Ends the page and starts a new one on printer graphics; nothing elsewhere.
    virtual void NextPage() = 0;

    /// The rows the wrapping DrawString makes of `text`.
    [[nodiscard]] std::vector<String> WrapLines(const String& text, double wrapWidth);
    /// The longest start of `text` that fits `width` together with a trailing "…".
    [[nodiscard]] String Condensed(const String& text, double width);

protected:
    /// Changes whenever the font, size or style changes, so that a form can keep its
    /// metrics until then.
    [[nodiscard]] std::uint64_t FontSerial() const noexcept { return mFontSerial; }

private:
    Color mForeColor;
    String mTextFont = U"System";
    int mTextSize = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    int mPenWidth = 1;  /// invariant: >= 1
    int mPenHeight = 1; /// invariant: >= 1
    std::uint64_t mFontSerial = 0;
};
