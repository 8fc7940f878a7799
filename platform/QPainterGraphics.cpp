// QPainterGraphics.cpp — Graphics over QPainter. Rectangles, frames and straight lines are
// filled pixel rectangles, so that they land on exactly the pixels their integer coordinates
// name; ovals and rounded rectangles are antialiased like text.
#include "platform/QPainterGraphics.h"

#include "platform/Picture.h"
#include "platform/QtColor.h"
#include "platform/QtString.h"

#include <algorithm>
#include <cstdlib>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPagedPaintDevice>

namespace {
// Sizes of the interface font, in points, when a size of 0 asks for the default.
double DefaultPointSize() {
    const double size = QGuiApplication::font().pointSizeF();
    return size > 0 ? size : 10;
}
constexpr double kSmallSystemStep = 2; // "SmallSystem" is the interface font this much smaller
constexpr double kSmallestDefault = 6;
/// Bounds the laid-out texts kept per font; past it they are laid out anew.
constexpr qsizetype kShapedTextsPerFont = 4096;

bool HasLineBreak(const QString& text) {
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}
} // namespace

QPainterGraphics::QPainterGraphics(QPaintDevice* device) : mOwnPainter(std::make_unique<QPainter>()) {
    // A device without pixels (an empty picture) cannot be painted on; such a surface
    // measures text but draws nothing, instead of Qt warning on every call.
    if (device != nullptr && device->width() > 0 && device->height() > 0 && mOwnPainter->begin(device))
        mPainter = mOwnPainter.get();
    if (mPainter) mPainter->setRenderHint(QPainter::TextAntialiasing, true);
}

QPainterGraphics::QPainterGraphics(QPainter* painter) : mPainter(painter) {}

QPainterGraphics::~QPainterGraphics() {
    Detach();
}

void QPainterGraphics::Detach() {
    if (mOwnPainter && mOwnPainter->isActive()) mOwnPainter->end();
    mPainter = nullptr;
    mChangeCounter = nullptr;
}

bool QPainterGraphics::Active() const {
    return mPainter != nullptr && mPainter->isActive();
}

// An image counts its pixels; at a device pixel ratio above 1 the drawing coordinates span fewer.
int QPainterGraphics::Width() const {
    if (!Active()) return 0;
    const QPaintDevice* device = mPainter->device();
    if (device->devType() == QInternal::Image)
        return static_cast<int>(static_cast<const QImage*>(device)->deviceIndependentSize().width());
    return device->width();
}
int QPainterGraphics::Height() const {
    if (!Active()) return 0;
    const QPaintDevice* device = mPainter->device();
    if (device->devType() == QInternal::Image)
        return static_cast<int>(static_cast<const QImage*>(device)->deviceIndependentSize().height());
    return device->height();
}

QFont QPainterGraphics::CurrentFont() {
    return Font().font;
}

const QPainterGraphics::FontEntry& QPainterGraphics::Font() {
    if (mFont != nullptr && mFontSerial == FontSerial()) return *mFont;
    FontKey key{Lowercase(TextFont()), TextSize(),
                (Bold() ? 1 : 0) | (Italic() ? 2 : 0) | (Underline() ? 4 : 0)};
    auto found = mFonts.find(key);
    if (found == mFonts.end()) {
        const bool system = key.name.empty() || key.name == U"system";
        const bool smallSystem = key.name == U"smallsystem";
        QFont font = QGuiApplication::font();
        if (!system && !smallSystem) font = QFont(ToQString(TextFont()));
        double points = DefaultPointSize();
        if (smallSystem) points = std::max(kSmallestDefault, points - kSmallSystemStep);
        if (key.size > 0) points = key.size;
        font.setPointSizeF(points);
        font.setBold(Bold());
        font.setItalic(Italic());
        font.setUnderline(Underline());
        // Metrics belong to the device: a printer's resolution differs from an image's.
        const QPaintDevice* device = Active() ? mPainter->device() : nullptr;
        const QFontMetrics whole = device ? QFontMetrics(font, device) : QFontMetrics(font);
        FontEntry entry{font, device ? QFontMetricsF(font, device) : QFontMetricsF(font), whole.height(),
                        whole.ascent()};
        found = mFonts.emplace(std::move(key), std::move(entry)).first;
    }
    mFont = &found->second;
    mFontSerial = FontSerial();
    return *mFont;
}

