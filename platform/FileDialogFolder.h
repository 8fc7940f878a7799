// FileDialogFolder.h — where the open and save dialogs last took a file from: a save dialog that
// has no folder of its own starts there, as file dialogs on a Linux desktop do.
#pragma once
#include "platform/FolderItem.h"

/// The folder of the file last chosen in an open or save dialog in this run; nil before any.
[[nodiscard]] FolderItemPtr LastFileDialogFolder();
/// Notes the folder of `chosen`, a file an open or save dialog returned; nil is no choice.
void RememberFileDialogChoice(const FolderItemPtr& chosen);
