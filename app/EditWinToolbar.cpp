// EditWinToolbar.cpp — the toolbar's buttons run their commands on the window's own field, and
// half a second after the field or the clipboard may have changed they are enabled from its state.
#include "app/EditWin.h"

#include "app/TestToolbar.h"
#include "platform/Clipboard.h"
#include "platform/Thread.h"
#include "windows/FindWindow.h"

#include <optional>

void EditWin::AttachToolbarHandlers() {
    TestToolbar* toolbar = ttb();
    toolbar->Action = [this, toolbar](ToolButton& item) { ttb_Action(*toolbar, item); };
    Timer* timer = ButtonEnableDisableTimer();
    timer->Action = [this, timer] { ButtonEnableDisableTimer_Action(*timer); };
}

void EditWin::ttb_Action(TestToolbar& /*toolbar*/, ToolButton& item) {
    // The window's own field, wherever the focus is: the "Go to:" box, say.
    ScriptEditField* field = TestField();
    const String& name = item.Name();
    if (EqualsIgnoreCase(name, U"SaveItem")) {
        (void)DoFileSave(mFile);
    } else if (EqualsIgnoreCase(name, U"RedoItem")) {
        field->Redo();
    } else if (EqualsIgnoreCase(name, U"UndoItem")) {
        field->Undo();
    } else if (EqualsIgnoreCase(name, U"CutItem")) {
        // Replacing an empty selection by nothing would still count as a change to the text.
        if (field->SelLength() == 0) return;
        field->Copy();
        field->setSelText(U"");
        field->Redraw(false);
    } else if (EqualsIgnoreCase(name, U"CopyItem")) {
        field->Copy();
    } else if (EqualsIgnoreCase(name, U"PasteItem")) {
        // A clipboard without text (a picture, say) would otherwise wipe out the selection.
        const Clipboard clipboard;
        if (!clipboard.TextAvailable()) return;
        field->setSelText(clipboard.Text());
        field->Redraw(false);
    } else if (EqualsIgnoreCase(name, U"FindItem")) {
        FindWindow::Instance()->Show();
    }
}

void EditWin::ButtonEnableDisableTimer_Action(Timer& /*timer*/) {
    ButtonEnableDisable();
}

void EditWin::ButtonEnableDisable() {
    TestToolbar* toolbar = ttb();
    const int n = toolbar->Count();
    for (int i = 0; i < n; ++i) {
        const std::shared_ptr<ToolButton> item = toolbar->Item(i);
        const String& name = item->Name();
        ScriptEditField* field = TestField();
        if (EqualsIgnoreCase(name, U"CutItem") || EqualsIgnoreCase(name, U"CopyItem")) {
            item->setEnabled(field->SelLength() > 0);
        } else {
            std::optional<bool> v;
            if (EqualsIgnoreCase(name, U"SaveItem"))
                v = field->IsDirty();
            else if (EqualsIgnoreCase(name, U"RedoItem"))
                v = field->CanRedo();
            else if (EqualsIgnoreCase(name, U"UndoItem"))
                v = field->CanUndo();
            else if (EqualsIgnoreCase(name, U"PasteItem"))
                v = Clipboard().TextAvailable();
            // Written only on a change; the separators and Find keep their state.
            if (v && *v != item->Enabled()) item->setEnabled(*v);
        }
        Thread::YieldPoint();
    }
}
