// MenuHandlers.h — the menu commands that one window, control or the application answers, bound
// by item name, so that one shared menu bar can serve every window.
#pragma once
#include "platform/Strings.h"

#include <functional>
#include <map>

class MenuHandlers {
public:
    /// True when the handler took the command; False lets the next table in the chain try.
    using Handler = std::function<bool()>;

    /// Binds `handler` to the items called `itemName` (compared ignoring case). A later binding
    /// of the same name replaces the earlier one; an empty handler removes it.
    void AddMenuHandler(StringView itemName, Handler handler);
    [[nodiscard]] bool HasMenuHandler(StringView itemName) const;
    /// Runs the handler bound to `itemName` and returns its result; False when none is bound.
    bool HandleMenu(StringView itemName) const;

    /// Raised when the menus are brought up to date (before a menu opens or a shortcut is
    /// looked up), after automatic enabling, so that the owner can set Enabled and Visible.
    std::function<void()> EnableMenuItems;

private:
    std::map<String, Handler> mHandlers; /// keyed by the case-folded item name
};
