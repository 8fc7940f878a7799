// LongCommentClickTest.cpp — a click near the end of a line that a comment takes whole, in the
// main window that opened the file: the click with everything the window does for it measures a
// few times the line's length, not the line again for every character before the point.
#include "AppFixture.h"

#include "platform/QPainterGraphics.h"

#include <QtTest/QTest>

#include <cstdint>
#include <string>

namespace {

class LongCommentClick : public AppFixture {};

} // namespace

TEST_F(LongCommentClick, TheClickWithTheWindowsWorkMeasuresAFewTimesTheLine) {
    // Long enough that measuring the comment from its start for every offset before the point
    // (about 8 million characters) stands far above a few times its length, short enough that
    // such a fault fails in a second or two.
    constexpr int kCharacters = 4000;
    std::string line;
    while (static_cast<int>(line.size()) < kCharacters) line += "WAIT(3);";
    line.resize(kCharacters);

    ASSERT_NE(StartWithOneWindow(), nullptr);
    app->Event_OpenDocument(File(U"comment.txt", line));
    auto* win = dynamic_cast<EditWin*>(Window::WindowAt(0));
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->Title(), U"comment.txt");
    ScriptEditField* field = Front(*win);
    ASSERT_EQ(field->TextLength(), kCharacters);
    ASSERT_TRUE(WaitUntilHighlighted(*field)) << "highlighting ends";

    // As a person does: the caret and the view to the line's end, then a click a little before it.
    QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier);
    field->repaint();
    const int target = kCharacters - 2;
    int x = 0;
    int y = 0;
    field->XYAtCharPos(target, x, y); // y is the bottom of the only row, the text's height
    ASSERT_GT(x, 0);
    ASSERT_LT(x, field->width()) << "the line's end is not in view";

    const std::uint64_t widths = QPainterGraphics::Measurements();
    const std::uint64_t characters = QPainterGraphics::MeasuredCharacters();
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(x + 1, y / 2));
    QCoreApplication::sendPostedEvents();
    field->repaint();
    const std::uint64_t measuredWidths = QPainterGraphics::Measurements() - widths;
    const std::uint64_t measured = QPainterGraphics::MeasuredCharacters() - characters;

    EXPECT_EQ(field->SelStart(), target);
    EXPECT_LE(measured, 8U * kCharacters)
        << measuredWidths << " widths measured " << measured << " characters for one click";
}
