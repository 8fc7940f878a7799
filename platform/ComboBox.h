// ComboBox.h — the framework's combo box: a one-line text box with a list of rows beneath it. The
// user types freely or picks a row, which becomes the text; TextChanged follows every change of
// the text, typed, picked or set by code.
#pragma once
#include "platform/Strings.h"

#include <QComboBox>

#include <functional>

class ComboBox : public QComboBox {
public:
    explicit ComboBox(QWidget* parent = nullptr);

    [[nodiscard]] String Text() const;
    void setText(StringView text);

    /// Adds a row at the end of the list; the text is left as it is.
    void AddRow(StringView text);
    [[nodiscard]] int ListCount() const { return count(); }
    /// The row's text; OutOfBoundsException outside 0 .. ListCount - 1.
    [[nodiscard]] String List(int row) const;
    void DeleteAllRows() { clear(); }

    /// Whether typing completes the text from a matching row. Off by default.
    [[nodiscard]] bool AutoComplete() const noexcept { return mAutoComplete; }
    void setAutoComplete(bool on);

    std::function<void()> TextChanged;

private:
    bool mAutoComplete = false;
};
