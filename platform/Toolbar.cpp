// Toolbar.cpp — items over a QToolBar, each click reported with its item.
#include "platform/Toolbar.h"

#include "platform/Exceptions.h"

#include <QAction>

// Fixed in place: the bar can be neither dragged nor floated, and captions sit under icons.
Toolbar::Toolbar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void Toolbar::Append(const std::shared_ptr<ToolButton>& item) {
    NonNil(item);
    mItems.push_back(item);
    QAction* action = item->qtAction();
    addAction(action);
    // Held weakly so the connection keeps no button alive; a click after the button is gone, or
    // with no Action set, does nothing.
    const std::weak_ptr<ToolButton> weak = item;
    connect(action, &QAction::triggered, this, [this, weak] {
        const auto clicked = weak.lock();
        if (clicked && Action) Action(*clicked);
    });
}

std::shared_ptr<ToolButton> Toolbar::Item(int index) const {
    // With three items, index 3 or -1 throws here.
    if (index < 0 || index >= Count()) throw OutOfBoundsException();
    return mItems[static_cast<std::size_t>(index)];
}
