// LineHighlighterTest.cpp — the background highlighter against a stand-in field: the end-of-run
// message and when it arrives, a field gone before the run, a block comment carried down and
// taken back, the lines on screen first, a kill and a new run of the same object, the main
// thread highlighting a line while the thread waits, and fold repair only with folding on.
#include "highlight/LineHighlighter.h"
#include "highlight/HighlightedField.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/MessageCenter.h"
#include "text/MessageQueue.h"
#include "text/MessageReceiver.h"
#include "text/ModifiedLineRangeManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QTest>

namespace {

constexpr int kScreen = -1; // stands for kDoneWithScreenLines in a log
constexpr int kDone = -2;   // stands for kHighlightingDone

/// A definition whose blocks open at BEGIN and close at END.
const String kBeginEndBlocks =
    U"<highlightDefinition version=\"1.2\"><name>t</name><blockStartMarker "
    U"indent=\"1\">BEGIN</blockStartMarker>"
    U"<blockEndMarker>END</blockEndMarker><contexts defaultColor=\"#0\" caseSensitive=\"no\"/>"
    U"</highlightDefinition>";

/// What the highlighter needs of an editor field, and a record of what it was asked.
class TestField : public HighlightedField {
public:
    explicit TestField(std::shared_ptr<LineManager> table) : table(std::move(table)) {}
    bool EnableLineFoldings() override { return foldings; }
    std::shared_ptr<ModifiedLineRange> VisibleLineRange() override { return visible; }
    void InvalidateLine(int index) override { invalidated.push_back(index); }
    std::shared_ptr<LineManager> lines() override { return table; }
    std::shared_ptr<LineHighlighter> highlighter() override { return mine.lock(); }

    bool foldings = false;
    std::shared_ptr<ModifiedLineRange> visible;
    std::vector<int> invalidated;
    std::shared_ptr<LineManager> table;
    std::weak_ptr<LineHighlighter> mine;
};

/// Hears the highlighter's messages as a list of line indices, kScreen and kDone, and notes
/// whether each came on the main thread.
class Spy : public MessageReceiver {
public:
    void receiveMessage(const std::shared_ptr<Message>& message) override {
        ++messages;
        switch (message->InfoInt(1)) {
        case kHighlightingDone:
            log.push_back(kDone);
            break;
        case kDoneWithScreenLines:
            log.push_back(kScreen);
            break;
        default: {
            // A run of lines counts as its lines, one after another.
            const int first = message->InfoInt(2);
            for (int line = first; line < first + message->InfoInt(3, 1); ++line) {
                log.push_back(line);
                onMain.push_back(Thread::Current() == nullptr);
            }
            return;
        }
        }
        onMain.push_back(Thread::Current() == nullptr);
    }
    std::vector<int> log;
    std::vector<bool> onMain;
    int messages = 0;
};

class LineHighlighterTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageCenter::ResetForTesting();
        slice = Thread::SliceMicroseconds();
        Thread::setSliceMicroseconds(0); // every yield point switches: a fixed order
        comment->setName(U"Comment");
        comment->setStartRegEx(U"/\\*");
        comment->setEndRegEx(U"\\*/");
        definition->addContext(comment);
    }
    void TearDown() override {
        if (highlighter) highlighter->Kill();
        Thread::setSliceMicroseconds(slice);
        MessageCenter::ResetForTesting();
    }

    void SetText(const String& text) {
        buffer->setText(text);
        table->setText(buffer->Length());
    }
    void Insert(int line, int column, const String& text) {
        const int at = table->getLine(line)->offset() + column;
        buffer->replace(at, 0, text);
        table->replace(at, 0, text);
    }
    void Remove(int line, int column, int length) {
        const int at = table->getLine(line)->offset() + column;
        buffer->replace(at, length, U"");
        table->replace(at, length, U"");
    }
    void Pending(int first, int count) {
        pending->AddRange(std::make_shared<ModifiedLineRange>(first, count));
    }

    /// Makes the highlighter, which starts itself, and registers the spy as the field would.
    void Start() {
        highlighter = std::make_shared<LineHighlighter>(field, definition, pending, buffer, table);
        field->mine = highlighter;
        MessageCenter::registerForMessage(spy, std::shared_ptr<const LineHighlighter>(highlighter));
    }
    /// Runs the event loop until the run's end reached the spy.
    bool WaitDone() {
        return QTest::qWaitFor([this] { return !spy->log.empty() && spy->log.back() == kDone; }, 5000);
    }
    /// Highlights every line once and forgets what that said.
    void HighlightAll() {
        spy->log.clear(); // an earlier run's end must not end this wait
        Pending(0, table->Count());
        if (highlighter)
            highlighter->Run();
        else
            Start();
        ASSERT_TRUE(WaitDone());
        spy->log.clear();
        spy->onMain.clear();
        field->invalidated.clear();
    }
    /// Highlights `count` lines with lines `first` to `first` + 2 on screen, and checks that
    /// those come first, then the screen's report, then the rest in order, then the end.
    void RunWithThreeLinesOnScreen(int count, int first) {
        String text;
        for (int i = 0; i < count; ++i) text += U"line" + Str(i) + (i + 1 < count ? U"\r" : U"");
        SetText(text);
        field->visible = std::make_shared<ModifiedLineRange>(first, 3);
        Pending(0, count);
        Start();
        ASSERT_TRUE(WaitDone());
        std::vector<int> expected{first, first + 1, first + 2, kScreen};
        for (int i = 0; i < count; ++i)
            if (i < first || i > first + 2) expected.push_back(i);
        expected.push_back(kDone);
        EXPECT_EQ(spy->log, expected);
    }
    std::vector<std::shared_ptr<HighlightContext>> Contexts() const {
        std::vector<std::shared_ptr<HighlightContext>> out;
        for (int i = 0; i < table->Count(); ++i) out.push_back(table->getLine(i)->Context);
        return out;
    }

    std::shared_ptr<HighlightDefinition> definition = std::make_shared<HighlightDefinition>();
    HighlightContext::Ptr comment = std::make_shared<HighlightContext>(false, true);
    std::shared_ptr<GapBuffer> buffer = std::make_shared<GapBuffer>();
    std::shared_ptr<LineManager> table = std::make_shared<LineManager>(buffer, 4);
    std::shared_ptr<ModifiedLineRangeManager> pending = std::make_shared<ModifiedLineRangeManager>();
    std::shared_ptr<TestField> field = std::make_shared<TestField>(table);
    std::shared_ptr<Spy> spy = std::make_shared<Spy>();
    std::shared_ptr<LineHighlighter> highlighter;
    int slice = 0;
};

