// GetOpenFolderItem.cpp — the open-file dialog over QFileDialog.
#include "platform/GetOpenFolderItem.h"

#include "platform/QtString.h"

#include <QApplication>
#include <QFileDialog>

namespace {
std::function<FolderItemPtr(StringView)>& Responder() {
    static std::function<FolderItemPtr(StringView)> responder;
    return responder;
}
} // namespace

FolderItemPtr GetOpenFolderItem(StringView filter) {
    if (const auto responder = Responder()) return responder(filter);
    // Only the "any file" filter is used here; a Linux file has no type code to filter by.
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow());
    if (path.isEmpty()) return nullptr;
    return FolderItem::FromPath(FromQString(path));
}

void setOpenFolderItemResponder(std::function<FolderItemPtr(StringView filter)> responder) {
    Responder() = std::move(responder);
}
