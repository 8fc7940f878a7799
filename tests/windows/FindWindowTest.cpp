// FindWindowTest.cpp — the find and replace window as a person meets it: its stored layout, one
// window that remembers its texts, options, lists and place across closing, and Find Next,
// Replace, Replace and Find and Replace All on the field that last had the focus, with the window
// open or closed.
#include "windows/FindWindow.h"

#include "editfield/BlockDefinition.h"
#include "editfield/core/ScriptEditField.h"
#include "highlight/LineHighlighter.h"
#include "platform/Beep.h"
#include "platform/QtString.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/ModifiedLineRangeManager.h"
#include "windows/EditFieldControls.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

/// An editor field whose document store a test may choose.
class HostedField : public ScriptEditField {
public:
    using ScriptEditField::setTextStorage;

    /// Runs the event loop until the highlighter has stopped with no line pending; false when it
    /// does not get there within half a minute, far more than a loaded machine needs.
    bool WaitForHighlighting() {
        return QTest::qWaitFor(
            [this] {
                return highlighter()->State() == Thread::kStateNotRunning &&
                       modifiedLines()->RangeCount() == 0;
            },
            30000);
    }
};

/// A plain window holding one editor field, as a document window would.
class FieldWindow : public Window {
public:
    FieldWindow() {
        setSize(400, 200);
        field = new HostedField();
        AddControl(U"field", field, {0, 0, 400, 200}, Locks{true, true, true, true});
    }
    HostedField* field = nullptr;
};

/// A scroll of the view, with what the field was doing when it came.
struct Scroll {
    bool suspended; /// the field's repaints were suspended
    int selStart;
    int selLength;
};

/// A field that records every scroll of its view.
class ScrollCountingField : public HostedField {
public:
    std::vector<Scroll> scrolls;

protected:
    void changeScrollValues(int x, int row) override {
        scrolls.push_back({IgnoreRepaint(), SelStart(), SelLength()});
        HostedField::changeScrollValues(x, row);
    }
};

/// A position bar that counts its draws.
class CountingBar : public EditFieldControls {
public:
    int draws = 0;
    void repaint(::Graphics& g) override {
        ++draws;
        EditFieldControls::repaint(g);
    }
};

/// A document window as the main window lays it out: the position bar above the field, told of
/// every selection change.
class BarWindow : public Window {
public:
    BarWindow() {
        setSize(400, 216);
        bar = new CountingBar();
        AddControl(U"bar", bar, {0, 0, 400, 16}, Locks{true, true, true, false});
        field = new ScrollCountingField();
        AddControl(U"field", field, {0, 16, 400, 200}, Locks{true, true, true, true});
        field->events.SelChanged = [this](int line, int column, int length) {
            bar->setTextSelectionInfo(Str(line) + U":" + Str(column) +
                                      (length > 0 ? U" (" + Str(length) + U")" : U""));
        };
    }
    CountingBar* bar = nullptr;
    ScrollCountingField* field = nullptr;
};

class FindWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        FindWindow::ReleaseSharedState();
        ResetBeepCount();
    }
    void TearDown() override {
        CloseFindWindow();
        host.reset();
        Settle();
        FindWindow::ReleaseSharedState();
    }

    /// Lets closed windows go, as the event loop would.
    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// A shown field holding `text`, focused as by a click, so that find and replace act on it;
    /// the text is kept in `storage` when one is given.
    HostedField& Field(StringView text, const std::shared_ptr<GapBuffer>& storage = nullptr) {
        host = std::make_unique<FieldWindow>();
        if (storage) host->field->setTextStorage(storage);
        host->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        host->field->setText(String(text));
        host->activateWindow();
        host->field->setFocus();
        Settle();
        EXPECT_EQ(ScriptEditField::CurrentFocusedField(), host->field);
        return *host->field;
    }

    /// The find window, in front with the keyboard focus, as the Find command leaves it.
    static FindWindow& Open() {
        FindWindow* w = FindWindow::Instance();
        w->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        Settle();
        return *w;
    }

    static void CloseFindWindow() {
        if (FindWindow* w = FindWindow::CurrentWindow()) w->Close();
        Settle();
    }

    /// Types into a combo box's text as a person does: select what is there, then type.
    static void TypeInto(ComboBox* box, const char* text) {
        box->lineEdit()->setFocus();
        box->lineEdit()->selectAll();
        if (*text == '\0') {
            QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
            return;
        }
        QTest::keyClicks(box->lineEdit(), text);
    }

    static void Click(PushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    static String Selected(ScriptEditField& f) { return f.SelText(); }

    std::unique_ptr<FieldWindow> host;
};

