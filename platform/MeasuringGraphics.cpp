// MeasuringGraphics.cpp — measuring through another graphics with this one's font state.
#include "platform/MeasuringGraphics.h"

// Saves the target's five font settings, copies this object's settings onto the target, and puts
// the saved ones back in the destructor, so each measurement leaves the target as it found it,
// even when the measuring call throws.
class MeasuringGraphics::Borrowed {
public:
    Borrowed(const Graphics& from, Graphics& target)
        : mTarget(target), mFont(target.TextFont()), mSize(target.TextSize()), mBold(target.Bold()),
          mItalic(target.Italic()), mUnderline(target.Underline()) {
        target.setTextFont(from.TextFont());
        target.setTextSize(from.TextSize());
        target.setBold(from.Bold());
        target.setItalic(from.Italic());
        target.setUnderline(from.Underline());
    }
    ~Borrowed() {
        mTarget.setTextFont(mFont);
        mTarget.setTextSize(mSize);
        mTarget.setBold(mBold);
        mTarget.setItalic(mItalic);
        mTarget.setUnderline(mUnderline);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

private:
    Graphics& mTarget;
    const String mFont;
    const int mSize;
    const bool mBold;
    const bool mItalic;
    const bool mUnderline;
};

// Starts from the target's own font state and fore colour, so measuring before any setter is
// called gives the target's own results.
MeasuringGraphics::MeasuringGraphics(Graphics& target) : mTarget(target) {
    setTextFont(target.TextFont());
    setTextSize(target.TextSize());
    setBold(target.Bold());
    setItalic(target.Italic());
    setUnderline(target.Underline());
    setForeColor(target.ForeColor());
}

double MeasuringGraphics::StringWidth(const String& text) {
    // Must stay a named local that lives until the return: an unnamed temporary would restore the
    // target's state before the measurement is taken.
    const Borrowed state(*this, mTarget);
    return mTarget.StringWidth(text);
}

int MeasuringGraphics::TextHeight() {
    const Borrowed state(*this, mTarget);
    return mTarget.TextHeight();
}

int MeasuringGraphics::TextAscent() {
    const Borrowed state(*this, mTarget);
    return mTarget.TextAscent();
}
