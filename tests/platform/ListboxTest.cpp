// ListboxTest.cpp — the list box: folders whose contents come and go with ExpandRow and
// CollapseRow, check-box columns and their CellAction, cell tags, the owner's cell painting and
// clicks, and the fixed column widths and row height.
#include "platform/Listbox.h"
#include "platform/Exceptions.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QTest>

#include <memory>
#include <vector>

namespace {

/// A list whose folder "a" holds "a1" (a folder holding "a1x") and "a2", and a plain row "b".
class Tree : public ::testing::Test {
protected:
    void SetUp() override {
        list.setHierarchical(true);
        list.setColumnCount(3);
        // Columns 1 and 2 are fixed at 40 and 24 pixels and column 0 takes the rest, which is the
        // viewport width minus 64.
        list.setColumnWidths(U"*,40,24");
        list.setDefaultRowHeight(24);
        list.setHasHeading(true);
        list.setColumnType(2, Listbox::kTypeCheckBox);
        list.resize(200, 300);
        // ExpandRow runs when a folder opens; it records the folder's name and adds that folder's
        // contents just below it.
        list.ExpandRow = [this](int row) {
            expanded.push_back(list.Cell(row, 0));
            const String name = list.Cell(row, 0);
            if (name == U"a") {
                list.AddFolder(U"a1");
                // Opening a1 here calls ExpandRow again from inside the first call, so a1x lands
                // under a1 before a2 is added, giving the order a, a1, a1x, a2, b.
                list.setExpanded(list.LastIndex(), true); // fills itself before a2 comes
                list.AddRow(U"a2");
            } else if (name == U"a1") {
                list.AddRow(U"a1x");
            }
        };
        // Only the closed row's index is recorded; the rows below it are taken out by the list
        // itself.
        list.CollapseRow = [this](int row) { collapsed.push_back(row); };
        // Records every CellAction, so the tests can show that setting a check from code raises
        // none.
        list.CellAction = [this](int row, int column) { actions.emplace_back(row, column); };
        list.AddFolder(U"a");
        list.AddRow(U"b");
    }

    // Reads column 0 of every row from top to bottom, the order shown on screen.
    std::vector<String> Names() const {
        std::vector<String> names;
        for (int r = 0; r < list.ListCount(); ++r) names.push_back(list.Cell(r, 0));
        return names;
    }

    Listbox list;
    std::vector<String> expanded;
    std::vector<int> collapsed;
    std::vector<std::pair<int, int>> actions;
};

} // namespace

TEST_F(Tree, OpeningAFolderListsWhatExpandRowAddsBelowIt) {
    EXPECT_EQ(Names(), (std::vector<String>{U"a", U"b"}));
    EXPECT_TRUE(list.RowIsFolder(0));
    EXPECT_FALSE(list.RowIsFolder(1));
    list.setExpanded(0, true);
    // Both names are recorded because opening a also opened a1 from within its ExpandRow.
    EXPECT_EQ(expanded, (std::vector<String>{U"a", U"a1"}));
    EXPECT_EQ(Names(), (std::vector<String>{U"a", U"a1", U"a1x", U"a2", U"b"}));
    // LastIndex is the row added last, which is a2 at row 3, not b, the last row in the list at
    // row 4.
    EXPECT_EQ(list.LastIndex(), 3); // a2, added last
    list.setExpanded(4, true);      // a plain row does not open
    EXPECT_EQ(expanded.size(), 2u);
}

TEST_F(Tree, ClosingAFolderTakesItsContentsOutOfTheList) {
    list.setExpanded(0, true);
    // Closing a1 at row 1 removes a1x and reports row 1 to CollapseRow.
    list.setExpanded(1, false);
    EXPECT_EQ(Names(), (std::vector<String>{U"a", U"a1", U"a2", U"b"}));
    EXPECT_EQ(collapsed, std::vector<int>{1});
    list.setExpanded(0, false);
    EXPECT_EQ(Names(), (std::vector<String>{U"a", U"b"}));
    EXPECT_EQ(list.ListCount(), 2);
}

TEST_F(Tree, TheTriangleOpensAndClosesAFolderAsCodeDoes) {
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QRect name = list.CellBounds(0, 0);
    // The point lies half an indentation to the left of the name cell, at its vertical middle,
    // where a tree draws a row's open and close triangle.
    const QPoint triangle(name.left() - list.indentation() / 2, name.center().y());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, triangle);
    EXPECT_EQ(Names(), (std::vector<String>{U"a", U"a1", U"a1x", U"a2", U"b"}));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, triangle);
    EXPECT_EQ(Names(), (std::vector<String>{U"a", U"b"}));
    // Only one closing is recorded, for row 0, so the click goes through the same CollapseRow path
    // as code does.
    EXPECT_EQ(collapsed, std::vector<int>{0});
}

