// Listbox.cpp — the list box over QTreeWidget. Rows are the tree's items in display order; a
// collapsed folder has no children, so every item is a row. The owner's cell painting runs on a
// picture of the cell's size, which is then laid under the cell's text and check box.
#include "platform/Listbox.h"

#include "platform/Exceptions.h"
#include "platform/QPainterGraphics.h"
#include "platform/QtString.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

/// A row with the owner's tags beside its cells.
class ListboxRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    std::vector<std::any> tags; /// by column; grows on demand
    // Set once in Add; it marks a folder even while it has no contents, and setExpanded and
    // RowIsFolder go by it.
    bool folder = false;
};

// Lets the owner paint a cell's background through CellBackgroundPaint and makes every row
// DefaultRowHeight tall when that is set.
class ListboxDelegate : public QStyledItemDelegate {
public:
    explicit ListboxDelegate(Listbox* list) : QStyledItemDelegate(list), mList(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = mList->RowAtIndex(index);
        // The stock painting is used when there is no handler, the index is not a row, or the cell
        // is empty, which would give a zero-sized image.
        if (!mList->CellBackgroundPaint || row < 0 || option.rect.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The image starts fully transparent, so whatever the handler leaves unpainted lets the
        // list show through once it is laid down.
        QImage cell(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        cell.fill(Qt::transparent);
        bool handled = false;
        {
            QPainterGraphics g(&cell);
            handled = mList->CellBackgroundPaint(g, row, index.column());
        }
        if (!handled) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->drawImage(option.rect.topLeft(), cell);
        // The stock pass then adds text and check box; with selected, hover and focus states
        // removed, the style paints no highlight over the owner's background.
        QStyleOptionViewItem bare(option);
        bare.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, bare, index);
    }

    // Only the height is replaced; the width stays the style's. With uniform row heights set on
    // the list, this one height serves every row.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (mList->DefaultRowHeight() > 0) size.setHeight(mList->DefaultRowHeight());
        return size;
    }

private:
    Listbox* mList;
};

// Add makes every row as a ListboxRow, which is what lets this unchecked cast hold for the list's
// rows.
ListboxRow* AsRow(QTreeWidgetItem* item) {
    return static_cast<ListboxRow*>(item);
}

} // namespace

// Starts as one column with no heading, no root decoration (Hierarchical off) and at most one
// selected row.
Listbox::Listbox(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setRootIsDecorated(false);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformRowHeights(true);
    setItemDelegate(new ListboxDelegate(this));
    // Any structural change to the model invalidates the cached row order, so Rows rebuilds it at
    // the next query instead of after each change.
    const auto stale = [this] { mRowsStale = true; };
    connect(model(), &QAbstractItemModel::rowsInserted, this, stale);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, stale);
    connect(model(), &QAbstractItemModel::rowsMoved, this, stale);
    connect(model(), &QAbstractItemModel::modelReset, this, stale);
    connect(model(), &QAbstractItemModel::layoutChanged, this, stale);
    // Change follows every selection change, whether from the user or from code; setListIndex
    // clears and then selects, so it can raise Change twice.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (Change) Change();
    });
    // The triangle and the keys open and close folders through Qt; code goes through setExpanded,
    // which does the same work itself.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // setExpanded raises mQuiet around Qt's expand and calls Expand itself, so ExpandRow runs
        // once whichever way a folder opens.
        if (mQuiet == 0) Expand(item);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (mQuiet == 0) Collapse(item);
    });
    // itemChanged also fires for text and for check states the list sets itself; only user edits
    // of a check-box column, with mQuiet at 0, reach CellAction.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (mQuiet > 0 || ColumnType(column) != kTypeCheckBox || !CellAction) return;
        const int row = RowOf(item);
        if (row >= 0) CellAction(row, column);
    });
}

