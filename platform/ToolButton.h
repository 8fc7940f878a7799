// ToolButton.h — one item of a Toolbar: a push button with a caption and an icon, or a
// separator. Items are found by Name, so the toolbar's owner tells them apart by it.
#pragma once
#include "platform/Strings.h"

#include <memory>

class Picture;
class QAction;

class ToolButton {
public:
    static constexpr int kStylePushButton = 0;
    static constexpr int kStyleSeparator = 1;

    ToolButton();
    ~ToolButton();
    ToolButton(const ToolButton&) = delete; // owns its Qt action
    ToolButton& operator=(const ToolButton&) = delete;

    [[nodiscard]] const String& Name() const noexcept { return mName; }
    void setName(StringView name) { mName = String(name); }
    [[nodiscard]] int Style() const noexcept { return mStyle; }
    void setStyle(int style);
    [[nodiscard]] String Caption() const;
    void setCaption(StringView caption);
    [[nodiscard]] const String& HelpTag() const noexcept { return mHelpTag; }
    void setHelpTag(StringView tag);
    [[nodiscard]] bool Enabled() const;
    void setEnabled(bool enabled);
    /// The picture shown whole as the button's icon; nil for none.
    [[nodiscard]] const std::shared_ptr<Picture>& Icon() const noexcept { return mIcon; }
    void setIcon(std::shared_ptr<Picture> icon);

    [[nodiscard]] QAction* qtAction() const noexcept { return mAction.get(); }

private:
    String mName;
    String mHelpTag;
    int mStyle = kStylePushButton;
    std::shared_ptr<Picture> mIcon;
    std::unique_ptr<QAction> mAction;
};
