// UndoTest.cpp — grouped undo and redo through the field, the dirty state, and the steps' checked
// reference to their field.
#include "FieldFixture.h"

#include "editfield/core/UndoableReplace.h"
#include "editfield/core/UndoManager.h"

namespace {

using UndoRedo = FieldTest;

TEST_F(UndoRedo, ARunTypedAsOneGroupComesBackInOneUndoAndOneRedo) {
    FieldProbe field;
    field.setText(U"");
    // All three characters share id 100, so they form one undo group.
    field.Type(U"abc", 100);
    EventLog log;
    log.Attach(field);
    field.events.MaxLineLengthChanged = nullptr; // only the selection and text reports matter here

    field.Undo();
    EXPECT_EQ(field.Text(), U"");
    EXPECT_EQ(field.CaretPos(), 0);
    // One Undo removes the whole group, and only the selection and text reports reach the log.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"SelChanged(1,0,0)", "TextChanged"}));
    EXPECT_FALSE(field.CanUndo());
    EXPECT_TRUE(field.CanRedo());

    log.Clear();
    field.Redo();
    EXPECT_EQ(field.Text(), U"abc");
    EXPECT_EQ(field.CaretPos(), 3);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"SelChanged(1,3,0)", "TextChanged"}));
    EXPECT_TRUE(field.CanUndo());
    EXPECT_FALSE(field.CanRedo());
}

TEST_F(UndoRedo, GroupsComeBackNewestFirstAndIdZeroStepsOneAtATime) {
    FieldProbe field;
    field.setText(U"");
    field.Type(U"ab", 1);
    // This gives two groups, ids 1 and 2, then two id-0 steps. The Undo loop takes back Y, then X,
    // each on its own, then "cd", then "ab".
    field.Type(U"cd", 2);
    field.setSelText(U"X"); // id 0
    field.setSelText(U"Y"); // id 0
    EXPECT_EQ(field.Text(), U"abcdXY");

    const String expected[] = {U"abcdX", U"abcd", U"ab", U""};
    for (const auto& text : expected) {
        field.Undo();
        EXPECT_EQ(field.Text(), text);
    }
}

TEST_F(UndoRedo, StepsOfOneIdSeparatedByAnotherAreTakenBackSeparately) {
    FieldProbe field;
    field.setText(U"");
    field.Type(U"a", 5);
    field.Type(U"b", 6);
    // The second id-5 step is not joined to the first, because the id-6 step lies between them.
    // Undo therefore removes "c", then "b".
    field.Type(U"c", 5);
    field.Undo();
    EXPECT_EQ(field.Text(), U"ab");
    field.Undo();
    EXPECT_EQ(field.Text(), U"a");
}

TEST_F(UndoRedo, AnEditAfterUndoEmptiesTheRedoStack) {
    FieldProbe field;
    field.setText(U"x");
    field.Type(U"yz", 9);
    field.Undo();
    ASSERT_TRUE(field.CanRedo());
    // Any edit after an Undo empties the redo stack. The Redo that follows does nothing and the
    // text stays "!x".
    field.Insert(0, U"!");
    EXPECT_FALSE(field.CanRedo());
    field.Redo();
    EXPECT_EQ(field.Text(), U"!x");
}

TEST_F(UndoRedo, ForwardDeletionsUndoneAndRedoneLeaveTheCaretBeforeTheDeletionPoint) {
    FieldProbe field;
    field.setText(U"abcdef");
    field.setSelStart(1);
    field.CurrentEventID = 3;
    // Each Remove(1, 1, false) deletes forward under event id 3, taking out b, c and d in turn.
    for (int i = 0; i < 3; ++i) field.Remove(1, 1, false);
    EXPECT_EQ(field.Text(), U"aef");
    field.Undo();
    EXPECT_EQ(field.Text(), U"abcdef");
    EXPECT_EQ(field.CaretPos(), 1);
    field.Redo();
    EXPECT_EQ(field.Text(), U"aef");
    EXPECT_EQ(field.CaretPos(), 0) << "three characters before the deletion point, clamped at 0";
}

