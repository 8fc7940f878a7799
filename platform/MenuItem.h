// MenuItem.h — the framework's menu item: a named entry with a caption, a shortcut and children,
// over a QAction (and a QMenu once it holds items). Items are found by name, so handlers bind
// to names rather than to objects.
#pragma once
#include "platform/Strings.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

/// Hold items in a std::shared_ptr: a parent keeps its children, a child knows its parent weakly.
class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    MenuItem();
    /// An item with the caption `text`.
    explicit MenuItem(StringView text);
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete; // owns its Qt action and menu
    MenuItem& operator=(const MenuItem&) = delete;

    /// The key by which handlers and look-ups find the item.
    [[nodiscard]] const String& Name() const noexcept { return mName; }
    void setName(StringView name) { mName = String(name); }

    /// The caption. The single character "-" makes the item a separator; "&" marks the
    /// mnemonic letter, as Qt shows it.
    [[nodiscard]] const String& Text() const noexcept { return mText; }
    void setText(StringView text);
    [[nodiscard]] bool IsSeparator() const noexcept { return mText == U"-"; }

    /// The shortcut in the framework's text form: modifier names and the key joined by "+",
    /// as in "Cmd+Shift+=". Cmd (the Command key) is Ctrl, Option is Alt and Control is Meta;
    /// the empty string means none. Shift with a symbol key is matched as the symbol it types
    /// ("Cmd+Shift+=" as Ctrl and "+").
    [[nodiscard]] const String& KeyboardShortcut() const noexcept { return mShortcut; }
    void setKeyboardShortcut(StringView shortcut);

    /// Whether the menu bar enables the item by itself each time the menus are brought up to
    /// date (see MenuBar::EnableMenuItems). On by default.
    [[nodiscard]] bool AutoEnable() const noexcept { return mAutoEnable; }
    void setAutoEnable(bool on) noexcept { mAutoEnable = on; }
    [[nodiscard]] bool Enabled() const;
    void setEnabled(bool enabled);
    [[nodiscard]] bool Visible() const;
    void setVisible(bool visible);

    /// Children, in order. Item raises OutOfBoundsException outside 0 .. Count - 1.
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(mChildren.size()); }
    [[nodiscard]] std::shared_ptr<MenuItem> Item(int index) const;
    /// Adds `item` as the last child (taking it from its former parent); this item becomes a
    /// menu. Nil raises NilObjectException.
    void Append(const std::shared_ptr<MenuItem>& item);
    /// Removes the child at `index`; OutOfBoundsException outside 0 .. Count - 1.
    void Remove(int index);
    /// The direct child called `name` (ignoring case), or nil.
    [[nodiscard]] std::shared_ptr<MenuItem> Child(StringView name) const;
    /// The first item called `name` (ignoring case) among all descendants, depth first in menu
    /// order; nil when there is none.
    [[nodiscard]] std::shared_ptr<MenuItem> FindItem(StringView name) const;
    /// The parent item or bar; nil while the item stands alone.
    [[nodiscard]] std::shared_ptr<MenuItem> Parent() const { return mParent.lock(); }

    /// The item's own Action event: True when it handled the choice.
    std::function<bool()> Action;
    /// Offers the item as if the user had chosen it: through its menu bar's dispatch when it
    /// belongs to one, else to its own Action only. True when something handled it.
    bool Trigger();

    /// The item's own handling of a choice, asked before any handler table; raises Action.
    virtual bool Event_Action() { return Action ? Action() : false; }
    /// True when the item answers a choice by itself, so automatic enabling enables it.
    [[nodiscard]] virtual bool HasOwnAction() const { return static_cast<bool>(Action); }
    /// What happens when nobody handled the choice; nothing by default.
    virtual bool DefaultAction() { return false; }

    /// The Qt side, for windows and context menus. The QMenu is nil until the item is a menu.
    [[nodiscard]] QAction* qtAction() const noexcept { return mAction.get(); }
    [[nodiscard]] QMenu* qtMenu() const noexcept { return mMenu.get(); }
    [[nodiscard]] bool IsMenu() const noexcept { return mMenu != nullptr; }
    /// Makes the item a menu (a submenu, or a menu of a bar) even while it has no children.
    void MakeMenu();

protected:
    /// Puts a new child's action into this item's Qt form; a bar overrides it.
    virtual void AttachChildAction(QAction* action);
    virtual void DetachChildAction(QAction* action);
    /// A child's caption has changed; a bar gives its menus their mnemonic letters again.
    virtual void ChildTextChanged() {}

private:
    friend class MenuBar; // shows its menus' captions with mnemonics of its choosing

    void Chosen();
    /// Shows `caption` as the action's text and the menu's title; Text() stays as it was set.
    void ShowCaption(const String& caption);

    String mName;
    String mText;
    String mShortcut;
    bool mAutoEnable = true;
    std::vector<std::shared_ptr<MenuItem>> mChildren;
    std::weak_ptr<MenuItem> mParent;
    std::unique_ptr<QAction> mAction;
    std::unique_ptr<QMenu> mMenu; /// invariant: when set, it is mAction's menu
};
