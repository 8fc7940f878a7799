// PopupMenu.h — the framework's pop-up menu: a list of rows of which one (or none) is selected,
// raising Change whenever the selection changes.
#pragma once
#include "platform/ControlOpenEvent.h"
#include "platform/Strings.h"

#include <QComboBox>

#include <functional>

class PopupMenu : public QComboBox, public ControlOpenEvent {
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    void AddRow(StringView text);
    void DeleteAllRows() { clear(); }
    [[nodiscard]] int ListCount() const { return count(); }
    /// The row's text; OutOfBoundsException outside 0 .. ListCount - 1.
    [[nodiscard]] String List(int row) const;
    /// The selected row, -1 for none.
    [[nodiscard]] int ListIndex() const { return currentIndex(); }
    void setListIndex(int row) { setCurrentIndex(row); }
    /// The selected row's text, empty for none.
    [[nodiscard]] String Text() const;

    std::function<void()> Change;
};
