// PictureResourcesTest.cpp — the named pictures: loaded once and shared, nil while missing and
// tried again, markerdata with its mask, the field's loader seam, and the shipped files' shapes.
#include "AppFolders.h"

#include "editfield/view/EditFieldGlobals.h"
#include "editfield/view/PictureItems.h"
#include "platform/Graphics.h"

#include <QColor>

namespace {

using PictureResources = AppFolders;

// Reads the alpha channel of the composed picture's pixel at (x, y): 0 is fully transparent and
// 255 fully opaque.
int AlphaAt(const Picture& p, int x, int y) {
    return qAlpha(p.Composed().pixel(x, y));
}

} // namespace

// The first call reads the file. Once the file is deleted, a second read would fail, so getting
// the same pointer again proves the picture was cached. The lookup by file name reaches that same
// cached picture.
TEST_F(PictureResources, AnItemReadsItsFileOnceAndEveryCallerSharesThePicture) {
    Ship(U"plasticBack.bmp");
    const auto first = plasticBack();
    ASSERT_NE(first, nullptr);
    resources->Child(U"plasticBack.bmp")->Delete(); // a second read would now fail
    EXPECT_EQ(plasticBack(), first);
    EXPECT_EQ(PictureResource(U"plasticBack.bmp"), first);
}

// A failed load is not remembered. The file is absent at first and then holds bytes that are not a
// picture, and both give nil. Once the real file is shipped, the next call loads it.
TEST_F(PictureResources, AMissingPictureIsNilAndLoadsOnceItIsThere) {
    EXPECT_EQ(CutBtn(), nullptr);
    resources->Child(U"CutBtn.png")->SaveBytes("not a picture");
    EXPECT_EQ(CutBtn(), nullptr);
    Ship(U"CutBtn.png");
    EXPECT_NE(CutBtn(), nullptr);
    EXPECT_EQ(CopyBtn(), nullptr); // one missing button picture affects no other
}

// Pointing the resources folder at a child that does not exist leaves every lookup empty. Pictures
// come back nil and the text item comes back empty, with no failure raised.
TEST_F(PictureResources, NoResourcesFolderGivesNil) {
    SpecialFolder::setResources(root->Child(U"nowhere"));
    EXPECT_EQ(SearchBtn(), nullptr);
    EXPECT_EQ(ZUTAScript(), "");
}

// markermask is shipped alongside markerdata because markerdata's mask is drawn from it.
TEST_F(PictureResources, MarkerdataComesWithTheMaskOfMarkermaskDrawnOnce) {
    Ship(U"markerdata.pct");
    Ship(U"markermask.pct");
    const auto mask = markermask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Mask(false), nullptr); // markermask alone is a plain picture

    const auto icon = markerdata();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->Mask(false), nullptr);
    EXPECT_EQ(icon->Width(), mask->Width());
    // The tolerance of 1 allows for rounding in grey conversion. A black mask pixel (grey 0) must
    // give alpha 255, and a white one (grey 255) must give alpha 0.
    EXPECT_EQ(icon->Height(), mask->Height());
    // Black in markermask is opaque in markerdata, white transparent.
    for (int y = 0; y < icon->Height(); ++y)
        for (int x = 0; x < icon->Width(); ++x)
            EXPECT_NEAR(AlphaAt(*icon, x, y), 255 - qGray(mask->Composed().pixel(x, y)), 1) << x << "," << y;

    // Later calls give the same picture without drawing the mask again.
    icon->Mask(false)->Graphics()->FillRect(0, 0, 1, 1);
    // This is the alpha after the mask's top-left pixel was painted over. If a later call redrew
    // the mask from markermask, this value would be lost and the next check would fail.
    const int marked = AlphaAt(*icon, 0, 0);
    EXPECT_EQ(markerdata(), icon);
    EXPECT_EQ(AlphaAt(*icon, 0, 0), marked);
}

