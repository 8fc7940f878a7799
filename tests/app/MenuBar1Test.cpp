// MenuBar1Test.cpp — the menu bar as the user sees it: menus, items, captions, shortcuts and
// automatic enabling, with and without a translation of the captions.
#include "app/MenuBar1.h"
#include "app/local.h"
#include "platform/LocalizedStrings.h"
#include "platform/QuitMenuItem.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

// One expected menu or item of the bar. The test compares both the shortcut text the framework
// takes and the Qt key sequence that text must produce. autoEnable defaults to true, so only the
// EditUndo and EditRedo rows set it to false.
struct ItemCase {
    const char32_t* name;
    const char32_t* parent; /// nullptr: a menu of the bar
    const char32_t* caption;
    const char32_t* shortcut;
    const char* keys; /// Qt's portable text of the shortcut it maps to
    bool autoEnable = true;
};

// Every menu and item in building order.
const ItemCase kItems[] = {
    {U"FileMenu", nullptr, U"File", U"", ""},
    {U"FileNewWIndow", U"FileMenu", U"New", U"Cmd+N", "Ctrl+N"},
    {U"FileOpenFile", U"FileMenu", U"Open...", U"Cmd+O", "Ctrl+O"},
    {U"FileClose", U"FileMenu", U"Close", U"Cmd+W", "Ctrl+W"},
    {U"UntitledSeparator", U"FileMenu", U"-", U"", ""},
    {U"FileSave", U"FileMenu", U"Save", U"Cmd+S", "Ctrl+S"},
    {U"FileSaveAs", U"FileMenu", U"Save As...", U"", ""},
    {U"UntitledSeparator0", U"FileMenu", U"-", U"", ""},
    {U"FilePageSetup", U"FileMenu", U"Page Setup...", U"Cmd+Shift+P", "Ctrl+Shift+P"},
    {U"FilePrint", U"FileMenu", U"Print...", U"Cmd+P", "Ctrl+P"},
    {U"UntitledSeparator1", U"FileMenu", U"-", U"", ""},
    {U"FileQuit", U"FileMenu", U"&Quit", U"Cmd+Q", "Ctrl+Q"},
    {U"EditMenu", nullptr, U"Edit", U"", ""},
    {U"EditUndo", U"EditMenu", U"Undo", U"Cmd+Z", "Ctrl+Z", false},
    {U"EditRedo", U"EditMenu", U"Redo", U"Cmd+Shift+Z", "Ctrl+Shift+Z", false},
    {U"UntitledMenu1", U"EditMenu", U"-", U"", ""},
    {U"EditCut", U"EditMenu", U"Cut", U"Cmd+X", "Ctrl+X"},
    {U"EditCopy", U"EditMenu", U"Copy", U"Cmd+C", "Ctrl+C"},
    {U"EditPaste", U"EditMenu", U"Paste", U"Cmd+V", "Ctrl+V"},
    {U"EditClear", U"EditMenu", U"&Delete", U"", ""},
    {U"UntitledMenu0", U"EditMenu", U"-", U"", ""},
    {U"EditSelectAll", U"EditMenu", U"Select All", U"Cmd+A", "Ctrl+A"},
    {U"UntitledSeparator2", U"EditMenu", U"-", U"", ""},
    {U"EditFind", U"EditMenu", U"Find", U"", ""},
    {U"FindFind", U"EditFind", U"Find...", U"Cmd+F", "Ctrl+F"},
    {U"FindFindNext", U"EditFind", U"Find Next", U"Cmd+G", "Ctrl+G"},
    {U"FindReplace", U"EditFind", U"Replace", U"Cmd+=", "Ctrl+="},
    {U"FindReplaceFindNext", U"EditFind", U"Replace and Find Next", U"Cmd+Shift+=", "Ctrl++"},
    {U"WindowMenu", nullptr, U"Window", U"", ""},
    {U"ExtrasMenu", nullptr, U"", U"", ""},
    {U"ExtrasFoldCurrentBlock", U"ExtrasMenu", U"Fold Current Block", U"", ""},
    {U"ExtrasFoldAllLines", U"ExtrasMenu", U"Fold All Lines", U"", ""},
    {U"ExtrasUnfoldAllLines", U"ExtrasMenu", U"Unfold All Lines", U"", ""},
    {U"MiscMenu", nullptr, U"", U"", ""},
    {U"ExtrasSelectNextPlaceholder", U"MiscMenu", U"Select Next Placeholder", U"Control+/", "Meta+/"},
};

