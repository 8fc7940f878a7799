// MenuBar1.cpp — the menus item by item. Every item is built in the same steps: name, automatic
// enabling, caption, shortcut, then appended to a parent looked up afresh by name.
#include "app/MenuBar1.h"

#include "app/local.h"
#include "platform/Exceptions.h"
#include "platform/QuitMenuItem.h"

#include <optional>

namespace {

// The shared bar; Release empties it, and the next Instance call builds a new one, while holders
// of the old pointer keep theirs alive.
std::shared_ptr<MenuBar1> gInstance;

/// Separators and the Find submenu keep the framework's default shortcut (none): nullopt.
void Build(const std::shared_ptr<MenuItem>& parent, std::shared_ptr<MenuItem> item, StringView name,
           bool autoEnable, StringView text, std::optional<StringView> shortcut) {
    // The steps run in the same fixed order for every item, and the item is appended last, once it
    // is fully set up.
    item->setName(name);
    item->setAutoEnable(autoEnable);
    item->setText(text);
    // Only nullopt skips the call; an empty string still sets an empty shortcut.
    if (shortcut) item->setKeyboardShortcut(*shortcut);
    // NonNil guards against a parent whose lookup by name found nothing.
    NonNil(parent)->Append(item);
}

// AddItem always creates a plain MenuItem; an item of another class goes through Build directly.
void AddItem(const std::shared_ptr<MenuItem>& parent, StringView name, StringView text,
             std::optional<StringView> shortcut = U"", bool autoEnable = true) {
    Build(parent, std::make_shared<MenuItem>(), name, autoEnable, text, shortcut);
}

void Separator(const std::shared_ptr<MenuItem>& parent, StringView name) {
    // The caption "-" marks a separator, and nullopt leaves its shortcut untouched.
    AddItem(parent, name, U"-", std::nullopt);
}

} // namespace

std::shared_ptr<MenuBar1> MenuBar1::Instance() {
    if (!gInstance) {
        // The constructor is protected, so make_shared cannot reach it and plain new is used.
        gInstance = std::shared_ptr<MenuBar1>(new MenuBar1);
        // Constructor runs only after gInstance owns the bar, because AddItem's calls reach
        // shared_from_this, which needs that ownership.
        gInstance->Constructor();
    }
    return gInstance;
}

void MenuBar1::Release() {
    gInstance.reset();
}

void MenuBar1::Constructor() {
    // The menus appear on the bar in the order these calls append them.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

void MenuBar1::Untitled0() {
    const auto bar = shared_from_this();
    AddItem(bar, U"FileMenu", local::kFile());
    AddItem(Child(U"FileMenu"), U"FileNewWIndow", local::kNew(), U"Cmd+N");
    AddItem(Child(U"FileMenu"), U"FileOpenFile", local::kOpen(), U"Cmd+O");
    AddItem(Child(U"FileMenu"), U"FileClose", U"Close", U"Cmd+W");
    Separator(Child(U"FileMenu"), U"UntitledSeparator");
    AddItem(Child(U"FileMenu"), U"FileSave", local::kSave(), U"Cmd+S");
    AddItem(Child(U"FileMenu"), U"FileSaveAs", local::kSaveAs());
    Separator(Child(U"FileMenu"), U"UntitledSeparator0");
    AddItem(Child(U"FileMenu"), U"FilePageSetup", local::kPageSetup(), U"Cmd+Shift+P");
    AddItem(Child(U"FileMenu"), U"FilePrint", local::kPrint(), U"Cmd+P");
    Separator(Child(U"FileMenu"), U"UntitledSeparator1");
    // Built directly so that the item is a QuitMenuItem rather than a plain MenuItem.
    Build(Child(U"FileMenu"), std::make_shared<QuitMenuItem>(), U"FileQuit", true, U"&Quit", U"Cmd+Q");
}

void MenuBar1::Untitled1() {
    const auto bar = shared_from_this();
    AddItem(bar, U"EditMenu", local::kEdit());
    // Undo and Redo are the only items with automatic enabling turned off.
    AddItem(Child(U"EditMenu"), U"EditUndo", local::kUndo(), U"Cmd+Z", false);
    AddItem(Child(U"EditMenu"), U"EditRedo", local::kRedo(), U"Cmd+Shift+Z", false);
    Separator(Child(U"EditMenu"), U"UntitledMenu1");
    AddItem(Child(U"EditMenu"), U"EditCut", local::kCut(), U"Cmd+X");
    AddItem(Child(U"EditMenu"), U"EditCopy", local::kCopy(), U"Cmd+C");
    AddItem(Child(U"EditMenu"), U"EditPaste", local::kPaste(), U"Cmd+V");
    AddItem(Child(U"EditMenu"), U"EditClear", U"&Delete");
    Separator(Child(U"EditMenu"), U"UntitledMenu0");
    AddItem(Child(U"EditMenu"), U"EditSelectAll", local::kSelectAll(), U"Cmd+A");
    Separator(Child(U"EditMenu"), U"UntitledSeparator2");
    // A submenu parent, so its shortcut is left unset.
    AddItem(Child(U"EditMenu"), U"EditFind", local::kFind(), std::nullopt);
    // Each call looks up both Edit and EditFind again, in the same way the File items are found by
    // name.
    const auto find = [this] { return NonNil(Child(U"EditMenu"))->Child(U"EditFind"); };
    AddItem(find(), U"FindFind", local::kFind1(), U"Cmd+F");
    AddItem(find(), U"FindFindNext", local::kFindNext(), U"Cmd+G");
    AddItem(find(), U"FindReplace", local::kReplace(), U"Cmd+=");
    AddItem(find(), U"FindReplaceFindNext", local::kReplaceFindNext(), U"Cmd+Shift+=");
}

void MenuBar1::Untitled2() {
    AddItem(shared_from_this(), U"WindowMenu", local::kWindow());
}

void MenuBar1::Untitled3() {
    AddItem(shared_from_this(), U"ExtrasMenu", U"");
    AddItem(Child(U"ExtrasMenu"), U"ExtrasFoldCurrentBlock", U"Fold Current Block");
    AddItem(Child(U"ExtrasMenu"), U"ExtrasFoldAllLines", U"Fold All Lines");
    AddItem(Child(U"ExtrasMenu"), U"ExtrasUnfoldAllLines", U"Unfold All Lines");
}

void MenuBar1::Untitled4() {
    AddItem(shared_from_this(), U"MiscMenu", U"");
    // Unlike the other items, this shortcut uses Control rather than Cmd.
    AddItem(Child(U"MiscMenu"), U"ExtrasSelectNextPlaceholder", U"Select Next Placeholder", U"Control+/");
}
