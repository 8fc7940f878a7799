// Label.cpp — the label's settings mapped onto QLabel.
#include "platform/Label.h"

#include "platform/QtColor.h"
#include "platform/QtString.h"

// An auto-filled background makes a new label opaque, so Transparent starts false; the vertical
// centring set here is kept by every later setTextAlign.
Label::Label(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

String Label::Text() const {
    return FromQString(text());
}

void Label::setText(StringView text) {
    QLabel::setText(ToQString(text));
}

// Any value other than 1 or 2, such as 5 or -1, aligns left, yet TextAlign still returns it as
// given.
void Label::setTextAlign(int align) {
    mTextAlign = align;
    const Qt::Alignment horizontal = align == 2   ? Qt::AlignRight
                                     : align == 1 ? Qt::AlignHCenter
                                                  : Qt::AlignLeft;
    setAlignment(horizontal | Qt::AlignVCenter);
}

// QLabel draws its text in the palette's WindowText role; the colour is also kept so TextColor
// returns what was set.
void Label::setTextColor(Color colour) {
    mTextColor = colour;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(colour));
    setPalette(p);
}

bool Label::Selectable() const {
    return (textInteractionFlags() & Qt::TextSelectableByMouse) != 0;
}

// Turning selection off clears every interaction flag, not only mouse selection.
void Label::setSelectable(bool on) {
    setTextInteractionFlags(on ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}
