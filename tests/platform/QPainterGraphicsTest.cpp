// QPainterGraphicsTest.cpp — the Qt form puts shapes and text on the pixels their integer
// coordinates name, measures with the real font, and breaks pages on paged devices.
#include "platform/QPainterGraphics.h"
#include "platform/Picture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Drives QPainterGraphics through small Picture canvases and checks single pixels. This pins down
// which integer pixels each shape covers, how text sits on its baseline, and how font metrics
// react to size, style and name. Canvas pairs a 20x20 picture with its graphics and sets red ink.
// ExpectPixels compares the composed image pixel by pixel and allows a per-channel tolerance only
// for antialiased curves. Further tests cover a caller's own QPainter, page breaks on a
// QPdfWriter, and graphics that outlive their picture or belong to an empty one.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
// Per-channel slack for antialiased edges: a partly blended curve pixel still counts as the
// expected colour if red, green and blue each differ by at most 64.
constexpr int kAntialiasTolerance = 64;

struct Canvas {
    // Declared before g because members are built in declaration order, and g is taken from pic.
    std::shared_ptr<Picture> pic = std::make_shared<Picture>(20, 20, 32);
    std::shared_ptr<Graphics> g = pic->Graphics();
    Canvas() { g->setForeColor(Color(0xFF0000)); }
    QRgb At(int x, int y) const { return pic->Composed().pixel(x, y); }
};

struct PixelCase {
    int x, y;
    QRgb expected;
};

// Antialiased edges are compared with a tolerance per channel; everything else exactly.
void ExpectPixels(const Canvas& c, std::initializer_list<PixelCase> cases, const char* what,
                  int tolerance = 0) {
    for (const auto& p : cases) {
        const QRgb got = c.At(p.x, p.y);
        // Alpha is not compared; with tolerance 0, each colour channel must match exactly.
        const bool near = std::abs(qRed(got) - qRed(p.expected)) <= tolerance &&
                          std::abs(qGreen(got) - qGreen(p.expected)) <= tolerance &&
                          std::abs(qBlue(got) - qBlue(p.expected)) <= tolerance;
        EXPECT_TRUE(near) << what << " at " << p.x << "," << p.y << ": " << std::hex << got << " instead of "
                          << p.expected;
    }
}
} // namespace

// FillRect(x, y, w, h) covers x..x+w-1 and y..y+h-1. Here that is columns 2 to 5 and rows 3 to 7,
// and column 6 and row 8 stay white.
TEST(QPainterGraphics, FillRectCoversExactlyItsPixels) {
    Canvas c;
    c.g->FillRect(2, 3, 4, 5);
    ExpectPixels(c,
                 {{2, 3, kRed}, {5, 7, kRed}, {6, 7, kWhite}, {5, 8, kWhite}, {1, 3, kWhite}, {2, 2, kWhite}},
                 "fill");
}

// The frame lies inside the 10x10 rectangle: its outermost pixels are at 0 and 9, and column 10
// and row 10 stay white.
TEST(QPainterGraphics, DrawRectFramesInsideTheRectangle) {
    Canvas c;
    c.g->DrawRect(0, 0, 10, 10);
    ExpectPixels(c,
                 {{0, 0, kRed},
                  {9, 0, kRed},
                  {0, 9, kRed},
                  {9, 9, kRed},
                  {10, 5, kWhite},
                  {5, 10, kWhite},
                  {1, 1, kWhite},
                  {5, 5, kWhite}},
                 "1-pixel frame");
    Canvas thick;
    // A 2x2 pen grows the frame inward: the border fills 0-1 and 8-9, and 2 and 7 stay white.
    thick.g->setPenWidth(2);
    thick.g->setPenHeight(2);
    thick.g->DrawRect(0, 0, 10, 10);
    ExpectPixels(thick,
                 {{1, 5, kRed}, {8, 5, kRed}, {5, 1, kRed}, {5, 8, kRed}, {2, 5, kWhite}, {7, 5, kWhite}},
                 "2-pixel frame");
}