double QPainterGraphics::StringWidth(const String& text) {
    // Texts up to a word's length keep their widths, a bounded number of them.
    constexpr std::size_t kRememberedLength = 32;
    constexpr std::size_t kRemembered = 1 << 16;
    ++sMeasurements;
    sMeasuredCharacters += text.size();
    if (text.empty()) return 0;
    const FontEntry& font = Font();
    if (text.size() > kRememberedLength) return font.metrics.horizontalAdvance(ToQString(text));
    if (const auto found = font.widths.find(text); found != font.widths.end()) return found->second;
    if (font.widths.size() >= kRemembered) font.widths.clear();
    const double width = font.metrics.horizontalAdvance(ToQString(text));
    font.widths.emplace(text, width);
    return width;
}

int QPainterGraphics::TextHeight() {
    return Font().height;
}
int QPainterGraphics::TextAscent() {
    return Font().ascent;
}

void QPainterGraphics::DrawString(const String& text, int x, int y) {
    if (!Active() || text.empty()) return;
    const FontEntry& font = Font();
    mPainter->setFont(font.font);
    mPainter->setPen(ToQColor(ForeColor()));
    // Only pictures reuse laid-out text: they draw it to the pixel as drawText does, except for
    // the underline, which is therefore left to drawText; printers lay out for their own devices.
    // Line breaks too: a laid-out text would start a new line at them.
    const QString key = ToQString(text);
    if (mPainter->device()->devType() != QInternal::Image || font.font.underline() || HasLineBreak(key)) {
        mPainter->drawText(QPointF(x, y), key);
    } else {
        // A text seen once (a word being typed) is drawn directly; laying out pays from its
        // second drawing on.
        auto& shaped = font.shaped;
        auto found = shaped.find(key);
        if (found == shaped.end()) {
            if (shaped.size() >= kShapedTextsPerFont) shaped.clear();
            shaped.insert(key, std::nullopt);
            mPainter->drawText(QPointF(x, y), key);
        } else {
            if (!found->has_value()) {
                QStaticText laidOut(key);
                laidOut.setTextFormat(Qt::PlainText);
                laidOut.prepare(mPainter->transform(), font.font);
                *found = std::move(laidOut);
            }
            mPainter->drawStaticText(QPointF(x, y - font.metrics.ascent()), **found);
        }
    }
    Changed();
}

void QPainterGraphics::FillPenRect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    mPainter->fillRect(QRect(x, y, w, h), ToQColor(ForeColor()));
}

void QPainterGraphics::DrawLine(int x1, int y1, int x2, int y2) {
    if (!Active()) return;
    const int pw = PenWidth();
    const int ph = PenHeight();
    if (x1 == x2 || y1 == y2) {
        FillPenRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + pw, std::abs(y2 - y1) + ph);
    } else {
        // The rectangular pen swept along the line: one aliased one-pixel line per pen pixel.
        // Such a line covers both of its end points.
        mPainter->save();
        mPainter->setRenderHint(QPainter::Antialiasing, false);
        mPainter->setPen(QPen(ToQColor(ForeColor()), 1, Qt::SolidLine, Qt::SquareCap));
        for (int dy = 0; dy < ph; ++dy)
            for (int dx = 0; dx < pw; ++dx) mPainter->drawLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
        mPainter->restore();
    }
    Changed();
}

void QPainterGraphics::DrawRect(int x, int y, int w, int h) {
    if (!Active() || w <= 0 || h <= 0) return;
    const int pw = std::min(PenWidth(), w);
    const int ph = std::min(PenHeight(), h);
    FillPenRect(x, y, w, ph);
    FillPenRect(x, y + h - ph, w, ph);
    FillPenRect(x, y + ph, pw, h - 2 * ph);
    FillPenRect(x + w - pw, y + ph, pw, h - 2 * ph);
    Changed();
}

