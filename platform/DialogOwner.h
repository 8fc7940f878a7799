// DialogOwner.h — the window a dialog is opened over, which has the keyboard again once the
// dialog closes. When a dialog goes, the window manager picks a window to focus by rules of its
// own: often the right one, but at times another window of the program or none at all, and then
// the next letters typed land somewhere the user never looked. So the program names the window.
#pragma once
#include <QPointer>
#include <QWidget>

class DialogOwner {
public:
    /// The window of `over`; nil: the window with the keyboard now, if the program has one.
    explicit DialogOwner(QWidget* over = nullptr);
    /// Raises the window and gives it the keyboard, if it is still shown.
    ~DialogOwner();
    DialogOwner(const DialogOwner&) = delete; // one dialog, one hand-back
    DialogOwner& operator=(const DialogOwner&) = delete;

    /// The window to open the dialog over; nil when there is none.
    [[nodiscard]] QWidget* Window() const noexcept { return mWindow.data(); }

private:
    QPointer<QWidget> mWindow;
};
