// PopupMenu.cpp — rows across Qt's string boundary; selection changes as the framework's event.
#include "platform/PopupMenu.h"

#include "platform/Exceptions.h"
#include "platform/QtString.h"

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (Change) Change();
    });
}

void PopupMenu::AddRow(StringView text) {
    addItem(ToQString(text));
}

String PopupMenu::List(int row) const {
    if (row < 0 || row >= count()) throw OutOfBoundsException();
    return FromQString(itemText(row));
}

String PopupMenu::Text() const {
    return FromQString(currentText());
}
