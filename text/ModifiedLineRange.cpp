// ModifiedLineRange.cpp — the walk over a span of lines and its relation codes.
#include "text/ModifiedLineRange.h"

int ModifiedLineRange::OverlapsRange(const ModifiedLineRange& other) const {
    if (const int code = Relation(*this, other); code != 0) return code;
    if (static_cast<long long>(offset()) + length() + 1 == other.offset()) return 8;
    if (static_cast<long long>(other.offset()) + other.length() + 1 == offset()) return 9;
    return 0;
}

bool ModifiedLineRange::NextIndex() const noexcept {
    return mCurrentIndex >= 0 || NeedsReset > 0;
}

bool ModifiedLineRange::StillToWalk(int line) const noexcept {
    if (NeedsReset > 0) return line >= offset() && line < EndOffset();
    return mCurrentIndex >= 0 && line >= mCurrentIndex && line < EndOffset();
}

void ModifiedLineRange::ResetIndex() noexcept {
    ++NeedsReset;
}

void ModifiedLineRange::LengthChanged() {
    ++NeedsReset;
}

int ModifiedLineRange::CurrentIndex() noexcept {
    if (NeedsReset > 0) {
        mCurrentIndex = offset();
        NeedsReset = 0;
    }
    const int index = mCurrentIndex;
    if (index >= 0) {
        mCurrentIndex = index + 1;
        if (mCurrentIndex >= EndOffset()) mCurrentIndex = -1;
    }
    return index;
}

int ModifiedLineRange::MovedLine(int line, int index, int delta) noexcept {
    if (line < index) return line;
    if (delta > 0) return line + delta;
    return line < index - delta ? index : line + delta;
}

void ModifiedLineRange::LinesMoved(int index, int delta) noexcept {
    if (delta == 0) return;
    const auto moved = [index, delta](int i) { return MovedLine(i, index, delta); };
    const int start = offset();
    const int end = EndOffset();
    // Lines added inside the span belong to it; added at its start they come before it, and at
    // its end after it.
    const int newStart = moved(start);
    const int newEnd = delta > 0 ? (index < end ? end + delta : end) : moved(end);
    if (newStart == start && newEnd == end) return;
    ++mMoves;
    setOffset(newStart);
    const int restarts = NeedsReset;
    setLength(newEnd - newStart);
    NeedsReset = restarts; // the lines the span covers are the same ones: the walk goes on
    if (mCurrentIndex >= 0) {
        mCurrentIndex = moved(mCurrentIndex);
        if (mCurrentIndex >= EndOffset()) mCurrentIndex = -1;
    }
}
