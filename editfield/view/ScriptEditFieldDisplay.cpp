// ScriptEditFieldDisplay.cpp — how changes reach the screen: the invalid lines and the full-refresh
// flag, Redraw and the surface the widget shows, the display properties, the metric caches (line
// height, gutter and fold-column widths, the measuring picture), the marker pictures all fields
// share, and the gutter icons of lines.
#include "editfield/core/CaretBlinker.h"
#include "editfield/core/ScriptEditField.h"
#include "editfield/view/EditFieldGlobals.h"
#include "editfield/view/PictureItems.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/PrinterSetup.h"
#include "platform/QtColor.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>

#include <algorithm>
#include <exception>

std::shared_ptr<Picture> ScriptEditField::mBlockstartimage;
std::shared_ptr<Picture> ScriptEditField::mBlockendimage;
std::shared_ptr<Picture> ScriptEditField::mBlockfoldedimage;
std::shared_ptr<Picture> ScriptEditField::mBookmarkimage;
std::shared_ptr<Picture> ScriptEditField::mRightmarginlineimage;

namespace {

/// The width of the shipped fold-column markers: the gutter keeps it while the picture is missing,
/// so a lost file changes no geometry.
constexpr int kFoldMarkerWidth = 9;

} // namespace

// ---------------------------------------------------------------------------------------------
// Invalidation and redraw

void ScriptEditField::Redraw(bool caretLineOnly) {
    // The blink follows the timer alone: other paints (a key, the highlighter's lines) keep the
    // phase, so the caret stays put while the user types.
    if (caretLineOnly && (hasFocus || DragSource) && (SelLength() == 0 || isTextDragSource()))
        CaretState = !CaretState;
    if (IgnoreRepaint()) return;
    if (!isVisible() || width() <= 0 || height() <= 0) return; // nothing to draw on now
    int top = ScrollPosition();
    if (EnableLineFoldings()) top = lines()->getNumberOfLinesNeededToView(top);
    if (caretLineOnly && (CaretLine() < top || CaretLine() > top + linesOnScreen)) return;
    if (mPainting) {
        // Asked for from inside a paint (a container's drawing event): done when that paint ends.
        mRepaintRequested = true;
        return;
    }
    paintSurface();
}

void ScriptEditField::setIgnoreRepaint(bool ignore) {
    const bool resumed = mIgnorerepaint && !ignore;
    mIgnorerepaint = ignore;
    // While an exception leaves the suspending code the container is not called: what is owed
    // follows at the next resume.
    if (!resumed || std::uncaught_exceptions() > 0) return;
    if (mOwedLongestLine) {
        mOwedLongestLine = false;
        MaxLineLengthChanged(lines()->LongestLineIdx());
    }
    if (mOwedViewOffset >= 0) {
        const int pos = std::min(mOwedViewOffset, TextStorage()->Length());
        mOwedViewOffset = -1;
        ViewToCharPos(pos);
    }
    if (mOwedSelChanged) {
        mOwedSelChanged = false;
        reportSelection();
    }
}

void ScriptEditField::queueRepaint() {
    if (mRepaintQueued) return;
    mRepaintQueued = true;
    // Queued with the field as context: a field destroyed meanwhile gets no call.
    QMetaObject::invokeMethod(
        this,
        [this] {
            mRepaintQueued = false;
            // Lines a paint showed meanwhile need no second one.
            if (fullRefresh || !invalidLines()->empty() || ScrollPosition() != mBufferTopRow) Redraw(false);
        },
        Qt::QueuedConnection);
}

void ScriptEditField::paintSurface() {
    if (!surfaceFits()) newSurface();
    DrawContents(*mSurface->Graphics());
    update();
}

bool ScriptEditField::surfaceFits() const {
    return mSurface && mSurface->Width() == std::max(1, width()) &&
           mSurface->Height() == std::max(1, height()) && mSurface->Ratio() == devicePixelRatioF();
}

void ScriptEditField::newSurface() {
    mSurface =
        std::make_shared<Picture>(std::max(1, width()), std::max(1, height()), 32, devicePixelRatioF());
}

