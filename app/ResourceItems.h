// ResourceItems.h — the files shipped in the application's Resources folder, each reached through
// a function named after it that loads it on first use and keeps it for the rest of the run.
#pragma once
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/Strings.h"

#include <memory>
#include <string>

/// The folder "Resources" beside the executable's folder (SpecialFolder::Resources). It may not
/// exist; NilObjectException when none can be had (no application object).
[[nodiscard]] FolderItemPtr ResourcesFolder();

/// The bytes of "ZUTAScript.txt" as they are (UTF-8), read on the first call only; empty when
/// nothing could be read then.
[[nodiscard]] const std::string& ZUTAScript();

/// The picture in the Resources file `fileName`, loaded on first use and kept; nil while the file
/// is missing or unreadable, and the next call tries again. "markerdata.pct" comes with its mask.
[[nodiscard]] std::shared_ptr<Picture> PictureResource(const String& fileName);

/// Makes PictureResource the loader through which the editor field finds its marker pictures.
void InstallPictureItems();

/// The picture items. Every caller gets the one shared picture; nil while it cannot be loaded.
/// `markerdata` carries the mask drawn from `markermask` when it is loaded.
[[nodiscard]] std::shared_ptr<Picture> markerdata();
[[nodiscard]] std::shared_ptr<Picture> markermask();
[[nodiscard]] std::shared_ptr<Picture> bookmarksimg();
[[nodiscard]] std::shared_ptr<Picture> blockStartMarker();
[[nodiscard]] std::shared_ptr<Picture> blockEndMarker();
[[nodiscard]] std::shared_ptr<Picture> blockFoldedMarker();
[[nodiscard]] std::shared_ptr<Picture> blockFoldedTrailMarker();
[[nodiscard]] std::shared_ptr<Picture> plasticBack();
[[nodiscard]] std::shared_ptr<Picture> knobImage();
[[nodiscard]] std::shared_ptr<Picture> SaveFileBtn();
[[nodiscard]] std::shared_ptr<Picture> UndoBtn();
[[nodiscard]] std::shared_ptr<Picture> RedoBtn();
[[nodiscard]] std::shared_ptr<Picture> CutBtn();
[[nodiscard]] std::shared_ptr<Picture> CopyBtn();
[[nodiscard]] std::shared_ptr<Picture> PasteBtn();
[[nodiscard]] std::shared_ptr<Picture> SearchBtn();

/// Drops every cached item and the text's tried-flag, as the program's finalisation does (and
/// tests between cases).
void ReleaseResourceItems();
