// TestToolbar.h — the main window's toolbar: Save | Redo, Undo | Cut, Copy, Paste | Find. The
// window reacts to its clicks; the buttons are told apart by name.
#pragma once
#include "platform/Toolbar.h"

#include <memory>

class TestToolbar : public Toolbar {
public:
    /// Builds the ten items; every one starts enabled.
    explicit TestToolbar(QWidget* parent = nullptr);

    std::shared_ptr<ToolButton> SaveItem;
    std::shared_ptr<ToolButton> ToolItem1;
    std::shared_ptr<ToolButton> RedoItem;
    std::shared_ptr<ToolButton> UndoItem;
    std::shared_ptr<ToolButton> ToolItem2;
    std::shared_ptr<ToolButton> CutItem;
    std::shared_ptr<ToolButton> CopyItem;
    std::shared_ptr<ToolButton> PasteItem;
    std::shared_ptr<ToolButton> ToolItem3;
    std::shared_ptr<ToolButton> FindItem;

protected:
    virtual void Constructor();
};
