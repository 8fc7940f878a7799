// SuggestionWindowTest.cpp — the completion popup on its own, with a stand-in for the field that
// answers its options requests and records its messages: where and how large it opens, its keys
// and clicks driven as real events, one closing message per popup, and closing from its timer.
#include "windows/SuggestionWindow.h"

#include "highlight/AutocompleteOptions.h"
#include "platform/Listbox.h"
#include "platform/QtString.h"
#include "text/Message.h"
#include "text/MessageCenter.h"
#include "text/MessageReceiver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>
#include <QTest>

namespace {

/// What the field does for the popup: answers requests with `answer`, and logs every message as
/// "request", "key:<k>", "submitted:<option>" or "cancelled:<0|1>".
class StandInField : public MessageReceiver {
public:
    void receiveMessage(const std::shared_ptr<Message>& message) override {
        switch (message->InfoInt(1)) {
        case kSuggestionOptionsRequest:
            log.emplace_back("request");
            message->addInfo(3, answer);
            break;
        case kSuggestionKeyTyped:
            log.push_back("key:" + ToUtf8(*message->InfoAs<String>(2)));
            if (onKey) onKey();
            break;
        case kSuggestionSubmitted:
            log.push_back("submitted:" + ToUtf8(*message->InfoAs<String>(2)));
            break;
        case kSuggestionCancelled:
            log.push_back(std::string("cancelled:") + (*message->InfoAs<bool>(2) ? "1" : "0"));
            break;
        default:
            log.emplace_back("?");
        }
    }
    [[nodiscard]] int Closings() const {
        int n = 0;
        for (const auto& entry : log) n += entry.starts_with("submitted") || entry.starts_with("cancelled");
        return n;
    }

    std::shared_ptr<AutocompleteOptions> answer;
    std::function<void()> onKey;
    std::vector<std::string> log;
};

std::shared_ptr<AutocompleteOptions> Options(std::vector<String> words) {
    auto options = std::make_shared<AutocompleteOptions>();
    options->Options = std::move(words);
    return options;
}

int ScreenHeight() {
    return QGuiApplication::primaryScreen()->geometry().height();
}

class Popup : public ::testing::Test {
protected:
    void SetUp() override {
        MessageCenter::ResetForTesting();
        Open();
    }
    void TearDown() override {
        popup.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageCenter::ResetForTesting();
    }
    /// A new popup that the stand-in listens to.
    void Open() {
        if (popup) MessageCenter::unregisterForMessage(field, popup->AsMessageObject());
        popup = SuggestionWindow::Create();
        MessageCenter::registerForMessage(field, popup->AsMessageObject());
        field->log.clear();
    }
    /// Shows the popup with `words` and waits until its list has the keyboard focus.
    void Show(std::vector<String> words, int x = 100, int y = 120) {
        field->answer = Options(std::move(words));
        popup->show(x, y);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == popup->optionList(); }));
        field->log.clear();
    }
    void Key(Qt::Key key) const { QTest::keyClick(popup->optionList(), key); }
    [[nodiscard]] bool WaitUntilClosed() const {
        return QTest::qWaitFor([this] { return !popup->isVisible(); }, 10000);
    }

    std::shared_ptr<StandInField> field = std::make_shared<StandInField>();
    std::shared_ptr<SuggestionWindow> popup;
};

TEST_F(Popup, OpensAtThePointWithItsOptionsAndTheFirstRowSelected) {
    field->answer = Options({U"MOTIONCALL", U"MOTORSPEED", U"MOVE"});
    popup->show(100, 120);
    EXPECT_EQ(field->log, (std::vector<std::string>{"request"}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup.get()));
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->geometry(), QRect(100, 120, 120, 46));
    EXPECT_EQ(popup->optionList()->ListCount(), 3);
    EXPECT_EQ(popup->optionList()->ListIndex(), 0);
    EXPECT_EQ(popup->optionList()->Cell(2, 0), U"MOVE");
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == popup->optionList(); }));
    EXPECT_EQ(popup->optionList()->geometry(), popup->rect()); // the list fills the window
}

TEST_F(Popup, WithoutAnAnswerItStaysHiddenAndSendsNothingMore) {
    field->answer = nullptr;
    popup->show(100, 120);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(field->log, (std::vector<std::string>{"request"}));
}

