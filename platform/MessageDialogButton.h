// MessageDialogButton.h — one button of a MessageDialog: its caption and whether it is shown.
#pragma once
#include "platform/Strings.h"

class MessageDialogButton {
public:
    explicit MessageDialogButton(StringView caption, bool visible) : mCaption(caption), mVisible(visible) {}

    [[nodiscard]] const String& Caption() const noexcept { return mCaption; }
    void setCaption(StringView caption) { mCaption = String(caption); }
    [[nodiscard]] bool Visible() const noexcept { return mVisible; }
    void setVisible(bool visible) noexcept { mVisible = visible; }

private:
    String mCaption;
    bool mVisible;
};
