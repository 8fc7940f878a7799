// SuggestionWindow.cpp — the completion popup's list, keys, messages and closing.
#include "windows/SuggestionWindow.h"

#include "editfield/core/FieldKeys.h"
#include "highlight/AutocompleteOptions.h"
#include "platform/ControlFont.h"
#include "platform/Listbox.h"
#include "platform/QtString.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "text/Message.h"
#include "text/MessageCenter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

/// The height of the first screen, in pixels; 0 without one.
int ScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

} // namespace

// The deleter decides how the popup dies on the last release: with an application object the
// widget goes through deleteLater, and without one there is no event loop to run that, so it is
// deleted at once.
std::shared_ptr<SuggestionWindow> SuggestionWindow::Create() {
    // The last release may come from inside one of the popup's own handlers (a key that closed
    // the exchange), so the widget is deleted from the event loop rather than at once.
    return std::shared_ptr<SuggestionWindow>(new SuggestionWindow(), [](SuggestionWindow* popup) {
        if (QCoreApplication::instance() != nullptr)
            popup->deleteLater();
        else
            delete popup;
    });
}

// The popup is a frameless Qt::Popup, so a click outside it closes it and reaches closeEvent.
SuggestionWindow::SuggestionWindow()
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), mOptionList(new Listbox(this)),
      mTimer1(std::make_unique<Timer>()) {
    mOptionList->setFont(ControlFont(U"SmallSystem", 0));
    mOptionList->setUniformRowHeights(true);
    mOptionList->setIndentation(0);
    mOptionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mOptionList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mOptionList->setFocusPolicy(Qt::StrongFocus);
    // The popup watches the list's keys and focus through eventFilter.
    mOptionList->installEventFilter(this);
    connect(mOptionList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        // itemClicked gives no coordinates, so the cursor's position is mapped into the viewport;
        // optionList_CellClick ignores it either way.
        const QPoint at = mOptionList->viewport()->mapFromGlobal(QCursor::pos());
        (void)optionList_CellClick(mOptionList->indexOfTopLevelItem(item), column, at.x(), at.y());
    });

    mTimer1->setPeriod(kClosingDelayMs);
    // The timer stays off until submit or cancel starts it as a single shot, so the window closes
    // only after the current handler has returned.
    mTimer1->setMode(Timer::kModeOff);
    mTimer1->Action = [this] { Timer1_Action(); };

    // A popup still open when the program ends lets go of itself, so that it is deleted.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { closeNow(); });
    // This stores the 120 x 300 size in the frame fields that loadSuggestions and show read.
    setFrame(0, 0, kStoredWidth, kStoredHeight);
}

SuggestionWindow::~SuggestionWindow() = default;

void SuggestionWindow::show(int x, int y) {
    const auto options = RequestOptions();
    // With no options answered, the popup stays hidden and mShown stays false, so IsOpen stays
    // false.
    if (!options) return;
    loadSuggestions(&options->Options);
    int top = y;
    const int screenHeight = ScreenHeight();
    // A popup that would run past the screen's bottom is moved up to end there: on an 800-pixel
    // screen, y 700 and height 200 give a top of 600.
    if (screenHeight < top + mHeight) top = screenHeight - mHeight;
    setFrame(x, top, mWidth, mHeight);
    mShown = true;
    // shared_from_this needs an owning shared_ptr, which Create always provides; closeNow releases
    // this hold.
    mSelf = shared_from_this();
    QWidget::show();
    raise();
    activateWindow();
    mOptionList->setFocus(Qt::PopupFocusReason);
}

void SuggestionWindow::loadSuggestions(const std::vector<String>* options) {
    mOptionList->DeleteAllRows();
    if (options != nullptr) {
        const QFontMetricsF metrics(font());
        // The size is read again on every pass: the yield below lets other threads run.
        for (std::size_t i = 0; i < options->size(); ++i) {
            const String& option = (*options)[i];
            mOptionList->AddRow(option);
            if (QTreeWidgetItem* row = mOptionList->topLevelItem(mOptionList->ListCount() - 1))
                row->setSizeHint(0, QSize(0, kDefaultRowHeight));
            const double width = metrics.horizontalAdvance(ToQString(option));
            // The width only grows, to the widest option plus 10: at 120, an option 95.4 wide
            // leaves it unchanged, and one 130.2 wide makes it 140.
            if (mWidth < width) mWidth = static_cast<int>(width + 10);
            Thread::YieldPoint();
        }
    }
    if (mOptionList->ListCount() > 0) mOptionList->setListIndex(0);
    const double rows = mOptionList->ListCount() * kDefaultRowHeight + 4;
    // The height is 14 per row plus 4, capped at half the screen: 5 rows give 74, and 100 rows on
    // an 800-pixel screen give 400, not 1404.
    mHeight = static_cast<int>(std::min(rows, ScreenHeight() / 2.0));
    // The stored left and top are kept, so refilling on a keystroke leaves the popup in place.
    setFrame(mLeft, mTop, mWidth, mHeight);
}

