// EditWinCommands.cpp — the main window as a window: what its Open sets up, the menu commands it
// answers itself, saving in Shift_JIS, the unsaved mark, and the question before unsaved text closes.
#include "app/EditWin.h"

#include "app/ZUTAModule.h"
#include "highlight/PaTrie.h"
#include "platform/GetSaveFolderItem.h"
#include "platform/IOException.h"
#include "platform/MessageDialog.h"
#include "platform/TextEncoding.h"
#include "platform/Thread.h"
#include "windows/FindWindow.h"

#include <set>

const char32_t* const EditWin::kCompletionWords =
    U"HOMESET HOMEPOS JUMP JUMPIF CALL RETURN IMPUTD INPUTADC WAIT MOVE FJUMP SVREAD MOTORSPEED "
    U"POWER TORQUE SOUND MOTIONCALL GETSVSTATUS IRTX SDREAD SDWRITE V00 V01 V02 V03 V04 V05 V06 V07 "
    U"V08 V09 V10 V11 V12 V13 V14 V15 V16 V17 V18 V19 V20 V21 V22 V23 R00 R01 R02 R03 R04 R05 R06 "
    U"R07 R08 R09 R10 R11 R12 R13 R14 R15 R16 R17 R18 R19 R20 R21 R22 R23";

using ZUTAModule::gZUTAScriptDef;

namespace {
EditWin::CloseQuestion& CloseResponder() {
    static EditWin::CloseQuestion responder;
    return responder;
}

void Tell(StringView message, StringView explanation) {
    MessageDialog dialog;
    dialog.setMessage(message);
    dialog.setExplanation(explanation);
    dialog.ShowModal();
}
} // namespace

void EditWin::setCloseQuestionResponder(CloseQuestion responder) {
    CloseResponder() = std::move(responder);
}

void EditWin::Event_Open() {
    btnSyntaxColors()->setEnabled(gZUTAScriptDef != nullptr);
    ScriptEditField* field = TestField();
    if (field->SyntaxDefinition() == gZUTAScriptDef) return;
    field->setSyntaxDefinition(gZUTAScriptDef);
    field->setEnableLineFoldings(false);
    enableFoldings()->setValue(field->EnableLineFoldings());
    field->setFocus();

    MyAutocomplete = std::make_shared<PaTrie>();
    std::set<String> added;
    for (const String& word : Split(kCompletionWords, U" ")) {
        const String trimmed = Trim(word);
        if (added.insert(trimmed).second) MyAutocomplete->addKey(trimmed, {});
        Thread::YieldPoint();
    }
    ButtonEnableDisableTimer()->setMode(Timer::kModeSingle);
}

void EditWin::Event_EnableMenuItems() {
    if (const auto undo = EditUndo()) undo->setEnabled(TestField()->CanUndo());
    if (const auto redo = EditRedo()) redo->setEnabled(TestField()->CanRedo());
}

void EditWin::AddMenuHandlers() {
    // Handlers hold the window weakly: a menu may still be dispatching while the window goes.
    const QPointer<EditWin> self = this;
    const auto field = [self]() -> ScriptEditField* { return self ? self->TestField() : nullptr; };
    const auto onField = [field](void (ScriptEditField::*command)()) {
        return [field, command] {
            if (ScriptEditField* f = field()) (f->*command)();
            return true;
        };
    };
    MenuHandlers& h = Handlers();
    h.AddMenuHandler(U"EditRedo", onField(&ScriptEditField::Redo));
    h.AddMenuHandler(U"EditUndo", onField(&ScriptEditField::Undo));
    h.AddMenuHandler(U"FileSave", [self] { return self ? self->DoFileSave(self->mFile) : false; });
    h.AddMenuHandler(U"ExtrasFoldAllLines", onField(&ScriptEditField::FoldAllLines));
    h.AddMenuHandler(U"ExtrasUnfoldAllLines", onField(&ScriptEditField::UnfoldAllLines));
    h.AddMenuHandler(U"ExtrasFoldCurrentBlock", onField(&ScriptEditField::FoldBlockAtCaretPos));
    h.AddMenuHandler(U"FilePageSetup", [self] { return self ? self->_FilePageSetup_Action() : true; });
    h.AddMenuHandler(U"FilePrint", [self] { return self ? self->_FilePrint_Action() : true; });
    // The find commands act on the field that last had the focus, whichever window holds it.
    h.AddMenuHandler(U"FindFind", [] {
        FindWindow::Instance()->Show();
        return true;
    });
    h.AddMenuHandler(U"FindFindNext", [] {
        (void)FindWindow::findNext();
        return true;
    });
    h.AddMenuHandler(U"FindReplace", [] {
        FindWindow::replace();
        return true;
    });
    h.AddMenuHandler(U"FindReplaceFindNext", [] {
        FindWindow::replaceAndFind();
        return true;
    });
    h.AddMenuHandler(U"ExtrasSelectNextPlaceholder", onField(&ScriptEditField::SelectNextPlaceholder));
    h.AddMenuHandler(U"FileSaveAs", [self] {
        if (self) (void)self->DoFileSave(nullptr);
        return true;
    });
}