void ScriptEditField::paintEvent(QPaintEvent* event) {
    // The surface keeps what the last paint drew, so an uncovered window is only copied again;
    // the painter runs when there is no surface of the widget's size yet.
    if (!surfaceFits()) {
        newSurface();
        Event_Paint(*mSurface->Graphics());
    }
    QPainter screen(this);
    const QRectF area(event->rect());
    const double r = mSurface->Ratio(); // the surface's pixels per widget unit
    screen.drawImage(area, mSurface->Composed(),
                     QRectF(area.x() * r, area.y() * r, area.width() * r, area.height() * r));
}

void ScriptEditField::Event_Paint(Graphics& g) {
    DrawContents(g);
}

void ScriptEditField::InvalidateLine(int index) {
    fullRefresh = fullRefresh || index < 0;
    invalidLines()->insert(index);
}

void ScriptEditField::InvalidateAllLines() {
    InvalidateLine(-1);
}

std::shared_ptr<ModifiedLineRange> ScriptEditField::VisibleLineRange() {
    if (!mVisibleLineRange) mVisibleLineRange = std::make_shared<ModifiedLineRange>();
    return mVisibleLineRange;
}

// ---------------------------------------------------------------------------------------------
// Metrics

std::shared_ptr<Picture> ScriptEditField::tmpPicture() {
    if (!sharedTmpPicture) sharedTmpPicture = std::make_shared<Picture>(2, 2, 16);
    const auto g = sharedTmpPicture->Graphics();
    g->setTextFont(TextFont());
    g->setTextSize(TextSize());
    g->setBold(false);
    g->setItalic(false);
    g->setUnderline(false);
    return sharedTmpPicture;
}

int ScriptEditField::TextHeight() {
    if (mTextHeight == 0) mTextHeight = tmpPicture()->Graphics()->TextHeight();
    return mTextHeight + 1;
}

int ScriptEditField::LineNumOffset() {
    if (!mDisplayLineNumbers) return 0;
    if (mlineNumOffset == 0) {
        const auto g = tmpPicture()->Graphics();
        g->setTextFont(mLinenumberstextfont);
        g->setTextSize(mLinenumberstextsize);
        g->setBold(true);
        mlineNumOffset = static_cast<int>(g->StringWidth(Str(lines()->Count())) + 10);
        mlineNumOffset += FoldingOffset();
    }
    return mlineNumOffset;
}

int ScriptEditField::FoldingOffset() {
    if (!EnableLineFoldings()) return 0;
    const auto marker = BlockStartImage();
    return (marker ? marker->Width() : kFoldMarkerWidth) + 2;
}

int ScriptEditField::RightMarginAtPixel() {
    // A new printer setup reports the page width in points, as Page Setup sets it.
    if (mRightmargin == 0) mRightmargin = PrinterSetup().Width();
    return mRightmargin;
}

// ---------------------------------------------------------------------------------------------
// Shared pictures

std::shared_ptr<Picture> ScriptEditField::BlockStartImage() {
    if (!mBlockstartimage)
        mBlockstartimage = EditFieldGlobals::loadMaskedPicture(PictureItems::Named(U"blockStartMarker.bmp"));
    return mBlockstartimage;
}

std::shared_ptr<Picture> ScriptEditField::BlockEndImage() {
    if (!mBlockendimage)
        mBlockendimage = EditFieldGlobals::loadMaskedPicture(PictureItems::Named(U"blockEndMarker.bmp"));
    return mBlockendimage;
}

std::shared_ptr<Picture> ScriptEditField::BlockFoldedImage() {
    if (!mBlockfoldedimage)
        mBlockfoldedimage =
            EditFieldGlobals::loadMaskedPicture(PictureItems::Named(U"blockFoldedMarker.bmp"));
    return mBlockfoldedimage;
}

std::shared_ptr<Picture> ScriptEditField::BookmarkImage() {
    if (!mBookmarkimage)
        mBookmarkimage = EditFieldGlobals::loadMaskedPicture(PictureItems::Named(U"bookmarksimg.bmp"));
    return mBookmarkimage;
}