const String kSixLines = U"MOVE\rx\ry\rz\rw\rv";

} // namespace

TEST_F(LineHighlighterTest, ARunWithNothingPendingQueuesOnlyTheEndWhichArrivesOnTheMainThread) {
    SetText(kSixLines);
    Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return highlighter->State() == Thread::kStateNotRunning; }));
    ASSERT_NE(MessageCenter::Queue(), nullptr);
    EXPECT_EQ(MessageCenter::Queue()->Count(), 1) << "queued, not sent";
    EXPECT_TRUE(spy->log.empty());
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(spy->log, std::vector<int>{kDone});
    EXPECT_EQ(spy->onMain, std::vector<bool>{true});
}

TEST_F(LineHighlighterTest, AFieldGoneBeforeTheRunGetsNoMessage) {
    SetText(kSixLines);
    Pending(0, 6);
    Start();
    field.reset();
    ASSERT_TRUE(QTest::qWaitFor([this] { return highlighter->State() == Thread::kStateNotRunning; }));
    QTest::qWait(120); // two ticks of the queue
    EXPECT_TRUE(spy->log.empty());
    EXPECT_EQ(table->getLine(0)->Context, nullptr);
}

TEST_F(LineHighlighterTest, AFieldGoneDuringARunEndsItQuietly) {
    String text;
    for (int i = 0; i < 30; ++i) text += U"l" + Str(i) + U"\r";
    SetText(text);
    Pending(0, 30);
    Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return spy->log.size() >= 2; }));
    field.reset(); // the thread held it only for its look-ups, so it is gone now
    ASSERT_TRUE(QTest::qWaitFor([this] { return highlighter->State() == Thread::kStateNotRunning; }));
    QTest::qWait(120);
    EXPECT_TRUE(std::find(spy->log.begin(), spy->log.end(), kDone) == spy->log.end());
    EXPECT_LT(spy->log.size(), 30u);
}

