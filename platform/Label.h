// Label.h — the framework's static text: one line or several, aligned left, centred or right.
#pragma once
#include "platform/Color.h"
#include "platform/Strings.h"

#include <QLabel>

class Label : public QLabel {
public:
    explicit Label(QWidget* parent = nullptr);

    [[nodiscard]] String Text() const;
    void setText(StringView text);
    /// 0 left, 1 centre, 2 right.
    [[nodiscard]] int TextAlign() const noexcept { return mTextAlign; }
    void setTextAlign(int align);
    [[nodiscard]] Color TextColor() const noexcept { return mTextColor; }
    void setTextColor(Color colour);
    /// Whether long text wraps onto further lines.
    [[nodiscard]] bool Multiline() const { return wordWrap(); }
    void setMultiline(bool on) { setWordWrap(on); }
    /// Whether the user can select and copy the text.
    [[nodiscard]] bool Selectable() const;
    void setSelectable(bool on);
    /// Whether the window shows through where no text is drawn.
    [[nodiscard]] bool Transparent() const { return !autoFillBackground(); }
    void setTransparent(bool on) { setAutoFillBackground(!on); }

private:
    int mTextAlign = 0;
    Color mTextColor;
};