TEST_F(UndoRedo, ReplaceDuringReplayRaisesNoInsertionButRemoveStillReports) {
    FieldProbe field;
    field.setText(U"abc");
    field.Remove(1, 1, true); // id 0
    field.Insert(0, U"x");    // id 0
    EventLog log;
    log.Attach(field);
    // "abc" became "ac" and then "xac". This Undo brings back "ac" through Replace, with one
    // TextChanged and no TextInserted.
    field.Undo(); // undoes the insertion through Replace
    EXPECT_EQ(log.CountPrefix("TextInserted"), 0);
    EXPECT_EQ(log.Count("TextChanged"), 1);
    log.Clear();
    field.Redo(); // the insertion again, then undo the removal by redoing it later
    field.Undo();
    field.Undo(); // the removal taken back: an insertion, no TextInserted
    EXPECT_EQ(field.Text(), U"abc");
    log.Clear();
    // Redoing the removal turns "abc" into "ac" again. It goes through Remove, so TextRemoved for
    // offset 1 and "b" is logged.
    field.Redo(); // the removal done again through Remove: reported
    EXPECT_EQ(log.Count("TextRemoved(1,b)"), 1);
}

TEST_F(UndoRedo, UndoAndRedoOnAReadOnlyFieldBeepAndKeepTheHistory) {
    FieldProbe field;
    field.setText(U"");
    field.Type(U"ab", 1);
    field.Type(U"cd", 2);
    field.Undo();
    field.setReadOnly(true);
    EventLog log;
    log.Attach(field);
    // On a read-only field, Undo and Redo each beep and leave the text "ab". Both stacks keep
    // their steps, so the Redo after read-only is turned off still restores "abcd".
    field.Undo();
    field.Redo();
    EXPECT_EQ(BeepCount(), 2);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(field.Text(), U"ab");

    field.setReadOnly(false); // history and text still agree
    field.Redo();
    EXPECT_EQ(field.Text(), U"abcd");
    field.Undo();
    field.Undo();
    EXPECT_EQ(field.Text(), U"");
}

TEST_F(UndoRedo, DirtyWheneverTheTextDiffersFromTheSavedState) {
    FieldProbe field;
    field.setText(U"base");
    EXPECT_FALSE(field.IsDirty());
    field.Insert(4, U"1");
    EXPECT_TRUE(field.IsDirty());
    field.ResetUndoDirtyFlag(); // saved
    EXPECT_FALSE(field.IsDirty());
    // The saved text is "base1". Undo makes the text "base", which is dirty, and Redo brings back
    // the clean "base1".
    field.Undo();
    EXPECT_TRUE(field.IsDirty());
    field.Redo();
    EXPECT_FALSE(field.IsDirty());

    // Save, undo, then a new edit: the text is not what was saved.
    field.Undo();
    // This edit empties the redo stack that held the saved state. From now on, no undo or redo can
    // reach "base1" again.
    field.Insert(0, U"2");
    EXPECT_EQ(field.Text(), U"2base");
    EXPECT_TRUE(field.IsDirty());
    field.Undo();
    EXPECT_TRUE(field.IsDirty()) << "\"base\" was never the saved text after the save";
}

TEST_F(UndoRedo, UndoToTheLoadedTextIsClean) {
    FieldProbe field;
    field.setText(U"loaded");
    field.Type(U"xy", 4);
    // Undoing the id-4 group returns the text to what setText loaded, which counts as clean.
    field.Undo();
    EXPECT_FALSE(field.IsDirty());
    field.ResetUndo();
    EXPECT_FALSE(field.CanRedo());
}

TEST_F(UndoRedo, AnUndoWithEmptyStacksStillTellsTheContainer) {
    FieldProbe field;
    field.setText(U"abc");
    EventLog log;
    log.Attach(field);
    // With nothing on either stack, Undo still reports the selection at 0 and one text change.
    field.Undo();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"SelChanged(1,0,0)", "TextChanged"}));
}

TEST_F(UndoRedo, AStepWhoseFieldIsGoneDoesNothing) {
    UndoManager manager;
    {
        FieldProbe field;
        field.setText(U"abc");
        // The step holds a pointer to a field that is destroyed at the closing brace. The test
        // expects Undo and Redo to move the step between the stacks without touching that field.
        manager.Push(std::make_shared<UndoableReplace>(&field, 0, U"", U"x", 0, 0));
    }
    manager.Undo(); // the field was destroyed: the step is moved but touches nothing
    EXPECT_TRUE(manager.CanRedo());
    manager.Redo();
    EXPECT_TRUE(manager.CanUndo());
}

} // namespace
