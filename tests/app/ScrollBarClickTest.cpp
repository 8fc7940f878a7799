// ScrollBarClickTest.cpp — a click anywhere on the main window's scroll bars, a drag of a thumb or a
// turn of the wheel over a bar scrolls the script and leaves the keyboard with it: letters typed
// next land at the caret and the arrows move the caret, as they did before. The places on a bar
// come from the style that draws it.
#include "OpenWindowFixture.h"

#include "platform/ScrollBar.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <ostream>

namespace {

enum class Bar { Vertical, Horizontal };
enum class Place { Trough, Arrow, Thumb, ThumbDrag, Wheel };

struct ClickCase {
    Bar bar;
    Place place;
};

const char* Name(Bar bar) {
    return bar == Bar::Vertical ? "Vertical" : "Horizontal";
}

const char* Name(Place place) {
    switch (place) {
    case Place::Trough:
        return "Trough";
    case Place::Arrow:
        return "Arrow";
    case Place::Thumb:
        return "Thumb";
    case Place::ThumbDrag:
        return "ThumbDrag";
    case Place::Wheel:
        return "Wheel";
    }
    return "";
}

std::ostream& operator<<(std::ostream& out, const ClickCase& c) {
    return out << Name(c.bar) << ' ' << Name(c.place);
}

/// Lines wider and more than the window shows, so that both bars have somewhere to go.
String WideLongScript() {
    String line;
    for (int i = 0; i < 8; ++i) line += U"MOVE(1200,X,12) WAIT(2) ";
    String text;
    for (int i = 0; i < 120; ++i) text += line + U"\r";
    return text + U"END";
}

/// The style's option for `bar` as it paints it: QScrollBar keeps the filling of it to itself,
/// but its member is reachable through a pointer named by a class that re-declares it.
QStyleOptionSlider OptionOf(const QScrollBar& bar) {
    struct Opener : QScrollBar {
        using QScrollBar::initStyleOption;
    };
    QStyleOptionSlider option;
    (bar.*&Opener::initStyleOption)(&option);
    return option;
}

/// The middle of the part `control` of `bar`, in the bar's coordinates.
QPoint PointOn(const QScrollBar& bar, QStyle::SubControl control) {
    const QStyleOptionSlider option = OptionOf(bar);
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, control, &bar).center();
}

class ScrollBarClick : public OpenWindowFixture, public ::testing::WithParamInterface<ClickCase> {
protected:
    void SetUp() override {
        OpenWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        field->setText(WideLongScript());
        bar = GetParam().bar == Bar::Vertical ? win->verticalSB() : win->horizontalSB();
        // The horizontal range follows the widest line measured, which a paint measures.
        field->repaint();
        ASSERT_TRUE(QTest::qWaitFor([this] { return bar->maximum() > 0; }));
        ASSERT_EQ(bar->value(), 0);
    }

    /// The person's way to the bar, whose answer shows that the event reached it.
    void Use(Place place) {
        const int before = bar->value();
        int thumbPresses = 0;
        const auto pressed =
            QObject::connect(bar, &QAbstractSlider::sliderPressed, [&thumbPresses] { ++thumbPresses; });
        switch (place) {
        case Place::Trough:
            QTest::mouseClick(bar, Qt::LeftButton, {}, PointOn(*bar, QStyle::SC_ScrollBarAddPage));
            break;
        case Place::Arrow:
            QTest::mouseClick(bar, Qt::LeftButton, {}, PointOn(*bar, QStyle::SC_ScrollBarAddLine));
            break;
        case Place::Thumb:
            QTest::mouseClick(bar, Qt::LeftButton, {}, PointOn(*bar, QStyle::SC_ScrollBarSlider));
            break;
        case Place::ThumbDrag: {
            const QPoint from = PointOn(*bar, QStyle::SC_ScrollBarSlider);
            const QPoint to = from + (bar->orientation() == Qt::Vertical ? QPoint(0, 40) : QPoint(40, 0));
            QTest::mousePress(bar, Qt::LeftButton, {}, from);
            QTest::mouseMove(bar, (from + to) / 2);
            QTest::mouseMove(bar, to);
            QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
            break;
        }
        case Place::Wheel: {
            // Spontaneous, as the window system's are: only those may move the focus.
            const QPoint at = PointOn(*bar, QStyle::SC_ScrollBarAddPage);
            QWheelEvent wheel(at, bar->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            QApplication::instance()->notify(bar, &wheel);
            break;
        }
        }
        QObject::disconnect(pressed);
        Settle();
        EXPECT_TRUE(bar->value() != before || thumbPresses > 0) << "the bar did not answer";
    }

    ScrollBar* bar = nullptr;
};

TEST_P(ScrollBarClick, LeavesTheKeyboardWithTheScript) {
    int x = 0;
    int y = 0;
    const int clicked = field->CharPosAtLineNum(5) + 10;
    field->XYAtCharPos(clicked, x, y);
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x + 1, y - 3));
    const int caret = field->CaretPos();
    const int line = field->CaretLine();
    ASSERT_EQ(line, 5);

    Use(GetParam().place);

    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(ScriptEditField::CurrentFocusedField(), field);
    // Wherever the keyboard goes, as the window system would deliver the keys.
    QTest::keyClicks(nullptr, "xyz");
    EXPECT_EQ(field->Text().substr(static_cast<std::size_t>(caret), 3), U"xyz");
    EXPECT_EQ(field->CaretPos(), caret + 3);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Down);
    EXPECT_EQ(field->CaretLine(), line + 1);
    EXPECT_TRUE(bar->focusPolicy() & Qt::TabFocus) << "Tab no longer reaches the bar";
}

INSTANTIATE_TEST_SUITE_P(
    EitherBar, ScrollBarClick,
    ::testing::Values(ClickCase{Bar::Vertical, Place::Trough}, ClickCase{Bar::Vertical, Place::Arrow},
                      ClickCase{Bar::Vertical, Place::Thumb}, ClickCase{Bar::Vertical, Place::ThumbDrag},
                      ClickCase{Bar::Vertical, Place::Wheel}, ClickCase{Bar::Horizontal, Place::Trough},
                      ClickCase{Bar::Horizontal, Place::Arrow}, ClickCase{Bar::Horizontal, Place::Thumb},
                      ClickCase{Bar::Horizontal, Place::ThumbDrag}, ClickCase{Bar::Horizontal, Place::Wheel}),
    [](const ::testing::TestParamInfo<ClickCase>& info) {
        return std::string(Name(info.param.bar)) + Name(info.param.place);
    });

} // namespace
