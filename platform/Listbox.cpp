// Listbox.cpp — a one-level QTreeWidget, so that the list can have a heading.
#include "platform/Listbox.h"

#include "platform/Exceptions.h"
#include "platform/QtString.h"

Listbox::Listbox(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setRootIsDecorated(false);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (Change) Change();
    });
}

void Listbox::AddRow(StringView text) {
    auto* item = new QTreeWidgetItem(this);
    item->setText(0, ToQString(text));
}

String Listbox::Cell(int row, int column) const {
    const QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
    if (item == nullptr) throw OutOfBoundsException();
    return FromQString(item->text(column));
}

int Listbox::ListIndex() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front());
}

void Listbox::setListIndex(int row) {
    clearSelection();
    if (QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr) {
        item->setSelected(true);
        // The arrow keys move from the current row, which Qt keeps apart from the selection.
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
}

void Listbox::setHeading(int column, StringView text) {
    QTreeWidgetItem* header = headerItem();
    header->setText(column, ToQString(text));
}