TEST_F(Popup, ItsHeightFollowsTheOptionsUpToHalfTheScreenAndStaysOnIt) {
    const int screen = ScreenHeight();
    struct Case {
        int count;
        int y;
        int height;
        int top;
    };
    const Case cases[] = {
        {14, screen - 100, 14 * 14 + 4, screen - 200}, // moved up to the screen's bottom edge
        {100, 10, screen / 2, 10},                     // the list scrolls beyond half the screen
        {0, 10, 4, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Open();
        field->answer = Options(std::vector<String>(static_cast<std::size_t>(c.count), U"V00"));
        popup->show(300, c.y);
        EXPECT_EQ(popup->Height(), c.height);
        EXPECT_EQ(popup->Top(), c.top);
        EXPECT_EQ(popup->Left(), 300);
        EXPECT_EQ(popup->geometry(), QRect(300, c.top, 120, c.height));
    }
}

TEST_F(Popup, ALongWordWidensItAndARefillNeverNarrowsIt) {
    const String wide(40, U'W');
    const double measured = QFontMetricsF(popup->font()).horizontalAdvance(ToQString(wide));
    ASSERT_GT(measured, 120);
    Show({U"MOVE", wide});
    const int width = static_cast<int>(measured + 10);
    EXPECT_EQ(popup->Width(), width);
    field->onKey = [this] { field->answer = Options({U"MOVE"}); };
    Key(Qt::Key_M);
    EXPECT_EQ(popup->optionList()->ListCount(), 1);
    EXPECT_EQ(popup->Width(), width);
    EXPECT_EQ(popup->geometry().width(), width);
}

TEST_F(Popup, EachSubmittingOrCancellingKeySendsOneClosingMessage) {
    struct Case {
        Qt::Key key;
        const char* sent;
    };
    const Case cases[] = {
        {Qt::Key_Return, "submitted:MOVE"}, {Qt::Key_Enter, "submitted:MOVE"},
        {Qt::Key_Tab, "submitted:MOVE"},    {Qt::Key_Space, "submitted:MOVE"},
        {Qt::Key_Escape, "cancelled:1"},    {Qt::Key_Backspace, "cancelled:1"},
        {Qt::Key_Delete, "cancelled:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        Open();
        Show({U"MOVE", U"MOTORSPEED"});
        Key(c.key);
        EXPECT_TRUE(popup->isVisible()); // it closes from its timer, not inside the key
        Key(c.key);                      // nothing more: the exchange is over
        Key(Qt::Key_Escape);
        EXPECT_EQ(field->log, (std::vector<std::string>{c.sent}));
        EXPECT_TRUE(WaitUntilClosed());
        EXPECT_EQ(field->Closings(), 1);
    }
}

TEST_F(Popup, ArrowsMoveTheSelectionAndReturnTakesTheSelectedRow) {
    Show({U"MOTIONCALL", U"MOTORSPEED", U"MOVE"});
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    EXPECT_EQ(popup->optionList()->ListIndex(), 1);
    EXPECT_TRUE(field->log.empty());
    Key(Qt::Key_Return);
    EXPECT_EQ(field->log, (std::vector<std::string>{"submitted:MOTORSPEED"}));
}

TEST_F(Popup, AClickTakesTheClickedRowWhateverIsSelected) {
    Show({U"MOTIONCALL", U"MOTORSPEED", U"MOVE"});
    Listbox* list = popup->optionList();
    const QPoint third = list->visualItemRect(list->topLevelItem(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, third);
    EXPECT_EQ(field->log, (std::vector<std::string>{"submitted:MOVE"}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, third);
    EXPECT_EQ(field->Closings(), 1);
    EXPECT_TRUE(WaitUntilClosed());
}

TEST_F(Popup, AnOtherKeyGoesToTheFieldAndTheListIsFilledAgain) {
    Show({U"MOTIONCALL", U"MOTORSPEED", U"MOVE"});
    Key(Qt::Key_Down);
    field->onKey = [this] { field->answer = Options({U"MOTIONCALL", U"MOTORSPEED"}); };
    QTest::keyClicks(popup->optionList(), QStringLiteral("T"));
    EXPECT_EQ(field->log, (std::vector<std::string>{"key:T", "request"}));
    EXPECT_EQ(popup->optionList()->ListCount(), 2);
    EXPECT_EQ(popup->optionList()->ListIndex(), 0);
    EXPECT_EQ(popup->Height(), 2 * 14 + 4);
    EXPECT_TRUE(popup->IsOpen());
    Key(Qt::Key_Down); // from the first row of the new list
    EXPECT_EQ(popup->optionList()->ListIndex(), 1);

    // A key after which the field has no options dismisses the popup with the focus for the field.
    field->onKey = [this] { field->answer = Options({}); };
    Key(Qt::Key_X);
    EXPECT_EQ(field->log.back(), "cancelled:1");

    Open();
    Show({U"MOVE"});
    field->onKey = [this] { field->answer = nullptr; };
    Key(Qt::Key_X);
    EXPECT_EQ(field->log, (std::vector<std::string>{"key:x", "request", "cancelled:1"}));
}

TEST_F(Popup, ClosedFromOutsideItCancelsWithoutTakingTheFocusBack) {
    Show({U"MOVE", U"MOTORSPEED"});
    popup->close(); // what the window system does to a popup on a click elsewhere
    EXPECT_EQ(field->log, (std::vector<std::string>{"cancelled:0"}));
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(Popup, ItIsDeletedOnceClosedAndLetGo) {
    Show({U"MOVE"});
    const std::weak_ptr<SuggestionWindow> watch = popup;
    const QPointer<QWidget> widget = popup.get();
    MessageCenter::unregisterForMessage(field, popup->AsMessageObject());
    popup.reset(); // as the field does on the closing message
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watch.expired()); // open: it holds itself until its timer has closed it
    QTest::keyClick(widget->focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.expired(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.isNull(); }, 10000));
}

} // namespace
