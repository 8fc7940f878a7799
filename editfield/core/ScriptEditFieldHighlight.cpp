// ScriptEditFieldHighlight.cpp — how the field drives its background highlighter: made on first
// use, started again whenever it has finished, killed when the whole text or the definition
// changes and when the field closes or goes away.
//
// SEAM: the background highlighter is being built beside this code; until it lands the field has
// none, highlighting requests are no-ops, and only the bookkeeping below runs.
#include "editfield/core/ScriptEditField.h"
#include "editfield/core/TextLineSet.h"
#include "text/LineManager.h"
#include "text/MessageCenter.h"
#include "text/ModifiedLineRangeManager.h"

std::shared_ptr<LineHighlighter> ScriptEditField::highlighter() {
    return mHighlighter;
}

bool ScriptEditField::isHighlighterRunning() const {
    return false;
}

bool ScriptEditField::isHighlighterMessage(const Message& message) const {
    (void)message;
    return false;
}

void ScriptEditField::stopHighlighter() {}

void ScriptEditField::highlightLineNow(int index) {
    (void)index;
}

void ScriptEditField::detachFromSenders() {
    // The registry first: from here on no sender reaches this field.
    MessageCenter::unregisterReceiver(mReceiver);
    stopHighlighter();
    mHighlighter.reset();
}

void ScriptEditField::Highlight() {}

void ScriptEditField::ReHighlight() {
    lines()->MarkAllLinesAsChanged();
    Highlight();
}

void ScriptEditField::setSyntaxDefinition(const std::shared_ptr<HighlightDefinition>& definition) {
    mSyntaxDefinition = definition;
    lines()->unfoldAll();
    InvalidateAllLines();
    if (CurrentDocumentSymbols) CurrentDocumentSymbols->Clear();
    modifiedLines()->Clear();
    lines()->MarkAllLinesAsChanged();
    VisibleLineRange()->setLength(-1);
    Highlight();
    if (!definition && events.HighlightingComplete) events.HighlightingComplete();
}
