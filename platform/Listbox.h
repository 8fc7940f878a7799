// Listbox.h — the framework's list box: rows of text under an optional heading, raising Change
// whenever the selected row changes.
#pragma once
#include "platform/Strings.h"

#include <QTreeWidget>

#include <functional>

class Listbox : public QTreeWidget {
public:
    explicit Listbox(QWidget* parent = nullptr);

    void AddRow(StringView text);
    void DeleteAllRows() { clear(); }
    [[nodiscard]] int ListCount() const { return topLevelItemCount(); }
    /// The text of `row` in `column`; OutOfBoundsException for no such row.
    [[nodiscard]] String Cell(int row, int column) const;
    /// The selected row, -1 for none.
    [[nodiscard]] int ListIndex() const;
    void setListIndex(int row);
    /// The caption above `column`.
    void setHeading(int column, StringView text);
    [[nodiscard]] bool HasHeading() const { return !isHeaderHidden(); }
    void setHasHeading(bool on) { setHeaderHidden(!on); }

    std::function<void()> Change;
};
