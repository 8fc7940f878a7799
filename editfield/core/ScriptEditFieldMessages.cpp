// ScriptEditFieldMessages.cpp — what the field hears from its line table, its highlighter and its
// completion popup, dispatched by sender, and how it handles each: line counts, the longest line,
// highlighted lines and the lines that hold symbols.
#include "editfield/core/ScriptEditField.h"
#include "editfield/core/SuggestionPopup.h"
#include "editfield/core/TextLineSet.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/Message.h"
#include "text/ModifiedLineRangeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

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
            // The lines a keystroke changes at the caret (one, or two for a line break) are
            // highlighted at once, so the repaint that ends the key shows them coloured; other
            // lines wait for the background pass, as these do during a run of edits.
            if (!mEditRun && count <= 2 && first <= CaretLine() && CaretLine() <= first + count) {
                for (int i = first; i < first + count; ++i) highlightLineNow(i);
            }
            // Lines made past the end the table knew: an edit of its last line that added lines.
            if (mKnownLineCount > 0 && first == mKnownLineCount + mMovedDelta + mAppendedLines)
                mAppendedLines += count;
            if (!SyntaxDefinition() && loadingDocument) break;
            modifiedLines()->AddRange(std::make_shared<ModifiedLineRange>(first, count));
            break;
        }
        case kLinesMoved:
            // Pending lines are lines, not numbers: they move with the lines added or removed.
            modifiedLines()->LinesMoved(message->InfoInt(2), message->InfoInt(3));
            mMovedFrom = std::min(mMovedFrom, message->InfoInt(2));
            mMovedDelta += message->InfoInt(3);
            break;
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
        switch (code) {
        case kSuggestionCancelled:
            if (const bool* takeFocus = message->InfoAs<bool>(2)) AutocompleteCancelled(*takeFocus);
            break;
        case kSuggestionOptionsRequest:
            message->addInfo(3, CurrentAutocompleteOptions());
            break;
        case kSuggestionKeyTyped:
            if (const String* key = message->InfoAs<String>(2)) HandleKeyDown(*key);
            break;
        case kSuggestionSubmitted:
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
        case 1: // lines highlighted, one after another from key 2 on
            LinesHighlighted(message->InfoInt(2), message->InfoInt(3, 1));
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
    const int total = lines()->Count();
    const int gutterBefore = LineNumOffset();
    setLineNumOffset(0);
    // Lines added or removed shift only the rows below them; folding, a new text or a gutter of
    // another width change every row.
    int from = mMovedFrom;
    if (mAppendedLines > 0) from = std::min(from, mKnownLineCount - 1); // the former last line split
    const bool explained = mKnownLineCount > 0 && mKnownLineCount + mMovedDelta + mAppendedLines == total &&
                           from != std::numeric_limits<int>::max();
    if (explained && LineNumOffset() == gutterBefore)
        mInvalidFrom = std::min(mInvalidFrom, from);
    else
        InvalidateAllLines();
    mKnownLineCount = total;
    mMovedFrom = std::numeric_limits<int>::max();
    mMovedDelta = 0;
    mAppendedLines = 0;
    if (events.LineCountChanged) events.LineCountChanged(total);
    CalculateMaxVerticalSB();
}

double ScriptEditField::EstimatedWidth(const TextLine& line, Graphics& g) {
    // A line of millions of characters would be shaped whole for one number, at the opening of
    // the document and again at every second keystroke on it: its start is measured and scaled
    // to its length. Only the horizontal scroll range depends on it.
    String start = TextStorage()->getText(line.offset(), kMeasuredLineLength);
    const String tab(static_cast<std::size_t>(std::max(TabWidth(), 1)), U' ');
    for (std::size_t at = start.find(U'\t'); at != String::npos; at = start.find(U'\t', at + tab.size()))
        start.replace(at, 1, tab);
    const double perCharacter = g.StringWidth(start) / kMeasuredLineLength;
    return std::ceil(perCharacter * line.length());
}

void ScriptEditField::MaxLineLengthChanged(int index) {
    if (index < 0) return;
    // The scroll range is the view's, and the view follows once, when the repaints resume.
    if (followsOnResume()) {
        mOwedLongestLine = true;
        return;
    }
    const auto line = lines()->getLine(index);
    if (!line) return;
    // Measuring a whole line in pixels is the dear part, so a change of one character (the usual
    // keystroke) does not trigger it.
    if (std::abs(line->length() - lastLongestLineLength) < 2) return;
    lastLongestLineLength = line->length();
    const auto picture = tmpPicture();
    Graphics& g = *picture->Graphics();
    const double width = line->length() > kMeasuredLineLength
                             ? EstimatedWidth(*line, g)
                             : line->TextWidth(*TextStorage(), g, DisplayInvisibleCharacters(), -1);
    if (width == lastLongestLinePixels) return;
    lastLongestLinePixels = width;
    if (events.MaxLineLengthChanged) events.MaxLineLengthChanged(width);
    CalculateMaxHorizontalSB();
}

bool ScriptEditField::RepaintHighlightedLines(int first, int count) {
    // Only rows on screen are kept in the back buffer: a line off screen is painted anew when a
    // scroll, a resize or a change of the line count brings it there, as each repaints them all.
    const auto visible = VisibleLineRange();
    const int from = std::max(first, visible->offset());
    const int to = std::min(first + count - 1, visible->offset() + visible->length());
    if (from > to) return false;
    for (int i = from; i <= to; ++i) InvalidateLine(i);
    // A line on screen shows its colours with the next pass of the event loop, not only at
    // whatever paint comes next.
    queueRepaint();
    return true;
}

void ScriptEditField::LinesHighlighted(int first, int count) {
    if (count == 1) {
        LineHighlighted(first);
        return;
    }
    RepaintHighlightedLines(first, count);
    const auto table = lines();
    for (int index = first; index < first + count; ++index) {
        // The highlighter sends without a yield in between, so the indices hold throughout.
        const auto line = table->getLine(index);
        if (!line) break;
        if (line->isBlockStart) mBlockStartSeen = true;
        if (!line->LineSymbols || line->LineSymbols->Count() == 0) continue;
        if (!CurrentDocumentSymbols) CurrentDocumentSymbols = std::make_shared<TextLineSet>();
        CurrentDocumentSymbols->Add(line);
    }
}

void ScriptEditField::LineHighlighted(int index) {
    RepaintHighlightedLines(index, 1);
    const auto table = lines();
    const auto line = table->getLine(index);
    if (line && line->isBlockStart) mBlockStartSeen = true;
    if (!line || !line->LineSymbols || line->LineSymbols->Count() == 0) return;
    if (!CurrentDocumentSymbols) CurrentDocumentSymbols = std::make_shared<TextLineSet>();
    for (int i = 0;; ++i) {
        // Rule after the yield: the other thread may have re-highlighted the line (dropping its
        // symbols) or taken it out of the table, so both are checked again before each pass.
        if (table->getLine(index) != line || !line->LineSymbols || i >= line->LineSymbols->Count()) break;
        CurrentDocumentSymbols->Add(line);
        Thread::YieldPoint();
    }
}

void ScriptEditField::LineSymbolsRemoved(const std::vector<std::shared_ptr<TextLine>>& removed) {
    if (!CurrentDocumentSymbols) return;
    for (const auto& line : removed) {
        // Rule across the yield: nothing is kept but the message's own lines, which it holds.
        CurrentDocumentSymbols->Remove(line.get());
        Thread::YieldPoint();
    }
}
