// EditWin.h — the main document window: the editor field under its position bar, with its scroll
// bars and the "Go to:" box, the toolbar, and a panel of option controls that lies above the
// content area and is never seen. Every control is made from the window's stored layout, in a
// fixed order, each with its stored settings, and reached through an accessor of its name.
#pragma once
#include "editfield/core/ScriptEditField.h"
#include "platform/CheckBox.h"
#include "platform/FolderItem.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/Listbox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/ScrollBar.h"
#include "platform/Slider.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "windows/ColorPicker.h"
#include "windows/EditFieldControls.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AutocompleteOptions;
class Graphics;
class PaTrie;
class QuitMenuItem;
class TestToolbar;
class ToolButton;

class EditWin : public Window {
    Q_OBJECT

public:
    /// Builds the window from its stored layout; the creator shows it and gives it its title.
    EditWin();
    ~EditWin() override;

    /// The window's settings, after giving it the application's menu bar.
    virtual void Layout();
    /// Creates the 53 controls in their fixed order.
    virtual void CreateControls();

    // ---- Controls, in creation order ------------------------------------------------------------
    [[nodiscard]] ScrollBar* verticalSB() const;
    [[nodiscard]] ScrollBar* horizontalSB() const;
    [[nodiscard]] ScriptEditField* TestField() const;
    [[nodiscard]] EditFieldControls* fieldInfo() const;
    [[nodiscard]] GroupBox* GroupBox1() const;
    [[nodiscard]] Label* StaticText2() const;
    [[nodiscard]] PopupMenu* textFont() const;
    [[nodiscard]] Label* StaticText3() const;
    [[nodiscard]] PopupMenu* textSize() const;
    [[nodiscard]] Slider* Slider1() const;
    [[nodiscard]] Label* StaticText1() const;
    [[nodiscard]] Label* StaticText5() const;
    [[nodiscard]] ColorPicker* frameColor() const;
    [[nodiscard]] ColorPicker* textColor() const;
    [[nodiscard]] Label* StaticText6() const;
    [[nodiscard]] ColorPicker* fieldbackColor() const;
    [[nodiscard]] Label* StaticText7() const;
    [[nodiscard]] ColorPicker* lineNums() const;
    [[nodiscard]] Label* StaticText8() const;
    [[nodiscard]] Label* StaticText9() const;
    [[nodiscard]] ColorPicker* gutterColor() const;
    [[nodiscard]] ColorPicker* gutterSepColor() const;
    [[nodiscard]] Label* StaticText11() const;
    [[nodiscard]] PushButton* PushButton1() const;
    [[nodiscard]] PushButton* btnSyntaxColors() const;
    [[nodiscard]] Label* StaticText10() const;
    [[nodiscard]] ColorPicker* caretColor() const;
    [[nodiscard]] ColorPicker* dirtyLinesColor() const;
    [[nodiscard]] CheckBox* CheckBox10() const;
    [[nodiscard]] ColorPicker* textSelectionColor() const;
    [[nodiscard]] Label* StaticText15() const;
    [[nodiscard]] CheckBox* CheckBox1() const;
    [[nodiscard]] CheckBox* CheckBox2() const;
    [[nodiscard]] CheckBox* CheckBox3() const;
    [[nodiscard]] CheckBox* CheckBox4() const;
    [[nodiscard]] CheckBox* CheckBox5() const;
    [[nodiscard]] CheckBox* CheckBox6() const;
    [[nodiscard]] CheckBox* CheckBox7() const;
    [[nodiscard]] CheckBox* CheckBox8() const;
    [[nodiscard]] CheckBox* enableFoldings() const;
    [[nodiscard]] CheckBox* CheckBox9() const;
    [[nodiscard]] TextField* EditField4() const;
    [[nodiscard]] Label* StaticText14() const;
    [[nodiscard]] PopupMenu* HighlightMatchingMode() const;
    [[nodiscard]] ColorPicker* bracketHighlightColor() const;
    [[nodiscard]] TextField* EditField3() const;
    [[nodiscard]] Label* StaticText13() const;
    [[nodiscard]] CheckBox* CheckBox11() const;
    [[nodiscard]] Listbox* bookmarks() const;
    [[nodiscard]] TextField* EditField2() const;
    [[nodiscard]] Label* StaticText4() const;
    [[nodiscard]] TestToolbar* ttb() const;
    [[nodiscard]] Timer* ButtonEnableDisableTimer() const;