bool SuggestionWindow::optionList_KeyDown(const String& key) {
    // Only the first character decides; an empty key maps to 0 and falls to the default case.
    switch (key.empty() ? 0 : key[0]) {
    case FieldKeys::kEscape:
    case FieldKeys::kBackspace:
    case FieldKeys::kDelete:
        cancel(true);
        return true;
    case FieldKeys::kTab:
    case FieldKeys::kReturn:
    case FieldKeys::kEnter:
    case U' ':
        submit(String());
        return true;
    case FieldKeys::kLeft:
    case FieldKeys::kRight:
    case FieldKeys::kUp:
    case FieldKeys::kDown:
        // Returning false lets the list move its selection.
        return false;
    default:
        break;
    }
    // The typed key goes to the field first, so the options requested next match the field's new
    // text.
    if (const auto typed = NewMessage(kSuggestionKeyTyped)) {
        typed->addInfo(2, key);
        MessageCenter::sendMessage(typed);
    }
    const auto options = RequestOptions();
    if (!options) {
        cancel(true);
        return true;
    }
    loadSuggestions(&options->Options);
    // A key that leaves no option dismisses the popup.
    if (mOptionList->ListCount() == 0) cancel(true);
    return true;
}

bool SuggestionWindow::optionList_CellClick(int row, int column, int /*x*/, int /*y*/) {
    // Rows outside the list are ignored.
    if (row >= 0 && row < mOptionList->ListCount()) submit(mOptionList->Cell(row, column));
    return false;
}

void SuggestionWindow::optionList_LostFocus() {
    // The focus has gone elsewhere, so the field is not asked to take it back.
    cancel(false);
}

void SuggestionWindow::Timer1_Action() {
    closeNow();
}

bool SuggestionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mOptionList) {
        if (event->type() == QEvent::KeyPress) {
            // Seen before the list's own handling, which would take Tab as a move of the focus.
            const auto* press = static_cast<QKeyEvent*>(event);
            const String key = FieldKeys::FromQt(press->key(), press->modifiers(), press->text());
            // Keys that FieldKeys cannot name, and keys the handler declines, go on to the list.
            if (!key.empty() && optionList_KeyDown(key)) return true;
        } else if (event->type() == QEvent::FocusOut) {
            optionList_LostFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SuggestionWindow::resizeEvent(QResizeEvent* event) {
    // The list fills the window at any size; a layout would hold the window at the list's
    // minimum size, taller than a short list needs.
    mOptionList->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void SuggestionWindow::closeEvent(QCloseEvent* event) {
    // The popup's own close in closeNow sets mClosing, so only outside closes count as a cancel. A
    // cancel after a submit would send nothing anyway.
    if (!mClosing) optionList_LostFocus();
    QWidget::closeEvent(event);
}

void SuggestionWindow::submit(const String& text) {
    // The flag makes the first of submit and cancel the only closing message. A later key or focus
    // loss is dropped.
    if (optionSubmitted) return;
    optionSubmitted = true;
    // An empty text means the selected row's word. With no row selected, the empty text is sent as
    // it is.
    const String option =
        text.empty() && mOptionList->ListIndex() >= 0 ? mOptionList->Cell(mOptionList->ListIndex(), 0) : text;
    if (const auto message = NewMessage(kSuggestionSubmitted)) {
        message->addInfo(2, option);
        MessageCenter::sendMessage(message);
    }
    StartTimer();
}

void SuggestionWindow::cancel(bool refocus) {
    if (optionSubmitted) return;
    optionSubmitted = true;
    if (const auto message = NewMessage(kSuggestionCancelled)) {
        // Slot 2 tells the field whether to take the focus back.
        message->addInfo(2, refocus);
        MessageCenter::sendMessage(message);
    }
    StartTimer();
}

void SuggestionWindow::StartTimer() {
    mTimer1->setMode(Timer::kModeSingle);
}

std::shared_ptr<Message> SuggestionWindow::NewMessage(SuggestionMessageCode code) {
    // Before Create's shared_ptr exists, and once the last holder has let go, no message is made.
    if (weak_from_this().expired()) return nullptr;
    const MessageObject self = AsMessageObject();
    auto message = std::make_shared<Message>(self, self);
    // Slot 1 carries the kind, which the receiver dispatches on.
    message->addInfo(1, code);
    return message;
}

std::shared_ptr<AutocompleteOptions> SuggestionWindow::RequestOptions() {
    const auto request = NewMessage(kSuggestionOptionsRequest);
    if (!request) return nullptr;
    MessageCenter::sendMessage(request);
    // The answer is read from slot 3 right after sending, so the receiver must fill it during the
    // send; an empty slot gives nil.
    const auto* answer = request->InfoAs<std::shared_ptr<AutocompleteOptions>>(3);
    return answer ? *answer : nullptr;
}

void SuggestionWindow::setFrame(int left, int top, int width, int height) {
    mLeft = left;
    mTop = top;
    mWidth = width;
    mHeight = height;
    // The fields are stored before setGeometry, because setGeometry can run resizeEvent at once.
    setGeometry(left, top, width, height);
}

void SuggestionWindow::closeNow() {
    mClosing = true;
    close();
    // The flag covers only the close itself; later outside closes count as cancels again.
    mClosing = false;
    mSelf.reset(); // may be the last hold: the popup is then deleted from the event loop
}
