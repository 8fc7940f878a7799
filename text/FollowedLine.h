// FollowedLine.h — a line index that a walk keeps across yield points. The other thread may add or
// remove lines meanwhile; the pending spans move the index with its line, so the walk goes on at
// the line it meant and not at whatever line its old number names now.
#pragma once
#include "text/ModifiedLineRange.h"

class FollowedLine {
public:
    explicit FollowedLine(int index) noexcept : mIndex(index) {}

    [[nodiscard]] int Index() const noexcept { return mIndex; }
    void setIndex(int index) noexcept { mIndex = index; }
    /// Follows the line when `delta` lines were added before line `index` (delta > 0) or removed
    /// from it on (delta < 0). Once the line itself is removed the index names the first line
    /// after the removed ones.
    void LinesMoved(int index, int delta) noexcept {
        mIndex = ModifiedLineRange::MovedLine(mIndex, index, delta);
    }

private:
    int mIndex;
};