// The bar is shared through MenuBar1::Instance. Releasing it and clearing translations before each
// test makes every test build a fresh bar with English captions. Doing both again afterwards keeps
// a translation or a built bar from reaching the next test.
class MenuBar1Test : public ::testing::Test {
protected:
    void SetUp() override {
        MenuBar1::Release();
        LocalizedStrings::Clear();
    }
    void TearDown() override {
        MenuBar1::Release();
        LocalizedStrings::Clear();
    }
};

/// Every item of the tree, depth first in menu order.
void Walk(const MenuItem& menu, std::vector<std::shared_ptr<MenuItem>>& out) {
    // Each item is pushed before the walk goes into it, so a menu comes right before its own
    // items. For example, EditFind is followed by its four Find items before EditFind's next
    // sibling, UntitledSeparator2, as kItems lists them.
    for (int i = 0; i < menu.Count(); ++i) {
        out.push_back(menu.Item(i));
        Walk(*out.back(), out);
    }
}

} // namespace

// The test walks the built tree in order and checks each item against the kItems row at the same
// position.
TEST_F(MenuBar1Test, HoldsEveryMenuAndItemInOrderWithItsCaptionAndShortcut) {
    const auto bar = MenuBar1::Instance();
    std::vector<std::shared_ptr<MenuItem>> items;
    Walk(*bar, items);
    // This is an ASSERT rather than an EXPECT, so the loop below never indexes kItems past its end
    // when the tree holds more items than the table.
    ASSERT_EQ(items.size(), std::size(kItems));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemCase& c = kItems[i];
        const MenuItem& item = *items[i];
        SCOPED_TRACE(ToUtf8(c.name));
        EXPECT_EQ(item.Name(), c.name);
        // A menu of the bar has the bar itself as parent, and the test expects the bar's name to
        // be empty.
        EXPECT_EQ(item.Parent()->Name(), c.parent ? String(c.parent) : String());
        EXPECT_EQ(item.Text(), c.caption);
        EXPECT_EQ(item.KeyboardShortcut(), c.shortcut);
        // For example, the framework text Cmd+Shift+= must map to the Qt text Ctrl++, because
        // Shift and = arrive as +.
        EXPECT_EQ(item.qtAction()->shortcut(), QKeySequence::fromString(c.keys, QKeySequence::PortableText));
        EXPECT_EQ(item.AutoEnable(), c.autoEnable);
        // An item is a separator exactly when its caption is "-", whatever its name.
        EXPECT_EQ(item.IsSeparator(), String(c.caption) == U"-");
        EXPECT_EQ(item.qtAction()->isSeparator(), item.IsSeparator());
    }
}

// Each of the five bar menus and the Find submenu must be a menu whose QAction opens that item's
// own QMenu.
TEST_F(MenuBar1Test, MenusOfTheBarAndTheFindSubmenuAreQtMenus) {
    const auto bar = MenuBar1::Instance();
    for (const char32_t* name :
         {U"FileMenu", U"EditMenu", U"WindowMenu", U"ExtrasMenu", U"MiscMenu", U"EditFind"}) {
        const auto menu = bar->FindItem(name);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->IsMenu());
        EXPECT_EQ(menu->qtAction()->menu<QMenu*>(), menu->qtMenu());
    }
    // The Window menu is a menu while it is still empty; items of a menu are in its QMenu.
    EXPECT_EQ(bar->FindItem(U"WindowMenu")->Count(), 0);
    // The Find submenu's QMenu holds the four Find items as actions, and its own action keeps the
    // plain caption with no mnemonic added.
    EXPECT_EQ(bar->FindItem(U"EditFind")->qtMenu()->actions().size(), 4);
    EXPECT_EQ(bar->FindItem(U"EditFind")->qtAction()->text(), QString("Find"));
    EXPECT_EQ(bar->FindItem(U"FindFind")->qtAction()->text(), QString("Find..."));
}

