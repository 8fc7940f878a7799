// UndoableReplace.h — text put in place of other text (an insertion replaces nothing), kept so the
// replacement can be taken back. The step reaches its field through a checked reference.
#pragma once
#include "editfield/core/UndoableAction.h"
#include "platform/Strings.h"

#include <QPointer>

class ScriptEditField;

class UndoableReplace : public UndoableAction {
public:
    /// `originalText` at `offset` became `newText` while the caret stood at `oldCaretPos`.
    UndoableReplace(ScriptEditField* owner, int offset, String originalText, String newText, int oldCaretPos,
                    int eventID);

    /// Puts the original text back and the caret where it stood before the change.
    void Undo() override;
    /// Makes the replacement again; the caret ends behind the new text.
    void Redo() override;
    [[nodiscard]] int EventID() const override { return EventDesc; }
    void setEventID(int id) override { EventDesc = id; }

protected:
    /// The field, or nil once it has been destroyed.
    [[nodiscard]] ScriptEditField* owner() const { return Reference.data(); }

    QPointer<ScriptEditField> Reference;
    int oldCaretPos = 0;
    int offset = 0;
    String text;         /// the new text as it went into the buffer
    String originalText; /// the text it replaced; empty for an insertion
    int EventDesc = 0;
};
