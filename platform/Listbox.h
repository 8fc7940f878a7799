// Listbox.h — the framework's list box: rows of cells under an optional heading. Rows are counted
// top to bottom as they stand in the list; a hierarchical list has folder rows whose contents the
// owner adds in ExpandRow and which leave the list when the folder collapses. Columns may hold
// check boxes, cells carry tags, and the owner may paint a cell's background and take its clicks.
#pragma once
#include "platform/ControlOpenEvent.h"
#include "platform/Strings.h"

#include <QTreeWidget>

#include <any>
#include <functional>
#include <vector>

class Graphics;

class Listbox : public QTreeWidget, public ControlOpenEvent {
public:
    static constexpr int kTypeDefault = 0;
    static constexpr int kTypeCheckBox = 2;

    explicit Listbox(QWidget* parent = nullptr);
    ~Listbox() override;

    /// Adds a plain row at the end of the list, or, while a folder is raising ExpandRow, at the
    /// end of that folder's contents.
    void AddRow(StringView text);
    /// As AddRow, for a folder row: it shows a disclosure triangle and starts collapsed.
    void AddFolder(StringView text);
    void DeleteAllRows();
    /// The rows now in the list; the contents of collapsed folders are not among them.
    [[nodiscard]] int ListCount() const;
    /// The row the last AddRow or AddFolder made; -1 before any.
    [[nodiscard]] int LastIndex() const noexcept { return mLastIndex; }

    // Cells. Each raises OutOfBoundsException for a row that is not in the list.
    [[nodiscard]] String Cell(int row, int column) const;
    void setCell(int row, int column, StringView text);
    /// Any value the owner keeps with the cell; empty until set.
    [[nodiscard]] std::any CellTag(int row, int column) const;
    void setCellTag(int row, int column, std::any tag);
    /// The check box of a cell in a check-box column. Setting it raises no CellAction.
    [[nodiscard]] bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool on);
    /// Where a cell lies, in the coordinates of the list's viewport.
    [[nodiscard]] QRect CellBounds(int row, int column) const;

    // Folders.
    [[nodiscard]] bool RowIsFolder(int row) const;
    [[nodiscard]] bool Expanded(int row) const;
    /// Opens or closes a folder as its triangle does: opening raises ExpandRow at once, closing
    /// removes the folder's contents and raises CollapseRow. Nothing for a plain row.
    void setExpanded(int row, bool on);
    /// Whether rows can be folders; off, folders look like plain rows.
    [[nodiscard]] bool Hierarchical() const { return rootIsDecorated(); }
    void setHierarchical(bool on) { setRootIsDecorated(on); }

    // Columns and rows.
    /// kTypeDefault or kTypeCheckBox; a check-box column shows a check box in every row.
    [[nodiscard]] int ColumnType(int column) const;
    void setColumnType(int column, int type);
    /// Comma-separated widths in pixels, "*" for a column that takes what is left; the user
    /// cannot change them.
    void setColumnWidths(StringView widths);
    /// Every row's height in pixels; 0 leaves it to the font.
    [[nodiscard]] int DefaultRowHeight() const;
    void setDefaultRowHeight(int pixels);
    /// A vertical scroll bar shows when the rows are taller than the list; off, it never shows
    /// (the wheel and the keys still scroll).
    void setScrollBarVertical(bool on);
    void setScrollBarHorizontal(bool on);

    /// The selected row, -1 for none.
    [[nodiscard]] int ListIndex() const;
    void setListIndex(int row);
    /// The caption above `column`.
    void setHeading(int column, StringView text);
    [[nodiscard]] bool HasHeading() const { return !isHeaderHidden(); }
    void setHasHeading(bool on);

    /// The row of the list's `item`, -1 when it is not one of its rows.
    [[nodiscard]] int RowOf(const QTreeWidgetItem* item) const;
    [[nodiscard]] int RowAtIndex(const QModelIndex& index) const;

    // Events. Each is optional; an unset one counts as not handled.
    /// The selected row changed.
    std::function<void()> Change;
    /// A folder opened; rows added now go into it.
    std::function<void(int row)> ExpandRow;
    /// A folder closed; its contents have left the list.
    std::function<void(int row)> CollapseRow;
    /// Paints a cell's background into `g`, which is the cell's size; True keeps the list from
    /// painting a background of its own there. Text and check boxes are drawn on top.
    std::function<bool(::Graphics& g, int row, int column)> CellBackgroundPaint;
    /// A button went down on a cell, at (x, y) within it; True consumes the click, so it neither
    /// selects nor toggles.
    std::function<bool(int row, int column, int x, int y)> CellClick;
    /// The user changed a cell's check box.
    std::function<void(int row, int column)> CellAction;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTreeWidgetItem* Add(StringView text, bool folder);
    /// Raises CellClick for a press on a cell; True when the press is dealt with.
    bool OfferClick(QMouseEvent* event);
    [[nodiscard]] QTreeWidgetItem* RowItem(int row) const;
    [[nodiscard]] const std::vector<QTreeWidgetItem*>& Rows() const;
    void Expand(QTreeWidgetItem* folder);
    void Collapse(QTreeWidgetItem* folder);
    /// The heading is one row tall, so that a list n + 1 rows high shows n rows whole.
    void FitHeading();

    mutable std::vector<QTreeWidgetItem*> mRows; /// top to bottom; valid while !mRowsStale
    mutable bool mRowsStale = true;
    QTreeWidgetItem* mExpanding = nullptr; /// the folder raising ExpandRow; new rows go into it
    int mLastIndex = -1;
    std::vector<int> mColumnTypes;
    int mDefaultRowHeight = 0;
    int mQuiet = 0;              /// > 0 while the list itself changes cells: no CellAction
    bool mClickConsumed = false; /// CellClick took the press; its release and double click go too
};
