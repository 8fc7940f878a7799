// ScriptEditFieldLink.h — what stands in for a field wherever others hold it by shared_ptr: the
// message registry (as a MessageReceiver) and the background highlighter (as its weakly held
// HighlightedField). A widget is owned by its parent and cannot be held that way; this object
// can, and it reaches the field only while the field exists.
#pragma once
#include "highlight/HighlightedField.h"
#include "text/MessageReceiver.h"

#include <QPointer>

class ScriptEditField;

class ScriptEditFieldLink : public MessageReceiver, public HighlightedField {
public:
    explicit ScriptEditFieldLink(ScriptEditField* field) : mField(field) {}

    /// Passed on to the field's receiveMessage; dropped once the field is gone.
    void receiveMessage(const std::shared_ptr<Message>& message) override;

    // The highlighter's view of the field. Once the field is gone: folding off, no lines on
    // screen, nothing to invalidate, and no line table or highlighter.
    [[nodiscard]] bool EnableLineFoldings() override;
    [[nodiscard]] std::shared_ptr<ModifiedLineRange> VisibleLineRange() override;
    void InvalidateLine(int index) override;
    [[nodiscard]] std::shared_ptr<LineManager> lines() override;
    [[nodiscard]] std::shared_ptr<LineHighlighter> highlighter() override;

private:
    QPointer<ScriptEditField> mField;
};
