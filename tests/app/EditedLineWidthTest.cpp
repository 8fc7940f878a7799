// EditedLineWidthTest.cpp — the longest line's width and the horizontal scroll range after an edit
// inside that line, made each way a person or the program makes one: they reach the line's new
// end exactly as in a fresh window given the same text, though the line was painted, and so
// measured whole, before the edit.
#include "OpenWindowFixture.h"

#include "platform/Keyboard.h"
#include "platform/Listbox.h"
#include "platform/ScrollBar.h"
#include "windows/SuggestionWindow.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>

#include <functional>

namespace {

/// Statements and blanks with no line break, ending in a word to complete and one last statement,
/// so that every edit below happens near the line's end, which the view shows.
String LongLine() {
    String line;
    for (int i = 0; i < 13; ++i) line += U"MOVE(1200,X,12) WAIT(2) ";
    return line + U"MO WAIT(2)";
}

/// Statements without a break, 180 characters.
String Statements180() {
    String text;
    while (text.size() < 180) text += U" MOVE(300,Y,4)";
    return text.substr(0, 180);
}

/// What a window shows of its longest line: the width its field last reported for it and the
/// horizontal scroll bar's range.
struct Reach {
    double width = -1;
    int range = -1;
    bool operator==(const Reach&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reach& r) {
    return out << "width " << r.width << ", range " << r.range;
}

class EditedLineWidth : public OpenWindowFixture {
protected:
    void SetUp() override {
        OpenWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        // Tab completes only while the keyboard holds no Option key.
        Keyboard::SetTestModifiers(Qt::NoModifier);
        Style(*field);
        field->events.MaxLineLengthChanged = [this](double width) { reported = width; };
        const auto windowsOwn = field->events.HighlightingComplete;
        field->events.HighlightingComplete = [this, windowsOwn] {
            if (windowsOwn) windowsOwn();
            ++highlightings;
        };
    }
    void TearDown() override {
        OpenWindowFixture::TearDown();
        Keyboard::SetTestModifiers(std::nullopt);
    }

    /// A font whose bold letters are as wide as its plain ones: what the highlighter makes bold
    /// measures the same before and after it ran, so that only the edit decides the widths.
    static void Style(ScriptEditField& f) {
        f.setTextFont(U"DejaVu Sans Mono");
        f.setTextSize(12);
    }

    /// The script with its long line highlighted and painted to its end: the caret stands there,
    /// so the view shows it.
    void Load() {
        const int before = highlightings;
        field->setText(U"MOVE(1)\r" + LongLine() + U"\rEND");
        lineEnd = 8 + static_cast<int>(LongLine().size());
        field->setSelStart(lineEnd);
        ASSERT_TRUE(QTest::qWaitFor([&] { return highlightings > before; }));
        field->repaint();
        int x = 0;
        int y = 0;
        field->XYAtCharPos(lineEnd, x, y);
        ASSERT_LT(x, field->width()) << "the line's end is not on screen";
    }

    /// Where the `WAIT(2)` before the word to complete starts: an edit there leaves the caret
    /// short of the line's end, so that the range shows the width measured.
    [[nodiscard]] int LastWaitButOne() const { return lineEnd - 18; }
    void SelectLastWaitButOne() const {
        field->setSelStart(LastWaitButOne());
        field->setSelLength(7);
    }

    [[nodiscard]] Reach Shown() const { return {reported, win->horizontalSB()->maximum()}; }

    /// What a new window shows once given the field's text and selection. The selection counts:
    /// a caret right of the longest line's measured end widens the range to reach it.
    Reach Fresh() {
        EditWin* fresh = app->DoNewEditWin();
        Reach r;
        fresh->TestField()->events.MaxLineLengthChanged = [&r](double width) { r.width = width; };
        fresh->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fresh));
        Style(*fresh->TestField());
        fresh->TestField()->setText(field->Text());
        fresh->TestField()->setSelStart(field->SelStart());
        fresh->TestField()->setSelLength(field->SelLength());
        r.range = fresh->horizontalSB()->maximum();
        EditWin::setCloseQuestionResponder([](EditWin&) { return EditWin::CloseAnswer::DontSave; });
        fresh->Close();
        EditWin::setCloseQuestionResponder(nullptr);
        Settle();
        win->activateWindow();
        field->setFocus();
        Settle();
        return r;
    }

