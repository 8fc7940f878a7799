// ComboBox.cpp — an editable QComboBox whose rows are only ever added by its owner: Return does
// not add the typed text as a row, and it is left to the window (a default button takes it).
#include "platform/ComboBox.h"

#include "platform/Exceptions.h"
#include "platform/QtString.h"

#include <QCompleter>
#include <QSignalBlocker>

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setAutoComplete(false);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (TextChanged) TextChanged();
    });
}

String ComboBox::Text() const {
    return FromQString(currentText());
}

void ComboBox::setText(StringView text) {
    setEditText(ToQString(text));
}

void ComboBox::AddRow(StringView text) {
    // Qt makes a first row current, which would replace what the user typed; no row stays
    // current, so that picking any row, the first too, changes the text.
    const QString typed = currentText();
    const QSignalBlocker quiet(this);
    addItem(ToQString(text));
    setCurrentIndex(-1);
    setEditText(typed);
}

String ComboBox::List(int row) const {
    if (row < 0 || row >= count()) throw OutOfBoundsException();
    return FromQString(itemText(row));
}

void ComboBox::setAutoComplete(bool on) {
    mAutoComplete = on;
    if (!on) {
        setCompleter(nullptr);
        return;
    }
    auto* completer = new QCompleter(model(), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    setCompleter(completer);
}
