// TextField.h — the framework's one-line text box: its text, an entry mask, colours and
// alignment, and KeyDown, which sees every typed key before the box does.
#pragma once
#include "platform/Color.h"
#include "platform/ControlOpenEvent.h"
#include "platform/Strings.h"

#include <QLineEdit>

#include <functional>

class TextField : public QLineEdit, public ControlOpenEvent {
public:
    explicit TextField(QWidget* parent = nullptr);

    [[nodiscard]] String Text() const;
    void setText(StringView text);
    /// The entry mask: "#" stands for one digit, so "####" takes up to four digits; the box
    /// refuses any other character. Empty: anything goes.
    [[nodiscard]] const String& Mask() const noexcept { return mMask; }
    void setMask(StringView mask);
    [[nodiscard]] bool Border() const { return hasFrame(); }
    void setBorder(bool on) { setFrame(on); }
    [[nodiscard]] Color TextColor() const noexcept { return mTextColor; }
    void setTextColor(Color colour);
    [[nodiscard]] Color BackColor() const noexcept { return mBackColor; }
    void setBackColor(Color colour);
    /// 0 left, 1 left, 2 centre, 3 right (0 is the platform's default, left here).
    [[nodiscard]] int Alignment() const noexcept { return mAlignment; }
    void setAlignment(int align);
    /// The most characters the box takes; 0 for no limit.
    [[nodiscard]] int LimitText() const noexcept { return mLimitText; }
    void setLimitText(int limit);
    [[nodiscard]] bool ReadOnly() const { return isReadOnly(); }
    void setReadOnly(bool on) { QLineEdit::setReadOnly(on); }
    [[nodiscard]] bool Password() const { return echoMode() == QLineEdit::Password; }
    void setPassword(bool on) { setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }
    /// A one-line box never takes Tab; kept for layouts that store it.
    [[nodiscard]] bool AcceptTabs() const noexcept { return mAcceptTabs; }
    void setAcceptTabs(bool on) noexcept { mAcceptTabs = on; }

    /// Raised with the typed key (Return is character 13) before the box handles it; True
    /// consumes the key.
    std::function<bool(const String& key)> KeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    String mMask;
    Color mTextColor;
    Color mBackColor = Color(0xFFFFFF);
    int mAlignment = 0;
    int mLimitText = 0;
    bool mAcceptTabs = false;
};
