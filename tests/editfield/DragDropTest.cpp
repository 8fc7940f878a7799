// DragDropTest.cpp — text drags through shown fields: a real press and move start the drag, and the
// drag's events (enter, move, drop) are delivered the way the window system delivers them, from
// inside the drag. Moves within a field, copies into another, drops from elsewhere, refused drops,
// the undo groups a drop makes, the drag state a drag leaves behind, and the drag picture.
#include "ViewFixture.h"

#include "platform/Clock.h"
#include "platform/DragItem.h"
#include "text/DataRange.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>

#include <functional>

namespace {

/// The field with its drag state and the drag picture in reach.
class DragField : public ViewProbe {
public:
    using ScriptEditField::DragLabel;
    using ScriptEditField::DragTextOnDrag;
    using ScriptEditField::DragTextSelection;
    using ScriptEditField::isTextDragSource;
    using ScriptEditField::SelectedTextDragImage;
};

constexpr Qt::DropActions kOffered = Qt::CopyAction | Qt::MoveAction;

/// What one delivery saw: whether the target took the drag in, and the action of the drop.
struct Delivery {
    bool entered = false;
    bool dropped = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

/// Delivers a drag carrying `data` to `target` as the window system does: an enter and a move at
/// `at`, `during` (while the drag is over the target), then the drop there if the target took the
/// drag in.
Delivery Deliver(QWidget& target, QPoint at, const QMimeData* data,
                 const std::function<void()>& during = {}) {
    Delivery d;
    QDragEnterEvent enter(at, kOffered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    d.entered = enter.isAccepted();
    if (!d.entered) return d;
    QDragMoveEvent move(at, kOffered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    if (during) during();
    if (!move.isAccepted()) return d;
    QDropEvent drop(QPointF(at), kOffered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    d.dropped = drop.isAccepted();
    d.action = d.dropped ? drop.dropAction() : Qt::IgnoreAction;
    return d;
}

/// Plain text, as another program's drag carries it.
std::unique_ptr<QMimeData> TextData(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

class DragDrop : public ViewTest {
protected:
    void TearDown() override {
        DragItem::SetTestRunner(nullptr);
        ViewTest::TearDown();
    }

    /// Drags `field`'s selection: a press inside it and a move out of the dead zone, which starts
    /// the drag; `run` then plays the window system's part. The button's release comes last, as
    /// a real one may reach the field after the drag.
    static void DragSelection(DragField& field, const std::function<Qt::DropAction(QDrag&)>& run) {
        DragItem::SetTestRunner(run);
        const QPoint down = field.At(field.SelStart() + 1);
        QTest::mousePress(&field, Qt::LeftButton, {}, down);
        QTest::mouseMove(&field, down + QPoint(0, 8));
        QTest::mouseRelease(&field, Qt::LeftButton, {}, down + QPoint(0, 8));
        DragItem::SetTestRunner(nullptr);
    }

    /// The drag state is gone: no dragged range, nothing armed, and the field is no drag's source.
    static void ExpectNoDragState(DragField& field) {
        EXPECT_EQ(field.DragTextSelection, nullptr);
        EXPECT_FALSE(field.DragTextOnDrag);
        EXPECT_FALSE(field.isTextDragSource());
    }
};

const String kAlphabet = U"0123456789abcdefghijklmnopqrstuvwxyz";

struct MoveCase {
    int dropAt;      /// where the selection 10..12 ("abc") is dropped
    String expected; /// the text afterwards
    int selStart;    /// the moved text's new start (its length is 3)
};
const MoveCase kMoves[] = {
    {20, U"0123456789defghijabcklmnopqrstuvwxyz", 17}, // after itself: shifted back by its length
    {14, U"0123456789dabcefghijklmnopqrstuvwxyz", 11},
    {4, U"0123abc456789defghijklmnopqrstuvwxyz", 4}, // before itself
    {0, U"abc0123456789defghijklmnopqrstuvwxyz", 0},
};

TEST_F(DragDrop, ASelectionDroppedBeforeOrAfterItselfMovesAndOneUndoTakesItBack) {
    for (const auto& c : kMoves) {
        DragField field;
        Show(field, kAlphabet);
        field.changeSelection(10, 3, false);
        Delivery delivery;
        DragSelection(field, [&](QDrag& drag) {
            delivery = Deliver(field, field.At(c.dropAt), drag.mimeData());
            return delivery.action;
        });
        EXPECT_EQ(delivery.action, Qt::MoveAction) << c.dropAt;
        EXPECT_EQ(field.Text(), c.expected) << c.dropAt;
        EXPECT_EQ(field.SelStart(), c.selStart) << c.dropAt;
        EXPECT_EQ(field.SelLength(), 3) << c.dropAt;
        ExpectNoDragState(field);

        field.Undo();
        EXPECT_EQ(field.Text(), kAlphabet) << "one Undo takes back removal and insertion, drop " << c.dropAt;
        EXPECT_FALSE(field.CanUndo()) << c.dropAt;
    }
}

TEST_F(DragDrop, ASelectionDroppedOntoItselfOrItsEndsChangesNothing) {
    for (const int dropAt : {10, 11, 12, 13}) {
        DragField field;
        Show(field, kAlphabet);
        field.changeSelection(10, 3, false);
        DragSelection(field,
                      [&](QDrag& drag) { return Deliver(field, field.At(dropAt), drag.mimeData()).action; });
        EXPECT_EQ(field.Text(), kAlphabet) << dropAt;
        EXPECT_EQ(field.SelStart(), 10) << dropAt;
        EXPECT_EQ(field.SelLength(), 3) << dropAt;
        EXPECT_FALSE(field.CanUndo()) << "no undo step for drop " << dropAt;
        ExpectNoDragState(field);
    }
}

TEST_F(DragDrop, WhileTheDragIsOverItsSourceTheSelectionStaysAndTheCaretShowsAtThePointer) {
    DragField field;
    Show(field, kAlphabet);
    field.changeSelection(10, 3, false);
    Color atPointer;
    int selectionWhileOver = 0;
    DragSelection(field, [&](QDrag& drag) {
        return Deliver(field, field.At(25), drag.mimeData(),
                       [&] {
                           int x = 0;
                           int y = 0;
                           field.XYAtCharPos(25, x, y);
                           atPointer = PixelAt(field.Surface(), x - 1, y - field.TextHeight() / 2);
                           selectionWhileOver = field.SelLength();
                       })
            .action;
    });
    EXPECT_EQ(atPointer, Color(0xFF0000)) << "the caret, in the caret colour, at the drop position";
    EXPECT_EQ(selectionWhileOver, 3);
}

TEST_F(DragDrop, ACopyIntoAnotherFieldLeavesTheSourceAsItWas) {
    DragField source;
    DragField target;
    Show(source, U"take this word");
    Show(target, U"into here");
    source.changeSelection(5, 5, false); // "this "
    Delivery delivery;
    DragSelection(source, [&](QDrag& drag) {
        delivery = Deliver(target, target.At(5), drag.mimeData());
        return delivery.action;
    });
    EXPECT_EQ(delivery.action, Qt::CopyAction);
    EXPECT_EQ(target.Text(), U"into this here");
    EXPECT_EQ(target.SelStart(), 5);
    EXPECT_EQ(target.SelLength(), 5);
    EXPECT_EQ(source.Text(), U"take this word");
    EXPECT_EQ(source.SelStart(), 5);
    EXPECT_EQ(source.SelLength(), 5);
    ExpectNoDragState(source);
    ExpectNoDragState(target);
    EXPECT_FALSE(source.CanUndo());
    target.Undo();
    EXPECT_EQ(target.Text(), U"into here");
}

TEST_F(DragDrop, TextFromAnotherProgramDropsAtThePointerWithTheCaretFollowingIt) {
    DragField field;
    Show(field, U"one three");
    const auto data = TextData(QStringLiteral("two "));
    int caretWhileOver = -1;
    const Delivery delivery =
        Deliver(field, field.At(4), data.get(), [&] { caretWhileOver = field.SelStart(); });
    EXPECT_EQ(caretWhileOver, 4);
    EXPECT_EQ(delivery.action, Qt::CopyAction) << "another program keeps its text";
    EXPECT_EQ(field.Text(), U"one two three");
    EXPECT_EQ(field.SelStart(), 4);
    EXPECT_EQ(field.SelLength(), 4);
}

TEST_F(DragDrop, OtherProgramsGetLinesEndingInLFAndTheProgramsOwnFieldsTheTextAsItWas) {
    struct Case {
        String text;         /// the source field's whole text, all of it dragged
        std::string carried; /// the plain text other programs see
    };
    const Case cases[] = {
        {U"MOVE(1)\rWAIT(2)\rEND", "MOVE(1)\nWAIT(2)\nEND"},
        {U"a\nb\r\nc\rd", "a\nb\nc\nd"}, // breaks a file never gives, but kept
    };
    for (const Case& c : cases) {
        DragField source;
        DragField target;
        Show(source, c.text);
        Show(target, U"");
        source.changeSelection(0, static_cast<int>(c.text.size()), false);
        std::string carried;
        DragSelection(source, [&](QDrag& drag) {
            carried = drag.mimeData()->text().toStdString();
            return Deliver(target, target.At(0), drag.mimeData()).action;
        });
        EXPECT_EQ(carried, c.carried) << ToUtf8(c.text);
        EXPECT_EQ(target.Text(), c.text) << ToUtf8(c.text);
    }
}

TEST_F(DragDrop, LinesDroppedFromAnotherProgramEndInCR) {
    DragField field;
    Show(field, U"");
    const auto data = TextData(QStringLiteral("A\nB\r\nC\rD\n"));
    EXPECT_EQ(Deliver(field, field.At(0), data.get()).action, Qt::CopyAction);
    EXPECT_EQ(field.Text(), U"A\rB\rC\rD\r");
}

TEST_F(DragDrop, ReadOnlyFieldsAndDragsWithoutTextAreRefusedWhileOverTheField) {
    struct Case {
        const char* what;
        bool readOnly;
        bool text;
    };
    for (const Case& c : {Case{"read-only", true, true}, Case{"no text", false, false}}) {
        DragField field;
        Show(field, U"as it was");
        field.setReadOnly(c.readOnly);
        auto data = std::make_unique<QMimeData>();
        if (c.text) data->setText(QStringLiteral("dropped"));
        data->setData(QStringLiteral("application/x-objectid"), QByteArray("7"));
        const Delivery delivery = Deliver(field, field.At(3), data.get());
        EXPECT_FALSE(delivery.entered) << c.what;

        // A drop that arrives all the same is refused too.
        QDropEvent drop(QPointF(field.At(3)), kOffered, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &drop);
        EXPECT_FALSE(drop.isAccepted()) << c.what;
        EXPECT_EQ(field.Text(), U"as it was") << c.what;
        EXPECT_FALSE(field.CanUndo()) << c.what;
        EXPECT_EQ(BeepCount(), 0) << c.what;
    }
}

TEST_F(DragDrop, TypingAfterADropIsUndoneSeparately) {
    SetTestClock(10'000'000);
    DragField field;
    Show(field, U"x");
    field.setFocus();
    field.setSelStart(1);
    QTest::keyClicks(&field, QStringLiteral("ab"));
    const auto data = TextData(QStringLiteral("DROP"));
    Deliver(field, field.At(0), data.get());
    EXPECT_EQ(field.Text(), U"DROPxab");
    field.setSelStart(7);
    QTest::keyClicks(&field, QStringLiteral("cd"));
    ASSERT_EQ(field.Text(), U"DROPxabcd");

    field.Undo();
    EXPECT_EQ(field.Text(), U"DROPxab") << "the typing after the drop";
    field.Undo();
    EXPECT_EQ(field.Text(), U"xab") << "the drop";
    field.Undo();
    EXPECT_EQ(field.Text(), U"x") << "the typing before it";
    ReleaseTestClock();
}

// A drag's end must leave no dragged range behind, or a later drop into the field would remove
// text from it.
TEST_F(DragDrop, HoweverADragEndsALaterDropFromElsewhereRemovesNothing) {
    struct Case {
        const char* how;
        std::function<void(DragField&)> end;
    };
    const Case cases[] = {
        {"abandoned (Escape, or released where nothing takes it)",
         [](DragField& field) { DragSelection(field, [](QDrag&) { return Qt::IgnoreAction; }); }},
        {"dropped over the gutter, which drops at the line's start",
         [](DragField& field) {
             DragSelection(field, [&](QDrag& drag) {
                 return Deliver(field, QPoint(2, field.At(0).y()), drag.mimeData()).action;
             });
             EXPECT_EQ(field.Text(), U"abcd0123456789efghijklmnopqrstuvwxyz");
         }},
        {"armed and released over the gutter without moving",
         [](DragField& field) {
             const QPoint down = field.At(12);
             QTest::mousePress(&field, Qt::LeftButton, {}, down);
             QTest::mouseRelease(&field, Qt::LeftButton, {}, QPoint(2, down.y()));
         }},
    };
    for (const Case& c : cases) {
        DragField field;
        Show(field, kAlphabet);
        field.changeSelection(10, 4, false);
        c.end(field);
        ExpectNoDragState(field);
        const String before = field.Text();

        const auto data = TextData(QStringLiteral("NEW"));
        Deliver(field, field.At(30), data.get());
        EXPECT_EQ(field.Text(), before.substr(0, 30) + U"NEW" + before.substr(30)) << c.how;
    }
}

TEST_F(DragDrop, TheDragCarriesTheTextWithAPictureOfItsStartNoWiderThanTheField) {
    const String long250 = String(125, U'a') + String(125, U'b');
    EXPECT_EQ(DragField::DragLabel(long250), String(125, U'a') + String(75, U'b') + U" ...");
    EXPECT_EQ(DragField::DragLabel(String(200, U'c')), String(200, U'c') + U" ");

    DragField field;
    Show(field, long250, 400, 300);
    field.changeSelection(0, 250, false);
    QString carried;
    QSize picture;
    QPoint hotSpot;
    DragSelection(field, [&](QDrag& drag) {
        carried = drag.mimeData()->text();
        picture = drag.pixmap().size();
        hotSpot = drag.hotSpot();
        return Qt::IgnoreAction;
    });
    EXPECT_EQ(carried.size(), 250) << "the whole text, only the picture is cut";
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_EQ(picture.width(), field.width());
    EXPECT_EQ(hotSpot, QPoint(picture.width() / 2, picture.height() / 2)) << "centred on the pointer";

    const auto image = field.SelectedTextDragImage()->ToQImage();
    int ink = 0;
    int clear = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            ink += qAlpha(p) > 128 && qGray(p) < 128 ? 1 : 0;
            clear += qAlpha(p) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 100) << "the text is drawn";
    EXPECT_GT(clear, image.width() * image.height() / 3) << "around the letters the drop caret shows through";
    EXPECT_GT(image.height(), field.TextHeight()) << "wrapped to the field's width";
}

} // namespace