String EditWin::ProposedSaveName(StringView title) {
    const String name(title);
    const bool hasSuffix =
        name.size() >= 4 && EqualsIgnoreCase(StringView(name).substr(name.size() - 4), U".txt");
    return hasSuffix ? name : name + U".txt";
}

bool EditWin::DoFileSave(const FolderItemPtr& file) {
    FolderItemPtr target = file;
    if (!target) {
        // Beside the window's file, so that the proposed name names it; a new window's dialog
        // starts where the last one was.
        const FolderItemPtr beside = mFile ? mFile : mOpenedFile;
        target = GetSaveFolderItem(U"Text", ProposedSaveName(Title()), beside ? beside->Parent() : nullptr);
        if (!target) return true;
    }
    ScriptEditField* field = TestField();
    const String text = field->Text();
    // Converted in full first: a character Shift_JIS cannot hold would otherwise be lost or
    // changed on disk, so nothing is written and the user is told where it is.
    const EncodeResult converted = Encodings::ShiftJIS().Encode(text);
    if (!converted.ok()) {
        const int offset = static_cast<int>(converted.errorOffset);
        const int line = field->LineNumAtCharPos(offset) + 1;
        const String character(1, text[static_cast<std::size_t>(offset)]);
        Tell(U"The document could not be saved.",
             U"The character \"" + character + U"\" (U+" + Hex(text[static_cast<std::size_t>(offset)]) +
                 U") on line " + Str(line) + U" cannot be saved in Shift_JIS.");
        mFile = nullptr;
        return false;
    }
    // Asked only when a write would follow, and after the save dialog's own question: that one
    // asks on every first save of an opened file, so it cannot tell whether anything changed.
    // The question runs the event loop, which may take the window away while it waits.
    const QPointer<EditWin> alive = this;
    if (!MayWriteOver(*target) || !alive) return false;
    try {
        NoteFileOnDisk(*target, target->SaveBytes(converted.bytes));
    } catch (const IOException& e) {
        Tell(U"The document could not be saved.", e.Message());
        mFile = nullptr;
        return false;
    }
    field->ResetUndoDirtyFlag();
    field->ClearDirtyLines();
    SetWindowModified(field->IsDirty());
    mFile = target;
    return true;
}

void EditWin::NoteFileOnDisk(const FolderItem& file, std::optional<FileState> state) {
    mNotedPath = file.NativePath();
    mNotedState = state;
}

bool EditWin::MayWriteOver(const FolderItem& file) {
    if (file.NativePath() != mNotedPath || !mNotedState) return true;
    // A file that has gone is written as it always was: nothing on disk is lost by it.
    const std::optional<FileState> now = file.DiskState();
    if (!now || *now == *mNotedState) return true;
    MessageDialog dialog;
    dialog.setMessage(U"\"" + file.Name() + U"\" has changed on disk since this window opened or saved it.");
    dialog.setExplanation(U"Saving will replace what is on disk with this window's text.");
    dialog.ActionButton()->setCaption(U"Save Anyway");
    dialog.CancelButton()->setVisible(true);
    // Return typed ahead, by someone still typing after Ctrl+S, must not write over another
    // writer's work.
    dialog.ActionButton()->setDefault(false);
    dialog.CancelButton()->setDefault(true);
    return dialog.ShowModalWithin(this) == dialog.ActionButton();
}

void EditWin::SetWindowModified(bool flag) {
    Window::SetWindowModified(flag);
}

bool EditWin::Event_CancelClose() {
    ScriptEditField* field = TestField();
    if (!field->IsDirty()) return false;
    // Quitting closes the windows in no order of their own, so the window asked about comes
    // to the front first: the question is then seen beside the text it is about.
    Show();
    CloseAnswer answer = CloseAnswer::Cancel;
    if (const auto& responder = CloseResponder()) {
        answer = responder(*this);
    } else {
        MessageDialog dialog;
        dialog.setMessage(U"Do you want to save the changes to \"" + Title() + U"\"?");
        dialog.setExplanation(U"Your changes will be lost if you don't save them.");
        dialog.ActionButton()->setCaption(U"Save");
        dialog.AlternateActionButton()->setVisible(true);
        dialog.CancelButton()->setVisible(true);
        const auto pressed = dialog.ShowModalWithin(this);
        answer = pressed == dialog.ActionButton()   ? CloseAnswer::Save
                 : pressed == dialog.CancelButton() ? CloseAnswer::Cancel
                                                    : CloseAnswer::DontSave;
    }
    switch (answer) {
    case CloseAnswer::DontSave:
        return false;
    case CloseAnswer::Cancel:
        return true;
    case CloseAnswer::Save:
        // A cancelled save dialog also answers True: only a clean field shows the text was written.
        (void)DoFileSave(mFile);
        return field->IsDirty();
    }
    return true;
}