/// A document store that counts the characters read out of it, copied or in place.
class CountingBuffer : public GapBuffer {
public:
    using GapBuffer::GapBuffer;
    [[nodiscard]] String getText(int offset, int length) const override {
        String text = GapBuffer::getText(offset, length);
        read += static_cast<long long>(text.size());
        copied += static_cast<long long>(text.size());
        return text;
    }
    void VisitPieces(int offset, int length, const std::function<bool(StringView)>& visit) const override {
        GapBuffer::VisitPieces(offset, length, [&](StringView piece) {
            read += static_cast<long long>(piece.size());
            return visit(piece);
        });
    }
    mutable long long read = 0;
    mutable long long copied = 0; /// what was read through getText: measured, parsed or kept
};

struct ControlFrame {
    const char32_t* name;
    QRect frame;
    const char32_t* text;
};

const ControlFrame kControls[] = {
    {U"StaticText1", {18, 14, 100, 20}, U"Find:"},
    {U"StaticText2", {18, 46, 100, 20}, U"Replace With:"},
    {U"txtToFind", {123, 15, 384, 20}, U""},
    {U"txtToReplace", {123, 47, 384, 20}, U""},
    {U"ignoreCase", {123, 79, 100, 20}, U"Ignore Case"},
    {U"wrapAround", {235, 79, 110, 20}, U"Wrap Around"},
    {U"btnReplaceAll", {100, 114, 93, 20}, U"Replace All"},
    {U"btnReplace", {205, 114, 80, 20}, U"Replace"},
    {U"btnReplaceAndFind", {297, 114, 118, 20}, U"Replace && Find"},
    {U"btnNext", {427, 114, 80, 20}, U"Next"},
    {U"results", {357, 79, 150, 20}, U""},
};

} // namespace

TEST_F(FindWindowTest, ItIsAFixedSizeWindowCalledFindWithItsControlsWhereTheLayoutPutsThem) {
    FindWindow& w = Open();
    EXPECT_EQ(w.Title(), U"Find");
    EXPECT_EQ(w.ContentArea()->size(), QSize(527, 154));
    EXPECT_EQ(w.minimumSize(), w.maximumSize()); // the window manager offers no resizing
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    w.resize(w.size() + QSize(80, 40));
    EXPECT_EQ(w.ContentArea()->size(), QSize(527, 154));

    std::vector<String> names;
    for (const ControlFrame& c : kControls) {
        SCOPED_TRACE(ToUtf8(c.name));
        names.push_back(c.name);
        QWidget* control = w.Control(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), c.frame);
        EXPECT_TRUE(control->isVisible());
        EXPECT_TRUE(control->isEnabled());
    }
    EXPECT_EQ(w.ControlNames(), names);
    EXPECT_EQ(w.StaticText1()->Text(), U"Find:");
    EXPECT_EQ(w.StaticText2()->Text(), U"Replace With:");
    EXPECT_EQ(w.StaticText2()->TextAlign(), 2);
    EXPECT_EQ(w.results()->TextAlign(), 2);
    EXPECT_EQ(w.results()->TextColor(), Color(0x888888));
    EXPECT_EQ(w.txtToFind()->ListCount(), 0);
    EXPECT_FALSE(w.txtToFind()->AutoComplete());
    EXPECT_EQ(w.ignoreCase()->Caption(), U"Ignore Case");
    EXPECT_TRUE(w.ignoreCase()->Value());
    EXPECT_EQ(w.wrapAround()->Caption(), U"Wrap Around");
    EXPECT_TRUE(w.wrapAround()->Value());

    // The doubled ampersand shows as one, and Next alone is the default button.
    const std::vector<std::pair<PushButton*, const char32_t*>> buttons = {
        {w.btnReplaceAll(), U"Replace All"},
        {w.btnReplace(), U"Replace"},
        {w.btnReplaceAndFind(), U"Replace && Find"},
        {w.btnNext(), U"Next"},
    };
    for (const auto& [button, caption] : buttons) {
        EXPECT_EQ(button->Caption(), caption);
        EXPECT_EQ(button->Default(), button == w.btnNext()) << ToUtf8(caption);
    }
    EXPECT_EQ(w.btnReplaceAndFind()->text().remove(QStringLiteral("&&")), QStringLiteral("Replace  Find"));
    EXPECT_EQ(w.btnReplaceAll()->HelpTag(), U"Replace all occurrences of the find text");
    EXPECT_EQ(w.btnReplace()->HelpTag(), U"Replace selected text with the replacement text");
    EXPECT_EQ(w.btnReplaceAndFind()->HelpTag(),
              U"Replace selected text and find next occurrence of the find text");
    EXPECT_EQ(w.btnNext()->HelpTag(), U"find next occurrence of the find text");
}

