// CharSelection.h — a span of document characters painted behind the text in a colour of its
// own, with the first and last line it touches so the painter finds it line by line.
#pragma once
#include "platform/Color.h"
#include "text/DataRange.h"

class CharSelection : public DataRange {
public:
    /// Offset, length and lines 0, black, painted always, square corners.
    CharSelection() = default;
    /// Painted only while the field has the focus; square corners.
    CharSelection(int offset, int length, int startLine, int endLine, Color selectionColor)
        : DataRange(offset, length), StartLine(startLine), EndLine(endLine), SelectionColor(selectionColor),
          LosesFocus(true) {}

    /// How this range lies against `other`: the codes 0..7 of DataRange::Relation.
    [[nodiscard]] virtual int OverlapsSelection(const CharSelection& other) const {
        return Relation(*this, other);
    }
    /// StartLine <= line <= EndLine.
    [[nodiscard]] virtual bool IsLineIndexInRange(int line) const {
        return StartLine <= line && line <= EndLine;
    }

    int StartLine = 0;       /// first line touched
    int EndLine = 0;         /// last line touched, inclusive
    Color SelectionColor;    /// ranges merge only with ranges of the same colour
    bool LosesFocus = false; /// painted only while the field has the focus
    bool Rounded = false;    /// painted with rounded corners
};
