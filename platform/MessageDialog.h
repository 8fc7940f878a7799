// MessageDialog.h — the framework's modal message box: a message, an explanation below it and up
// to three buttons, answered by the button the user pressed. MsgBox is its one-button form.
#pragma once
#include "platform/MessageDialogButton.h"
#include "platform/Strings.h"

#include <functional>
#include <memory>

class Window;

class MessageDialog {
public:
    /// "OK" shown and the default; "Cancel" and "Don't Save" hidden until made visible.
    MessageDialog();

    [[nodiscard]] const String& Message() const noexcept { return mMessage; }
    void setMessage(StringView message) { mMessage = String(message); }
    [[nodiscard]] const String& Explanation() const noexcept { return mExplanation; }
    void setExplanation(StringView explanation) { mExplanation = String(explanation); }
    [[nodiscard]] const String& Title() const noexcept { return mTitle; }
    void setTitle(StringView title) { mTitle = String(title); }

    /// The default button (Return) unless another button is made the default.
    [[nodiscard]] const std::shared_ptr<MessageDialogButton>& ActionButton() const noexcept {
        return mAction;
    }
    /// Escape and closing the dialog press it.
    [[nodiscard]] const std::shared_ptr<MessageDialogButton>& CancelButton() const noexcept {
        return mCancel;
    }
    [[nodiscard]] const std::shared_ptr<MessageDialogButton>& AlternateActionButton() const noexcept {
        return mAlternate;
    }

    /// Shows the dialog and waits; the button pressed. Closed without a button: CancelButton
    /// when it is shown, else ActionButton. The dialog belongs to the frontmost window.
    std::shared_ptr<MessageDialogButton> ShowModal();
    /// ShowModal for a dialog about `owner`: the window manager keeps it above that window, and
    /// it opens centred over it. Nil: a dialog of no window, centred on the screen.
    std::shared_ptr<MessageDialogButton> ShowModalWithin(Window* owner);

    /// While set, ShowModal asks it instead of showing anything, so that tests can answer.
    using Responder = std::function<std::shared_ptr<MessageDialogButton>(const MessageDialog&)>;
    static void setResponder(Responder responder);

private:
    String mMessage;
    String mExplanation;
    String mTitle;
    std::shared_ptr<MessageDialogButton> mAction;
    std::shared_ptr<MessageDialogButton> mCancel;
    std::shared_ptr<MessageDialogButton> mAlternate;
};

/// A modal box showing `text` with an OK button.
void MsgBox(StringView text);
