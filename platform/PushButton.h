// PushButton.h — the framework's push button: a caption, and Action when it is clicked. The
// window's default button is also pressed by Return or Enter typed anywhere in its window that
// no control takes for itself.
#pragma once
#include "platform/Strings.h"

#include <QPointer>
#include <QPushButton>

#include <functional>

class PushButton : public QPushButton {
public:
    explicit PushButton(QWidget* parent = nullptr);

    [[nodiscard]] String Caption() const;
    void setCaption(StringView caption);
    /// The tip shown while the pointer rests on the button.
    [[nodiscard]] String HelpTag() const;
    void setHelpTag(StringView tag);
    /// Whether the button is its window's default button, drawn as such and pressed by Return.
    [[nodiscard]] bool Default() const { return isDefault(); }
    void setDefault(bool on);

    std::function<void()> Action;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Watches the window the button is in for Return keys that no control took.
    void WatchWindow();

    QPointer<QWidget> mWatched;
};
