// Toolbar.h — the framework's window toolbar: a row of ToolButtons, raising Action with the
// button the user clicked.
#pragma once
#include "platform/ToolButton.h"

#include <QToolBar>

#include <functional>
#include <memory>
#include <vector>

class Toolbar : public QToolBar {
public:
    explicit Toolbar(QWidget* parent = nullptr);

    /// Adds `item` at the end; nil raises NilObjectException.
    void Append(const std::shared_ptr<ToolButton>& item);
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(mItems.size()); }
    /// OutOfBoundsException outside 0 .. Count - 1.
    [[nodiscard]] std::shared_ptr<ToolButton> Item(int index) const;

    /// Raised when a push button is clicked, with that button.
    std::function<void(ToolButton& item)> Action;

private:
    std::vector<std::shared_ptr<ToolButton>> mItems;
};