// mQuiet covers the item's construction, so giving each check-box column its unchecked box raises
// no CellAction.
QTreeWidgetItem* Listbox::Add(StringView text, bool folder) {
    ++mQuiet;
    ListboxRow* item = mExpanding != nullptr ? new ListboxRow(mExpanding) : new ListboxRow(this);
    item->folder = folder;
    item->setText(0, ToQString(text));
    item->setChildIndicatorPolicy(folder ? QTreeWidgetItem::ShowIndicator
                                         : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    for (int c = 0; c < static_cast<int>(mColumnTypes.size()); ++c)
        if (mColumnTypes[static_cast<std::size_t>(c)] == kTypeCheckBox) item->setCheckState(c, Qt::Unchecked);
    --mQuiet;
    // The number is the display position, not the index among siblings: with A, open folder F
    // holding c1 and c2, then B, a row added into F during ExpandRow gets 4 and B moves to 5.
    mLastIndex = RowOf(item);
    return item;
}

Listbox::~Listbox() {
    // The tree widget empties its model after this part of the object is gone; its signals must
    // not reach the handlers above, which write to this part.
    disconnect(model(), nullptr, this, nullptr);
    disconnect(this, nullptr, this, nullptr);
}

void Listbox::AddRow(StringView text) {
    Add(text, false);
}

void Listbox::AddFolder(StringView text) {
    Add(text, true);
}

// mQuiet keeps the removal of checked rows from raising CellAction; LastIndex returns to -1 as
// before any Add.
void Listbox::DeleteAllRows() {
    ++mQuiet;
    clear();
    --mQuiet;
    mLastIndex = -1;
}

// A depth-first walk with an explicit stack; children are pushed last-first so the first child
// comes out first. Collapse deletes a folder's contents, so this walk matches the display: A, F(x,
// y), B gives A, F, x, y, B.
const std::vector<QTreeWidgetItem*>& Listbox::Rows() const {
    if (!mRowsStale) return mRows;
    mRows.clear();
    std::vector<QTreeWidgetItem*> pending;
    for (int i = topLevelItemCount() - 1; i >= 0; --i) pending.push_back(topLevelItem(i));
    while (!pending.empty()) {
        QTreeWidgetItem* item = pending.back();
        pending.pop_back();
        mRows.push_back(item);
        for (int i = item->childCount() - 1; i >= 0; --i) pending.push_back(item->child(i));
    }
    mRowsStale = false;
    return mRows;
}

int Listbox::ListCount() const {
    return static_cast<int>(Rows().size());
}

QTreeWidgetItem* Listbox::RowItem(int row) const {
    const auto& rows = Rows();
    // A row outside 0 to ListCount-1 raises OutOfBoundsException.
    if (row < 0 || row >= static_cast<int>(rows.size())) throw OutOfBoundsException();
    return rows[static_cast<std::size_t>(row)];
}

// A linear search of the cached rows; the heading item and items from another list give -1.
int Listbox::RowOf(const QTreeWidgetItem* item) const {
    const auto& rows = Rows();
    const auto found = std::find(rows.begin(), rows.end(), item);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

int Listbox::RowAtIndex(const QModelIndex& index) const {
    return index.isValid() ? RowOf(itemFromIndex(index)) : -1;
}

String Listbox::Cell(int row, int column) const {
    return FromQString(RowItem(row)->text(column));
}

void Listbox::setCell(int row, int column, StringView text) {
    QTreeWidgetItem* item = RowItem(row);
    ++mQuiet;
    item->setText(column, ToQString(text));
    --mQuiet;
}

// A column outside the stored tags, negative or beyond the end, reads as an empty std::any without
// growing the vector.
std::any Listbox::CellTag(int row, int column) const {
    const auto& tags = AsRow(RowItem(row))->tags;
    if (column < 0 || column >= static_cast<int>(tags.size())) return {};
    return tags[static_cast<std::size_t>(column)];
}

// The row is checked before the column. Setting column 3 on a row with no tags grows the vector to
// 4, leaving columns 0 to 2 empty.
void Listbox::setCellTag(int row, int column, std::any tag) {
    auto& tags = AsRow(RowItem(row))->tags;
    if (column < 0) throw OutOfBoundsException();
    if (column >= static_cast<int>(tags.size())) tags.resize(static_cast<std::size_t>(column) + 1);
    tags[static_cast<std::size_t>(column)] = std::move(tag);
}

bool Listbox::CellCheck(int row, int column) const {
    return RowItem(row)->checkState(column) == Qt::Checked;
}

void Listbox::setCellCheck(int row, int column, bool on) {
    QTreeWidgetItem* item = RowItem(row);
    ++mQuiet;
    item->setCheckState(column, on ? Qt::Checked : Qt::Unchecked);
    --mQuiet;
}

QRect Listbox::CellBounds(int row, int column) const {
    return visualRect(indexFromItem(RowItem(row), column));
}

bool Listbox::RowIsFolder(int row) const {
    return AsRow(RowItem(row))->folder;
}

bool Listbox::Expanded(int row) const {
    return RowItem(row)->isExpanded();
}

// Plain rows and folders already in the wanted state return at once, so ExpandRow or CollapseRow
// is never raised for a change that did not happen.
void Listbox::setExpanded(int row, bool on) {
    QTreeWidgetItem* item = RowItem(row);
    if (!AsRow(item)->folder || item->isExpanded() == on) return;
    ++mQuiet;
    item->setExpanded(on);
    --mQuiet;
    if (on)
        Expand(item);
    else
        Collapse(item);
}

// A folder that is no longer a row, or a missing ExpandRow, leaves the folder open with no
// contents.
void Listbox::Expand(QTreeWidgetItem* folder) {
    const int row = RowOf(folder);
    if (row < 0 || !ExpandRow) return;
    // Folders opened from inside ExpandRow fill themselves first, then this one goes on.
    QTreeWidgetItem* const outer = mExpanding;
    mExpanding = folder;
    // ExpandRow may destroy the list; the guard keeps mExpanding from being written on a destroyed
    // object, on return and on an exception alike.
    const QPointer<Listbox> self(this);
    try {
        ExpandRow(row);
    } catch (...) {
        if (self) mExpanding = outer;
        throw;
    }
    if (self) mExpanding = outer;
}

// The contents are deleted even without a CollapseRow handler. The folder's own row is found
// first; deleting its children does not move it.
void Listbox::Collapse(QTreeWidgetItem* folder) {
    const int row = RowOf(folder);
    ++mQuiet;
    qDeleteAll(folder->takeChildren());
    --mQuiet;
    if (row >= 0 && CollapseRow) CollapseRow(row);
}

int Listbox::ColumnType(int column) const {
    if (column < 0 || column >= static_cast<int>(mColumnTypes.size())) return kTypeDefault;
    return mColumnTypes[static_cast<std::size_t>(column)];
}

// A negative column raises OutOfBoundsException; a column beyond the stored types makes the
// columns before it kDefault. Going to check boxes keeps any state a row already has; leaving them
// removes the boxes entirely.
void Listbox::setColumnType(int column, int type) {
    if (column < 0) throw OutOfBoundsException();
    if (column >= static_cast<int>(mColumnTypes.size()))
        mColumnTypes.resize(static_cast<std::size_t>(column) + 1, kTypeDefault);
    mColumnTypes[static_cast<std::size_t>(column)] = type;
    ++mQuiet;
    // Rows covers every item, as collapsed folders hold none; rows added later get their boxes in
    // Add.
    for (QTreeWidgetItem* item : Rows()) {
        if (type == kTypeCheckBox && !item->data(column, Qt::CheckStateRole).isValid())
            item->setCheckState(column, Qt::Unchecked);
        else if (type != kTypeCheckBox)
            item->setData(column, Qt::CheckStateRole, QVariant());
    }
    --mQuiet;
}

// With "120, *" column 0 is fixed at 120 pixels and column 1 stretches. Entries beyond columnCount
// are ignored, and columns without an entry keep their mode.
void Listbox::setColumnWidths(StringView widths) {
    const std::vector<String> parts = Split(String(widths), U",");
    QHeaderView* h = header();
    // With the last section not stretching, a fixed last column keeps its width; the minimum of 1
    // keeps small widths from being raised.
    h->setStretchLastSection(false);
    h->setMinimumSectionSize(1);
    for (int c = 0; c < static_cast<int>(parts.size()) && c < columnCount(); ++c) {
        const String part = Trim(parts[static_cast<std::size_t>(c)]);
        if (part == U"*") {
            h->setSectionResizeMode(c, QHeaderView::Stretch);
        } else {
            h->setSectionResizeMode(c, QHeaderView::Fixed);
            h->resizeSection(c, static_cast<int>(Val(part)));
        }
    }
}

int Listbox::DefaultRowHeight() const {
    return mDefaultRowHeight;
}

// A negative height becomes 0; doItemsLayout asks the delegate's sizeHint again so the new height
// shows at once.
void Listbox::setDefaultRowHeight(int pixels) {
    mDefaultRowHeight = std::max(0, pixels);
    FitHeading();
    doItemsLayout();
}

void Listbox::setScrollBarVertical(bool on) {
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void Listbox::setScrollBarHorizontal(bool on) {
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void Listbox::setHasHeading(bool on) {
    setHeaderHidden(!on);
    FitHeading();
}

// With rows 20 pixels high and a 1-pixel frame the heading is 18 high; with no row height set it
// is left as it is.
void Listbox::FitHeading() {
    if (mDefaultRowHeight > 0) header()->setFixedHeight(std::max(1, mDefaultRowHeight - 2 * frameWidth()));
}

// With single selection, the first selected item is the only one.
int Listbox::ListIndex() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : RowOf(selected.front());
}

// An out-of-range row, -1 included, leaves nothing selected rather than raising an exception.
void Listbox::setListIndex(int row) {
    clearSelection();
    if (row < 0 || row >= ListCount()) return;
    QTreeWidgetItem* item = RowItem(row);
    item->setSelected(true);
    // The arrow keys move from the current row, which Qt keeps apart from the selection.
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
}

void Listbox::setHeading(int column, StringView text) {
    QTreeWidgetItem* heading = headerItem();
    heading->setText(column, ToQString(text));
}

void Listbox::showEvent(QShowEvent* event) {
    FitHeading(); // the frame's width is the style's, known for certain once shown
    QTreeWidget::showEvent(event);
}

// The flag is reset at every press, so a release after an unconsumed press reaches Qt. A press at
// (130, 45) in a cell whose top left is (100, 40) gives x 30, y 5.
bool Listbox::OfferClick(QMouseEvent* event) {
    mClickConsumed = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    const int row = RowAtIndex(index);
    if (row < 0 || !CellClick) return false;
    const QRect cell = visualRect(index);
    const QPoint at = event->position().toPoint() - cell.topLeft();
    // The handler may open a modal chooser, during which the list can go away.
    const QPointer<Listbox> self(this);
    const bool consumed = CellClick(row, index.column(), at.x(), at.y());
    // If the list was destroyed, true keeps the caller from passing the event to the stock handler
    // of a destroyed widget.
    if (!self) return true;
    if (!consumed) return false;
    mClickConsumed = true;
    event->accept();
    return true;
}

void Listbox::mousePressEvent(QMouseEvent* event) {
    if (!OfferClick(event)) QTreeWidget::mousePressEvent(event);
}

void Listbox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a click too.
    if (!OfferClick(event)) QTreeWidget::mouseDoubleClickEvent(event);
}

// Swallowing the release that follows a consumed press keeps Qt from finishing a selection or
// check toggle whose press it never saw.
void Listbox::mouseReleaseEvent(QMouseEvent* event) {
    if (mClickConsumed) {
        mClickConsumed = false;
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}