TEST_F(Tree, CellsKeepTheirTagsAndChecks) {
    auto payload = std::make_shared<int>(7);
    // Tags are held as std::any; the shared_ptr read back is the same pointer that was stored.
    list.setCellTag(1, 0, payload);
    list.setCellCheck(1, 2, true);
    EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(list.CellTag(1, 0)), payload);
    EXPECT_FALSE(list.CellTag(0, 0).has_value());
    // Asking for a column past the third gives an empty tag, while a row past the end throws.
    EXPECT_FALSE(list.CellTag(1, 5).has_value());
    EXPECT_TRUE(list.CellCheck(1, 2));
    EXPECT_FALSE(list.CellCheck(0, 2));
    EXPECT_TRUE(actions.empty()); // code does not raise CellAction
    EXPECT_THROW((void)list.Cell(9, 0), OutOfBoundsException);
    EXPECT_THROW(list.setCellTag(-1, 0, 1), OutOfBoundsException);
}

TEST_F(Tree, ColumnsHaveTheirWidthsAndRowsTheirHeight) {
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(list.header()->sectionSize(1), 40);
    EXPECT_EQ(list.header()->sectionSize(2), 24);
    // Column 0 gets the viewport width minus the fixed 40 and 24.
    EXPECT_EQ(list.header()->sectionSize(0), list.viewport()->width() - 64);
    EXPECT_EQ(list.CellBounds(1, 0).height(), 24);
    // Row 1 starts one 24-pixel row down, so the heading is not counted in these cell coordinates.
    EXPECT_EQ(list.CellBounds(1, 0).top(), 24);
    EXPECT_EQ(list.header()->sectionResizeMode(1), QHeaderView::Fixed);
}

/// The same list, shown, with the owner painting column 1 and taking clicks.
class ShownTree : public Tree {
protected:
    void SetUp() override {
        Tree::SetUp();
        // Records every paint call; only for column 1 does it fill from 0,0 to the full width and
        // height and return true, so g's origin is the cell's corner.
        list.CellBackgroundPaint = [this](::Graphics& g, int row, int column) {
            painted.emplace_back(row, column);
            if (column != 1) return false;
            g.setForeColor(Color(0xFF0000));
            g.FillRect(0, 0, g.Width(), g.Height());
            return true;
        };
        // x and y arrive relative to the cell; returning true takes the click away from the list.
        list.CellClick = [this](int row, int column, int x, int y) {
            clicks.push_back({row, column, x, y});
            return column == 1; // the painted column keeps its clicks
        };
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    // Asks the style where it puts a check indicator inside the cell's rectangle, so the click
    // hits the box whatever the style.
    QPoint CheckBoxOf(int row) const {
        QStyleOptionViewItem option;
        option.initFrom(list.viewport());
        option.rect = list.CellBounds(row, 2);
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
    }

    std::vector<std::pair<int, int>> painted;
    struct Click {
        int row, column, x, y;
        bool operator==(const Click&) const = default;
    };
    std::vector<Click> clicks;
};

TEST_F(ShownTree, TheOwnerPaintsItsCellsBackground) {
    // Grabs the viewport as an image so the painted pixels can be read.
    const QImage shot = list.viewport()->grab().toImage();
    const QRect cell = list.CellBounds(1, 1);
    EXPECT_EQ(QColor(shot.pixel(cell.center())), QColor(Qt::red));
    // Column 0 is not red because the paint callback returned false there.
    EXPECT_NE(QColor(shot.pixel(list.CellBounds(1, 0).center())), QColor(Qt::red));
    EXPECT_FALSE(painted.empty());
}

TEST_F(ShownTree, AClickReachesCellClickWithItsPlaceInTheCell) {
    const QRect cell = list.CellBounds(1, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(5, 6));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (Click{1, 0, 5, 6}));
    EXPECT_EQ(list.ListIndex(), 1); // not taken: the list selects the row

    // Row 0, column 1 is the column whose clicks are taken, so the selection stays at row 1.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellBounds(0, 1).center());
    EXPECT_EQ(list.ListIndex(), 1); // taken: no selection
}

TEST_F(ShownTree, TheUsersTickRaisesCellActionOnce) {
    // The first tick sets the check and raises CellAction once, with (1, 2).
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBoxOf(1));
    EXPECT_TRUE(list.CellCheck(1, 2));
    EXPECT_EQ(actions, (std::vector<std::pair<int, int>>{{1, 2}}));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBoxOf(1));
    EXPECT_FALSE(list.CellCheck(1, 2));
    EXPECT_EQ(actions.size(), 2u);
}

TEST_F(ShownTree, ATakenClickTogglesNoCheckBox) {
    // When every click is taken, the check box is left unticked and no CellAction is raised.
    list.CellClick = [](int, int, int, int) { return true; };
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBoxOf(1));
    EXPECT_FALSE(list.CellCheck(1, 2));
    EXPECT_TRUE(actions.empty());
}
