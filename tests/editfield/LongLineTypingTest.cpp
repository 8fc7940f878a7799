// LongLineTypingTest.cpp — letters typed with real key events at the start and at the end of one
// long script line in a shown field: the key at the end, its repaint and its caret measure about
// as much text as the key at the start, not the whole line.
#include "BlockDefinition.h"
#include "ViewFixture.h"

#include "platform/QPainterGraphics.h"
#include "text/WidthMarks.h"

#include <QApplication>
#include <QtTest/QTest>
#include <QVBoxLayout>

namespace {

/// Statements and blanks with no line break, `length` characters. The same few statements over
/// and over, so that the scroll range the field estimates from the line's start reaches its end.
String OneLongLine(int length) {
    String text;
    for (int n = 0; static_cast<int>(text.size()) < length; ++n)
        text += n % 2 == 0 ? U"MOVE(1200,X,12) " : U"WAIT(30)\t";
    text.resize(static_cast<std::size_t>(length));
    return text;
}

/// The characters the field measured for two letters: their edits, the repaints and the caret
/// after each. Two, because every second key on a long line measures its start for the scroll
/// range, wherever it is typed.
std::uint64_t MeasuredForTwoLetters(QWidget& field) {
    const std::uint64_t before = QPainterGraphics::MeasuredCharacters();
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(&field, Qt::Key_E);
        QTest::qWait(50);
    }
    return QPainterGraphics::MeasuredCharacters() - before;
}

/// One long line in a shown field in a window, highlighted.
class LongLineField : public FieldTest {
protected:
    /// `textSize` 0 keeps the field's own.
    void Open(int length, int textSize = 0) {
        field = new ViewProbe();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        window.resize(500, 200);
        if (textSize > 0) field->setTextSize(textSize);
        bool highlighted = false;
        field->events.HighlightingComplete = [&] { highlighted = true; };
        field->setSyntaxDefinition(ZutaWithBlockMarkers());
        field->setText(OneLongLine(length));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return highlighted; }, 10000));
        field->events.HighlightingComplete = nullptr;
    }

    QWidget window;
    ViewProbe* field = nullptr; /// owned by the window
};

} // namespace

TEST_F(LongLineField, ALetterAtTheEndOfALongLineMeasuresAboutAsMuchAsOneAtItsStart) {
    const int length = 100000;
    Open(length);

    QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier); // to the line's start
    QTest::qWait(50);
    const std::uint64_t atStart = MeasuredForTwoLetters(*field);
    QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier); // to its end, scrolled there
    QTest::qWait(50);
    const std::uint64_t atEnd = MeasuredForTwoLetters(*field);

    ASSERT_EQ(field->Text().size(), static_cast<std::size_t>(length + 4));
    EXPECT_EQ(field->Text().substr(static_cast<std::size_t>(length) + 2), U"ee");
    EXPECT_EQ(field->CaretPos(), length + 4);
    // At most the stretch before each edit on top (its tabs measure as their spaces), where
    // measuring from the line's start would be the whole line for each paint and each caret.
    EXPECT_LE(atEnd, atStart + 2 * 2 * WidthMarks::kStretch) << "at the start " << atStart;
    EXPECT_GT(atStart, 0u);
}

TEST_F(LongLineField, AClickNearTheEndOfALongLineEditedAtItsStartMiddleAndEndMeasuresOnlyNearThePoint) {
    const int length = 193879;
    Open(length, 10);

    QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
    QTest::qWait(50);
    field->setSelStart(field->TextLength() / 2);
    field->setSelLength(6);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::qWait(50);
    QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
    QTest::qWait(50);
    const int end = field->TextLength();
    ASSERT_EQ(end, length + 2 - 6);

    const QPoint near = field->At(end - 5);
    const std::uint64_t before = QPainterGraphics::MeasuredCharacters();
    const int found = field->CharPosAtXY(near.x(), near.y());
    const std::uint64_t measured = QPainterGraphics::MeasuredCharacters() - before;
    EXPECT_EQ(found, end - 5);
    EXPECT_LE(measured, 4u * WidthMarks::kStretch);
}

TEST_F(LongLineField, CtrlRightToTheEndOfALongLineMeasuresTheLineOnce) {
    const int length = 100000;
    Open(length);
    QTest::qWait(50);

    const std::uint64_t before = QPainterGraphics::MeasuredCharacters();
    QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier);
    QTest::qWait(50);
    const std::uint64_t measured = QPainterGraphics::MeasuredCharacters() - before;
    ASSERT_EQ(field->CaretPos(), length);
    // Its tabs measure as their spaces, a tenth more; the caret's x, the paint that shows it and
    // the caret drawn there measure the line once between them, not once each from its start.
    EXPECT_LE(measured, static_cast<std::uint64_t>(length) * 3 / 2);
    EXPECT_GE(measured, static_cast<std::uint64_t>(length));
}
