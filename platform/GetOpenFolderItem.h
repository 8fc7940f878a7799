// GetOpenFolderItem.h — the framework's open-file dialog: the file the user chose, or nil.
#pragma once
#include "platform/FolderItem.h"
#include "platform/Strings.h"

#include <functional>

/// Shows the open-file dialog and waits. `filter` names the file types offered; "????" and the
/// empty filter offer every file. Nil when the user cancels.
[[nodiscard]] FolderItemPtr GetOpenFolderItem(StringView filter);

/// While set, GetOpenFolderItem asks it instead of showing anything, so that tests can answer.
void setOpenFolderItemResponder(std::function<FolderItemPtr(StringView filter)> responder);
