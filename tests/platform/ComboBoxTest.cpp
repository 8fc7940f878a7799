// ComboBoxTest.cpp — the editable combo box: TextChanged follows typing, picking a row and code;
// rows are only ever added by the owner and never replace the text.
#include "platform/ComboBox.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

namespace {
struct ShownComboBox : ::testing::Test {
    void SetUp() override {
        box.resize(200, 24);
        box.TextChanged = [this] { texts.push_back(box.Text()); };
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.activateWindow();
        box.lineEdit()->setFocus();
    }
    ComboBox box;
    std::vector<String> texts;
};
} // namespace

TEST_F(ShownComboBox, TextChangedFollowsTypingPickingAndCode) {
    QTest::keyClicks(box.lineEdit(), "ab");
    EXPECT_EQ(texts, (std::vector<String>{U"a", U"ab"}));
    box.setText(U"MOVE");
    EXPECT_EQ(texts.back(), U"MOVE");

    box.AddRow(U"WAIT");
    box.AddRow(U"JUMP");
    EXPECT_EQ(box.Text(), U"MOVE"); // adding rows leaves the text alone
    EXPECT_EQ(texts.size(), 3U);
    ASSERT_EQ(box.ListCount(), 2);
    EXPECT_EQ(box.List(1), U"JUMP");
    EXPECT_THROW((void)box.List(2), OutOfBoundsException);

    QTest::keyClick(box.lineEdit(), Qt::Key_Down); // the first row, picked by keyboard
    EXPECT_EQ(box.Text(), U"WAIT");
    EXPECT_EQ(texts.back(), U"WAIT");
}

TEST_F(ShownComboBox, ReturnAddsNoRowAndNothingIsCompletedWhileAutoCompleteIsOff) {
    box.AddRow(U"MOTORSPEED");
    QTest::keyClicks(box.lineEdit(), "MOT");
    EXPECT_EQ(box.Text(), U"MOT");
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.ListCount(), 1);
    EXPECT_EQ(box.Text(), U"MOT");

    box.setAutoComplete(true);
    box.setText(U"");
    QTest::keyClicks(box.lineEdit(), "mot");
    EXPECT_EQ(box.Text(), U"motORSPEED"); // the typed part stays as typed
}
