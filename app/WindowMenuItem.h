// WindowMenuItem.h — one entry of the Window menu: it stands for one open document window and
// brings that window to the front when chosen.
#pragma once
#include "platform/MenuItem.h"
#include "platform/Window.h"

#include <QPointer>

class WindowMenuItem : public MenuItem {
public:
    WindowMenuItem() = default;

    /// Makes the entry stand for `w`.
    virtual void Constructor(Window* w);
    /// True exactly when `w` is the entry's window (by identity, not by title).
    [[nodiscard]] virtual bool IsWindow(const Window* w) const;

    /// Shows the entry's window in front; False, as the entry handles nothing by name.
    bool Event_Action() override;
    [[nodiscard]] bool HasOwnAction() const override { return true; }

protected:
    /// The window stays Qt's while it is open; the entry goes with it when it closes.
    QPointer<Window> mWnd;
};