void QPainterGraphics::FillRect(int x, int y, int w, int h) {
    if (!Active()) return;
    FillPenRect(x, y, w, h);
    Changed();
}

void QPainterGraphics::ClearRect(int x, int y, int w, int h) {
    if (!Active() || w <= 0 || h <= 0) return;
    const auto* image = dynamic_cast<const QImage*>(mPainter->device());
    const bool alpha = image != nullptr && image->hasAlphaChannel();
    mPainter->save();
    mPainter->setCompositionMode(QPainter::CompositionMode_Source);
    mPainter->fillRect(QRect(x, y, w, h), alpha ? QColor(Qt::transparent) : QColor(Qt::white));
    mPainter->restore();
    Changed();
}

namespace {
// A frame of a pen p pixels wide drawn inside (x, y, w, h): Qt centres its pen on the path,
// so the path runs half a pen inside the box.
QRectF InsetForPen(int x, int y, int w, int h, double pen) {
    return QRectF(x + pen / 2, y + pen / 2, std::max(0.0, w - pen), std::max(0.0, h - pen));
}
} // namespace

void QPainterGraphics::DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
    if (!Active() || w <= 0 || h <= 0) return;
    const double pen = std::max(PenWidth(), PenHeight());
    mPainter->save();
    mPainter->setRenderHint(QPainter::Antialiasing, true);
    mPainter->setPen(QPen(ToQColor(ForeColor()), pen));
    mPainter->setBrush(Qt::NoBrush);
    mPainter->drawRoundedRect(InsetForPen(x, y, w, h, pen), std::max(0.0, (arcWidth - pen) / 2),
                              std::max(0.0, (arcHeight - pen) / 2));
    mPainter->restore();
    Changed();
}

void QPainterGraphics::FillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
    if (!Active() || w <= 0 || h <= 0) return;
    mPainter->save();
    mPainter->setRenderHint(QPainter::Antialiasing, true);
    mPainter->setPen(Qt::NoPen);
    mPainter->setBrush(ToQColor(ForeColor()));
    mPainter->drawRoundedRect(QRectF(x, y, w, h), std::max(0, arcWidth) / 2.0, std::max(0, arcHeight) / 2.0);
    mPainter->restore();
    Changed();
}

void QPainterGraphics::DrawOval(int x, int y, int w, int h) {
    if (!Active() || w <= 0 || h <= 0) return;
    const double pen = std::max(PenWidth(), PenHeight());
    mPainter->save();
    mPainter->setRenderHint(QPainter::Antialiasing, true);
    mPainter->setPen(QPen(ToQColor(ForeColor()), pen));
    mPainter->setBrush(Qt::NoBrush);
    mPainter->drawEllipse(InsetForPen(x, y, w, h, pen));
    mPainter->restore();
    Changed();
}

void QPainterGraphics::FillOval(int x, int y, int w, int h) {
    if (!Active() || w <= 0 || h <= 0) return;
    mPainter->save();
    mPainter->setRenderHint(QPainter::Antialiasing, true);
    mPainter->setPen(Qt::NoPen);
    mPainter->setBrush(ToQColor(ForeColor()));
    mPainter->drawEllipse(QRectF(x, y, w, h));
    mPainter->restore();
    Changed();
}

void QPainterGraphics::DrawPicture(const Picture& pic, int x, int y) {
    DrawPicture(pic, x, y, pic.Width(), pic.Height(), 0, 0, pic.Width(), pic.Height());
}

void QPainterGraphics::DrawPicture(const Picture& pic, int x, int y, int w, int h, int sx, int sy, int sw,
                                   int sh) {
    if (!Active() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    // Nearest-pixel scaling: a one-pixel picture stretched into a line stays one solid colour.
    mPainter->save();
    mPainter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The source is counted in the picture's pixels, of which a high-density one has more.
    const double r = pic.Ratio();
    mPainter->drawImage(QRectF(x, y, w, h), pic.Composed(), QRectF(sx * r, sy * r, sw * r, sh * r));
    mPainter->restore();
    Changed();
}

void QPainterGraphics::NextPage() {
    if (!Active()) return;
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(mPainter->device())) paged->newPage();
}