TEST(QPainterGraphics, LinesCoverBothEndsAndWidePensGrowRightAndDown) {
    Canvas c;
    // A pen 2 wide widens the vertical line to the right, so columns 5 and 6 are ink and columns 4
    // and 7 are not.
    c.g->setPenWidth(2);
    c.g->DrawLine(5, 8, 5, 2); // a thick caret, drawn bottom up
    ExpectPixels(c,
                 {{5, 2, kRed},
                  {6, 2, kRed},
                  {5, 8, kRed},
                  {6, 8, kRed},
                  {7, 5, kWhite},
                  {4, 5, kWhite},
                  {5, 1, kWhite},
                  {5, 9, kWhite}},
                 "vertical");
    Canvas h;
    // Both end points are drawn, 2 and 12 inclusive, so the line is 11 pixels long.
    h.g->DrawLine(2, 4, 12, 4);
    ExpectPixels(h, {{2, 4, kRed}, {12, 4, kRed}, {13, 4, kWhite}, {1, 4, kWhite}, {7, 5, kWhite}},
                 "horizontal");
    Canvas d;
    d.g->DrawLine(0, 0, 9, 9);
    ExpectPixels(d, {{0, 0, kRed}, {5, 5, kRed}, {9, 9, kRed}, {10, 10, kWhite}, {9, 0, kWhite}}, "diagonal");
}

TEST(QPainterGraphics, RoundedRectanglesAndOvalsLeaveTheirCornersFree) {
    Canvas r;
    // Corner radius 10 on a 20x20 fill leaves the corner pixels white while the edge midpoints are
    // red.
    r.g->FillRoundRect(0, 0, 20, 20, 10, 10);
    ExpectPixels(r, {{0, 0, kWhite}, {19, 19, kWhite}, {10, 0, kRed}, {0, 10, kRed}, {10, 10, kRed}},
                 "round rect", kAntialiasTolerance);
    Canvas o;
    o.g->FillOval(0, 0, 20, 20);
    ExpectPixels(o, {{2, 2, kWhite}, {17, 17, kWhite}, {10, 10, kRed}, {10, 1, kRed}}, "oval",
                 kAntialiasTolerance);
    Canvas ring;
    ring.g->setPenWidth(2);
    // DrawOval with a pen 2 wide draws only the outline; the centre stays white.
    ring.g->DrawOval(0, 0, 20, 20);
    ExpectPixels(ring, {{10, 0, kRed}, {0, 10, kRed}, {10, 10, kWhite}, {2, 2, kWhite}}, "ring",
                 kAntialiasTolerance);
}

