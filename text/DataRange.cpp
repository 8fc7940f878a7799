// DataRange.cpp — span containment and the relation codes shared by line and character ranges.
#include "text/DataRange.h"

void DataRange::setLength(int value) {
    // The new length is stored before LengthChanged runs, so a handler reads the new value.
    if (value == mLength) return;
    mLength = value;
    LengthChanged();
}

bool DataRange::inRange(int index) const {
    const int start = offset();
    return start <= index && index < start + mLength;
}

// Example: a at 2 with length 4 against b at 4 with length 6 is not equal and does not start in b,
// but a holds 4 and not b's end 10, so the result is 1. Touching spans such as 0..4 and 4..8 hold
// neither start, so they give 0.
int DataRange::Relation(const DataRange& a, const DataRange& b) {
    if (a.offset() == b.offset() && a.length() == b.length()) return 7;
    if (b.inRange(a.offset()) && a.EndOffset() == b.EndOffset()) return 3;
    if (a.offset() == b.offset() && b.inRange(a.EndOffset())) return 6;
    if (a.inRange(b.offset()) && !a.inRange(b.EndOffset())) return 1;
    if (b.inRange(a.offset()) && !b.inRange(a.EndOffset())) return 4;
    if (b.inRange(a.offset()) && b.inRange(a.EndOffset())) return 2;
    if (a.inRange(b.offset()) && a.inRange(b.EndOffset())) return 5;
    return 0;
}
