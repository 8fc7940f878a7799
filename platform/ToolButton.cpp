// ToolButton.cpp — the item as a QAction that a QToolBar shows.
#include "platform/ToolButton.h"

#include "platform/Picture.h"
#include "platform/QtString.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

ToolButton::ToolButton() : mAction(std::make_unique<QAction>()) {}

ToolButton::~ToolButton() = default;

void ToolButton::setStyle(int style) {
    mStyle = style;
    mAction->setSeparator(style == kStyleSeparator);
}

String ToolButton::Caption() const {
    return FromQString(mAction->text());
}

void ToolButton::setCaption(StringView caption) {
    mAction->setText(ToQString(caption));
}

void ToolButton::setHelpTag(StringView tag) {
    mHelpTag = String(tag);
    // Qt falls back to the caption for an empty tip, which is what a help tag's absence shows.
    mAction->setToolTip(ToQString(tag));
}

bool ToolButton::Enabled() const {
    return mAction->isEnabled();
}

void ToolButton::setEnabled(bool enabled) {
    mAction->setEnabled(enabled);
}

void ToolButton::setIcon(std::shared_ptr<Picture> icon) {
    mIcon = std::move(icon);
    mAction->setIcon(mIcon ? QIcon(QPixmap::fromImage(mIcon->Composed())) : QIcon());
}