TEST(QPainterGraphics, ClearRectRestoresTheBlankSurface) {
    Canvas c;
    c.g->FillRect(0, 0, 20, 20);
    // On an opaque picture, ClearRect paints the blank white back over the ink.
    c.g->ClearRect(0, 0, 5, 5);
    EXPECT_EQ(c.At(2, 2), kWhite);
    EXPECT_EQ(c.At(6, 6), kRed);

    // An image with an alpha channel shows that ClearRect leaves fully transparent pixels there,
    // not white ones.
    QImage transparent(8, 8, QImage::Format_ARGB32_Premultiplied);
    transparent.fill(Qt::red);
    Picture alpha(transparent);
    auto g = alpha.Graphics();
    g->ClearRect(0, 0, 4, 4);
    EXPECT_EQ(qAlpha(alpha.Composed().pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(alpha.Composed().pixel(5, 5)), 255);
}

TEST(QPainterGraphics, DrawsTextOnItsBaseline) {
    Picture pic(200, 40, 32);
    auto g = pic.Graphics();
    g->setTextSize(14);
    // The bounding box of dark pixels is checked against x, the baseline and the ascent. The text
    // must start within 3 pixels of x, end within its measured width plus 1, and not rise above
    // baseline - ascent.
    const int x = 10, baseline = 28;
    const int ascent = g->TextAscent();
    const double width = g->StringWidth(U"MMMM");
    g->DrawString(U"MMMM", x, baseline);

    int left = 1000, right = -1, top = 1000, bottom = -1;
    const QImage& img = pic.Composed();
    // Any pixel whose gray value is below 128 counts as ink; the loop widens the box to enclose
    // every such pixel.
    for (int py = 0; py < img.height(); ++py)
        for (int px = 0; px < img.width(); ++px)
            if (qGray(img.pixel(px, py)) < 128) {
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
    ASSERT_GE(right, 0) << "nothing drawn";
    EXPECT_GE(left, x);
    EXPECT_LE(left, x + 3);
    EXPECT_LE(right, x + width + 1);
    EXPECT_GE(top, baseline - ascent);
    EXPECT_LE(bottom, baseline); // "M" stands on the baseline and has no descender
    EXPECT_GE(bottom, baseline - 2);
}

TEST(QPainterGraphics, MeasuresWithFontSizeAndStyle) {
    Picture pic(4, 4, 16);
    auto g = pic.Graphics();
    g->setTextFont(U"System");
    const double plain = g->StringWidth(U"MMMM");
    EXPECT_GT(plain, 0);
    // Measuring is linear in repeated glyphs: eight Ms are exactly twice four.
    EXPECT_DOUBLE_EQ(g->StringWidth(U"MMMMMMMM"), 2 * plain);
    EXPECT_EQ(g->StringWidth(U""), 0);

    // Size 0 means the default size, so setting the application font's point size explicitly must
    // measure the same as the default.
    g->setTextSize(QGuiApplication::font().pointSize()); // 0 is the default size
    EXPECT_DOUBLE_EQ(g->StringWidth(U"MMMM"), plain);
    g->setTextSize(30);
    EXPECT_GT(g->StringWidth(U"MMMM"), plain);
    const int bigHeight = g->TextHeight();
    g->setTextSize(0);
    // After resetting to 0, the height is smaller than at 30 points.
    EXPECT_GT(bigHeight, g->TextHeight());
    EXPECT_GT(g->TextHeight(), g->TextAscent());
    EXPECT_GT(g->TextAscent(), 0);

    // Bold widens the text; turning bold off must give back exactly the plain width.
    g->setBold(true);
    EXPECT_GT(g->StringWidth(U"MMMM"), plain);
    g->setBold(false);
    EXPECT_DOUBLE_EQ(g->StringWidth(U"MMMM"), plain); // back to the cached plain metrics

    g->setTextFont(U"smallSYSTEM"); // names compare without case
    // The small variant measures narrower than the plain one, and TextFont returns the name as it
    // was given, not normalised.
    EXPECT_LT(g->StringWidth(U"MMMM"), plain);
    EXPECT_EQ(g->TextFont(), U"smallSYSTEM");

    g->setTextFont(U"No Such Font Here");
    EXPECT_GT(g->StringWidth(U"MMMM"), 0); // falls back to some font
}

TEST(QPainterGraphics, DrawsWithAPainterItIsGiven) {
    QImage image(30, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Built on a caller's painter, the graphics takes its size from the painter's device, 30 x
        // 10.
        QPainterGraphics g(&painter);
        EXPECT_EQ(g.Width(), 30);
        EXPECT_EQ(g.Height(), 10);
        g.setForeColor(Color(0x0000FF));
        g.FillRect(0, 0, 3, 3);
        EXPECT_TRUE(painter.isActive()); // the caller's painter stays the caller's
    }
    // Color(0x0000FF) is pure blue, which the image stores as opaque ARGB 0xFF0000FF.
    EXPECT_EQ(image.pixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(4, 4), kWhite);
}

TEST(QPainterGraphics, NextPageStartsANewPageOfThePrintout) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    {
        QPdfWriter pdf(path);
        QPainterGraphics g(&pdf);
        EXPECT_GT(g.Width(), 0);
        EXPECT_GT(g.Height(), 0);
        // Drawing at y = TextHeight places the baseline one line down, so the text stays on the
        // page.
        g.DrawString(U"page one", 10, g.TextHeight());
        g.NextPage();
        g.DrawString(U"page two", 10, g.TextHeight());
        g.NextPage();
        g.DrawRect(0, 0, 100, 100);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Three pages: the first plus one for each of the two NextPage calls. The lookahead keeps
    // "/Type /Pages" from being counted.
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page(?!s)")), 3);
}

TEST(QPainterGraphics, NextPageOnAnImageDoesNothing) {
    Canvas c;
    c.g->FillRect(0, 0, 2, 2);
    // An image has no pages, so NextPage leaves the drawing in place.
    c.g->NextPage();
    EXPECT_EQ(c.At(0, 0), kRed);
}

TEST(QPainterGraphics, AGraphicsKeptBeyondItsPictureDrawsNothing) {
    std::shared_ptr<Graphics> g;
    {
        auto pic = std::make_shared<Picture>(10, 10, 32);
        g = pic->Graphics();
        g->setTextSize(12);
        EXPECT_GT(g->StringWidth(U"x"), 0);
    }
    // Once the picture is gone, drawing is dropped and Width reports 0, but measuring still works.
    g->FillRect(0, 0, 10, 10);
    g->DrawString(U"x", 0, 10);
    EXPECT_EQ(g->Width(), 0);
    EXPECT_GT(g->StringWidth(U"x"), 0); // measuring needs no surface
}

TEST(QPainterGraphics, AnEmptyPictureMeasuresButDrawsNothing) {
    // A width of 0 makes an empty picture; drawing on it is ignored, while font metrics are still
    // available.
    Picture empty(0, 5, 32);
    EXPECT_EQ(empty.Width(), 0);
    auto g = empty.Graphics();
    g->FillRect(0, 0, 5, 5);
    g->DrawString(U"x", 0, 5);
    EXPECT_GT(g->TextHeight(), 0);
}