    // ---- Menu bar items ---------------------------------------------------------------------------
    /// The window's menu bar's item called `name`, or nil.
    [[nodiscard]] std::shared_ptr<MenuItem> MenuBarItem(StringView name) const;
    [[nodiscard]] std::shared_ptr<MenuItem> WindowMenu() const { return MenuBarItem(U"WindowMenu"); }
    [[nodiscard]] std::shared_ptr<MenuItem> EditUndo() const { return MenuBarItem(U"EditUndo"); }
    [[nodiscard]] std::shared_ptr<MenuItem> EditRedo() const { return MenuBarItem(U"EditRedo"); }

    // ---- Properties -------------------------------------------------------------------------------
    /// The file the document was last saved to; nil until a save succeeds.
    FolderItemPtr mFile;
    /// The file the window was opened from; nil for a new window. Its first save still asks, in
    /// the dialog started beside that file.
    FolderItemPtr mOpenedFile;
    /// Notes `file` as this window read or wrote it, with its `state` on disk then (nil when the
    /// system told nothing). A later save to that file asks first if it is no longer so.
    void NoteFileOnDisk(const FolderItem& file, std::optional<FileState> state);

    // Window events, menu commands and saving ----------------------------------------------------
    /// The 69 completion words the window's Open gives its completion tree, blank-separated.
    static const char32_t* const kCompletionWords;
    /// Saves the text in Shift_JIS to `file`, asking for a file (proposing the title plus ".txt",
    /// beside the window's file, else where the last file dialog was) when it is nil. The file
    /// this window last read or wrote, however it was chosen, is written over a change on disk
    /// since then only when the user says so. True when written or when the user cancelled the
    /// dialog; False when the user kept the changed file (the window as it was, its file still
    /// remembered if it had one), and False, with the file forgotten and the user told why, when
    /// the text could not be saved.
    virtual bool DoFileSave(const FolderItemPtr& file);
    /// Sets the title bar's unsaved-changes mark.
    void SetWindowModified(bool flag);
    /// The save dialog's proposed name for a window titled `title`.
    [[nodiscard]] static String ProposedSaveName(StringView title);
    /// The completion tree, nil until the window's Open fills it.
    [[nodiscard]] const std::shared_ptr<PaTrie>& Autocomplete() const noexcept { return MyAutocomplete; }
    // Toolbar -------------------------------------------------------------------------------------
    /// Enables the toolbar's Save, Redo, Undo, Cut, Copy and Paste from the field and the
    /// clipboard; the toolbar timer's firing calls it.
    void ButtonEnableDisable();

    /// The question asked before an unsaved window closes; its answer is one of the three.
    enum class CloseAnswer { Save, DontSave, Cancel };
    using CloseQuestion = std::function<CloseAnswer(EditWin&)>;
    /// While set, the close question asks it instead of showing a dialog, so that tests can answer.
    static void setCloseQuestionResponder(CloseQuestion responder);

protected:
    /// The creation order's two halves: the field side up to the selection swatch, then the rest.
    void _CreateControls0();
    void _CreateControls1();

    /// Leaves the Window menu through the application.
    void Event_Close() override;

    // Window events, menu commands and saving ----------------------------------------------------
    void Event_Open() override;
    void Event_EnableMenuItems() override;
    /// Brings the window to the front and asks "Save", "Don't Save" or "Cancel" while the text is
    /// unsaved; True keeps the window.
    bool Event_CancelClose() override;
    /// Binds the window's own menu commands.
    void AddMenuHandlers();
    // Printing and page setup (EditWinPrinting.cpp) --------------------------------------------
    /// Shows the page-setup dialog; a confirmed setup is kept for printing and moves the field's
    /// right-margin marker to the page width. True, confirmed or not.
    bool _FilePageSetup_Action();
    /// Prints the document through the print dialog; True.
    bool _FilePrint_Action();
    /// The document page by page into the page's box, then after a heading once more into a box
    /// of 400 by 400 centred on the page. Nothing when the print dialog is cancelled.
    void print();
    // Editor-field events and navigation ---------------------------------------------------------
    /// Gives the field, the scroll bars, the "Go to:" box and the bookmark list their handlers.
    void AttachTestFieldHandlers();
    void TestField_Open(ScriptEditField& field);
    [[nodiscard]] std::shared_ptr<AutocompleteOptions>
    TestField_AutocompleteOptionsForPrefix(ScriptEditField& field, const String& prefix);
    [[nodiscard]] bool TestField_ShouldTriggerAutocomplete(ScriptEditField& field, const String& key,
                                                           bool hasOptions);
    void TestField_SelChanged(ScriptEditField& field, int line, int column, int length);
    void TestField_HighlightingComplete(ScriptEditField& field);
    void TestField_TextChanged(ScriptEditField& field);
    bool TestField_UseBackgroundColorForLine(ScriptEditField& field, int lineIndex, Color& colour);
    void TestField_PaintBelowLine(ScriptEditField& field, int lineIndex, Graphics& g, int x, int y, int w,
                                  int h);
    void TestField_GutterClicked(ScriptEditField& field, int lineIndex, int x, int y);
    void verticalSB_ValueChanged();
    void horizontalSB_ValueChanged();
    bool EditField2_KeyDown(const String& key);
    void bookmarks_Change();
    /// Sets or clears the caret line's bookmark, then lists the bookmarks again.
    void toggleBookmark();
    /// Fills the bookmark list from the field's bookmarks, in ascending line order.
    void reloadBookmarks();
    /// The toolbar's enabled states are brought up to date once, shortly after.
    void ArmToolbarTimer();
    /// Takes the handlers off the field and the controls when the window goes: they outlive the
    /// window's own part while Qt deletes the children.
    std::shared_ptr<void> mFieldHandlersDetach;
    // (end Editor-field events and navigation) ----------------------------------------------------

