// MenuBar.h — the framework's menu bar: the root of a tree of MenuItems that one application and
// all its windows share. A chosen item is offered to its own Action, then to the handler tables
// of the chain (the frontmost window's before the application's), by the item's name. As on every
// Linux desktop, Alt and a letter of a menu's title opens that menu.
#pragma once
#include "platform/MenuHandlers.h"
#include "platform/MenuItem.h"

#include <functional>
#include <memory>
#include <vector>

#include <QPointer>

class QMenuBar;
class QObject;
class QWidget;

class MenuBar : public MenuItem {
public:
    MenuBar();
    ~MenuBar() override;

    /// A Qt menu bar showing this bar's menus, for a window to take (QMainWindow::setMenuBar
    /// takes ownership). Menus appended later appear in it too.
    [[nodiscard]] QMenuBar* CreateQMenuBar(QWidget* parent = nullptr);

    /// The handler tables asked for a chosen item, in order; nil entries are skipped.
    using HandlerChain = std::function<std::vector<const MenuHandlers*>()>;
    /// Set by the application: normally the frontmost window's table, then its own.
    void setHandlerChain(HandlerChain chain) { mChain = std::move(chain); }

    /// Offers `item` as chosen: its own Action first, then each table of the chain by the item's
    /// name until one returns True, and last the item's DefaultAction. True when handled.
    bool Dispatch(MenuItem& item);

    /// Brings the items up to date, as before a menu opens or a shortcut is looked up: an item
    /// with AutoEnable is enabled when it is a menu or a separator, answers by itself or is
    /// bound in a table of the chain, and disabled otherwise; an item without AutoEnable is
    /// disabled. While a Window runs modally, only what that window's own tables answer is
    /// enabled. Then each table's EnableMenuItems event runs, in chain order.
    void EnableMenuItems();

    /// The application's menu bar, which EnableMenuItems() (the free function) brings up to date.
    [[nodiscard]] static std::shared_ptr<MenuBar> Current();
    static void setCurrent(std::shared_ptr<MenuBar> bar);

protected:
    void AttachChildAction(QAction* action) override;
    void DetachChildAction(QAction* action) override;
    void ChildTextChanged() override;

private:
    /// Marks a mnemonic letter in the title each menu shows, unique among the bar's titles: the
    /// letter a title marks itself ("&" before it), else its first letter no other title has.
    /// The items' Text() stays as it was set.
    void ShowMnemonics();
    /// `modal`: `tables` are a modal window's, and items with actions of their own stay off.
    void AutoEnable(MenuItem& menu, const std::vector<const MenuHandlers*>& tables, bool modal);

    HandlerChain mChain;
    std::vector<QPointer<QMenuBar>> mQtBars;
    std::unique_ptr<QObject> mShortcutWatcher; /// refreshes the items before a shortcut is matched
};

/// Asks for the application's menu bar to be brought up to date once the current event has been
/// handled; several requests in a row make one update.
void EnableMenuItems();
