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
