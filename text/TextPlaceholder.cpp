// TextPlaceholder.cpp — placeholder construction, cloning and its strict containment.
#include "text/TextPlaceholder.h"

// The base gets no background, so hasBackgroundColor stays false; the label box's colour is kept
// apart, and a zero colour becomes kDefaultBackground.
TextPlaceholder::TextPlaceholder(int offset, int length, int textOffset, int textLength, Color textColor,
                                 Color placeholderBackgroundColor, bool bold, bool italic, bool underline)
    : TextSegment(offset, length, kTypePlaceholder, textColor, Color(), bold, italic, underline),
      textRange(textOffset, textLength),
      placeholderBackgroundColor(placeholderBackgroundColor == Color() ? kDefaultBackground
                                                                       : placeholderBackgroundColor) {}

std::shared_ptr<TextSegment> TextPlaceholder::Clone() const {
    auto clone = std::make_shared<TextPlaceholder>(offset(), length(), textRange.offset(), textRange.length(),
                                                   textColor, Color(), bold, italic, underline);
    clone->lastFont = lastFont;
    clone->lastSize = lastSize;
    // Type is copied as well, in case it was changed after construction.
    clone->Type = Type;
    clone->width = width;
    clone->placeholderBackgroundColor = placeholderBackgroundColor;
    return clone;
}

// With offset 10 and EndOffset 15, only indices 11 to 14 are inside the placeholder.
bool TextPlaceholder::inRange(int index) const {
    return offset() < index && index < EndOffset();
}