TEST_F(LineHighlighterTest, AnOpenedCommentIsCarriedDownAndTakenBackAgain) {
    SetText(kSixLines);
    HighlightAll();

    Insert(1, 0, U"/*");
    Pending(1, 1);
    highlighter->Run();
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(spy->log, (std::vector<int>{1, 2, 3, 4, 5, kDone}));
    EXPECT_EQ(Contexts(),
              (std::vector<HighlightContext::Ptr>{nullptr, comment, comment, comment, comment, comment}));

    spy->log.clear();
    Remove(1, 0, 2);
    Pending(1, 1);
    highlighter->Run();
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(spy->log, (std::vector<int>{1, 2, 3, 4, 5, kDone}));
    EXPECT_EQ(Contexts(), std::vector<HighlightContext::Ptr>(6, nullptr));
}

TEST_F(LineHighlighterTest, ACommentEndStopsTheCarryAtTheFirstLineThatStartedRight) {
    SetText(U"MOVE\rx\ry\rz */\rw\rv");
    HighlightAll();

    // Line 4 was highlighted from outside a comment, where line 3 now ends: it stays as it is.
    Insert(1, 0, U"/*");
    Pending(1, 1);
    highlighter->Run();
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(spy->log, (std::vector<int>{1, 2, 3, kDone}));
    EXPECT_EQ(Contexts(),
              (std::vector<HighlightContext::Ptr>{nullptr, comment, comment, nullptr, nullptr, nullptr}));
}

TEST_F(LineHighlighterTest, TheLinesOnScreenComeFirst) {
    RunWithThreeLinesOnScreen(20, 10);
    for (std::size_t i = 0; i + 1 < spy->onMain.size(); ++i)
        EXPECT_FALSE(spy->onMain[i]) << "line messages come on the highlighter's thread";
}

TEST_F(LineHighlighterTest, LinesOfOneSliceArriveInRunsInTheSameOrder) {
    // The whole run fits one slice: ten minutes, which no descheduling of a loaded machine uses up.
    Thread::setSliceMicroseconds(10 * 60 * 1000 * 1000);
    RunWithThreeLinesOnScreen(200, 100);
    // The screen's run, the lines above it, those below it, and the end.
    EXPECT_EQ(spy->messages, 5);
}

TEST_F(LineHighlighterTest, LinesOnScreenThatWaitForNothingAreNotHighlightedAgain) {
    // Scrolling restarts the walk over the lines on screen; only those still pending are served.
    String text;
    for (int i = 0; i < 20; ++i) text += U"line" + Str(i) + (i < 19 ? U"\r" : U"");
    SetText(text);
    HighlightAll();
    field->visible = std::make_shared<ModifiedLineRange>(10, 3);
    Pending(11, 1);
    highlighter->Run();
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(spy->log, (std::vector<int>{11, kScreen, kDone}));
}

TEST_F(LineHighlighterTest, AKilledRunSendsNothingMoreAndRunningItAgainWorksOffWhatIsPending) {
    String text;
    for (int i = 0; i < 30; ++i) text += U"l" + Str(i) + U"\r";
    SetText(text);
    Pending(0, 30);
    Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return spy->log.size() >= 3; }));
    highlighter->Kill();
    EXPECT_EQ(highlighter->State(), Thread::kStateNotRunning);
    const auto before = spy->log;
    QTest::qWait(120);
    EXPECT_EQ(spy->log, before);

    Pending(25, 3);
    highlighter->Run();
    ASSERT_TRUE(WaitDone());
    const std::vector<int> after(spy->log.begin() + static_cast<std::ptrdiff_t>(before.size()),
                                 spy->log.end());
    EXPECT_EQ(after, (std::vector<int>{25, 26, 27, kDone}));
}

TEST_F(LineHighlighterTest, TheMainThreadHighlightingALineWhileTheThreadWaitsDoesNoHarm) {
    SetText(kSixLines);
    HighlightAll();
    Insert(1, 0, U"/*");
    Pending(1, 1);
    highlighter->Run();
    // The thread has highlighted line 1 and waits inside its walk down the comment.
    ASSERT_TRUE(QTest::qWaitFor([this] { return spy->log.size() >= 2; }));
    ASSERT_EQ(highlighter->State(), Thread::kStateRunning);
    highlighter->HighlightLine(3, nullptr);
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(Contexts(),
              (std::vector<HighlightContext::Ptr>{nullptr, comment, comment, comment, comment, comment}));
    EXPECT_TRUE(std::find(spy->onMain.begin(), spy->onMain.end(), true) != spy->onMain.end())
        << "the main thread's line reported on the main thread";
}