std::shared_ptr<Picture> ScriptEditField::RightMarginLineImage() {
    if (!mRightmarginlineimage) {
        auto line = std::make_shared<Picture>(1, 1, 32);
        line->Graphics()->setForeColor(Color(0xFF0000));
        line->Graphics()->FillRect(0, 0, 1, 1);
        const auto mask = line->Mask(true)->Graphics();
        mask->setForeColor(Color(0xAAAAAA)); // grey: the line lets the text show through
        mask->FillRect(0, 0, 1, 1);
        mRightmarginlineimage = line;
    }
    return mRightmarginlineimage;
}

void ScriptEditField::ReleaseSharedPictures() {
    mBlockstartimage.reset();
    mBlockendimage.reset();
    mBlockfoldedimage.reset();
    mBookmarkimage.reset();
    mRightmarginlineimage.reset();
}

// ---------------------------------------------------------------------------------------------
// Line icons

std::shared_ptr<Picture> ScriptEditField::LineIcon(int lineIndex) {
    const auto line = lines()->getLine(lineIndex);
    return line ? line->icon : nullptr;
}

void ScriptEditField::setLineIcon(int lineIndex, const std::shared_ptr<Picture>& icon) {
    const auto line = lines()->getLine(lineIndex);
    if (!line) return;
    line->icon = icon;
    InvalidateLine(lineIndex);
    Redraw(false);
}

void ScriptEditField::ClearLineIcons() {
    const auto table = lines();
    for (int i = 0; i <= table->Count() - 1; ++i) {
        if (const auto line = table->getLine(i)) line->icon = nullptr;
        Thread::YieldPoint();
    }
    InvalidateAllLines();
}

// ---------------------------------------------------------------------------------------------
// Properties

void ScriptEditField::setTextFont(const String& name) {
    if (EqualsIgnoreCase(name, mTextFont)) return;
    mTextFont = name;
    fontOrSizeChanged();
}

void ScriptEditField::setTextSize(int size) {
    if (size == mTextSize) return;
    mTextSize = size;
    fontOrSizeChanged();
}

void ScriptEditField::fontOrSizeChanged() {
    setTextHeight(0);
    lastLongestLineLength = 0;
    lastLongestLinePixels = 0;
    MaxLineLengthChanged(lines()->LongestLineIdx());
    CalculateMaxHorizontalSB();
    CalculateMaxVerticalSB();
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setTextSelectionColor(Color colour) {
    // Black stands for "the system's colour"; painting reads the colour at every paint.
    if (colour == Color(0x000000)) colour = FromQColor(QApplication::palette().color(QPalette::Highlight));
    mTextselectioncolor = colour;
}

void ScriptEditField::setDisplayInvisibleCharacters(bool show) {
    mDisplayInvisibleCharacters = show;
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setEnableLineFoldings(bool enable) {
    if (mEnablelinefoldings && !enable) lines()->unfoldAll();
    mEnablelinefoldings = enable;
    setLineNumOffset(0);
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setDisplayLineNumbers(bool show) {
    mDisplayLineNumbers = show;
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setLineNumbersTextFont(const String& name) {
    mLinenumberstextfont = name;
    setLineNumOffset(0);
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setLineNumbersTextSize(int size) {
    mLinenumberstextsize = size;
    setLineNumOffset(0);
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setLeftMarginOffset(int pixels) {
    mLeftMarginOffset = pixels;
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setBorder(bool on) {
    mDrawFrame = on;
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setBorderColor(Color colour) {
    mFrameColor = colour;
    Redraw(false);
}

void ScriptEditField::setBackColor(Color colour) {
    mBackColor = colour;
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setCaretColor(Color colour) {
    mCaretColor = colour;
    Redraw(false);
}

void ScriptEditField::setLineNumbersColor(Color colour) {
    mLineNumbersColor = colour;
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setGutterBackgroundColor(Color colour) {
    mGutterBackgroundColor = colour;
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setGutterSeparationLineColor(Color colour) {
    mGutterSeparationLineColor = colour;
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setDisplayDirtyLines(bool show) {
    mDisplaydirtylines = show;
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setDirtyLinesColor(Color colour) {
    mDirtylinescolor = colour;
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setRightMarginAtPixel(int pixels) {
    mRightmargin = pixels;
    Redraw(false);
}

void ScriptEditField::setDisplayRightMarginMarker(bool show) {
    mDisplayrightmarginmarker = show;
    Redraw(false);
}
