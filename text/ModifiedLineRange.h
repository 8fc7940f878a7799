// ModifiedLineRange.h — a span of line indices that is also an iterator over them: the lines
// pending highlighting, and the lines on screen that the highlighter serves first.
#pragma once
#include "text/DataRange.h"

class ModifiedLineRange : public DataRange {
public:
    /// The walk starts at `firstLine`.
    explicit ModifiedLineRange(int firstLine = 0, int count = 0) noexcept
        : DataRange(firstLine, count), mCurrentIndex(firstLine) {}

    /// Relation to `other`: the codes 0..7 of DataRange::Relation, and 8 when exactly one index
    /// lies between this span's last index and other's first, 9 the other way round.
    [[nodiscard]] virtual int OverlapsRange(const ModifiedLineRange& other) const;
    /// True while CurrentIndex has an index to hand out.
    [[nodiscard]] virtual bool NextIndex() const noexcept;
    /// The next CurrentIndex starts again at offset.
    virtual void ResetIndex() noexcept;
    /// Hands out the next index and advances; -1 when the walk is over. The end is read at each
    /// step, so a span that grows or shrinks during a walk is followed (and restarted).
    virtual int CurrentIndex() noexcept;
    /// True when the walk has still to hand out `line`: the whole span before the walk starts or
    /// after a restart, the lines from the walk's place on while it goes.
    [[nodiscard]] bool StillToWalk(int line) const noexcept;
    /// Follows its lines when `delta` lines were added before line `index` (delta > 0) or
    /// removed from it on (delta < 0): the span and the walk's place move with the lines, and a
    /// walk in progress goes on where it was. Lines added inside the span join it.
    virtual void LinesMoved(int index, int delta) noexcept;
    /// Where line `line` stands after `delta` lines were added before line `index` (delta > 0)
    /// or removed from it on (delta < 0); a removed line maps to `index`, the line after them.
    [[nodiscard]] static int MovedLine(int line, int index, int delta) noexcept;
    /// How often LinesMoved changed the span; a walker that remembers indices forgets them when
    /// this changes.
    [[nodiscard]] int Moves() const noexcept { return mMoves; }

protected:
    /// A length change restarts the walk, as the lines it covers have changed.
    void LengthChanged() override;

private:
    int mCurrentIndex = 0; /// -1 when the walk is over
    int NeedsReset = 0;    /// restarts requested since the last CurrentIndex
    int mMoves = 0;
};
