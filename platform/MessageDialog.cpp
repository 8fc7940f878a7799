// MessageDialog.cpp — the message box over QMessageBox.
#include "platform/MessageDialog.h"

#include "platform/QtString.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
MessageDialog::Responder& TestResponder() {
    static MessageDialog::Responder responder;
    return responder;
}
} // namespace

MessageDialog::MessageDialog()
    : mAction(std::make_shared<MessageDialogButton>(U"OK", true)),
      mCancel(std::make_shared<MessageDialogButton>(U"Cancel", false)),
      mAlternate(std::make_shared<MessageDialogButton>(U"Don't Save", false)) {}

std::shared_ptr<MessageDialogButton> MessageDialog::ShowModal() {
    if (const auto responder = TestResponder()) return responder(*this);

    QMessageBox box;
    box.setWindowTitle(ToQString(mTitle));
    box.setText(ToQString(mMessage));
    box.setInformativeText(ToQString(mExplanation));
    QAbstractButton* action = box.addButton(ToQString(mAction->Caption()), QMessageBox::AcceptRole);
    box.setDefaultButton(static_cast<QPushButton*>(action));
    QAbstractButton* alternate = nullptr;
    if (mAlternate->Visible())
        alternate = box.addButton(ToQString(mAlternate->Caption()), QMessageBox::DestructiveRole);
    QAbstractButton* cancel = nullptr;
    if (mCancel->Visible()) {
        cancel = box.addButton(ToQString(mCancel->Caption()), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    }
    box.exec();
    const QAbstractButton* pressed = box.clickedButton();
    if (pressed == action) return mAction;
    if (alternate != nullptr && pressed == alternate) return mAlternate;
    return cancel != nullptr ? mCancel : mAction;
}

void MessageDialog::setResponder(Responder responder) {
    TestResponder() = std::move(responder);
}

void MsgBox(StringView text) {
    MessageDialog dialog;
    dialog.setMessage(text);
    (void)dialog.ShowModal();
}