TEST_F(FindWindowTest, TabWalksTheControlsInTheirOrder) {
    FindWindow& w = Open();
    w.txtToFind()->lineEdit()->setFocus();
    Settle();
    const std::vector<QWidget*> expected = {w.txtToReplace(),  w.ignoreCase(), w.wrapAround(),
                                            w.btnReplaceAll(), w.btnReplace(), w.btnReplaceAndFind(),
                                            w.btnNext(),       w.txtToFind()};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A combo box's text takes the focus for it.
        EXPECT_TRUE(focus == next || focus->parentWidget() == next) << next->objectName().toStdString();
    }
}

TEST_F(FindWindowTest, ThereIsOneWindowAndAClosedOneComesBackWithItsTextsOptionsListsAndPlace) {
    ScriptEditField& field = Field(U"one two one");
    FindWindow& w = Open();
    EXPECT_EQ(FindWindow::Instance(), &w);
    EXPECT_FALSE(w.testAttribute(Qt::WA_Moved)); // the first opening keeps the default placement

    TypeInto(w.txtToFind(), "one");
    TypeInto(w.txtToReplace(), "1");
    QTest::mouseClick(w.wrapAround(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_FALSE(w.wrapAround()->Value());
    Click(w.btnNext());
    EXPECT_EQ(Selected(field), U"one");
    Click(w.btnReplace());
    EXPECT_EQ(field.Text(), U"1 two one");
    w.move(100, 80);
    w.Close();
    Settle();
    EXPECT_EQ(FindWindow::CurrentWindow(), nullptr);

    // The menus go on with the stored state while the window is closed.
    EXPECT_EQ(FindWindow::LastSearchTerm(), U"one");
    EXPECT_FALSE(FindWindow::LastWrapAround());

    FindWindow& again = Open();
    EXPECT_EQ(again.Left(), 100);
    EXPECT_EQ(again.Top(), 80);
    EXPECT_EQ(again.txtToFind()->Text(), U"one");
    EXPECT_EQ(again.txtToReplace()->Text(), U"1");
    EXPECT_TRUE(again.ignoreCase()->Value());
    EXPECT_FALSE(again.wrapAround()->Value());
    ASSERT_EQ(again.txtToFind()->ListCount(), 1);
    EXPECT_EQ(again.txtToFind()->List(0), U"one");
    ASSERT_EQ(again.txtToReplace()->ListCount(), 1);
    EXPECT_EQ(again.txtToReplace()->List(0), U"1");
    EXPECT_EQ(again.results()->Text(), U"");
}

TEST_F(FindWindowTest, TermsAreListedOnceInOrderOfFirstUseFailingOnesToo) {
    ScriptEditField& field = Field(U"MOVE WAIT MOVE");
    FindWindow& w = Open();
    for (const char* term : {"MOVE", "JUMP", "MOVE", "WAIT"}) {
        TypeInto(w.txtToFind(), term);
        Click(w.btnNext());
    }
    std::vector<String> listed;
    for (int i = 0; i < w.txtToFind()->ListCount(); ++i) listed.push_back(w.txtToFind()->List(i));
    EXPECT_EQ(listed, (std::vector<String>{U"MOVE", U"JUMP", U"WAIT"}));
    EXPECT_EQ(FindWindow::FindTerms(), listed);
    EXPECT_EQ(w.txtToFind()->Text(), U"WAIT"); // listing a term leaves the typed text alone
    EXPECT_EQ(Selected(field), U"WAIT");

    // Picking a listed term makes it the find text.
    w.txtToFind()->lineEdit()->setFocus();
    w.txtToFind()->setCurrentIndex(1);
    EXPECT_EQ(FindWindow::LastSearchTerm(), U"JUMP");
}

TEST_F(FindWindowTest, ReturnPressesNextAndEscapeClosesTheWindowWhichComesBackAsItWas) {
    ScriptEditField& field = Field(U"MOVE(1)\rWAIT(2)\rMOVE(3)");
    FindWindow& w = Open();
    TypeInto(w.txtToFind(), "MOVE");
    QTest::keyClick(w.txtToFind()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(Selected(field), U"MOVE");
    QTest::keyClick(w.txtToFind()->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(field.SelStart(), 16);

    // Return from a check box too: it is the window's key, not the text box's.
    w.ignoreCase()->setFocus();
    QTest::keyClick(w.ignoreCase(), Qt::Key_Return);
    EXPECT_EQ(field.SelStart(), 0); // wrapped round
    EXPECT_EQ(BeepCount(), 1);

    // Escape in the open list of terms closes the list alone.
    w.txtToFind()->showPopup();
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(FindWindow::CurrentWindow(), &w);

    // Escape from the text box, or from a button, closes the window and leaves the field alone.
    for (const bool fromButton : {false, true}) {
        SCOPED_TRACE(fromButton ? "from a button" : "from the text box");
        FindWindow& open = Open();
        QWidget* focus = fromButton ? static_cast<QWidget*>(open.btnReplace()) : open.txtToFind()->lineEdit();
        focus->setFocus();
        const QPointer<FindWindow> alive = &open;
        QTest::keyClick(focus, Qt::Key_Escape);
        Settle();
        EXPECT_TRUE(alive.isNull());
        EXPECT_EQ(FindWindow::CurrentWindow(), nullptr);
        EXPECT_EQ(field.Text(), U"MOVE(1)\rWAIT(2)\rMOVE(3)");
        EXPECT_EQ(field.SelStart(), 0);
        EXPECT_EQ(FindWindow::LastSearchTerm(), U"MOVE");
    }
    FindWindow& again = Open();
    EXPECT_EQ(again.txtToFind()->Text(), U"MOVE");
    ASSERT_EQ(again.txtToFind()->ListCount(), 1);
    EXPECT_EQ(again.txtToFind()->List(0), U"MOVE");
}

TEST_F(FindWindowTest, TheFindTextIsTakenLiterally) {
    struct Case {
        const char* find;
        int at; /// -1: not found
    };
    const Case cases[] = {
        {"a.c", 4}, {"(x)", 8}, {"\\d", 12}, {"[", -1}, {"*", 16}, {"a+", -1}, {"$", 18},
    };
    ScriptEditField& field = Field(U"abc a.c (x) \\d  * $");
    FindWindow& w = Open();
    QTest::mouseClick(w.wrapAround(), Qt::LeftButton, {}, QPoint(5, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.find);
        field.setSelStart(0);
        TypeInto(w.txtToFind(), c.find);
        Click(w.btnNext());
        if (c.at < 0) {
            EXPECT_EQ(w.results()->Text(), U"Not Found");
            EXPECT_EQ(field.SelLength(), 0);
        } else {
            EXPECT_EQ(field.SelStart(), c.at);
            EXPECT_EQ(Selected(field), ToUtf32(c.find));
        }
    }
}

TEST_F(FindWindowTest, TheOptionsDecideLetterCaseAndWrapping) {
    ScriptEditField& field = Field(U"wait WAIT");
    FindWindow& w = Open();
    TypeInto(w.txtToFind(), "WAIT");
    Click(w.btnNext());
    EXPECT_EQ(field.SelStart(), 0); // ignoring case
    QTest::mouseClick(w.ignoreCase(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_FALSE(FindWindow::LastIgnoreCase());
    field.setSelStart(0);
    Click(w.btnNext());
    EXPECT_EQ(field.SelStart(), 5);
    // Past the last match: wrapping beeps once and starts again at the top...
    Click(w.btnNext());
    EXPECT_EQ(field.SelStart(), 5);
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(w.results()->Text(), U"");
    // ...and without wrapping the search fails.
    QTest::mouseClick(w.wrapAround(), Qt::LeftButton, {}, QPoint(5, 10));
    Click(w.btnNext());
    EXPECT_EQ(w.results()->Text(), U"Not Found");
    EXPECT_EQ(field.SelStart(), 5);
    EXPECT_EQ(field.SelLength(), 4);
    EXPECT_EQ(BeepCount(), 2);
}

TEST_F(FindWindowTest, FindNextWithTheWindowClosedUsesTheStoredTermAndAMissOnlyBeeps) {
    ScriptEditField& field = Field(U"MOVE WAIT");
    FindWindow& w = Open();
    TypeInto(w.txtToFind(), "WAIT");
    w.Close();
    Settle();

    EXPECT_TRUE(FindWindow::findNext());
    EXPECT_EQ(field.SelStart(), 5);
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_TRUE(FindWindow::findNext());
    EXPECT_EQ(field.SelStart(), 5);
    EXPECT_EQ(BeepCount(), 1); // wrapped round to find it again
    field.setText(U"MOVE");
    ResetBeepCount();
    EXPECT_FALSE(FindWindow::findNext());
    EXPECT_EQ(BeepCount(), 2); // the wrap and the miss
    EXPECT_EQ(FindWindow::CurrentWindow(), nullptr);
}

TEST_F(FindWindowTest, AnEmptyFindTextInTheWindowBeepsAndRecordsNothing) {
    ScriptEditField& field = Field(U"MOVE");
    FindWindow& w = Open();
    w.results()->setText(U"Not Found");
    Click(w.btnNext());
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(w.results()->Text(), U"");
    EXPECT_TRUE(FindWindow::FindTerms().empty());
    EXPECT_EQ(w.txtToFind()->ListCount(), 0);
    EXPECT_EQ(field.SelLength(), 0);

    // With the window closed the empty term goes to the field, fails, and is recorded.
    w.Close();
    Settle();
    ResetBeepCount();
    EXPECT_FALSE(FindWindow::findNext());
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(FindWindow::FindTerms(), (std::vector<String>{U""}));
}

TEST_F(FindWindowTest, WithNoFieldEverFocusedNothingHappensAndNothingIsSaid) {
    ASSERT_EQ(ScriptEditField::CurrentFocusedField(), nullptr);
    EXPECT_FALSE(FindWindow::findNext());
    FindWindow::replace();
    FindWindow::replaceAndFind();
    EXPECT_EQ(BeepCount(), 0);

    FindWindow& w = Open();
    TypeInto(w.txtToFind(), "a");
    w.results()->setText(U"3 Replaced");
    Click(w.btnReplaceAll());
    Click(w.btnNext());
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(w.results()->Text(), U""); // Next cleared it, Replace All left it alone
    EXPECT_TRUE(FindWindow::FindTerms().empty());
    EXPECT_TRUE(FindWindow::ReplaceTerms().empty());
}

TEST_F(FindWindowTest, ReplaceAllReplacesEachMatchOnceAsOneUndoStepAndEndsWithOneBeep) {
    struct Case {
        const char32_t* text;
        const char* find;
        const char* replacement;
        const char32_t* after;
        const char32_t* result;
    };
    const Case cases[] = {
        {U"banana", "a", "o", U"bonono", U"3 Replaced"},
        {U"banana", "a", "aa", U"baanaanaa", U"3 Replaced"}, // the replacement holds the find text
        {U"banana", "nan", "N", U"baNa", U"1 Replaced"},
        {U"banana", "A", "", U"bnn", U"3 Replaced"}, // ignoring case, by nothing
        {U"banana", "x", "y", U"banana", U"Not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.find + std::string(" -> ") + c.replacement);
        ScriptEditField& field = Field(c.text);
        field.setSelStart(4); // the run starts at the top whatever is selected
        FindWindow& w = Open();
        TypeInto(w.txtToFind(), c.find);
        TypeInto(w.txtToReplace(), c.replacement);
        ResetBeepCount();
        Click(w.btnReplaceAll());
        EXPECT_EQ(field.Text(), c.after);
        EXPECT_EQ(w.results()->Text(), c.result);
        EXPECT_EQ(BeepCount(), 1);
        EXPECT_FALSE(field.IgnoreRepaint());
        EXPECT_EQ(FindWindow::FindTerms().back(), ToUtf32(c.find));
        EXPECT_EQ(FindWindow::ReplaceTerms().back(), ToUtf32(c.replacement));
        field.Undo();
        EXPECT_EQ(field.Text(), c.text);
        CloseFindWindow();
    }
}

// A search reads the document where it stands and stops at the occurrence, so a run of searches
// that each start at the last replacement reads the document about once, however many it replaces.
TEST_F(FindWindowTest, ReplaceAllReadsTheDocumentAboutOnceAndKeepsItsResults) {
    String text;
    for (int i = 0; i < 400; ++i) {
        // Occurrences some blocks apart, in either letter case.
        text += i % 20 == 0 ? U"WAIT(200)\r" : i % 20 == 10 ? U"wait(200)\r" : U"MOVE(1,X,3)\r";
    }
    const auto buffer = std::make_shared<CountingBuffer>(32); // about 140 blocks
    ScriptEditField& field = Field(text, buffer);
    FindWindow& w = Open();
    TypeInto(w.txtToFind(), "WAIT(200)");
    TypeInto(w.txtToReplace(), "WAIT(201)");
    ResetBeepCount();
    buffer->read = 0;
    Click(w.btnReplaceAll());
    EXPECT_LE(buffer->read, 2 * static_cast<long long>(text.size())) << "characters read";
    EXPECT_EQ(field.Text(), ReplaceAll(text, U"WAIT(200)", U"WAIT(201)", true));
    EXPECT_EQ(w.results()->Text(), U"40 Replaced");
    EXPECT_EQ(BeepCount(), 1);
    field.Undo();
    EXPECT_EQ(field.Text(), text);
}

TEST_F(FindWindowTest, FindNextReadsOnlyUpToTheNextOccurrence) {
    String text;
    for (int i = 0; i < 200; ++i) text += i == 150 ? U"HOMEPOS\r" : U"MOVE(1,X,3)\r";
    const auto buffer = std::make_shared<CountingBuffer>(64);
    ScriptEditField& field = Field(text, buffer);
    field.setSelStart(field.CharPosAtLineNum(148));
    FindWindow& w = Open();
    TypeInto(w.txtToFind(), "homepos");
    buffer->read = 0;
    Click(w.btnNext());
    EXPECT_EQ(field.SelStart(), field.CharPosAtLineNum(150));
    EXPECT_LE(buffer->read, 4 * 64) << "a few blocks at most, not the document";
    EXPECT_EQ(BeepCount(), 0);
}

TEST_F(FindWindowTest, ReplaceAllNeverJoinsTheTypingRunBeforeIt) {
    ScriptEditField& field = Field(U"banana");
    QTest::keyClick(&field, Qt::Key_Down, Qt::ControlModifier); // to the end
    QTest::keyClicks(&field, "ab");
    ASSERT_EQ(field.Text(), U"bananaab");
    FindWindow& w = Open();
    TypeInto(w.txtToFind(), "a");
    TypeInto(w.txtToReplace(), "o");
    Click(w.btnReplaceAll());
    EXPECT_EQ(field.Text(), U"bononoob");
    field.Undo();
    EXPECT_EQ(field.Text(), U"bananaab");
    field.Undo();
    EXPECT_EQ(field.Text(), U"banana");
}

TEST_F(FindWindowTest, ReplaceAllOnAReadOnlyFieldBeepsOnceAndChangesNothing) {
    ScriptEditField& field = Field(U"banana");
    field.setReadOnly(true);
    FindWindow& w = Open();
    TypeInto(w.txtToFind(), "a");
    TypeInto(w.txtToReplace(), "aa");
    Click(w.btnReplaceAll());
    EXPECT_EQ(field.Text(), U"banana");
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_FALSE(field.CanUndo());
    EXPECT_FALSE(field.IgnoreRepaint());
}

TEST_F(FindWindowTest, ReplaceTakesTheSelectionOrTheCaretAndReplaceAndFindGoesOn) {
    ScriptEditField& field = Field(U"MOVE(1) MOVE(2)");
    FindWindow& w = Open();
    TypeInto(w.txtToFind(), "MOVE");
    TypeInto(w.txtToReplace(), "WAIT");
    Click(w.btnNext());
    Click(w.btnReplaceAndFind());
    EXPECT_EQ(field.Text(), U"WAIT(1) MOVE(2)");
    EXPECT_EQ(field.SelStart(), 8);
    EXPECT_EQ(Selected(field), U"MOVE");

    field.setSelStart(7); // nothing selected: inserted at the caret
    Click(w.btnReplace());
    EXPECT_EQ(field.Text(), U"WAIT(1)WAIT MOVE(2)");
    field.Undo(); // one replacement at a time
    EXPECT_EQ(field.Text(), U"WAIT(1) MOVE(2)");
    field.Undo();
    EXPECT_EQ(field.Text(), U"MOVE(1) MOVE(2)");
    EXPECT_EQ(FindWindow::ReplaceTerms(), (std::vector<String>{U"WAIT"}));
}

// The run suspends the field's repaints; the view and the position bar follow the selection once,
// when they resume, not at every occurrence and replacement.
TEST_F(FindWindowTest, ReplaceAllScrollsTheViewAndDrawsThePositionBarOnceAfterTheRun) {
    String text;
    for (int i = 0; i < 400; ++i) text += i % 10 == 3 ? U"WAIT(200)\r" : U"MOVE(1,X,3)\r";
    BarWindow window;
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ScrollCountingField& field = *window.field;
    field.setText(text);
    window.activateWindow();
    field.setFocus();
    Settle();
    ASSERT_EQ(ScriptEditField::CurrentFocusedField(), &field);

    FindWindow& w = Open();
    TypeInto(w.txtToFind(), "WAIT(200)");
    TypeInto(w.txtToReplace(), "DELAY(5)");
    ResetBeepCount();
    field.scrolls.clear();
    window.bar->draws = 0;
    Click(w.btnReplaceAll());

    const String after = ReplaceAll(text, U"WAIT(200)", U"DELAY(5)", true);
    EXPECT_EQ(field.Text(), after);
    EXPECT_EQ(w.results()->Text(), U"40 Replaced");
    EXPECT_EQ(BeepCount(), 1);
    // The caret right after the last replacement, on line 394, and the view showing it.
    const int caret = static_cast<int>(after.rfind(U"DELAY(5)")) + 8;
    EXPECT_EQ(field.SelStart(), caret);
    EXPECT_EQ(field.SelLength(), 0);
    ASSERT_EQ(field.scrolls.size(), 1u);
    EXPECT_FALSE(field.scrolls[0].suspended);
    EXPECT_EQ(field.scrolls[0].selStart, caret);
    EXPECT_LE(field.ScrollPosition(), 393);
    EXPECT_GT(field.ScrollPosition() + field.MaxVisibleLines(), 393);
    EXPECT_EQ(window.bar->draws, 1);
    EXPECT_EQ(window.bar->TextSelectionInfo(), U"394:8");
    field.Undo();
    EXPECT_EQ(field.Text(), text); // one undo group
    CloseFindWindow();
}

// An occurrence that starts at the LF of a CR LF pair cannot be selected exactly: the selection
// never starts inside the pair. The buttons pass over it; they never change a character outside
// an occurrence. Next from the top selects the occurrence, then the button acts.
TEST_F(FindWindowTest, TheButtonsChangeExactlyTheOccurrenceOrPassOverOneAtTheLFOfACRLFPair) {
    enum Button { All, Replace, ReplaceAndFind };
    struct Case {
        const char32_t* text;
        const char32_t* find;
        const char* replacement;
        Button button;
        const char32_t* after;
        const char32_t* result;
    };
    const Case cases[] = {
        {U"a\r\nb\r\nc", U"\nb", "X", All, U"a\r\nb\r\nc", U"Not Found"},
        {U"MOVE(1)\r\nWAIT(2)", U"\nWAIT", "DELAY", All, U"MOVE(1)\r\nWAIT(2)", U"Not Found"},
        {U"a\r\nb\nb\r\nb", U"\nb", "X", All, U"a\r\nbX\r\nb", U"1 Replaced"},
        {U"a\r\nb", U"a\r", "X", All, U"X\nb", U"1 Replaced"}, // ending inside the pair is no matter
        {U"a\r\nb\nb", U"\nb", "X", Replace, U"a\r\nbX", U""},
        {U"a\r\nb\nb\r\nb\nb", U"\nb", "X", ReplaceAndFind, U"a\r\nbX\r\nb\nb", U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text) + " / " + ToUtf8(c.find));
        ScriptEditField& field = Field(c.text);
        FindWindow& w = Open();
        // A line end cannot be typed into the one-line box; it arrives as a pasted or listed term.
        w.txtToFind()->setText(c.find);
        TypeInto(w.txtToReplace(), c.replacement);
        ResetBeepCount();
        if (c.button == All) {
            Click(w.btnReplaceAll());
        } else {
            Click(w.btnNext());
            ASSERT_EQ(Selected(field), c.find);
            Click(c.button == Replace ? w.btnReplace() : w.btnReplaceAndFind());
        }
        EXPECT_EQ(field.Text(), c.after);
        EXPECT_EQ(w.results()->Text(), c.result);
        if (c.button == ReplaceAndFind) {
            EXPECT_EQ(Selected(field), c.find); // the next one, exactly
        }
        CloseFindWindow();
    }
}

// On one long line each replacement may only cost what its own characters cost: a run that walked
// the line for each of them (to split it again, or to measure it for the scroll) would read four
// times the matches on a four times longer line sixteen times over.
TEST_F(FindWindowTest, ReplaceAllOnOneLongLineReadsInProportionToTheMatches) {
    const auto readDuringReplaceAll = [&](int matches) {
        String text;
        for (int i = 0; i < matches; ++i) text += U"MOVE(1,X,3) WAIT(200) ";
        // A line is held in one block, which a search visits in place up to the occurrence;
        // what is copied out of the buffer is what is measured, parsed or kept for undo.
        const auto buffer = std::make_shared<CountingBuffer>();
        ScriptEditField& field = Field(text, buffer);
        FindWindow& w = Open();
        TypeInto(w.txtToFind(), "WAIT(200)");
        TypeInto(w.txtToReplace(), "DELAY(5)");
        buffer->copied = 0;
        Click(w.btnReplaceAll());
        EXPECT_EQ(w.results()->Text(), Str(matches) + U" Replaced");
        EXPECT_EQ(field.Text(), ReplaceAll(text, U"WAIT(200)", U"DELAY(5)", true));
        CloseFindWindow();
        return buffer->copied;
    };
    const long long few = readDuringReplaceAll(250);
    const long long many = readDuringReplaceAll(1000);
    EXPECT_LT(many, 6 * few) << "characters copied for 250 matches: " << few << ", for 1000: " << many;
}

/// The shipped definition, counting the characters its line walks go over.
class CountingDefinition : public HighlightDefinition {
public:
    ContextPtr highlight(const String& text, SegmentList& segments, PlaceholderList& placeholders,
                         const ContextPtr& openContext) override {
        walked += static_cast<long long>(text.size());
        return HighlightDefinition::highlight(text, segments, placeholders, openContext);
    }
    ContextPtr highlightContexts(const String& text, PlaceholderList& placeholders,
                                 const ContextPtr& openContext) override {
        walked += static_cast<long long>(text.size());
        return HighlightDefinition::highlightContexts(text, placeholders, openContext);
    }
    long long walked = 0;
};

// With the shipped definition each changed line is highlighted again. A highlighter let in between
// two replacements, as it is whenever the run's time slice is used up, would walk the whole long
// line once per occurrence; each line the run changed is walked once, after it.
TEST_F(FindWindowTest, ReplaceAllOnOneLongLineHighlightsInProportionToTheMatches) {
    const auto definition = std::make_shared<CountingDefinition>();
    ASSERT_TRUE(definition->loadFromXml(ShippedZutaText()));
    const int slice = Thread::SliceMicroseconds();
    const auto walkedUntilHighlighted = [&](int matches) -> long long {
        String text;
        for (int i = 0; i < matches; ++i) text += U"MOVE(1,X,3) WAIT(200) ";
        HostedField& field = Field(text);
        field.setSyntaxDefinition(definition);
        EXPECT_TRUE(field.WaitForHighlighting());
        FindWindow& w = Open();
        TypeInto(w.txtToFind(), "WAIT(200)");
        TypeInto(w.txtToReplace(), "DELAY(5)");
        definition->walked = 0;
        Thread::setSliceMicroseconds(0); // every yield point hands the other thread its slice
        Click(w.btnReplaceAll());
        Thread::setSliceMicroseconds(slice);
        EXPECT_EQ(w.results()->Text(), Str(matches) + U" Replaced");
        EXPECT_EQ(field.Text(), ReplaceAll(text, U"WAIT(200)", U"DELAY(5)", true));
        EXPECT_TRUE(field.WaitForHighlighting());
        CloseFindWindow();
        return definition->walked;
    };
    const long long few = walkedUntilHighlighted(250);
    const long long many = walkedUntilHighlighted(1000);
    EXPECT_LT(many, 6 * few) << "characters highlighted for 250 matches: " << few << ", for 1000: " << many;
}
