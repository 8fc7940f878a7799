// LineHighlighter.h — a field's background highlighter: a cooperative thread that re-colours
// the lines edits changed, the lines on screen first and the newest edit first, and carries a
// context left open at a line's end (a block comment) down to the lines below. It tells its
// field what it did only through messages, and reaches the field only through a weak reference.
#pragma once
#include "highlight/HighlightDefinition.h"
#include "platform/Thread.h"

#include <map>
#include <memory>

class GapBuffer;
class HighlightedField;
class LineManager;
class Message;
class ModifiedLineRangeManager;

/// The kind code under info key 1 of the highlighter's messages. Their type and sender are both
/// the LineHighlighter (as a pointer to LineHighlighter), so a receiver registers for them with
/// the highlighter object itself.
enum HighlighterMessageCode : int {
    kHighlightingDone = 0, /// queued at the end of each run; reaches the field on the main thread
    /// Key 2: the first line's index; key 3: how many lines from it on were highlighted, in
    /// that order (1 when missing). The thread gathers the lines it highlights one after another
    /// and sends them before it gives control away, before kDoneWithScreenLines and before the
    /// end of its run; a line highlighted by a call from another context is sent at once.
    kLineHighlighted = 1,
    kDoneWithScreenLines = 2, /// sent after a batch of on-screen lines
};

/// The lines handled while one pending range is worked off. They come in runs (the range, the
/// lines on screen, a comment carried down), so they are kept as runs: a walk over a whole long
/// document stays a few entries, with no rehash or large allocation partway through it.
class HandledLines {
public:
    [[nodiscard]] bool contains(int line) const;
    void insert(int line);
    /// Number of separate runs.
    [[nodiscard]] std::size_t RunCount() const noexcept { return mRuns.size(); }

private:
    std::map<int, int> mRuns; /// first line to one past the last; runs neither overlap nor touch
};

class LineHighlighter : public Thread {
public:
    using HandledLines = ::HandledLines;

    /// Keeps the field weakly and the rest strongly (all shared with the field), sets priority 5
    /// and starts the thread, whose body first runs at the next slice. Hold the highlighter in a
    /// std::shared_ptr from the start: its messages carry it as their type and sender.
    LineHighlighter(const std::weak_ptr<HighlightedField>& field,
                    std::shared_ptr<HighlightDefinition> definition,
                    std::shared_ptr<ModifiedLineRangeManager> changedLines, std::shared_ptr<GapBuffer> buffer,
                    std::shared_ptr<LineManager> lines);

    /// Re-highlights line `index` from the context the line above left open and carries a
    /// changed open context down, sending kLineHighlighted for every line it re-highlights.
    /// `handled` (nil from the field's own calls) holds the lines already done in this range:
    /// such a line is skipped, and every line highlighted here is entered. An index outside the
    /// table does nothing. The walk of one line never yields; between lines it does.
    virtual void HighlightLine(int index, HandledLines* handled);

    /// Read anew for every line, so the field may assign a new definition while the thread is
    /// killed and run it again.
    std::shared_ptr<HighlightDefinition> definition;

protected:
    /// Works the pending set off, newest range first, each line after the lines on screen not
    /// yet handled; then queues kHighlightingDone. Ends at once, without a message, when the
    /// field is gone, and quietly when the field goes while it runs.
    void Event_Run() override;

    std::shared_ptr<GapBuffer> buffer;
    std::shared_ptr<LineManager> lines;
    std::shared_ptr<ModifiedLineRangeManager> changedLines;

private:
    /// The field, nil once it is gone.
    [[nodiscard]] std::shared_ptr<HighlightedField> owner() const;
    void HighlightingDone();
    void LineHighlighted(int index);
    /// Sends the gathered lines, if any.
    void SendHighlightedLines();
    /// A yield point of the walk: the gathered lines go out first when control is given away.
    void Yield();
    void DoneWithScreenLines();
    [[nodiscard]] std::shared_ptr<Message> NewMessage(int code);
    /// Re-highlights the lines below `index` while each was highlighted from another context
    /// than the line above it now leaves open.
    void CarryDown(int index, HandledLines* handled);

    std::weak_ptr<HighlightedField> Reference;
    int mGatheredFirst = 0; /// the first line gathered for the next kLineHighlighted
    int mGatheredCount = 0;
};
