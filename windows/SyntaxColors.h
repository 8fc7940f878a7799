// SyntaxColors.h — the modal window that lists a syntax definition's contexts as a tree, shows
// each one's text and background colours as swatches and its bold, italic and underline styles
// as check boxes, and changes them in the definition itself, with no undo. "Save XML" writes the
// definition, changes included, to a file the user names.
#pragma once
#include "highlight/HighlightDefinition.h"
#include "platform/Listbox.h"
#include "platform/PushButton.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <memory>
#include <vector>

class Graphics;

class SyntaxColors : public Window {
public:
    /// Builds the window from its stored layout; `show` fills it and runs it.
    SyntaxColors();
    ~SyntaxColors() override;

    virtual void Layout();
    virtual void CreateControls();

    [[nodiscard]] Listbox* definitionColors() const;
    [[nodiscard]] PushButton* btnOk() const;
    [[nodiscard]] Timer* sizeTimer() const;
    [[nodiscard]] PushButton* btnSave() const;

    /// Lists `definition`'s contexts with every folder open, titles the window with its name and
    /// runs the window modally. True once it has closed when the user confirmed a colour or
    /// changed a style. A nil definition raises NilObjectException.
    bool show(const std::shared_ptr<HighlightDefinition>& definition);

protected:
    void _CreateControls0();

    void definitionColors_ExpandRow(int row);
    void definitionColors_Open();
    bool definitionColors_CellBackgroundPaint(::Graphics& g, int row, int column);
    void definitionColors_CellAction(int row, int column);
    bool definitionColors_CellClick(int row, int column, int x, int y);
    void definitionColors_CollapseRow(int row);
    void btnOk_Action();
    void sizeTimer_Action();
    void btnSave_Action();

    /// Appends a row per context (placeholder contexts only when `top`), below the folder being
    /// opened or at the end, opens every folder among them, then sizes the window.
    void ShowContexts(const std::vector<HighlightDefinition::ContextPtr>& contexts, bool top);
    void showDefinition();
    /// Sizes the window again once it is shown, when its title bar's height is known.
    void Event_Open() override;

    std::shared_ptr<HighlightDefinition> definition;
    bool result = false;

private:
    /// The context a row stands for, nil when its tag holds none.
    [[nodiscard]] HighlightDefinition::ContextPtr ContextAt(int row) const;
    /// One row height per row plus one for the heading, and the 52 pixels of the buttons' strip,
    /// but never taller than the screen can show: then the list scrolls and the buttons stay
    /// within reach.
    void FitHeight();

    std::unique_ptr<Timer> mSizeTimer;
};
