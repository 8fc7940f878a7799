// FileDialogFolder.cpp — the last file dialog's folder, shared by the open and save dialogs.
#include "platform/FileDialogFolder.h"

namespace {
FolderItemPtr& LastFolder() {
    static FolderItemPtr folder;
    return folder;
}
} // namespace

FolderItemPtr LastFileDialogFolder() {
    return LastFolder();
}

void RememberFileDialogChoice(const FolderItemPtr& chosen) {
    if (!chosen) return;
    if (FolderItemPtr folder = chosen->Parent()) LastFolder() = std::move(folder);
}
