// MenuItem.cpp — menu items over QAction and QMenu, and the framework's shortcut text in Qt's terms.
#include "platform/MenuItem.h"

#include "platform/Exceptions.h"
#include "platform/MenuBar.h"
#include "platform/QtString.h"
#include "platform/Thread.h"
#include "platform/Unhandled.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <boost/context/fiber.hpp>

namespace {

/// The symbol keys of the common (US) layout, and what each types with Shift.
constexpr StringView kUnshiftedSymbols = U"`-=[]\\;',./";
constexpr StringView kShiftedSymbols = U"~_+{}|:\"<>?";

/// "Cmd+Shift+Z" as Qt's portable text "Ctrl+Shift+Z": the Mac keys map as Command = Ctrl,
/// Option = Alt and Control = Meta. A "+" key is written as the last part after a "+".
QKeySequence ShortcutKeys(StringView shortcut) {
    if (shortcut.empty()) return {};
    String key;
    String modifiers;
    std::size_t end = shortcut.size();
    if (shortcut.back() == U'+' && (end == 1 || shortcut[end - 2] == U'+')) {
        key = U"+";
        end = end >= 2 ? end - 2 : 0;
    } else {
        const std::size_t plus = shortcut.rfind(U'+');
        key = String(plus == StringView::npos ? shortcut : shortcut.substr(plus + 1));
        end = plus == StringView::npos ? 0 : plus;
    }
    // Shift with a symbol key is named by the symbol it types, as keyboards deliver it: the
    // keys Shift and = arrive as "+", so "Cmd+Shift+=" is Ctrl++, which the keypad's + and
    // layouts with a key of its own for "+" deliver too.
    const std::size_t shifted = key.size() == 1 ? kUnshiftedSymbols.find(key[0]) : StringView::npos;
    for (const String& part : Split(shortcut.substr(0, end), U"+")) {
        if (EqualsIgnoreCase(part, U"Cmd") || EqualsIgnoreCase(part, U"Command"))
            modifiers += U"Ctrl+";
        else if (EqualsIgnoreCase(part, U"Shift") && shifted != StringView::npos)
            key = String(1, kShiftedSymbols[shifted]);
        else if (EqualsIgnoreCase(part, U"Shift"))
            modifiers += U"Shift+";
        else if (EqualsIgnoreCase(part, U"Option") || EqualsIgnoreCase(part, U"Alt"))
            modifiers += U"Alt+";
        else if (EqualsIgnoreCase(part, U"Control") || EqualsIgnoreCase(part, U"Ctrl"))
            modifiers += U"Meta+";
    }
    return QKeySequence::fromString(ToQString(modifiers + key), QKeySequence::PortableText);
}

} // namespace

MenuItem::MenuItem() : mAction(std::make_unique<QAction>()) {
    // Like the framework's global menu bar, shortcuts work in every window of the application.
    mAction->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(mAction.get(), &QAction::triggered, [this] { Chosen(); });
}

MenuItem::MenuItem(StringView text) : MenuItem() {
    setText(text);
}

MenuItem::~MenuItem() {
    for (const auto& child : mChildren) child->mParent.reset();
    mChildren.clear();
    if (mMenu) {
        mAction->setMenu(static_cast<QMenu*>(nullptr));
        mMenu.reset();
    }
}

void MenuItem::setText(StringView text) {
    mText = String(text);
    mAction->setSeparator(IsSeparator());
    ShowCaption(mText);
    if (const auto parent = Parent()) parent->ChildTextChanged();
}

void MenuItem::ShowCaption(const String& caption) {
    mAction->setText(IsSeparator() ? QString() : ToQString(caption));
    if (mMenu) mMenu->setTitle(mAction->text());
}

void MenuItem::setKeyboardShortcut(StringView shortcut) {
    mShortcut = String(shortcut);
    mAction->setShortcut(ShortcutKeys(mShortcut));
}

bool MenuItem::Enabled() const {
    return mAction->isEnabled();
}

void MenuItem::setEnabled(bool enabled) {
    mAction->setEnabled(enabled);
}

bool MenuItem::Visible() const {
    return mAction->isVisible();
}

void MenuItem::setVisible(bool visible) {
    mAction->setVisible(visible);
}

std::shared_ptr<MenuItem> MenuItem::Item(int index) const {
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(S("Menu item index ") + Str(index) + S(" out of range"));
    return mChildren[static_cast<std::size_t>(index)];
}

void MenuItem::Append(const std::shared_ptr<MenuItem>& item) {
    NonNil(item);
    if (const auto old = item->Parent()) {
        for (int i = 0; i < old->Count(); ++i)
            if (old->mChildren[static_cast<std::size_t>(i)] == item) {
                old->Remove(i);
                break;
            }
    }
    mChildren.push_back(item);
    item->mParent = weak_from_this();
    AttachChildAction(item->qtAction());
}

void MenuItem::Remove(int index) {
    const std::shared_ptr<MenuItem> item = Item(index);
    mChildren.erase(mChildren.begin() + index);
    item->mParent.reset();
    DetachChildAction(item->qtAction());
    item->ShowCaption(item->Text()); // without the mnemonic a bar may have given it
}

std::shared_ptr<MenuItem> MenuItem::Child(StringView name) const {
    for (const auto& child : mChildren)
        if (EqualsIgnoreCase(child->Name(), name)) return child;
    return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::FindItem(StringView name) const {
    for (const auto& child : mChildren) {
        if (EqualsIgnoreCase(child->Name(), name)) return child;
        if (auto found = child->FindItem(name)) return found;
    }
    return nullptr;
}

bool MenuItem::Trigger() {
    std::shared_ptr<MenuItem> root = shared_from_this();
    while (auto parent = root->Parent()) root = std::move(parent);
    if (auto* bar = dynamic_cast<MenuBar*>(root.get())) return bar->Dispatch(*this);
    return Event_Action() || DefaultAction();
}

void MenuItem::MakeMenu() {
    if (mMenu) return;
    mMenu = std::make_unique<QMenu>();
    mMenu->setTitle(mAction->text());
    mAction->setMenu(mMenu.get());
    QObject::connect(mMenu.get(), &QMenu::aboutToShow, [this] {
        // A menu opened on its own (a context menu, say) is brought up to date like the bar's.
        std::shared_ptr<MenuItem> root = shared_from_this();
        while (auto parent = root->Parent()) root = std::move(parent);
        if (auto* bar = dynamic_cast<MenuBar*>(root.get())) bar->EnableMenuItems();
    });
}

void MenuItem::AttachChildAction(QAction* action) {
    MakeMenu();
    mMenu->addAction(action);
}

void MenuItem::DetachChildAction(QAction* action) {
    if (mMenu) mMenu->removeAction(action);
}

void MenuItem::Chosen() {
    // Reached from Qt's signal: nothing may unwind through Qt's own code.
    try {
        const auto self = shared_from_this(); // a handler may remove the item from its menu
        self->Trigger();
    } catch (const Thread::Killed&) {
        throw;
    } catch (const boost::context::detail::forced_unwind&) {
        throw;
    } catch (...) {
        ReportUnhandledException(std::current_exception());
    }
}
