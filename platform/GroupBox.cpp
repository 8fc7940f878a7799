// GroupBox.cpp — the caption across Qt's string boundary.
#include "platform/GroupBox.h"

#include "platform/QtString.h"

String GroupBox::Caption() const {
    return FromQString(title());
}

void GroupBox::setCaption(StringView caption) {
    setTitle(ToQString(caption));
}
