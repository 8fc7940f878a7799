// GetSaveFolderItem.h — the framework's save-file dialog: the file the user named, or nil.
#pragma once
#include "platform/FolderItem.h"
#include "platform/Strings.h"

#include <functional>

/// Shows the save-file dialog with `proposedName` filled in and waits. `fileType` names the kind of
/// file saved ("Text"). The dialog starts in `folder`, or with nil in the folder an open or save
/// dialog last took a file from (the working folder before any). Naming a file that exists asks
/// before it is replaced. Nil when the user cancels.
[[nodiscard]] FolderItemPtr GetSaveFolderItem(StringView fileType, StringView proposedName,
                                              const FolderItemPtr& folder = nullptr);

/// While set, GetSaveFolderItem asks it instead of showing anything, so that tests can answer.
void setSaveFolderItemResponder(
    std::function<FolderItemPtr(StringView fileType, StringView proposedName)> responder);
