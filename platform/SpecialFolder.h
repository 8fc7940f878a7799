// SpecialFolder.h — the two folders the program finds by role rather than by name: where the
// user's settings live and where the application's own files are shipped.
#pragma once
#include "platform/FolderItem.h"

struct SpecialFolder {
    /// The user's configuration folder (normally ~/.config); nil when the system names none.
    [[nodiscard]] static FolderItemPtr Preferences();
    /// The folder "Resources" in the parent of the executable's folder, as in an application
    /// bundle; nil while no application object exists. It may not exist.
    [[nodiscard]] static FolderItemPtr Resources();

    /// Replace the folders, so that tests never touch the real ones; nil gives the real one back.
    static void setPreferences(FolderItemPtr folder);
    static void setResources(FolderItemPtr folder);
};
