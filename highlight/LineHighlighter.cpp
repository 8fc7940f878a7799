// LineHighlighter.cpp — the thread's body, one line's highlight with the carrying down of open
// contexts and the repair of folds whose marks changed, and the three messages.
//
// Consistency rests on where this code yields: between lines, never inside the walk of one line.
// Indices are looked up again after every yield, and an index past the end is skipped. The
// indices a walk goes on from (a pending span's, a carried-down walk's) move with their lines when
// the other thread adds or removes lines meanwhile. No line object, segment or context is kept
// across a yield.
#include "highlight/LineHighlighter.h"

#include "highlight/HighlightedField.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/Message.h"
#include "text/MessageCenter.h"
#include "text/ModifiedLineRangeManager.h"
#include "text/TextLine.h"

#include <utility>

namespace {

/// What `line` leaves open for the line below. An empty line keeps the context of its last
/// non-empty highlight but leaves nothing open, as a line highlighted without a definition.
std::shared_ptr<HighlightContext> OpenAtEnd(const TextLine& line, bool defined) {
    return defined && line.length() > 0 ? line.Context : nullptr;
}

} // namespace

bool HandledLines::contains(int line) const {
    auto run = mRuns.upper_bound(line);
    if (run == mRuns.begin()) return false;
    --run;
    return line < run->second;
}

void HandledLines::insert(int line) {
    auto next = mRuns.upper_bound(line);
    if (next != mRuns.begin()) {
        auto run = std::prev(next);
        if (line < run->second) return;
        if (line == run->second) {
            run->second = line + 1;
            if (next != mRuns.end() && next->first == line + 1) {
                run->second = next->second;
                mRuns.erase(next);
            }
            return;
        }
    }
    if (next != mRuns.end() && next->first == line + 1) {
        const int end = next->second;
        mRuns.erase(next);
        mRuns.emplace(line, end);
        return;
    }
    mRuns.emplace(line, line + 1);
}

LineHighlighter::LineHighlighter(const std::weak_ptr<HighlightedField>& field,
                                 std::shared_ptr<HighlightDefinition> definition,
                                 std::shared_ptr<ModifiedLineRangeManager> changedLines,
                                 std::shared_ptr<GapBuffer> buffer, std::shared_ptr<LineManager> lines)
    : definition(std::move(definition)), buffer(std::move(buffer)), lines(std::move(lines)),
      changedLines(std::move(changedLines)), Reference(field) {
    setPriority(5);
    Run();
}

std::shared_ptr<HighlightedField> LineHighlighter::owner() const {
    return Reference.lock();
}

void LineHighlighter::Event_Run() {
    mGatheredCount = 0; // a killed run's lines were sent before it was stopped
    if (!owner()) return;
    while (changedLines->RangeCount() > 0) {
        const auto range = changedLines->NextRange();
        if (!range) break;
        HandledLines handled;
        int moves = range->Moves();
        // Rule after every yield below: the range follows its lines (LinesMoved), but the
        // indices in `handled` do not, so they are forgotten before the next look-up once the
        // lines have moved.
        const auto forgetIfMoved = [&] {
            if (range->Moves() == moves) return;
            handled = HandledLines();
            moves = range->Moves();
        };
        bool screenLinesDone = false; // on-screen lines were handled since the last report
        while (range->NextIndex()) {
            for (;;) {
                int index;
                {
                    // The field is held only for the look-up, so a field that closes while this
                    // thread waits at a yield point is not kept alive by it.
                    const auto field = owner();
                    if (!field) return;
                    const auto visible = field->VisibleLineRange();
                    if (!visible || !visible->NextIndex()) break;
                    index = visible->CurrentIndex();
                }
                // A line on screen that waits for nothing is right as it stands: highlighting
                // it again would only repaint it.
                if (!changedLines->isPending(index)) continue;
                forgetIfMoved();
                HighlightLine(index, &handled);
                screenLinesDone = true;
                Yield();
            }
            if (screenLinesDone) {
                SendHighlightedLines();
                DoneWithScreenLines();
                screenLinesDone = false;
            }
            forgetIfMoved();
            HighlightLine(range->CurrentIndex(), &handled);
            Yield();
        }
        Yield();
    }
    if (!owner()) return;
    SendHighlightedLines();
    HighlightingDone();
}

