// local.h — the localisable captions of the menus and the toolbar. Each is looked up afresh under
// "local." and its own name, so a translation loaded at any time applies to what is built next;
// without one, the English default stands.
#pragma once
#include "platform/Strings.h"

namespace local {

[[nodiscard]] String kNew();
[[nodiscard]] String kOpen();
[[nodiscard]] String kSave();
[[nodiscard]] String kSaveAs();
[[nodiscard]] String kPageSetup();
[[nodiscard]] String kPrint();
[[nodiscard]] String kFile();
[[nodiscard]] String kEdit();
[[nodiscard]] String kWindow();
[[nodiscard]] String kUndo();
[[nodiscard]] String kRedo();
[[nodiscard]] String kCut();
[[nodiscard]] String kCopy();
[[nodiscard]] String kPaste();
[[nodiscard]] String kSelectAll();
[[nodiscard]] String kFind();
[[nodiscard]] String kFind1();
[[nodiscard]] String kFindNext();
[[nodiscard]] String kReplace();
[[nodiscard]] String kReplaceFindNext();

} // namespace local
