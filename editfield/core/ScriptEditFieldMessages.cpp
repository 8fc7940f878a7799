// ScriptEditFieldMessages.cpp — what the field hears from its line table, its highlighter and its
// completion popup, dispatched by sender, and how it handles each: line counts, the longest line,
// highlighted lines and the lines that hold symbols.
#include "editfield/core/ScriptEditField.h"
#include "editfield/core/TextLineSet.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/Message.h"
#include "text/ModifiedLineRangeManager.h"

#include <cstdlib>

void ScriptEditField::receiveMessage(const std::shared_ptr<Message>& message) {
    if (!message) return;
    const void* const sender = message->Sender().get();
    if (sender == nullptr) return;
    const int code = message->InfoInt(1, -1);

    if (mLines && sender == static_cast<const void*>(mLines.get())) {
        switch (code) {
        case kLineCountChanged:
            LineCountChanged(message->InfoInt(2));
            break;
        case kLineChangedRange: {
            const int first = message->InfoInt(2);
            const int count = message->InfoInt(3);
            // The caret line is wanted at once; the other lines wait for the background pass.
            if (first == CaretLine() && isHighlighterRunning()) highlightLineNow(first);
            if (!SyntaxDefinition() && loadingDocument) break;
            modifiedLines()->AddRange(std::make_shared<ModifiedLineRange>(first, count));
            break;
        }
        case kMaxLineLengthChanged:
            MaxLineLengthChanged(message->InfoInt(2));
            break;
        case kLineSymbolsRemoved:
            if (const auto* removed = message->InfoAs<TextLineList>(2)) LineSymbolsRemoved(*removed);
            break;
        default:
            break;
        }
        return;
    }

    if (currentSuggestionWindow && sender == static_cast<const void*>(currentSuggestionWindow.get())) {
        // The popup's kind codes.
        switch (code) {
        case 1: // cancelled; key 2: whether the field takes the focus back
            if (const bool* takeFocus = message->InfoAs<bool>(2)) AutocompleteCancelled(*takeFocus);
            break;
        case 2: // options request, answered under key 3 before the send returns
            message->addInfo(3, CurrentAutocompleteOptions());
            break;
        case 3: // a key typed into the popup
            if (const String* key = message->InfoAs<String>(2)) HandleKeyDown(*key);
            break;
        case 4: // an option chosen
            if (const String* option = message->InfoAs<String>(2)) AutocompleteOptionSelected(*option);
            break;
        default:
            break;
        }
        return;
    }

    if (isHighlighterMessage(*message)) {
        switch (code) {
        case 0: // all pending ranges done; queued, so this runs on the main thread
            if (events.HighlightingComplete) events.HighlightingComplete();
            break;
        case 1: // one line highlighted
            LineHighlighted(message->InfoInt(2));
            break;
        case 2: // the pending lines on screen are done: show them now, on the highlighter's thread
            Redraw(false);
            break;
        default:
            break;
        }
    }
}

void ScriptEditField::LineCountChanged(int count) {
    (void)count; // the table's own Count is reported, read after the change
    setLineNumOffset(0);
    if (events.LineCountChanged) events.LineCountChanged(lines()->Count());
    CalculateMaxVerticalSB();
    InvalidateAllLines();
}

void ScriptEditField::MaxLineLengthChanged(int index) {
    if (index < 0) return;
    const auto line = lines()->getLine(index);
    if (!line) return;
    // Measuring a whole line in pixels is the dear part, so a change of one character (the usual
    // keystroke) does not trigger it.
    if (std::abs(line->length() - lastLongestLineLength) < 2) return;
    lastLongestLineLength = line->length();
    const auto picture = tmpPicture();
    const float width =
        line->TextWidth(*TextStorage(), *picture->Graphics(), DisplayInvisibleCharacters(), -1);
    if (width == lastLongestLinePixels) return;
    lastLongestLinePixels = width;
    if (events.MaxLineLengthChanged) events.MaxLineLengthChanged(width);
    CalculateMaxHorizontalSB();
}

void ScriptEditField::LineHighlighted(int index) {
    InvalidateLine(index);
    const auto line = lines()->getLine(index);
    if (line && line->isBlockStart) mBlockStartSeen = true;
    if (!line || !line->LineSymbols || line->LineSymbols->Count() == 0) return;
    if (!CurrentDocumentSymbols) CurrentDocumentSymbols = std::make_shared<TextLineSet>();
    for (int i = 0; i < line->LineSymbols->Count(); ++i) {
        CurrentDocumentSymbols->Add(line);
        Thread::YieldPoint();
    }
}

void ScriptEditField::LineSymbolsRemoved(const std::vector<std::shared_ptr<TextLine>>& removed) {
    if (!CurrentDocumentSymbols) return;
    for (const auto& line : removed) {
        CurrentDocumentSymbols->Remove(line.get());
        Thread::YieldPoint();
    }
}