void LineHighlighter::HighlightLine(int index, HandledLines* handled) {
    bool foldings = false;
    if (const auto field = owner()) foldings = field->EnableLineFoldings();
    {
        const auto line = lines->getLine(index);
        if (!line) return;
        if (handled && handled->contains(index)) return;
        const auto above = lines->getLine(index - 1);
        // One line's walk runs to its end: a switch halfway would let the other thread edit or
        // paint a line whose segments are half made.
        const NoYieldScope noYield;
        line->Highlight(definition, *buffer, above ? OpenAtEnd(*above, definition != nullptr) : nullptr,
                        Color());
        if (handled) handled->insert(index);

        if (foldings && (line->isBlockStart || line->folded)) {
            // A fold whose end line shows, an unfolded block whose end line hides, or a folded
            // line that lost its start mark: the marks changed under the fold, which is set
            // right again.
            const auto end = lines->getLine(lines->nextBlockEndLine(index, true));
            if (end && (line->folded == end->visible || (line->folded && !line->isBlockStart))) {
                // The start mark steers the toggle to this line's own fold; it then goes back to
                // what the line's text says, or the line would stay marked where a fresh
                // highlight of the same text marks nothing.
                const bool marked = line->isBlockStart;
                line->isBlockStart = true;
                BlockMarkChanges::Note(index); // answers about the blocks above lines below are stale
                lines->toggleLineFolding(index);
                line->isBlockStart = marked;
                // The rows below the fold now show other lines.
                if (const auto field = owner()) field->InvalidateLine(-1);
            }
        }
    } // the line is not held past here: the message below may yield
    LineHighlighted(index);
    CarryDown(index, handled);
}

void LineHighlighter::CarryDown(int index, HandledLines* handled) {
    // A line is right when its last highlight started in the context the line above now leaves
    // open; the walk goes down while that is not so. It compares the context a line starts
    // with, not only the one it ends with: a line that now starts inside a comment can end in
    // the same context as before and still be coloured differently.
    //
    // The walk's place moves with its line, as the pending spans do: lines the other thread adds
    // or removes above it meanwhile would otherwise make its number name the line after the one
    // it meant, which would be passed over, wrong, with nothing pending for it.
    const auto place = std::make_shared<FollowedLine>(index + 1);
    changedLines->Follow(place);
    for (;; place->setIndex(place->Index() + 1)) {
        Yield();
        // Rule after the yield: nothing read before it is trusted. The other thread may have
        // edited, re-split or removed lines, so both lines are fetched again by index, the
        // context is read from the line that stands above now, and an index past the end ends
        // the walk. Where the lines removed took the walk's own line, it goes on at the first
        // line after them, which may have become the first line of all: that one starts
        // outside every context.
        const int k = place->Index();
        const auto below = lines->getLine(k);
        if (!below) return;
        const auto above = lines->getLine(k - 1);
        const auto open = above ? OpenAtEnd(*above, definition != nullptr) : nullptr;
        if (below->StartContext == open) return;
        {
            const NoYieldScope noYield;
            below->Highlight(definition, *buffer, open, Color());
        }
        if (handled) handled->insert(k);
        LineHighlighted(k);
    }
}

std::shared_ptr<Message> LineHighlighter::NewMessage(int code) {
    // Keyed by the LineHighlighter pointer, the same object the field registers with.
    const std::shared_ptr<const LineHighlighter> self =
        std::static_pointer_cast<const LineHighlighter>(shared_from_this());
    auto message = std::make_shared<Message>(self, self);
    message->addInfo(1, code);
    return message;
}

void LineHighlighter::HighlightingDone() {
    MessageCenter::queueMessage(NewMessage(kHighlightingDone));
}

void LineHighlighter::LineHighlighted(int index) {
    if (Thread::Current() != this) {
        // The main thread's own line (a keystroke's) is shown by the repaint that ends the key.
        auto message = NewMessage(kLineHighlighted);
        message->addInfo(2, index);
        MessageCenter::sendMessage(message);
        return;
    }
    // One message per line cost more than the walk of a short line; the lines come in runs.
    if (mGatheredCount > 0 && index == mGatheredFirst + mGatheredCount) {
        ++mGatheredCount;
        return;
    }
    SendHighlightedLines();
    mGatheredFirst = index;
    mGatheredCount = 1;
}

void LineHighlighter::SendHighlightedLines() {
    if (mGatheredCount == 0) return;
    auto message = NewMessage(kLineHighlighted);
    message->addInfo(2, mGatheredFirst);
    message->addInfo(3, std::exchange(mGatheredCount, 0));
    // The indices hold only until the other thread runs: the receivers finish with them first.
    const NoYieldScope noYield;
    MessageCenter::sendMessage(message);
}

void LineHighlighter::Yield() {
    if (Thread::Current() != this) {
        Thread::YieldPoint();
        return;
    }
    // Nothing gathered is left behind a switch: the other thread may move the lines meanwhile,
    // and a kill must not lose lines already coloured.
    if (!Thread::YieldDue()) return;
    SendHighlightedLines();
    Thread::YieldPoint();
}

void LineHighlighter::DoneWithScreenLines() {
    MessageCenter::sendMessage(NewMessage(kDoneWithScreenLines));
}
