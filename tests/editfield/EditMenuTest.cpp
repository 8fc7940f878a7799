// EditMenuTest.cpp — the Edit menu's items enabled by the field, their handlers, and the clipboard.
#include "FieldFixture.h"

#include "platform/Clipboard.h"

#include <map>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace {

/// Leaves the clipboard holding nothing at all, not even an empty text.
void EmptyClipboard() {
    QGuiApplication::clipboard()->clear();
}

/// A menu bar's Edit items as real actions, found by name through the provider.
class EditMenu : public FieldTest {
protected:
    // Each Edit item gets its own action, and the provider hands them out by name, with nullptr
    // for any other name; the clipboard starts each test holding an empty text rather than
    // whatever the last test left there.
    void SetUp() override {
        FieldTest::SetUp();
        for (const char32_t* name : {U"EditCut", U"EditCopy", U"EditPaste", U"EditClear", U"EditSelectAll"}) {
            items[name] = std::make_unique<QAction>();
        }
        EditMenuItems::setProvider([this](const String& name) -> QAction* {
            const auto it = items.find(name);
            return it == items.end() ? nullptr : it->second.get();
        });
        Clipboard().setText(U"");
    }

    // at() throws for a name that SetUp did not create.
    [[nodiscard]] bool Enabled(const String& name) { return items.at(name)->isEnabled(); }

    // Owns the actions for the whole test, so the raw pointers the provider returns stay valid.
    std::map<String, std::unique_ptr<QAction>> items;
};

// No selection and no clipboard text disable all four items; a two-character selection plus
// clipboard text enables them all, and each Event_EnableMenuItems call also raises
// EnableMenuItems, hence 2.
TEST_F(EditMenu, CutCopyAndClearFollowTheSelectionAndPasteTheClipboard) {
    FieldProbe field;
    field.setText(U"abc");
    int raised = 0;
    field.events.EnableMenuItems = [&] { ++raised; };

    EmptyClipboard();
    field.Event_EnableMenuItems();
    EXPECT_FALSE(Enabled(U"EditCut"));
    EXPECT_FALSE(Enabled(U"EditCopy"));
    EXPECT_FALSE(Enabled(U"EditClear"));
    EXPECT_FALSE(Enabled(U"EditPaste"));

    field.changeSelection(0, 2, false);
    Clipboard().setText(U"clip");
    field.Event_EnableMenuItems();
    EXPECT_TRUE(Enabled(U"EditCut"));
    EXPECT_TRUE(Enabled(U"EditCopy"));
    EXPECT_TRUE(Enabled(U"EditClear"));
    EXPECT_TRUE(Enabled(U"EditPaste"));
    EXPECT_EQ(raised, 2);
}

// The read-only check happens only when an item is used: Cut stays enabled, returns true, still
// puts the selected "b" (offset 1, length 1) on the clipboard, leaves the text alone and beeps
// once.
TEST_F(EditMenu, AReadOnlyFieldStillOffersTheItemsAndOnlyBeepsWhenUsed) {
    FieldProbe field;
    field.setText(U"abc");
    field.changeSelection(1, 1, false);
    field.setReadOnly(true);
    field.Event_EnableMenuItems();
    EXPECT_TRUE(Enabled(U"EditCut"));
    EXPECT_TRUE(field._EditCut_Action());
    EXPECT_EQ(Clipboard().Text(), U"b") << "cut still copies";
    EXPECT_EQ(field.Text(), U"abc");
    EXPECT_EQ(BeepCount(), 1);
}

TEST_F(EditMenu, HandlersCutCopyPasteClearAndSelectAll) {
    FieldProbe field;
    field.setText(U"MOVE(1)\rWAIT");
    field.changeSelection(0, 4, false);
    EXPECT_TRUE(field._EditCopy_Action());
    EXPECT_EQ(Clipboard().Text(), U"MOVE");

    // Offset 8 is just after the CR ("MOVE(1)" is 7 characters), so the four selected characters
    // are "WAIT".
    field.changeSelection(8, 4, false);
    EXPECT_TRUE(field._EditCut_Action());
    EXPECT_EQ(Clipboard().Text(), U"WAIT");
    EXPECT_EQ(field.Text(), U"MOVE(1)\r");

    EXPECT_TRUE(field._EditPaste_Action());
    EXPECT_EQ(field.Text(), U"MOVE(1)\rWAIT");

    // Offsets 4 to 6 hold "(1)", so clearing them leaves "MOVE\rWAIT".
    field.changeSelection(4, 3, false);
    EXPECT_TRUE(field._EditClear_Action());
    EXPECT_EQ(field.Text(), U"MOVE\rWAIT");

    EXPECT_TRUE(field._EditSelectAll_Action());
    EXPECT_EQ(field.SelLength(), field.TextLength());
}

// Unlike Copy, Cut with an empty selection replaces the clipboard text with an empty one.
TEST_F(EditMenu, CutWithNothingSelectedEmptiesTheClipboardText) {
    FieldProbe field;
    field.setText(U"abc");
    Clipboard().setText(U"before");
    field._EditCut_Action();
    EXPECT_EQ(Clipboard().Text(), U"");
    EXPECT_EQ(field.Text(), U"abc");
}

// Copy without a selection keeps the old clipboard text; Paste with no text at all changes nothing
// and records no undo step.
TEST_F(EditMenu, CopyWithNothingSelectedAndPasteWithoutTextDoNothing) {
    FieldProbe field;
    field.setText(U"abc");
    Clipboard().setText(U"kept");
    field.Copy();
    EXPECT_EQ(Clipboard().Text(), U"kept");

    EmptyClipboard();
    field.Paste();
    EXPECT_EQ(field.Text(), U"abc");
    EXPECT_FALSE(field.CanUndo());
}

// The first paste at offset 1 gives "a12b" and moves the caret to 3, the second gives "a1212b";
// one Undo takes back only the second.
TEST_F(EditMenu, EachEditUndoesAsAStepOfItsOwn) {
    FieldProbe field;
    field.setText(U"ab");
    Clipboard().setText(U"12");
    field.setSelStart(1);
    field.Paste();
    field.Paste();
    EXPECT_EQ(field.Text(), U"a1212b");
    field.Undo();
    EXPECT_EQ(field.Text(), U"a12b");
}

// With no provider there are no actions to enable, yet the container still hears EnableMenuItems
// once.
TEST_F(EditMenu, WithoutAMenuBarEnablingDoesNothingButTellTheContainer) {
    EditMenuItems::setProvider(nullptr);
    FieldProbe field;
    int raised = 0;
    field.events.EnableMenuItems = [&] { ++raised; };
    field.Event_EnableMenuItems();
    EXPECT_EQ(raised, 1);
}

} // namespace
