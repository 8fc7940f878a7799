// TextPlaceholder.h — a fill-in field inside a line: a segment whose label (textRange) is shown
// in a box of its own colour, and which the editor selects as a whole.
#pragma once
#include "text/TextSegment.h"

class TextPlaceholder : public TextSegment {
public:
    static constexpr Color kDefaultBackground = Color(0xE9EFFA);

    /// All offsets count from the start of the line. A `placeholderBackgroundColor` of 0 takes
    /// the default light blue.
    TextPlaceholder(int offset, int length, int textOffset, int textLength, Color textColor,
                    Color placeholderBackgroundColor, bool bold, bool italic, bool underline);

    /// A placeholder with its own copy of the label range.
    [[nodiscard]] std::shared_ptr<TextSegment> Clone() const override;
    /// Strictly inside: a position at the first character or just behind the last is not in it.
    [[nodiscard]] bool inRange(int index) const override;

    DataRange textRange;              /// the label, owned by the placeholder
    Color placeholderBackgroundColor; /// fill of the label's box; never 0
};