    // Option panel -------------------------------------------------------------------------------
    /// Gives the panel's controls their handlers. Open handlers show the field's value and raise
    /// no change handler while they do, so opening a window leaves the field as stored.
    void AttachOptionPanelHandlers();
    void textFont_Open();
    void textFont_Change();
    void textSize_Open();
    void textSize_Change();
    void Slider1_ValueChanged();
    void Slider1_Open();
    void frameColor_Open();
    void frameColor_ColorChanged();
    void textColor_Open();
    void textColor_ColorChanged();
    void fieldbackColor_Open();
    void fieldbackColor_ColorChanged();
    void lineNums_Open();
    void lineNums_ColorChanged();
    void gutterColor_Open();
    void gutterColor_ColorChanged();
    void gutterSepColor_Open();
    void gutterSepColor_ColorChanged();
    void PushButton1_Action();
    void btnSyntaxColors_Action();
    void caretColor_Open();
    void caretColor_ColorChanged();
    void dirtyLinesColor_Open();
    void dirtyLinesColor_ColorChanged();
    void CheckBox10_Action();
    void CheckBox10_Open();
    void textSelectionColor_Open();
    void textSelectionColor_ColorChanged();
    void CheckBox1_Action();
    void CheckBox2_Action();
    void CheckBox3_Action();
    void CheckBox3_Open();
    void CheckBox4_Action();
    void CheckBox4_Open();
    void CheckBox5_Action();
    void CheckBox5_Open();
    void CheckBox6_Action();
    void CheckBox6_Open();
    void CheckBox7_Action();
    void CheckBox7_Open();
    void CheckBox8_Action();
    void CheckBox8_Open();
    void enableFoldings_Action();
    void enableFoldings_Open();
    void CheckBox9_Action();
    void CheckBox9_Open();
    bool EditField4_KeyDown(const String& key);
    void EditField4_Open();
    void HighlightMatchingMode_Open();
    void HighlightMatchingMode_Change();
    void bracketHighlightColor_Open();
    void bracketHighlightColor_ColorChanged();
    bool EditField3_KeyDown(const String& key);
    void EditField3_Open();
    void CheckBox11_Action();
    void CheckBox11_Open();
    /// Takes the panel's handlers off its controls when the window goes.
    std::shared_ptr<void> mPanelHandlersDetach;
    bool mPanelOpening = false; /// an Open handler of the panel is running
    // (end Option panel) ---------------------------------------------------------------------------
    // Toolbar -------------------------------------------------------------------------------------
    /// Gives the toolbar and its timer their handlers.
    void AttachToolbarHandlers();
    void ttb_Action(TestToolbar& toolbar, ToolButton& item);
    void ButtonEnableDisableTimer_Action(Timer& timer);

    std::shared_ptr<PaTrie> MyAutocomplete;
    String PrinterSetupString;
    int lastLine = 0;
    std::vector<int> bookmarkIndexes;

private:
    /// Applies the field's stored settings in their stored order, each through its property.
    void ApplyTestFieldSettings(ScriptEditField& field);
    /// Gives the field's Edit menu commands to the field while it has the focus.
    void RegisterTestFieldMenuHandlers(ScriptEditField& field);
    /// True when `file` may be written: the system tells of no change since the window noted it,
    /// or the user, asked, chose to write over the change.
    bool MayWriteOver(const FolderItem& file);

    std::unique_ptr<Timer> mButtonEnableDisableTimer;
    String mNotedPath;                    /// the file the window last read or wrote
    std::optional<FileState> mNotedState; /// mNotedPath's state then; nil: nothing to compare
};
