// ScriptEditField.cpp — the field's lifecycle (open, close, focus, destruction), the parts it makes
// on first use, the small properties of the editing core and the receiver that stands in for the
// field in the message registry.
#include "editfield/core/ScriptEditField.h"

#include "editfield/core/CaretBlinker.h"
#include "editfield/core/ScriptEditFieldLink.h"
#include "editfield/core/TextLineSet.h"
#include "editfield/core/UndoManager.h"
#include "platform/QtColor.h"
#include "text/CharSelectionManager.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/MessageCenter.h"
#include "text/ModifiedLineRangeManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPalette>

#include <charconv>

QPointer<ScriptEditField> ScriptEditField::mCurrentfocusedfield;
QPointer<ScriptEditField> ScriptEditField::DragSource;

ScriptEditField::ScriptEditField(QWidget* parent)
    : QWidget(parent), mLink(std::make_shared<ScriptEditFieldLink>(this)) {
    // Nothing is painted while the container assigns the field's properties.
    setIgnoreRepaint(true);
}

ScriptEditField::~ScriptEditField() {
    detachFromSenders();
    if (mWatchedWindow) mWatchedWindow->removeEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void ScriptEditField::Event_Open() {
    mOpened = true;
    setIgnoreRepaint(true);
    if (events.Open) events.Open();
    if (TextFont().empty()) setTextFont(U"SmallSystem");
    setCursor(Qt::IBeamCursor);
    cursorIsIbeam = true;
    setAcceptFocus(true);
    setAcceptTabs(true);
    CalculateMaxVerticalSB();
    CalculateMaxHorizontalSB();
    setAcceptDrops(true);
    enableBlinker(hasFocus && SelLength() == 0);
    setIgnoreRepaint(false);
    if (TextSelectionColor() == Color()) {
        setTextSelectionColor(FromQColor(QApplication::palette().color(QPalette::Highlight)));
    }
    // Closing the window closes the field; a field that is a window itself gets closeEvent.
    QWidget* const top = window();
    if (top != this && top != mWatchedWindow.data()) {
        if (mWatchedWindow) mWatchedWindow->removeEventFilter(this);
        mWatchedWindow = top;
        top->installEventFilter(this);
    }
}

void ScriptEditField::Event_Close() {
    mOpened = false;
    detachFromSenders();
    caretBlinker.reset();
    mLines.reset();
    if (mCurrentfocusedfield.data() == this) mCurrentfocusedfield.clear();
    if (events.Close) events.Close();
}

void ScriptEditField::Event_GotFocus() {
    hasFocus = true;
    if (events.GotFocus) events.GotFocus();
    enableBlinker(SelLength() == 0);
    Redraw(false);
    mCurrentfocusedfield = this;
}

void ScriptEditField::Event_LostFocus() {
    CurrentEventID = 0; // the typing or deleting run ends with the focus
    hasFocus = false;
    if (events.LostFocus) events.LostFocus();
    enableBlinker(false);
    Redraw(false);
}

void ScriptEditField::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!mOpened) Event_Open();
}

void ScriptEditField::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && mOpened) Event_Close();
}

bool ScriptEditField::eventFilter(QObject* watched, QEvent* event) {
    // The window's own handler runs after the filter and may still refuse to close; the field
    // closes only once the window has accepted, which Qt reports by hiding it.
    if (watched == mWatchedWindow.data() && event->type() == QEvent::Close) mWindowClosing = true;
    if (watched == mWatchedWindow.data() && event->type() == QEvent::Hide && mWindowClosing) {
        mWindowClosing = false;
        if (mOpened) Event_Close();
    }
    return QWidget::eventFilter(watched, event);
}

void ScriptEditField::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    Event_GotFocus();
}

void ScriptEditField::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    Event_LostFocus();
}

// ---------------------------------------------------------------------------------------------
// Parts made on first use

std::shared_ptr<GapBuffer> ScriptEditField::TextStorage() {
    if (!mTextstorage) {
        mTextstorage = std::make_shared<GapBuffer>();
        caretBlinker = std::make_shared<CaretBlinker>(this);
    }
    return mTextstorage;
}

std::shared_ptr<LineManager> ScriptEditField::lines() {
    if (!mLines) {
        mLines = std::make_shared<LineManager>(TextStorage(), TabWidth());
        MessageCenter::registerForMessage(mLink, mLines);
        // A new table is empty; every offset of the text must lie on a line, so it is split now
        // (its messages reach the field like those of any later change).
        mLines->setText(TextStorage()->Length());
    }
    return mLines;
}

std::shared_ptr<std::set<int>> ScriptEditField::invalidLines() {
    if (!mInvalidlines) mInvalidlines = std::make_shared<std::set<int>>();
    return mInvalidlines;
}

std::shared_ptr<ModifiedLineRangeManager> ScriptEditField::modifiedLines() {
    if (!mModifiedlines) mModifiedlines = std::make_shared<ModifiedLineRangeManager>();
    return mModifiedlines;
}

std::shared_ptr<UndoManager> ScriptEditField::UndoMgr() {
    if (!mUndomgr) mUndomgr = std::make_shared<UndoManager>();
    return mUndomgr;
}

std::shared_ptr<CharSelectionManager> ScriptEditField::HighlightedRanges() {
    if (!mHighlightedranges) mHighlightedranges = std::make_shared<CharSelectionManager>();
    return mHighlightedranges;
}

std::shared_ptr<std::set<int>> ScriptEditField::BookmarkTable() {
    if (!mBookmarktable) mBookmarktable = std::make_shared<std::set<int>>();
    return mBookmarktable;
}

// ---------------------------------------------------------------------------------------------
// Small properties

void ScriptEditField::setTabWidth(int width) {
    mTabwidth = width < 1 ? 1 : width;
    lines()->setTabWidth(mTabwidth);
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setTextColor(Color colour) {
    mTextColor = colour;
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::setReadOnly(bool readOnly) {
    mReadOnly = readOnly;
    if (readOnly) enableBlinker(false);
}

namespace {

/// A number as the framework writes it by default: whole numbers without a fraction, others in
/// their shortest exact form.
String NumberText(double value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return ToUtf32(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

} // namespace

String ScriptEditField::Stats() {
    // Shown to people only, so the line break is LF.
    return TextStorage()->Stats() + U"\n" + U"Last keydown (ms): " + NumberText(keyDownTime / 1000) +
           U", last redraw (ms): " + NumberText(redrawTime / 1000) + U" Sel start: " + Str(SelStart()) +
           U", Sel length: " + Str(SelLength()) + U", CaretPos:" + Str(CaretPos());
}
