// GetSaveFolderItem.cpp — the save-file dialog over QFileDialog.
#include "platform/GetSaveFolderItem.h"

#include "platform/DialogOwner.h"
#include "platform/FileDialogFolder.h"
#include "platform/QtString.h"

#include <QFileDialog>

namespace {
std::function<FolderItemPtr(StringView, StringView)>& Responder() {
    static std::function<FolderItemPtr(StringView, StringView)> responder;
    return responder;
}

FolderItemPtr AskForFile(StringView proposedName, const FolderItemPtr& folder) {
    // A bare name would be placed in the working folder, wherever the program was started.
    const FolderItemPtr start = folder ? folder : LastFileDialogFolder();
    const QString proposed =
        ToQString(start ? start->Child(proposedName)->NativePath() : String(proposedName));
    // QFileDialog asks before replacing an existing file, as a save dialog should.
    const DialogOwner owner;
    const QString path = QFileDialog::getSaveFileName(owner.Window(), QString(), proposed);
    if (path.isEmpty()) return nullptr;
    return FolderItem::FromPath(FromQString(path));
}
} // namespace

FolderItemPtr GetSaveFolderItem(StringView fileType, StringView proposedName, const FolderItemPtr& folder) {
    const auto& responder = Responder();
    FolderItemPtr chosen = responder ? responder(fileType, proposedName) : AskForFile(proposedName, folder);
    RememberFileDialogChoice(chosen);
    return chosen;
}

void setSaveFolderItemResponder(std::function<FolderItemPtr(StringView, StringView)> responder) {
    Responder() = std::move(responder);
}
