// MenuBar.cpp — dispatch of chosen items by name, automatic enabling, and the Qt menu bars that
// show the shared tree.
#include "platform/MenuBar.h"

#include "platform/Window.h"

#include <set>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

namespace {

std::shared_ptr<MenuBar> gCurrent;

/// Qt matches shortcuts only against enabled actions, right after offering the key as a
/// ShortcutOverride; the items are brought up to date then, as the framework does before it
/// looks a shortcut up.
class ShortcutWatcher : public QObject {
public:
    explicit ShortcutWatcher(MenuBar& bar) : mBar(bar) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool modified =
                (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) != 0;
            const bool function = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
            // The event passes every widget up the parent chain; its first stop is the focus.
            const QObject* focus = QGuiApplication::focusObject();
            if ((modified || function) && (focus == nullptr || focus == watched)) mBar.EnableMenuItems();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MenuBar& mBar;
};

} // namespace

MenuBar::MenuBar() : mShortcutWatcher(std::make_unique<ShortcutWatcher>(*this)) {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(mShortcutWatcher.get());
}

MenuBar::~MenuBar() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(mShortcutWatcher.get());
}

QMenuBar* MenuBar::CreateQMenuBar(QWidget* parent) {
    auto* qtBar = new QMenuBar(parent);
    for (int i = 0; i < Count(); ++i) qtBar->addAction(Item(i)->qtAction());
    std::erase_if(mQtBars, [](const QPointer<QMenuBar>& b) { return b.isNull(); });
    mQtBars.emplace_back(qtBar);
    return qtBar;
}

bool MenuBar::Dispatch(MenuItem& item) {
    if (item.Event_Action()) return true;
    if (mChain) {
        // Taken before the first handler runs: a handler may close its window and its table.
        const std::vector<const MenuHandlers*> tables = mChain();
        for (const MenuHandlers* table : tables)
            if (table != nullptr && table->HandleMenu(item.Name())) return true;
    }
    return item.DefaultAction();
}

void MenuBar::EnableMenuItems() {
    const std::vector<const MenuHandlers*> tables = mChain ? mChain() : std::vector<const MenuHandlers*>{};
    // Every other window waits for a modal one, so its menu bar offers only what it answers itself.
    if (const auto* modal = qobject_cast<const Window*>(QApplication::activeModalWidget()))
        AutoEnable(*this, modal->HandlerChain(), true);
    else
        AutoEnable(*this, tables, false);
    for (const MenuHandlers* table : tables)
        if (table != nullptr && table->EnableMenuItems) {
            const auto event = table->EnableMenuItems;
            event();
        }
}

void MenuBar::AutoEnable(MenuItem& menu, const std::vector<const MenuHandlers*>& tables, bool modal) {
    for (int i = 0; i < menu.Count(); ++i) {
        MenuItem& item = *menu.Item(i);
        if (!item.AutoEnable()) {
            item.setEnabled(false);
        } else {
            // An item's own action (quitting, bringing a window forward) acts beyond the window.
            bool bound = item.IsMenu() || item.IsSeparator() || (!modal && item.HasOwnAction());
            for (std::size_t t = 0; !bound && t < tables.size(); ++t)
                bound = tables[t] != nullptr && tables[t]->HasMenuHandler(item.Name());
            item.setEnabled(bound);
        }
        AutoEnable(item, tables, modal);
    }
}

std::shared_ptr<MenuBar> MenuBar::Current() {
    return gCurrent;
}

void MenuBar::setCurrent(std::shared_ptr<MenuBar> bar) {
    gCurrent = std::move(bar);
}

void MenuBar::AttachChildAction(QAction* action) {
    // Everything on a bar is a menu, even one that starts empty (the Window menu).
    for (int i = 0; i < Count(); ++i) {
        const auto item = Item(i);
        if (item->qtAction() == action) item->MakeMenu();
    }
    for (const auto& qtBar : mQtBars)
        if (qtBar) qtBar->addAction(action);
    ShowMnemonics();
}

void MenuBar::DetachChildAction(QAction* action) {
    for (const auto& qtBar : mQtBars)
        if (qtBar) qtBar->removeAction(action);
    ShowMnemonics();
}

void MenuBar::ChildTextChanged() {
    ShowMnemonics();
}

namespace {

/// The letter a caption marks with "&" itself ("&&" stands for "&" and marks nothing), or 0.
char32_t MarkedMnemonic(StringView caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != U'&') continue;
        if (caption[i + 1] != U'&') return caption[i + 1];
        ++i;
    }
    return 0;
}

} // namespace

void MenuBar::ShowMnemonics() {
    // Titles that mark their own letter keep it; the others choose among the letters left.
    std::set<char32_t> taken;
    for (int i = 0; i < Count(); ++i)
        if (const char32_t marked = MarkedMnemonic(Item(i)->Text())) taken.insert(FoldCase(marked));
    for (int i = 0; i < Count(); ++i) {
        MenuItem& menu = *Item(i);
        const String& caption = menu.Text();
        if (menu.IsSeparator() || MarkedMnemonic(caption) != 0) {
            menu.ShowCaption(caption);
            continue;
        }
        String shown = caption;
        for (std::size_t at = 0; at < caption.size(); ++at) {
            const char32_t c = caption[at];
            if (c == U'&') {
                ++at; // "&&", a literal "&"
                continue;
            }
            if (QChar::isLetterOrNumber(c) && taken.insert(FoldCase(c)).second) {
                shown.insert(at, 1, U'&');
                break;
            }
        }
        menu.ShowCaption(shown);
    }
}

void EnableMenuItems() {
    static bool pending = false;
    if (pending || QCoreApplication::instance() == nullptr) return;
    pending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        pending = false;
        if (const auto bar = MenuBar::Current()) bar->EnableMenuItems();
    });
}
