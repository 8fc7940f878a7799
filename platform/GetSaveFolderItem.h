// GetSaveFolderItem.h — the framework's save-file dialog: the file the user named, or nil.
#pragma once
#include "platform/FolderItem.h"
#include "platform/Strings.h"

#include <functional>

/// Shows the save-file dialog with `proposedName` filled in and waits. `fileType` names the kind of
/// file saved ("Text"). Nil when the user cancels.
[[nodiscard]] FolderItemPtr GetSaveFolderItem(StringView fileType, StringView proposedName);

/// While set, GetSaveFolderItem asks it instead of showing anything, so that tests can answer.
void setSaveFolderItemResponder(
    std::function<FolderItemPtr(StringView fileType, StringView proposedName)> responder);
