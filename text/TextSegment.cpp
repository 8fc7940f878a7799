// TextSegment.cpp — construction, cloning and splitting of styled runs.
#include "text/TextSegment.h"

// A black (zero) background counts as no background.
TextSegment::TextSegment(int offset, int length, int type, Color textColor, Color backgroundColor, bool bold,
                         bool italic, bool underline)
    : DataRange(offset, length), Type(type), textColor(textColor), backgroundColor(backgroundColor),
      hasBackgroundColor(backgroundColor != Color()), bold(bold), italic(italic), underline(underline) {}

std::shared_ptr<TextSegment> TextSegment::Clone() const {
    // The copy starts from a default segment, and each field is copied in turn. ID is left out.
    auto clone = std::make_shared<TextSegment>();
    clone->backgroundColor = backgroundColor;
    clone->bold = bold;
    clone->hasBackgroundColor = hasBackgroundColor;
    clone->italic = italic;
    clone->lastFont = lastFont;
    clone->lastSize = lastSize;
    clone->textColor = textColor;
    clone->Type = Type;
    clone->underline = underline;
    clone->width = width;
    clone->setOffset(offset());
    clone->setLength(length());
    return clone;
}

std::shared_ptr<TextSegment> TextSegment::SplitAtLength(int n) {
    auto tail = Clone();
    tail->setOffset(tail->offset() + n);
    // The tail's length must be taken from length() before setLength(n) shrinks this run. For
    // example, offset 4, length 10 and n 3 give a tail at 7 of length 7.
    tail->setLength(length() - n);
    // The cached width measured the whole run, so neither part may keep it.
    tail->width = -1;
    setLength(n);
    width = -1;
    return tail;
}
