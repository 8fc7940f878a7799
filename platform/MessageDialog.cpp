// MessageDialog.cpp — the message box over QMessageBox.
#include "platform/MessageDialog.h"

#include "platform/DialogOwner.h"
#include "platform/QtString.h"
#include "platform/Window.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
MessageDialog::Responder& TestResponder() {
    static MessageDialog::Responder responder;
    return responder;
}
} // namespace

MessageDialog::MessageDialog()
    : mAction(std::make_shared<MessageDialogButton>(U"OK", true, true)),
      mCancel(std::make_shared<MessageDialogButton>(U"Cancel", false)),
      mAlternate(std::make_shared<MessageDialogButton>(U"Don't Save", false)) {}

std::shared_ptr<MessageDialogButton> MessageDialog::ShowModal() {
    return ShowModalWithin(Window::WindowAt(0));
}

std::shared_ptr<MessageDialogButton> MessageDialog::ShowModalWithin(Window* owner) {
    if (const auto responder = TestResponder()) return responder(*this);

    const DialogOwner keys(owner);
    // A child of its window, which makes Qt centre it over that window and name the window to
    // the window manager as the one it is transient for. On the heap: closing the window while
    // the box waits deletes the box with it.
    const QPointer<QMessageBox> box = new QMessageBox(owner);
    box->setWindowTitle(ToQString(mTitle));
    box->setText(ToQString(mMessage));
    box->setInformativeText(ToQString(mExplanation));
    QPushButton* action = box->addButton(ToQString(mAction->Caption()), QMessageBox::AcceptRole);
    QPushButton* alternate = nullptr;
    if (mAlternate->Visible())
        alternate = box->addButton(ToQString(mAlternate->Caption()), QMessageBox::DestructiveRole);
    QPushButton* cancel = nullptr;
    if (mCancel->Visible()) {
        cancel = box->addButton(ToQString(mCancel->Caption()), QMessageBox::RejectRole);
        box->setEscapeButton(cancel);
    }
    // The first shown button marked default takes Return; with none marked, the action button.
    QPushButton* byDefault = action;
    for (const auto& [button, shown] :
         {std::pair{mAction, action}, {mAlternate, alternate}, {mCancel, cancel}}) {
        if (shown != nullptr && button->Default()) {
            byDefault = shown;
            break;
        }
    }
    box->setDefaultButton(byDefault);
    box->exec();
    auto answer = cancel != nullptr ? mCancel : mAction;
    if (!box) return answer;
    const QAbstractButton* pressed = box->clickedButton();
    if (pressed == action)
        answer = mAction;
    else if (alternate != nullptr && pressed == alternate)
        answer = mAlternate;
    delete box.data();
    return answer;
}

void MessageDialog::setResponder(Responder responder) {
    TestResponder() = std::move(responder);
}

void MsgBox(StringView text) {
    MessageDialog dialog;
    dialog.setMessage(text);
    (void)dialog.ShowModal();
}
