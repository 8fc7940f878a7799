// UndoableDelete.h — text removed from a field, kept so the removal can be taken back. The step
// reaches its field through a checked reference: once the field is gone the step does nothing.
#pragma once
#include "editfield/core/UndoableAction.h"
#include "platform/Strings.h"

#include <QPointer>

class ScriptEditField;

class UndoableDelete : public UndoableAction {
public:
    /// `removedText` was removed at `offset` while the caret stood at `oldCaretPos`.
    UndoableDelete(ScriptEditField* owner, int offset, String removedText, int oldCaretPos, int eventID);

    /// Inserts the text again and puts the caret where it stood before the removal.
    void Undo() override;
    /// Removes the text again, moving the caret back by its length.
    void Redo() override;
    [[nodiscard]] int EventID() const override { return EventDesc; }
    void setEventID(int id) override { EventDesc = id; }

protected:
    /// The field, or nil once it has been destroyed.
    [[nodiscard]] ScriptEditField* owner() const { return Reference.data(); }

    QPointer<ScriptEditField> Reference;
    int oldCaretPos = 0;
    int offset = 0;
    String text;
    int EventDesc = 0;
};
