// QuitMenuItem.h — the framework's quit item: when no handler takes the command, it closes the
// windows and ends the application.
#pragma once
#include "platform/MenuItem.h"

class QuitMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;

    [[nodiscard]] bool HasOwnAction() const override { return true; }
    /// Closes every window; when none refused, asks the application to quit with status 0.
    bool DefaultAction() override;
};
