// ModifiedLineRangeManager.h — the set of spans of lines still to highlight. Adding a span
// merges it with the spans it overlaps or lies one line from, so a burst of typing on one line
// stays one span; spans come out newest first.
#pragma once
#include "text/FollowedLine.h"
#include "text/ModifiedLineRange.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ModifiedLineRangeManager {
public:
    virtual ~ModifiedLineRangeManager() = default;

    /// Removes every stored span.
    virtual void Clear();
    /// Stores `range`, widened over every stored span it overlaps or lies exactly one index from
    /// (one pass in order of addition), and returns it; nil, storing nothing, for an empty span.
    /// A nil range raises NilObjectException.
    virtual std::shared_ptr<ModifiedLineRange> AddRange(const std::shared_ptr<ModifiedLineRange>& range);
    /// Removes and returns the newest span; nil when none is stored.
    virtual std::shared_ptr<ModifiedLineRange> NextRange();
    /// True when a stored span contains `line`.
    [[nodiscard]] virtual bool containsLine(int line) const;
    /// True when `line` still waits for its highlight: a stored span contains it, or the span
    /// last handed out has still to reach it.
    [[nodiscard]] virtual bool isPending(int line) const;
    /// Moves every stored span, and the one last handed out while its walk goes on, with their
    /// lines (see ModifiedLineRange::LinesMoved); a span whose lines are all gone is dropped.
    /// Every followed line still in use moves too.
    virtual void LinesMoved(int index, int delta);
    /// Moves `line` with its line from now on, for as long as its holder keeps it.
    void Follow(const std::shared_ptr<FollowedLine>& line);

    [[nodiscard]] int RangeCount() const noexcept { return static_cast<int>(Ranges.size()); }

private:
    /// The first line of the stored spans and the end of the last (exclusive).
    [[nodiscard]] std::pair<int, int> Bounds() const;

    std::vector<std::shared_ptr<ModifiedLineRange>> Ranges; /// in order of addition
    /// Bounds() while only spans that met no stored one were added since it was worked out; nil
    /// once spans were merged, moved or taken.
    std::optional<std::pair<int, int>> mBounds;
    std::weak_ptr<ModifiedLineRange> mHandedOut;            /// the span NextRange returned last
    std::vector<std::weak_ptr<FollowedLine>> mFollowed;     /// the places of walks under way
};
