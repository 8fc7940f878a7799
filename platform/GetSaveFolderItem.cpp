// GetSaveFolderItem.cpp — the save-file dialog over QFileDialog.
#include "platform/GetSaveFolderItem.h"

#include "platform/QtString.h"

#include <QApplication>
#include <QFileDialog>

namespace {
std::function<FolderItemPtr(StringView, StringView)>& Responder() {
    static std::function<FolderItemPtr(StringView, StringView)> responder;
    return responder;
}
} // namespace

FolderItemPtr GetSaveFolderItem(StringView fileType, StringView proposedName) {
    if (const auto responder = Responder()) return responder(fileType, proposedName);
    // QFileDialog asks before replacing an existing file, as a save dialog should.
    const QString path =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), ToQString(proposedName));
    if (path.isEmpty()) return nullptr;
    return FolderItem::FromPath(FromQString(path));
}

void setSaveFolderItemResponder(std::function<FolderItemPtr(StringView, StringView)> responder) {
    Responder() = std::move(responder);
}
