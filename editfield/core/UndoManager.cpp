// UndoManager.cpp — moving steps between the two stacks, one group at a time.
#include "editfield/core/UndoManager.h"

#include "editfield/core/EditMenuItems.h"

void UndoManager::Push(const std::shared_ptr<UndoableAction>& step) {
    if (undoing || !step) return;
    addActionToUndoStack(step);
    RedoStack.clear();
    EditMenuItems::EnableMenuItems();
}

void UndoManager::Undo(int eventID) {
    if (UndoStack.empty()) return;
    // A loop rather than the one call per step that a group could also be taken back with: a long
    // typing run is one group, and the depth of the call chain must not grow with it.
    while (!UndoStack.empty() && UndoStack.back()->EventID() == eventID) {
        const auto step = UndoStack.back();
        UndoStack.pop_back();
        addActionToRedoStack(step); // on the redo stack before it runs, as a replayed edit expects
        undoing = true;
        struct Guard {
            bool& flag;
            ~Guard() { flag = false; }
        } guard{undoing};
        step->Undo();
        if (eventID == 0) break;
    }
    EditMenuItems::EnableMenuItems();
}

void UndoManager::Redo(int eventID) {
    if (RedoStack.empty()) return;
    while (!RedoStack.empty() && RedoStack.back()->EventID() == eventID) {
        const auto step = RedoStack.back();
        RedoStack.pop_back();
        addActionToUndoStack(step);
        undoing = true;
        struct Guard {
            bool& flag;
            ~Guard() { flag = false; }
        } guard{undoing};
        step->Redo();
        if (eventID == 0) break;
    }
    EditMenuItems::EnableMenuItems();
}

void UndoManager::Undo() {
    if (!UndoStack.empty()) Undo(UndoStack.back()->EventID());
}

void UndoManager::Redo() {
    if (!RedoStack.empty()) Redo(RedoStack.back()->EventID());
}

void UndoManager::Reset() {
    UndoStack.clear();
    RedoStack.clear();
    mSavedTop.reset();
    undoing = false;
    EditMenuItems::EnableMenuItems();
}

bool UndoManager::isDirty() const {
    return top() != mSavedTop.get();
}

void UndoManager::ResetDirtyFlag() {
    mSavedTop = UndoStack.empty() ? nullptr : UndoStack.back();
}

void UndoManager::addActionToUndoStack(const std::shared_ptr<UndoableAction>& step) {
    UndoStack.push_back(step);
}

void UndoManager::addActionToRedoStack(const std::shared_ptr<UndoableAction>& step) {
    RedoStack.push_back(step);
}