// FileQuit is built as a QuitMenuItem, and it carries an action of its own besides the name-based
// dispatch.
TEST_F(MenuBar1Test, TheQuitItemIsTheFrameworksQuitItem) {
    const auto quit = MenuBar1::Instance()->FindItem(U"FileQuit");
    EXPECT_NE(std::dynamic_pointer_cast<QuitMenuItem>(quit), nullptr);
    EXPECT_TRUE(quit->HasOwnAction());
}

// Instance hands back the same bar on every call until Release.
TEST_F(MenuBar1Test, InstanceIsOneSharedBar) {
    EXPECT_EQ(MenuBar1::Instance(), MenuBar1::Instance());
}

// The translations are set before Instance builds the bar, so the captions are read from them.
// EditFind stays "Find" because only local.kFind1 is translated here, not local.kFind.
TEST_F(MenuBar1Test, CaptionsComeFromTheTranslationWhereItHasOne) {
    LocalizedStrings::setLocalizedString(U"local.kNew", U"Neu");
    LocalizedStrings::setLocalizedString(U"local.kFind1", U"Suchen...");
    LocalizedStrings::setLocalizedString(U"local.kQuit", U"Beenden"); // no such constant: "&Quit" is literal
    const auto bar = MenuBar1::Instance();
    EXPECT_EQ(bar->FindItem(U"FileNewWIndow")->Text(), U"Neu");
    EXPECT_EQ(bar->FindItem(U"FindFind")->Text(), U"Suchen...");
    EXPECT_EQ(bar->FindItem(U"EditFind")->Text(), U"Find");
    EXPECT_EQ(bar->FindItem(U"FileQuit")->Text(), U"&Quit");
}

// Each local constant is a function, so the table can pair it with the key it must look up and the
// English default it falls back to.
TEST(Local, EveryConstantLooksUpItsOwnKeyWithItsEnglishDefault) {
    struct Case {
        String (*constant)();
        const char32_t* key;
        const char32_t* english;
    };
    const Case cases[] = {
        {local::kNew, U"local.kNew", U"New"},
        {local::kOpen, U"local.kOpen", U"Open..."},
        {local::kSave, U"local.kSave", U"Save"},
        {local::kSaveAs, U"local.kSaveAs", U"Save As..."},
        {local::kPageSetup, U"local.kPageSetup", U"Page Setup..."},
        {local::kPrint, U"local.kPrint", U"Print..."},
        {local::kFile, U"local.kFile", U"File"},
        {local::kEdit, U"local.kEdit", U"Edit"},
        {local::kWindow, U"local.kWindow", U"Window"},
        {local::kUndo, U"local.kUndo", U"Undo"},
        {local::kRedo, U"local.kRedo", U"Redo"},
        {local::kCut, U"local.kCut", U"Cut"},
        {local::kCopy, U"local.kCopy", U"Copy"},
        {local::kPaste, U"local.kPaste", U"Paste"},
        {local::kSelectAll, U"local.kSelectAll", U"Select All"},
        {local::kFind, U"local.kFind", U"Find"},
        {local::kFind1, U"local.kFind1", U"Find..."},
        {local::kFindNext, U"local.kFindNext", U"Find Next"},
        {local::kReplace, U"local.kReplace", U"Replace"},
        {local::kReplaceFindNext, U"local.kReplaceFindNext", U"Replace and Find Next"},
    };
    // Clearing first ensures the first read of every constant meets no translation and returns the
    // English default.
    LocalizedStrings::Clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.key));
        EXPECT_EQ(c.constant(), c.english);
        // Looked up on every read: a translation that arrives later is seen at once.
        LocalizedStrings::setLocalizedString(c.key, U"translated");
        EXPECT_EQ(c.constant(), U"translated");
    }
    // This removes the twenty "translated" entries so they do not reach later tests.
    LocalizedStrings::Clear();
}
