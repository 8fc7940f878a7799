// QPainterGraphics.h — the Graphics that really draws: through a QPainter onto a picture, a
// widget, a printer or a PDF. Font metrics are kept per font state because measuring strings
// is on the path of every caret move and every painted line. Rectangles and straight lines
// follow the rectangular pen exactly; oval and rounded outlines use a round pen as wide as the
// larger of PenWidth and PenHeight, antialiased like text.
#pragma once
#include "platform/Graphics.h"

#include <map>
#include <memory>
#include <optional>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <unordered_map>

class QPaintDevice;

class QPainterGraphics : public Graphics {
public:
    /// Begins its own painter on `device` (an image, a widget inside its paint event, a
    /// printer, a PDF writer) and ends it when destroyed. NextPage starts a new page when the
    /// device is paged.
    explicit QPainterGraphics(QPaintDevice* device);
    /// Draws with a painter that the caller began and keeps; its device gives the size.
    explicit QPainterGraphics(QPainter* painter);
    ~QPainterGraphics() override;

    [[nodiscard]] int Width() const override;
    [[nodiscard]] int Height() const override;

    [[nodiscard]] double StringWidth(const String& text) override;
    [[nodiscard]] int TextHeight() override;
    [[nodiscard]] int TextAscent() override;

    using Graphics::DrawString;
    void DrawString(const String& text, int x, int y) override;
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
    void NextPage() override;

    /// The Qt font that the current TextFont, TextSize and style select.
    [[nodiscard]] QFont CurrentFont();

    /// Ends the painter (when it is ours) and turns every later call into nothing: for a
    /// surface that goes away while others still hold this object.
    void Detach();
    /// Counts every drawing call into `*counter` from now on; nullptr stops counting.
    void setChangeCounter(std::uint64_t* counter) noexcept { mChangeCounter = counter; }
    /// Characters measured by StringWidth in every object of this class so far, widths it
    /// remembered included: how much text a step measured, for a test to compare (the GUI thread
    /// alone measures).
    [[nodiscard]] static std::uint64_t MeasuredCharacters() noexcept { return sMeasuredCharacters; }
    /// Calls of StringWidth in every object of this class so far, counted as MeasuredCharacters is.
    [[nodiscard]] static std::uint64_t Measurements() noexcept { return sMeasurements; }

private:
    struct FontKey {
        String name; /// case-folded
        int size = 0;
        int style = 0; /// bold 1, italic 2, underline 4
        auto operator<=>(const FontKey&) const = default;
    };
    struct FontEntry {
        QFont font;
        QFontMetricsF metrics;
        int height = 0;
        int ascent = 0;
        /// Texts drawn in this font, laid out once they come again: an editor repaints the same
        /// words over and over. Empty for a text drawn once so far.
        mutable QHash<QString, std::optional<QStaticText>> shaped;
        /// The widths of short texts measured in this font: a long line is measured word by word,
        /// and its words come again and again. The font and its device always give them alike.
        mutable std::unordered_map<String, double> widths;
    };

    [[nodiscard]] bool Active() const;
    const FontEntry& Font();
    void Changed() noexcept {
        if (mChangeCounter) ++*mChangeCounter;
    }
    void FillPenRect(int x, int y, int w, int h);

    std::unique_ptr<QPainter> mOwnPainter; /// set when this object began the painter
    QPainter* mPainter = nullptr;          /// nullptr once detached
    std::uint64_t* mChangeCounter = nullptr;
    static inline std::uint64_t sMeasuredCharacters = 0;
    static inline std::uint64_t sMeasurements = 0;
    std::map<FontKey, FontEntry> mFonts;
    const FontEntry* mFont = nullptr; /// entry of the state at mFontSerial, if looked up
    std::uint64_t mFontSerial = ~std::uint64_t{0};
};
