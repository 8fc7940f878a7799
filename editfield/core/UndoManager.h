// UndoManager.h — a field's undo and redo history: two stacks of steps, taken back and done again
// a whole event-id group at a time, and the place in the history where the text was last saved.
#pragma once
#include "editfield/core/UndoableAction.h"

#include <memory>
#include <vector>

class UndoManager {
public:
    virtual ~UndoManager() = default;

    /// Records a new step and forgets everything that could be redone. Ignored while a step is
    /// being replayed (the replay's own edits must not be recorded) and for nil.
    virtual void Push(const std::shared_ptr<UndoableAction>& step);
    /// Takes back the top step and, for a non-zero `eventID`, every step below it with that id.
    /// Nothing when the top step has another id.
    virtual void Undo(int eventID);
    virtual void Redo(int eventID);
    /// Takes back the top group (a step with id 0 alone).
    virtual void Undo();
    virtual void Redo();
    /// Forgets both stacks; the present text counts as saved.
    virtual void Reset();

    /// True when the history is not at the place where it was last saved or reset. Steps are
    /// compared by identity, so a save, an undo and a new edit leave the document dirty.
    [[nodiscard]] virtual bool isDirty() const;
    /// The present place in the history counts as saved.
    virtual void ResetDirtyFlag();
    /// True while one step's Undo or Redo runs.
    [[nodiscard]] virtual bool isUndoing() const { return undoing; }

    [[nodiscard]] bool CanUndo() const noexcept { return !UndoStack.empty(); }
    [[nodiscard]] bool CanRedo() const noexcept { return !RedoStack.empty(); }

protected:
    virtual void addActionToUndoStack(const std::shared_ptr<UndoableAction>& step);
    virtual void addActionToRedoStack(const std::shared_ptr<UndoableAction>& step);

    std::vector<std::shared_ptr<UndoableAction>> UndoStack; /// the last element is the top
    std::vector<std::shared_ptr<UndoableAction>> RedoStack; /// the last element is the top
    bool undoing = false;

private:
    [[nodiscard]] const UndoableAction* top() const noexcept {
        return UndoStack.empty() ? nullptr : UndoStack.back().get();
    }

    /// The top of the undo stack when the text was last saved (nil: the empty stack). Held so no
    /// later step can be allocated at its address and pass for it.
    std::shared_ptr<UndoableAction> mSavedTop;
};
