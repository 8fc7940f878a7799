// PictureTest.cpp — new pictures, masks that set the opacity, drawing pictures into each other,
// and loading by content whatever the file's name says.
#include "platform/Picture.h"
#include "platform/QPainterGraphics.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Both colours carry full alpha, as pixels read from Composed do when they are opaque.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
} // namespace

TEST(Picture, NewPictureIsOpaqueWhiteWithItsOwnLastingGraphics) {
    Picture pic(7, 3, 16);
    EXPECT_EQ(pic.Width(), 7);
    EXPECT_EQ(pic.Height(), 3);
    EXPECT_EQ(pic.Depth(), 16);
    EXPECT_FALSE(pic.HasAlphaChannel());
    // The far corner (6, 2) is checked, so the whole picture starts white and opaque.
    EXPECT_EQ(pic.Composed().pixel(6, 2), kWhite);
    // Mask(false) only returns an existing mask and makes none; Mask() makes one the first time.
    EXPECT_EQ(pic.Mask(false), nullptr);

    auto g = pic.Graphics();
    g->setTextFont(U"System");
    g->setTextSize(9);
    // Graphics returns the same object on every call, which is why the text size set above is
    // still there.
    EXPECT_EQ(pic.Graphics(), g);
    EXPECT_EQ(pic.Graphics()->TextSize(), 9);
    EXPECT_EQ(g->Width(), 7);
    EXPECT_EQ(g->Height(), 3);
}

struct MaskCase {
    Color grey;
    int alpha;
};
// The mask's grey gives the opacity inversely: grey 0xAA (170) gives 255 - 170 = 85, which is
// 0x55.
const MaskCase kMaskCases[] = {
    {Color(0xFFFFFF), 0},    // white: transparent
    {Color(0xAAAAAA), 0x55}, // grey: translucent
    {Color(0x000000), 255},  // black: opaque
};

TEST(Picture, MaskGreyLevelsBecomeOpacity) {
    Picture pic(3, 1, 32);
    pic.Graphics()->setForeColor(Color(0xFF0000));
    pic.Graphics()->FillRect(0, 0, 3, 1);
    auto mask = pic.Mask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(pic.Mask(false), mask);
    EXPECT_EQ(mask->Width(), 3);
    EXPECT_EQ(mask->Height(), 1);
    EXPECT_EQ(qAlpha(pic.Composed().pixel(0, 0)), 255); // a new mask changes nothing

    auto mg = mask->Graphics();
    for (int x = 0; x < 3; ++x) {
        mg->setForeColor(kMaskCases[x].grey);
        mg->FillRect(x, 0, 1, 1);
    }
    // Converting to ARGB32 makes the colour channels read unpremultiplied, whatever format
    // ToQImage hands back.
    const QImage straight = pic.ToQImage().convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(qAlpha(straight.pixel(x, 0)), kMaskCases[x].alpha) << kMaskCases[x].grey;
        // A fully transparent pixel carries no colour, so its red is not checked.
        if (kMaskCases[x].alpha > 0) {
            // OR-ing in a full alpha compares only the red, green and blue.
            EXPECT_EQ(qRgb(255, 0, 0), straight.pixel(x, 0) | 0xFF000000);
        }
    }
}

TEST(Picture, LaterDrawingIntoPictureOrMaskShows) {
    Picture pic(2, 1, 32);
    auto mask = pic.Mask();
    EXPECT_EQ(pic.Composed().pixel(0, 0), kWhite);
    mask->Graphics()->setForeColor(Color(0xFFFFFF));
    mask->Graphics()->FillRect(0, 0, 1, 1);
    // White drawn into the mask after it exists makes that pixel transparent in Composed.
    EXPECT_EQ(qAlpha(pic.Composed().pixel(0, 0)), 0);
    pic.Graphics()->setForeColor(Color(0x00FF00));
    pic.Graphics()->FillRect(0, 0, 2, 1);
    EXPECT_EQ(pic.Composed().pixel(1, 0), 0xFF00FF00u);
    // Painting the picture again does not bring back the opacity; the mask still sets it.
    EXPECT_EQ(qAlpha(pic.Composed().pixel(0, 0)), 0);
}

