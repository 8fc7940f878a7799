// local.cpp — the caption constants: key and English default of each. The defaults that end in
// "..." end in three full stops, not in an ellipsis character.
#include "app/local.h"

#include "platform/LocalizedStrings.h"

// Each function passes its key, "local." followed by its own name, together with the English
// default; a new caption should keep that pattern so a translation finds it by the function's
// name.
String local::kNew() {
    return LocalizedStrings::GetLocalizedString(U"local.kNew", U"New");
}
String local::kOpen() {
    return LocalizedStrings::GetLocalizedString(U"local.kOpen", U"Open...");
}
// kSave, kRedo, kUndo, kCut, kCopy, kPaste and kFind also caption the toolbar's push buttons, so
// changing one of their defaults changes the toolbar's caption too.
String local::kSave() {
    return LocalizedStrings::GetLocalizedString(U"local.kSave", U"Save");
}
String local::kSaveAs() {
    return LocalizedStrings::GetLocalizedString(U"local.kSaveAs", U"Save As...");
}
String local::kPageSetup() {
    return LocalizedStrings::GetLocalizedString(U"local.kPageSetup", U"Page Setup...");
}
String local::kPrint() {
    return LocalizedStrings::GetLocalizedString(U"local.kPrint", U"Print...");
}
String local::kFile() {
    return LocalizedStrings::GetLocalizedString(U"local.kFile", U"File");
}
String local::kEdit() {
    return LocalizedStrings::GetLocalizedString(U"local.kEdit", U"Edit");
}
String local::kWindow() {
    return LocalizedStrings::GetLocalizedString(U"local.kWindow", U"Window");
}
String local::kUndo() {
    return LocalizedStrings::GetLocalizedString(U"local.kUndo", U"Undo");
}
String local::kRedo() {
    return LocalizedStrings::GetLocalizedString(U"local.kRedo", U"Redo");
}
String local::kCut() {
    return LocalizedStrings::GetLocalizedString(U"local.kCut", U"Cut");
}
String local::kCopy() {
    return LocalizedStrings::GetLocalizedString(U"local.kCopy", U"Copy");
}
String local::kPaste() {
    return LocalizedStrings::GetLocalizedString(U"local.kPaste", U"Paste");
}
String local::kSelectAll() {
    return LocalizedStrings::GetLocalizedString(U"local.kSelectAll", U"Select All");
}
// kFind is the toolbar's plain caption; kFind1 carries the same word with three full stops under a
// key of its own, so each is translated separately.
String local::kFind() {
    return LocalizedStrings::GetLocalizedString(U"local.kFind", U"Find");
}
String local::kFind1() {
    return LocalizedStrings::GetLocalizedString(U"local.kFind1", U"Find...");
}
String local::kFindNext() {
    return LocalizedStrings::GetLocalizedString(U"local.kFindNext", U"Find Next");
}
// kReplace and kReplaceFindNext are separate keys, so the shorter caption is never taken from the
// longer one.
String local::kReplace() {
    return LocalizedStrings::GetLocalizedString(U"local.kReplace", U"Replace");
}
String local::kReplaceFindNext() {
    return LocalizedStrings::GetLocalizedString(U"local.kReplaceFindNext", U"Replace and Find Next");
}
