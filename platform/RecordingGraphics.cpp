// RecordingGraphics.cpp — fixed-advance measuring and the call log.
#include "platform/RecordingGraphics.h"

#include <algorithm>
#include <iterator>

using Kind = GraphicsCall::Kind;

// Names each call kind for the log; a value outside the listed kinds falls out of the switch and
// prints "?".
std::ostream& operator<<(std::ostream& out, Kind kind) {
    switch (kind) {
    case Kind::DrawString:
        return out << "DrawString";
    case Kind::DrawLine:
        return out << "DrawLine";
    case Kind::DrawRect:
        return out << "DrawRect";
    case Kind::FillRect:
        return out << "FillRect";
    case Kind::ClearRect:
        return out << "ClearRect";
    case Kind::DrawRoundRect:
        return out << "DrawRoundRect";
    case Kind::FillRoundRect:
        return out << "FillRoundRect";
    case Kind::DrawOval:
        return out << "DrawOval";
    case Kind::FillOval:
        return out << "FillOval";
    case Kind::DrawPicture:
        return out << "DrawPicture";
    case Kind::NextPage:
        return out << "NextPage";
    }
    return out << "?";
}

// Prints one call on one line: the kind, its integer arguments in parentheses separated by ", ",
// the text in quotes for DrawString only, then colour, font, size and the style letters b, i, u in
// that order. For example, a bold FillRect(1, 2, 3, 4) prints "FillRect(1, 2, 3, 4)", then its
// colour, font and size, then "b".
std::ostream& operator<<(std::ostream& out, const GraphicsCall& call) {
    out << call.kind << '(';
    for (std::size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << call.args[i];
    out << ')';
    if (call.kind == Kind::DrawString) out << " \"" << ToUtf8(call.text) << '"';
    out << ' ' << call.color << ' ' << ToUtf8(call.font) << ' ' << call.size << ' ' << (call.bold ? "b" : "")
        << (call.italic ? "i" : "") << (call.underline ? "u" : "");
    // The default 1x1 pen is left out, so only calls with a thicker pen show " pen WxH".
    if (call.penWidth != 1 || call.penHeight != 1) out << " pen " << call.penWidth << 'x' << call.penHeight;
    return out;
}

// Gives a fixed advance per character: an entry in mCharWidths overrides mCharWidth. With
// mCharWidth 7 and 'i' set to 3, "hi" measures 10. Every call, including empty or repeated text,
// is appended to mMeasured.
double RecordingGraphics::StringWidth(const String& text) {
    mMeasured.push_back(text);
    double width = 0;
    for (const char32_t c : text) {
        const auto own = mCharWidths.find(c);
        width += own == mCharWidths.end() ? mCharWidth : own->second;
    }
    return width;
}

// Records the drawing state at the moment of the call, so later state changes do not alter earlier
// entries. The entry is returned so that callers can add the text or picture.
GraphicsCall& RecordingGraphics::Record(Kind kind, std::vector<int> args) {
    GraphicsCall& call = mCalls.emplace_back();
    call.kind = kind;
    call.args = std::move(args);
    call.color = ForeColor();
    call.font = TextFont();
    call.size = TextSize();
    call.bold = Bold();
    call.italic = Italic();
    call.underline = Underline();
    call.penWidth = PenWidth();
    call.penHeight = PenHeight();
    return call;
}

void RecordingGraphics::DrawString(const String& text, int x, int y) {
    Record(Kind::DrawString, {x, y}).text = text;
}

// Logged under the same kind as the plain overload but with four arguments, condense as 1 or 0, so
// the argument count tells the two apart.
void RecordingGraphics::DrawString(const String& text, int x, int y, int wrapWidth, bool condense) {
    Record(Kind::DrawString, {x, y, wrapWidth, condense ? 1 : 0}).text = text;
}

void RecordingGraphics::DrawLine(int x1, int y1, int x2, int y2) {
    Record(Kind::DrawLine, {x1, y1, x2, y2});
}
void RecordingGraphics::DrawRect(int x, int y, int w, int h) {
    Record(Kind::DrawRect, {x, y, w, h});
}
void RecordingGraphics::FillRect(int x, int y, int w, int h) {
    Record(Kind::FillRect, {x, y, w, h});
}
void RecordingGraphics::ClearRect(int x, int y, int w, int h) {
    Record(Kind::ClearRect, {x, y, w, h});
}
void RecordingGraphics::DrawOval(int x, int y, int w, int h) {
    Record(Kind::DrawOval, {x, y, w, h});
}
void RecordingGraphics::FillOval(int x, int y, int w, int h) {
    Record(Kind::FillOval, {x, y, w, h});
}

void RecordingGraphics::DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
    Record(Kind::DrawRoundRect, {x, y, w, h, arcWidth, arcHeight});
}

void RecordingGraphics::FillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
    Record(Kind::FillRoundRect, {x, y, w, h, arcWidth, arcHeight});
}

void RecordingGraphics::DrawPicture(const Picture& pic, int x, int y) {
    // Keeps the picture's address, not a copy, so the picture must outlive any inspection of this
    // entry.
    Record(Kind::DrawPicture, {x, y}).picture = &pic;
}

void RecordingGraphics::DrawPicture(const Picture& pic, int x, int y, int w, int h, int sx, int sy, int sw,
                                    int sh) {
    Record(Kind::DrawPicture, {x, y, w, h, sx, sy, sw, sh}).picture = &pic;
}

void RecordingGraphics::NextPage() {
    Record(Kind::NextPage, {});
}

// Returns copies of the matching calls in the order they were recorded; the result is empty when
// none match.
std::vector<GraphicsCall> RecordingGraphics::CallsOf(Kind kind) const {
    std::vector<GraphicsCall> out;
    std::copy_if(mCalls.begin(), mCalls.end(), std::back_inserter(out),
                 [kind](const GraphicsCall& c) { return c.kind == kind; });
    return out;
}