TEST(Picture, MaskOfAnAlphaPictureStartsFromItsOpacity) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 255, 255));
    image.setPixel(1, 0, qRgba(0, 0, 255, 0));
    Picture pic(image);
    EXPECT_TRUE(pic.HasAlphaChannel());
    // Opaque pixels give a black mask and transparent pixels a white one.
    auto mask = pic.Mask(true);
    EXPECT_EQ(mask->Composed().pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(mask->Composed().pixel(1, 0), kWhite);
    EXPECT_EQ(qAlpha(pic.Composed().pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(pic.Composed().pixel(1, 0)), 0);
}

TEST(Picture, MaskedPictureBlendsOverWhatIsBelow) {
    auto marker = std::make_shared<Picture>(3, 1, 32);
    marker->Graphics()->setForeColor(Color(0xFF0000));
    marker->Graphics()->FillRect(0, 0, 3, 1);
    auto mg = marker->Mask()->Graphics();
    for (int x = 0; x < 3; ++x) {
        mg->setForeColor(kMaskCases[x].grey);
        mg->FillRect(x, 0, 1, 1);
    }
    Picture target(5, 1, 32);
    // The marker's three columns land on target columns 1 to 3.
    target.Graphics()->DrawPicture(marker, 1, 0);
    const QImage& out = target.Composed();
    EXPECT_EQ(out.pixel(0, 0), kWhite);
    EXPECT_EQ(out.pixel(1, 0), kWhite); // transparent
    EXPECT_EQ(qRed(out.pixel(2, 0)), 255);
    // An alpha of 85/255 is a third, so green is 255 × (1 - 1/3) = 170 = 0xAA, within one for
    // rounding.
    EXPECT_NEAR(qGreen(out.pixel(2, 0)), 0xAA, 1); // a third red over white
    EXPECT_EQ(out.pixel(3, 0), kRed);
    EXPECT_EQ(out.pixel(4, 0), kWhite);
}

TEST(Picture, DrawsAPartScaledIntoAnotherRectangle) {
    // A one-pixel picture stretched into a vertical line, and the right half of a source
    // drawn at the origin: how margin lines and side-by-side image and mask are used.
    auto dot = std::make_shared<Picture>(1, 1, 32);
    dot->Graphics()->setForeColor(Color(0xFF0000));
    dot->Graphics()->FillRect(0, 0, 1, 1);
    auto halves = std::make_shared<Picture>(4, 2, 32);
    halves->Graphics()->setForeColor(Color(0x0000FF));
    halves->Graphics()->FillRect(2, 0, 2, 2);

    Picture target(6, 6, 32);
    auto g = target.Graphics();
    // The arguments are the destination rectangle, then the source rectangle: the 1×1 dot is
    // stretched to 1×6 at column 5.
    g->DrawPicture(dot, 5, 0, 1, 6, 0, 0, 1, 1);
    // The right half of halves, from (2, 0) and 2×2, goes to (0, 0) at the same size.
    g->DrawPicture(halves, 0, 0, 2, 2, 2, 0, 2, 2);
    const QImage& out = target.Composed();
    for (int y = 0; y < 6; ++y) EXPECT_EQ(out.pixel(5, y), kRed) << y;
    EXPECT_EQ(out.pixel(4, 3), kWhite);
    EXPECT_EQ(out.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(out.pixel(1, 1), 0xFF0000FFu);
    // Only a 2×2 block was copied, so column 2 stays white.
    EXPECT_EQ(out.pixel(2, 1), kWhite);
}

TEST(Picture, CopiesForQtDoNotFollowLaterDrawing) {
    Picture pic(2, 2, 32);
    // The image taken here keeps its pixels when the picture is drawn into afterwards.
    const QImage before = pic.ToQImage();
    pic.Graphics()->setForeColor(Color(0));
    pic.Graphics()->FillRect(0, 0, 2, 2);
    EXPECT_EQ(before.pixel(0, 0), kWhite);
    EXPECT_EQ(pic.ToQImage().pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(pic.ToQPixmap().size(), QSize(2, 2));
}

TEST(Picture, OpensByContentWhateverTheName) {
    QTemporaryDir dir;
    QImage png(6, 4, QImage::Format_ARGB32);
    png.fill(qRgba(0, 128, 0, 255));
    png.setPixel(5, 3, qRgba(0, 0, 0, 0));
    // Each file holds PNG data whatever its extension, so Open must go by the content.
    for (const char* name : {"marker.bmp", "markerdata.pct", "SaveFileBtn.png"}) {
        const QString path = dir.filePath(name);
        ASSERT_TRUE(png.save(path, "PNG"));
        const auto pic = Picture::Open(ToUtf32(path.toStdString()));
        ASSERT_NE(pic, nullptr) << name;
        EXPECT_EQ(pic->Width(), 6);
        EXPECT_EQ(pic->Height(), 4);
        EXPECT_TRUE(pic->HasAlphaChannel());
        // Opaque pixels read back with full alpha, equal to qRgb.
        EXPECT_EQ(pic->Composed().pixel(0, 0), qRgb(0, 128, 0));
        EXPECT_EQ(qAlpha(pic->Composed().pixel(5, 3)), 0);
    }
}

TEST(Picture, OpeningAMissingOrForeignFileGivesNil) {
    QTemporaryDir dir;
    // A missing file gives nullptr rather than an exception.
    EXPECT_EQ(Picture::Open(ToUtf32(dir.filePath("absent.bmp").toStdString())), nullptr);
    QFile text(dir.filePath("notes.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("MOVE(0,X,-45,30)\r");
    text.close();
    // Text saved under an image name is not an image, so Open returns nullptr.
    EXPECT_EQ(Picture::Open(ToUtf32(text.fileName().toStdString())), nullptr);
}

TEST(Picture, ABitmapWithoutAlphaLoadsOpaque) {
    QTemporaryDir dir;
    // RGB32 has no alpha, so the loaded picture reports none and its pixels stay opaque.
    QImage bmp(3, 3, QImage::Format_RGB32);
    bmp.fill(qRgb(10, 20, 30));
    const QString path = dir.filePath("plasticBack.bmp");
    ASSERT_TRUE(bmp.save(path, "BMP"));
    const auto pic = Picture::Open(ToUtf32(path.toStdString()));
    ASSERT_NE(pic, nullptr);
    EXPECT_FALSE(pic->HasAlphaChannel());
    EXPECT_EQ(pic->Composed().pixel(1, 1), qRgb(10, 20, 30));
}