    /// Drops `text` from another program at the character `at`, as the window system delivers it.
    void DropText(const QString& text, int at) const {
        int x = 0;
        int y = 0;
        field->XYAtCharPos(at, x, y);
        const QPoint point(x + 1, y - 3);
        QMimeData data;
        data.setText(text);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDragMoveEvent move(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &move);
        QDropEvent drop(QPointF(point), offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
    }

    void ReplaceAllWaits() {
        FindWindow& w = OpenFindWindowByKeys();
        TypeInto(w.txtToFind(), "WAIT(2)");
        TypeInto(w.txtToReplace(), "DELAY(2000)");
        QTest::mouseClick(w.btnReplaceAll(), Qt::LeftButton);
        w.Close();
        Settle();
        win->activateWindow();
        field->setFocus();
        Settle();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(field, key, modifiers);
    }

    double reported = -1; /// the width the field last reported for its longest line
    int highlightings = 0;
    int lineEnd = 0; /// where the long line's text ends, before its line break
};

} // namespace

TEST_F(EditedLineWidth, EachWayOfEditingInsideThePaintedLongestLineGivesTheWidthAndRangeOfAFreshWindow) {
    const String added = Statements180();
    const auto undoReplaceAll = [&] {
        ReplaceAllWaits();
        field->repaint(); // the longer line painted, and so measured, too
        Key(Qt::Key_Z, Qt::ControlModifier);
    };
    struct Way {
        const char* name;
        std::function<void()> edit;
        bool backToTheStart = false; /// the text ends as it was loaded
    };
    const Way ways[] = {
        {"Replace", [&] { field->Replace(LastWaitButOne(), 7, added, -1); }},
        {"Replace while repaints are suspended",
         [&] {
             field->setIgnoreRepaint(true);
             field->Replace(LastWaitButOne(), 7, added, -1);
             field->setIgnoreRepaint(false);
         }},
        {"Replace with the caret on another line, before the line is highlighted again",
         [&] {
             field->setSelStart(0);
             field->Replace(LastWaitButOne(), 7, added, -1);
         }},
        {"SelText",
         [&] {
             SelectLastWaitButOne();
             field->setSelText(U"DELAY(2000)");
         }},
        {"typing over a selection",
         [&] {
             SelectLastWaitButOne();
             QTest::keyClicks(field, QStringLiteral("DELAY(2000)"));
         }},
        {"Ctrl+V over a selection",
         [&] {
             QGuiApplication::clipboard()->setText(QString::fromStdU32String(added));
             SelectLastWaitButOne();
             Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"a drop from another program",
         [&] { DropText(QString::fromStdU32String(added), LastWaitButOne()); }},
        {"a word completed from the popup",
         [&] {
             field->setSelStart(lineEnd - 8); // after "MO"
             Key(Qt::Key_Tab);
             auto* popup = dynamic_cast<SuggestionWindow*>(QApplication::activePopupWidget());
             ASSERT_NE(popup, nullptr);
             ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
             ASSERT_TRUE(
                 QTest::qWaitFor([popup] { return QApplication::focusWidget() == popup->optionList(); }));
             QTest::keyClick(popup->optionList(), Qt::Key_Down);
             QTest::keyClick(popup->optionList(), Qt::Key_Return);
         }},
        {"Replace All", [&] { ReplaceAllWaits(); }},
        {"Ctrl+Z of Replace All", undoReplaceAll, true},
        {"Ctrl+Shift+Z of Replace All",
         [&] {
             undoReplaceAll();
             field->repaint();
             Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Load();
        if (HasFatalFailure()) return;
        const String before = field->Text();
        way.edit();
        Settle();
        const String after = field->Text();
        EXPECT_EQ(after == before, way.backToTheStart) << ToUtf8(after);
        EXPECT_EQ(Shown(), Fresh());
    }
}
