// RealDialogs.h — real modal dialogs in widget tests: answered as the user meets them, once they
// show, and with the file dialog's history kept out of the user's settings.
#pragma once
#include "platform/FolderItem.h"
#include "platform/QtString.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

/// Runs `answer` with the modal dialog of type T once it shows: the real dialog, as the user meets
/// it. After 10 s without one the test fails, and whatever modal dialog is open is closed so that
/// nothing waits for ever. A poller that belongs to `scope` stops when the scope goes, so that one
/// whose dialog never came cannot answer a later one with what it captured.
template <class T> void WhenShown(std::function<void(T&)> answer, QObject* scope = nullptr) {
    auto* poll = new QTimer(scope);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            if (++*tries < 500) return;
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " appeared";
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
        }
        poll->stop();
        poll->deleteLater();
        if (dialog == nullptr || !dialog->isVisible()) return;
        answer(*dialog);
        // An answer that left the dialog open fails the test rather than leave it waiting for ever.
        QTimer::singleShot(10000, dialog, [dialog] {
            if (!dialog->isVisible()) return;
            ADD_FAILURE() << "the " << T::staticMetaObject.className() << " stayed open after its answer";
            dialog->close();
        });
    });
    poll->start(20);
}

/// Presses `key` where a key of the user's goes in `dialog`: the widget that has the keyboard in it,
/// or would have once the window manager makes the dialog active; else the dialog itself.
inline void PressIn(QWidget& dialog, Qt::Key key) {
    QWidget* focused = dialog.focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &dialog, key);
}

/// Qt's file dialog keeps its history in the user's settings: while this lives, a real dialog in a
/// test keeps it in the test's folder instead.
class DialogSettingsIn {
public:
    explicit DialogSettingsIn(const FolderItemPtr& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ToQString(folder->NativePath()));
    }
    ~DialogSettingsIn() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    DialogSettingsIn(const DialogSettingsIn&) = delete; // restores the path once
    DialogSettingsIn& operator=(const DialogSettingsIn&) = delete;
};