TEST_F(LineHighlighterTest, FoldsAreRepairedOnlyWhileFoldingIsOn) {
    ASSERT_TRUE(definition->loadFromXml(kBeginEndBlocks));
    for (const bool foldings : {false, true}) {
        SetText(U"BEGIN\ra\rEND\rb");
        HighlightAll();
        ASSERT_EQ(table->toggleLineFolding(0), 0);
        ASSERT_FALSE(table->getLine(2)->visible);
        table->getLine(2)->visible = true; // the block's end shows under the fold: the marks moved
        field->foldings = foldings;
        Pending(0, 1);
        highlighter->Run();
        ASSERT_TRUE(WaitDone());
        EXPECT_EQ(table->getLine(0)->folded, !foldings) << "folding on: " << foldings;
        EXPECT_EQ(table->getLine(1)->visible, foldings) << "folding on: " << foldings;
    }
}

TEST_F(LineHighlighterTest, AFoldedLineWhoseTextLostItsStartMarkIsUnfoldedAndStaysUnmarked) {
    ASSERT_TRUE(definition->loadFromXml(kBeginEndBlocks));
    field->foldings = true;
    SetText(U"BEGIN\ra\rEND\rb");
    HighlightAll();
    ASSERT_EQ(table->toggleLineFolding(0), 0);
    Remove(0, 3, 1); // "BEGN": the fold stays, its start line no longer opens a block
    ASSERT_TRUE(table->getLine(0)->folded);
    Pending(0, 1);
    highlighter->Run();
    ASSERT_TRUE(WaitDone());
    const auto line = table->getLine(0);
    EXPECT_FALSE(line->folded);
    EXPECT_TRUE(table->getLine(1)->visible);
    EXPECT_TRUE(table->getLine(2)->visible);
    // The mark is what the text says, as for a line highlighted afresh.
    EXPECT_FALSE(line->isBlockStart);
    EXPECT_EQ(table->nextBlockEndLine(0, false), -1);
}

TEST(HandledLines, KeepsLinesInRunsThatMergeWhenTheyMeet) {
    HandledLines handled;
    for (const int line : {10, 11, 12, 0, 1, 5, 4, 3, 2, 13, 20}) handled.insert(line);
    for (int line = 0; line <= 21; ++line)
        EXPECT_EQ(handled.contains(line), line <= 5 || (line >= 10 && line <= 13) || line == 20) << line;
    EXPECT_EQ(handled.RunCount(), 3u); // 0-5, 10-13, 20
    handled.insert(7);
    handled.insert(6);
    handled.insert(9);
    handled.insert(8);
    EXPECT_EQ(handled.RunCount(), 2u);
    EXPECT_TRUE(handled.contains(8));
    EXPECT_FALSE(handled.contains(-1));
}

TEST_F(LineHighlighterTest, ALineNowStartingInsideACommentIsHighlightedAgainThoughItEndsTheSame) {
    // Line 1 ended inside a comment before and still does, but now starts inside one too.
    SetText(U"a\rMOVE /* y\rz");
    HighlightAll();
    ASSERT_EQ(Contexts(), (std::vector<HighlightContext::Ptr>{nullptr, comment, comment}));

    Insert(0, 0, U"/*");
    Pending(0, 1);
    highlighter->Run();
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(spy->log, (std::vector<int>{0, 1, kDone}));
    EXPECT_EQ(table->getLine(1)->StartContext, comment);
}

TEST_F(LineHighlighterTest, LinesRemovedWhileACommentIsTakenBackAreNotReadAfterTheYield) {
    SetText(U"/*a\rx\ry\rz\rw");
    HighlightAll();
    ASSERT_EQ(Contexts(), std::vector<HighlightContext::Ptr>(5, comment));

    // The comment goes; while the carry waits after line 1, the lines below it go too.
    Remove(0, 0, 2);
    Pending(0, 1);
    highlighter->Run();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return std::find(spy->log.begin(), spy->log.end(), 1) != spy->log.end(); }, 5000));
    Remove(1, 1, buffer->Length() - table->getLine(1)->offset() - 1);
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(buffer->getText(0, buffer->Length()), U"a\rx");
    EXPECT_EQ(table->getLine(0)->Context, nullptr);
    EXPECT_EQ(spy->log.back(), kDone);
}
