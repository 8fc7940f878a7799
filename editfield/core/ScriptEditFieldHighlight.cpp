// ScriptEditFieldHighlight.cpp — how the field drives its background highlighter: made on first
// use, started again whenever it has finished, killed when the whole text or the definition
// changes and when the field closes or goes away.
#include "editfield/core/ScriptEditField.h"
#include "editfield/core/ScriptEditFieldLink.h"
#include "editfield/core/TextLineSet.h"
#include "highlight/LineHighlighter.h"
#include "text/LineManager.h"
#include "text/Message.h"
#include "text/MessageCenter.h"
#include "text/ModifiedLineRangeManager.h"

std::shared_ptr<LineHighlighter> ScriptEditField::highlighter() {
    if (!mHighlighter) {
        // Its parts first: the highlighter shares them with the field from its first slice on.
        const auto pending = modifiedLines();
        const auto buffer = TextStorage();
        const auto table = lines();
        const std::shared_ptr<HighlightedField> link = mLink;
        mHighlighter = std::make_shared<LineHighlighter>(link, SyntaxDefinition(), pending, buffer, table);
        MessageCenter::registerForMessage(mLink, mHighlighter);
    }
    return mHighlighter;
}

bool ScriptEditField::isHighlighterRunning() const {
    return mHighlighter && mHighlighter->State() == Thread::kStateRunning;
}

bool ScriptEditField::isHighlighterMessage(const Message& message) const {
    return mHighlighter && message.Sender().get() == static_cast<const void*>(mHighlighter.get());
}

void ScriptEditField::stopHighlighter() {
    // Any started state counts, not only running: a thread left asleep would wake up later and
    // work on a text or a definition that is no longer there.
    if (mHighlighter && mHighlighter->State() != Thread::kStateNotRunning) mHighlighter->Kill();
}

void ScriptEditField::highlightLineNow(int index) {
    if (mHighlighter) mHighlighter->HighlightLine(index, nullptr);
}

void ScriptEditField::setEditRun(bool running) {
    const bool ended = mEditRun && !running;
    mEditRun = running;
    if (!ended || !mHighlighter) return;
    const int caretLine = CaretLine();
    if (modifiedLines()->isPending(caretLine)) highlightLineNow(caretLine);
}

void ScriptEditField::detachFromSenders() {
    // The registry first: from here on no sender reaches this field.
    MessageCenter::unregisterReceiver(mLink);
    currentSuggestionWindow.reset(); // its messages reach no one now; it closes by itself
    stopHighlighter();
    mHighlighter.reset();
}

void ScriptEditField::Highlight() {
    const auto h = highlighter(); // a new one starts itself
    if (h->State() == Thread::kStateNotRunning) h->Run();
}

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
    const auto h = highlighter();
    stopHighlighter();
    h->definition = definition;
    lines()->MarkAllLinesAsChanged();
    VisibleLineRange()->setLength(-1);
    Highlight();
    if (!definition && events.HighlightingComplete) events.HighlightingComplete();
}