TEST_F(PictureResources, TheFieldFindsItsMarkersThroughTheInstalledLoader) {
    Ship(U"blockFoldedTrailMarker.bmp");
    InstallPictureItems();
    EXPECT_EQ(PictureItems::Named(U"blockFoldedTrailMarker.bmp"), blockFoldedTrailMarker());
    EXPECT_NE(PictureItems::Named(U"blockFoldedTrailMarker.bmp"), nullptr);
    EXPECT_EQ(PictureItems::Named(U"bookmarksimg.bmp"), nullptr);
    // Clears the installed loader so that later tests start without it.
    PictureItems::setLoader({});
}

// Each shipped marker file holds the image and its mask side by side, so its width must be even.
// loadMaskedPicture keeps only the left half as the image.
TEST(ShippedPictures, MarkersHoldTheImageLeftAndAnOpaqueOnWhiteMaskRight) {
    const FolderItemPtr folder = AppFolders::ShippedFolder();
    for (const char32_t* name : {U"blockStartMarker.bmp", U"blockEndMarker.bmp", U"blockFoldedMarker.bmp",
                                 U"blockFoldedTrailMarker.bmp", U"bookmarksimg.bmp", U"knobImage.bmp"}) {
        SCOPED_TRACE(ToUtf8(name));
        const auto both = Picture::Open(folder->Child(name)->NativePath());
        ASSERT_NE(both, nullptr);
        EXPECT_EQ(both->Width() % 2, 0);
        const auto marker = EditFieldGlobals::loadMaskedPicture(both);
        EXPECT_EQ(marker->Width(), both->Width() / 2);
        EXPECT_LE(marker->Height(), 12); // fits a gutter row
        // Partly opaque, partly transparent: the mask half is really a mask.
        int opaque = 0;
        // Counts pixels with alpha above 200. A count of zero would mean the mask hides
        // everything, and a count equal to the full area would mean it hides nothing.
        for (int y = 0; y < marker->Height(); ++y)
            for (int x = 0; x < marker->Width(); ++x) opaque += AlphaAt(*marker, x, y) > 200;
        EXPECT_GT(opaque, 0);
        EXPECT_LT(opaque, marker->Width() * marker->Height());
    }
}

// Compares the end and folded markers against the start marker's raw file size.
TEST(ShippedPictures, TheFoldColumnMarkersShareOneSize) {
    const FolderItemPtr folder = AppFolders::ShippedFolder();
    const auto start = Picture::Open(folder->Child(U"blockStartMarker.bmp")->NativePath());
    for (const char32_t* name : {U"blockEndMarker.bmp", U"blockFoldedMarker.bmp"}) {
        const auto other = Picture::Open(folder->Child(name)->NativePath());
        EXPECT_EQ(other->Width(), start->Width()) << ToUtf8(name);
        EXPECT_EQ(other->Height(), start->Height()) << ToUtf8(name);
    }
}

TEST(ShippedPictures, ButtonsAreWholeIconsWithTransparentCorners) {
    const FolderItemPtr folder = AppFolders::ShippedFolder();
    for (const char32_t* name : {U"SaveFileBtn.png", U"UndoBtn.png", U"RedoBtn.png", U"CutBtn.png",
                                 U"CopyBtn.png", U"PasteBtn.png", U"SearchBtn.png"}) {
        SCOPED_TRACE(ToUtf8(name));
        const auto icon = Picture::Open(folder->Child(name)->NativePath());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->Width(), 24);
        EXPECT_EQ(icon->Height(), 24);
        EXPECT_TRUE(icon->HasAlphaChannel());
        // The top-left corner must be fully transparent.
        EXPECT_EQ(AlphaAt(*icon, 0, 0), 0);
    }
    const auto back = Picture::Open(folder->Child(U"plasticBack.bmp")->NativePath());
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->HasAlphaChannel()); // stretched under the position bar's text
}
