// UndoableAction.h — one recorded change of a field's text that can be taken back and done again.
// Steps that share a non-zero event id are undone and redone together.
#pragma once

class UndoableAction {
public:
    virtual ~UndoableAction() = default;

    /// Takes the change back through the field's own editing operations.
    virtual void Undo() = 0;
    /// Makes the change again.
    virtual void Redo() = 0;
    /// The undo group; 0 means a step of its own.
    [[nodiscard]] virtual int EventID() const = 0;
    virtual void setEventID(int id) = 0;
};
