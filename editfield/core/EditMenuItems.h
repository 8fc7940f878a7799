// EditMenuItems.h — the Edit menu's own items (Cut, Copy, Paste, Delete, Select All) as the field
// sees them. The application owns the menu bar; it installs a provider that finds an item by its
// name, a hook that makes it re-evaluate which items are enabled once the current event is done,
// and one that does so at once.
#pragma once
#include "platform/Strings.h"

#include <functional>

class QAction;

namespace EditMenuItems {

/// Gives the menu bar's item of a name such as "EditCut", or nullptr when there is none.
using Provider = std::function<QAction*(const String& name)>;

/// Installs the provider; an empty one makes every item nil.
void setProvider(Provider provider);
/// Installs what EnableMenuItems runs; an empty one makes it do nothing.
void setMenuRefresher(std::function<void()> refresher);
/// Installs what PrepareMenus runs; an empty one makes it do nothing.
void setMenuPreparer(std::function<void()> preparer);

/// The item of that name through the provider; nullptr without a provider or an item.
[[nodiscard]] QAction* Item(const String& name);
[[nodiscard]] inline QAction* EditCut() {
    return Item(U"EditCut");
}
[[nodiscard]] inline QAction* EditCopy() {
    return Item(U"EditCopy");
}
[[nodiscard]] inline QAction* EditPaste() {
    return Item(U"EditPaste");
}
[[nodiscard]] inline QAction* EditClear() {
    return Item(U"EditClear");
}
[[nodiscard]] inline QAction* EditSelectAll() {
    return Item(U"EditSelectAll");
}

/// Asks the application to re-evaluate the enabled state of its menu items.
void EnableMenuItems();
/// Has the application re-evaluate the enabled state of its menu items before returning, as it
/// does before a menu of its menu bar shows: for a menu that shows the items at once.
void PrepareMenus();

} // namespace EditMenuItems
