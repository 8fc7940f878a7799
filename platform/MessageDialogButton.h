// MessageDialogButton.h — one button of a MessageDialog: its caption, whether it is shown and
// whether Return presses it.
#pragma once
#include "platform/Strings.h"

class MessageDialogButton {
public:
    explicit MessageDialogButton(StringView caption, bool visible, bool isDefault = false)
        : mCaption(caption), mVisible(visible), mDefault(isDefault) {}

    [[nodiscard]] const String& Caption() const noexcept { return mCaption; }
    void setCaption(StringView caption) { mCaption = String(caption); }
    [[nodiscard]] bool Visible() const noexcept { return mVisible; }
    void setVisible(bool visible) noexcept { mVisible = visible; }
    /// Return presses it while it is shown.
    [[nodiscard]] bool Default() const noexcept { return mDefault; }
    void setDefault(bool isDefault) noexcept { mDefault = isDefault; }

private:
    String mCaption;
    bool mVisible;
    bool mDefault;
};
