// ScriptEditField.h — the editor control: one document with its caret and selection, grouped undo
// and redo, background highlighting, the clipboard and saving, reported to its container through
// optional events. The editing core is in editfield/core; painting, geometry, scrolling and pointer
// input are in editfield/view. The field is a QWidget; everything that must not keep it alive (the
// message registry, undo steps, the caret blinker, the highlighter) reaches it through a checked
// reference.
#pragma once
#include "platform/Color.h"
#include "platform/Strings.h"
#include "platform/TextEncoding.h"
#include "text/ModifiedLineRange.h"
#include "text/TextLine.h"

#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class AutocompleteOptions;
class CaretBlinker;
class CharSelection;
class CharSelectionManager;
class DataRange;
class DocumentSymbol;
class DragItem;
class FolderItem;
class GapBuffer;
class Graphics;
class HighlightDefinition;
class LineHighlighter;
class LineManager;
class Message;
class ModifiedLineRangeManager;
class Picture;
class QMenu;
class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QEnterEvent;
class QMouseEvent;
class QWheelEvent;
class ScriptEditFieldLink;
class ScriptEditFieldPrinter;
class SuggestionPopup;
class TextLineSet;
class UndoManager;

// Display
class QPaintEvent;

/// The block spotlight: a rectangle of the text area (x counted from the gutter's right edge, y
/// from the field's top) that painting leaves bright while it dims the rest; startLine is the
/// line that opens the block, kept for the container.
struct BlockSpotlight {
    int startLine = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};
// (end Display)

/// The 31 events the field raises to its container. Each is optional: an unset event counts as not
/// handled (False for a Boolean result, nil for an object) and the field does its own default.
struct ScriptEditFieldEvents {
    std::function<void()> Open;
    std::function<bool(int x, int y)> MouseDown;
    std::function<void()> Close;
    std::function<void()> LostFocus;
    std::function<void()> GotFocus;
    std::function<void(int x, int y)> MouseMove;
    std::function<bool(const String& key)> KeyDown;
    /// line counted from 1, column, selection length
    std::function<void(int line, int column, int length)> SelChanged;
    std::function<void(int count)> LineCountChanged;
    std::function<void(double width)> MaxLineLengthChanged;
    std::function<std::shared_ptr<AutocompleteOptions>(const String& prefix)> AutocompleteOptionsForPrefix;
    std::function<void()> TextChanged;
    std::function<void(int x, int y)> MouseUp;
    std::function<bool(const String& key, bool hasOptions)> ShouldTriggerAutocomplete;
    std::function<bool(QMenu* base, int x, int y)> ConstructContextualMenu;
    std::function<void()> HighlightingComplete;
    std::function<bool(int line, Color& colour)> UseBackgroundColorForLine;
    std::function<void(int offset, const String& text)> TextInserted;
    std::function<void(int offset, const String& removedText)> TextRemoved;
    std::function<void()> EnableMenuItems;
    std::function<void()> ScrollValuesChanged;
    std::function<void(Graphics& g)> PaintOver;
    std::function<void(int line, Graphics& g, int x, int y, int w, int h)> PaintBelowLine;
    std::function<void(int line, Graphics& g, int x, int y, int w, int h)> PaintAboveLine;
    std::function<void()> HorizontalScrollValueChanged;
    std::function<void()> VerticalScrollValueChanged;
    std::function<void(int line, int x, int y)> GutterClicked;
    std::function<std::shared_ptr<Picture>(int line)> UseBookmarkIconForLine;
    std::function<void(const String& opening, int openingOffset, const String& closing, int closingOffset)>
        BlockCharsMatched;
    std::function<void(const String& label, int lineIndex, const std::shared_ptr<TextLine>& line,
                       const std::shared_ptr<TextPlaceholder>& placeholder, bool doubleClick)>
        PlaceholderSelected;
    std::function<bool(int& x, int& y)> ShouldDisplaySuggestionWindowAtPos;
};

class ScriptEditField : public QWidget {
    Q_OBJECT

public:
    /// Repaints stay suspended until the field is opened (or IgnoreRepaint is cleared).
    explicit ScriptEditField(QWidget* parent = nullptr);
    /// Leaves the message registry and stops the highlighter, also when the field was never closed.
    ~ScriptEditField() override;
    ScriptEditField(const ScriptEditField&) = delete; // one control, known to others by its identity
    ScriptEditField& operator=(const ScriptEditField&) = delete;

    ScriptEditFieldEvents events;

    // ---- Lifecycle: the framework's control events ------------------------------------------------
    /// Runs once, the first time the field is shown; a container may also call it itself.
    virtual void Event_Open();
    /// Runs when the field's window closes (or the field itself, as a window); a container may
    /// call it itself.
    virtual void Event_Close();
    virtual void Event_GotFocus();
    virtual void Event_LostFocus();
    /// Enables the Edit menu's Cut, Copy, Clear and Paste; the application calls it while it
    /// prepares its menus and the field has the focus.
    virtual void Event_EnableMenuItems();

    // ---- The framework's canvas settings ---------------------------------------------------------
    // Erasing and double buffering have no say here: every frame is composed whole in the
    // field's own surface before it reaches the screen.
    /// Whether a click or Tab can give the field the keyboard focus; Open turns it on.
    [[nodiscard]] bool AcceptFocus() const { return focusPolicy() != Qt::NoFocus; }
    void setAcceptFocus(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }
    /// Whether Tab and Shift+Tab reach the field as keys instead of moving the focus on; Open
    /// turns it on.
    [[nodiscard]] bool AcceptTabs() const noexcept { return mAcceptTabs; }
    void setAcceptTabs(bool on) noexcept { mAcceptTabs = on; }

    // ---- Edit menu handlers: each returns True (handled) ---------------------------------------------
    virtual bool _EditSelectAll_Action();
    virtual bool _EditCopy_Action();
    virtual bool _EditClear_Action();
    virtual bool _EditCut_Action();
    virtual bool _EditPaste_Action();

    // ---- Text changes, clipboard and saving ----------------------------------------------------------
    /// Replaces `length` characters at `offset` by `text` with undo group `eventID` (-1: the
    /// current run's). A lone Return or Enter character becomes the line table's line ending.
    virtual void Replace(int offset, int length, const String& text, int eventID);
    /// Replace(offset, 0, text, -1).
    virtual void Insert(int offset, const String& text);
    /// Insert at the end of the text.
    virtual void AppendText(const String& text);
    /// Removes `length` characters at `offset`; with `moveCaret` the caret goes back by `length`
    /// from the selection start.
    virtual void Remove(int offset, int length, bool moveCaret);
    /// The whole document.
    [[nodiscard]] String Text();
    /// Replaces the whole document: no undo history, not dirty, caret at 0, highlighting restarted.
    void setText(const String& text);
    /// The same with the document made by `load`, which fills the buffer it is given; for a
    /// large file, decoded straight into the buffer.
    void LoadText(const std::function<void(GapBuffer&)>& load);
    [[nodiscard]] String SelText();
    /// Replaces the selection as an undo step of its own.
    void setSelText(const String& text);
    [[nodiscard]] int TextLength();
    virtual void Copy();
    virtual void Paste();
    /// True while the text differs from what was last saved or loaded.
    [[nodiscard]] virtual bool IsDirty();
    virtual void ResetUndoDirtyFlag();
    virtual void ResetUndo();
    /// Writes the whole text to `file` in `encoding`, replacing the file atomically. False, with
    /// nothing written and the dirty state kept, for a nil file, a character the encoding cannot
    /// hold, or a failed write. `fileType` is the framework's file type; files carry none here.
    virtual bool Save(const std::shared_ptr<FolderItem>& file, const String& fileType,
                      const TextEncoding& encoding);
    virtual bool Save(const std::shared_ptr<FolderItem>& file, const TextEncoding& encoding);

    // ---- Caret and selection -------------------------------------------------------------------------
    [[nodiscard]] int SelStart() const noexcept { return mSelStart; }
    /// Collapses the selection at `offset` and repaints.
    void setSelStart(int offset);
    [[nodiscard]] int SelLength() const noexcept { return mSelLength; }
    void setSelLength(int length);
    [[nodiscard]] int CaretPos() const noexcept { return mCaretPos; }
    /// Collapses the selection at `offset` when it is not the caret already; no repaint.
    void setCaretPos(int offset);
    [[nodiscard]] int CaretLine() const noexcept { return mCaretline; }
    virtual void SelectAll();
    /// Selects line `index` without its delimiter (unfolding it when hidden); beeps for no line.
    virtual void SelectLine(int index, bool redraw);
    /// Selects the next placeholder after the caret, wrapping to the top once.
    virtual void SelectNextPlaceholder();
    /// The line's start offset; -1 for no line.
    [[nodiscard]] virtual int CharPosAtLineNum(int index);
    [[nodiscard]] virtual int LineNumAtCharPos(int offset);
    /// The line's text with its delimiter; "" for no line.
    [[nodiscard]] virtual String GetLine(int index);
    [[nodiscard]] virtual int LineCount();

    // ---- Undo and redo -------------------------------------------------------------------------------
    /// Take back / do again the top group. A read-only field beeps and keeps its history.
    virtual void Undo();
    virtual void Redo();
    [[nodiscard]] virtual bool CanUndo();
    [[nodiscard]] virtual bool CanRedo();

    // Keyboard and caret movement ===================================================================
    // (editfield/core/ScriptEditFieldKeys.cpp, ScriptEditFieldCaret.cpp; the key map in FieldKeys.h)
public:
    /// The field's KeyDown handling: the container's KeyDown may consume the key (the field then
    /// only repaints); otherwise the caret's blink period restarts and HandleKeyDown decides.
    virtual bool Event_KeyDown(const String& key);
    /// An undo group id never handed out before in this process, for every edit that opens a
    /// group of its own (a typing or deleting run, a drop, a replace-all).
    [[nodiscard]] static int NewEventID() noexcept;

protected:
    /// Backspace (False) or the forward Delete key (True): the selection, a whole placeholder, a
    /// word with Option, or one character.
    virtual void DeleteChars(bool forward);
    /// One press of an arrow key, with the modifier keys held at that moment.
    virtual void moveCaretLeft();
    virtual void moveCaretRight();
    virtual void moveCaretUp();
    virtual void moveCaretDown();
    /// True when `pattern` matches anywhere in `text`.
    [[nodiscard]] virtual bool matchesRegex(const String& pattern, const String& text);
    /// A word character ("\w"): a letter, a digit or the underscore.
    [[nodiscard]] virtual bool IsAlpha(const String& c);
    [[nodiscard]] virtual bool IsWhitespace(const String& c);
    /// Forward scans test offset + 1 .. end - 1 and give the first that passes, else the end (the
    /// text length, or `limit` for nextNonWhitespace when it is not negative).
    [[nodiscard]] virtual int nextNonAlpha(int offset);
    [[nodiscard]] virtual int nextAlpha(int offset);
    [[nodiscard]] virtual int nextCharInSet(int offset, const String& pattern);
    [[nodiscard]] virtual int nextNonWhitespace(int offset, int limit);
    /// Backward scans test the characters before offset - 1 and give the offset just after the
    /// first that passes, else 0.
    [[nodiscard]] virtual int previousNonAlpha(int offset);
    [[nodiscard]] virtual int previousAlpha(int offset);
    [[nodiscard]] virtual int previousCharInSet(int offset, const String& pattern);
    [[nodiscard]] virtual int previousNonWhitespace(int offset);
    /// The run of word characters and dots around the caret (offset and length only).
    [[nodiscard]] virtual std::shared_ptr<TextSegment> CurrentWord();
    /// Asks the container for the options of the word at the caret; True when there are any.
    virtual bool fetchAutocompleteOptions();
    /// Accepts the completion hint or opens the completion popup.
    virtual void AutocompleteManual();

    /// Qt's key events, mapped to the field's keys (FieldKeys.h).
    void keyPressEvent(QKeyEvent* event) override;
    /// Text committed by an input method goes the way of typed text.
    void inputMethodEvent(QInputMethodEvent* event) override;
    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    /// Tab and Shift+Tab are keys of the field, never a move of the focus.
    bool focusNextPrevChild(bool next) override;

    std::int64_t typingRunStartTicks = 0; /// Ticks when the open typing or deleting run began

    // Brackets and blocks ===========================================================================
    // (editfield/core/ScriptEditFieldBrackets.cpp, editfield/view/ScriptEditFieldBlockHighlight.cpp)
public:
    /// Spotlights the block that line `lineIndex` opens or lies in, repainting only when its
    /// rows differ from those shown; a line outside any block leaves the spotlight as it is.
    virtual void CreateMouseOverBlockHighlight(int lineIndex);

protected:
    /// Offset of the closing partner of the opening bracket `opening` at `offset`, -1 for none;
    /// `partner` gets the closing character sought (empty when `opening` is no opening bracket).
    [[nodiscard]] virtual int NextBlockChar(const String& opening, int offset, String& partner);
    /// The mirror image of NextBlockChar for a closing bracket.
    [[nodiscard]] virtual int PreviousBlockChar(const String& closing, int offset, String& partner);
    [[nodiscard]] virtual String Reverse(const String& text);
    /// The line that opens the innermost block around line `line`; -1 for none.
    [[nodiscard]] virtual int OpeningBlockLineForLine(int line);

    // Indentation ===================================================================================
    // (editfield/core/ScriptEditFieldIndent.cpp)
public:
    /// Re-indents lines `first` to `last` from the lines above them; the caret stays on its
    /// character.
    virtual void ReindentText(int first, int last);
    virtual void ReindentText();

protected:
    /// `count` tab characters; "" for 0 or less.
    [[nodiscard]] virtual String indentStr(int count);
    /// Indents the line Return or Enter has just opened; the number of characters inserted.
    virtual int IndentNewLine(int index, const std::shared_ptr<TextLine>& line, bool moveCaret);
    /// Gives a block-end line its opening line's indentation; that indentation's length.
    virtual int IndentBlockEndLine(int index, bool moveCaret);
    /// Indents line `index` like the line above it; that indentation's length.
    virtual int ReindentLine(int index);
    /// Line `line`'s leading whitespace: its characters before the first other one, never its
    /// delimiter.
    [[nodiscard]] String leadingWhitespace(const TextLine& line);

public:
    // ---- Highlighting and messages -------------------------------------------------------------------
    /// Every line is highlighted again.
    virtual void ReHighlight();
    [[nodiscard]] std::shared_ptr<HighlightDefinition> SyntaxDefinition() const { return mSyntaxDefinition; }
    /// Installs a definition (nil for none): unfolds, forgets symbols and pending lines, restarts
    /// the highlighter; nil raises HighlightingComplete at once.
    void setSyntaxDefinition(const std::shared_ptr<HighlightDefinition>& definition);

    // ---- Symbols, bookmarks, highlighted ranges ------------------------------------------------------
    /// Clears every line's changed mark and repaints.
    virtual void ClearDirtyLines();
    /// Removes every highlighted character range and marks all lines for repainting.
    virtual void ClearHighlightedCharacterRanges();

    // Folding commands ----------------------------------------------------------------------------------
    // (editfield/core/ScriptEditFieldFolding.cpp) Each does nothing while EnableLineFoldings is off.
    /// Folds or unfolds the block that starts or ends at `line`; a caret left hidden moves to the
    /// block's start. Lines are marked for the next paint, nothing is painted at once.
    virtual void ToggleLineFold(int line);
    virtual void FoldAllLines();
    virtual void UnfoldAllLines();
    /// Toggles the block that encloses the caret's line.
    virtual void FoldBlockAtCaretPos();
    // (end Folding commands)

    // Symbols, bookmarks and ranges ---------------------------------------------------------------------
    // (editfield/core/ScriptEditFieldSymbols.cpp)
    /// Every symbol found so far, as new objects with document offsets, unsorted; nil (nullopt)
    /// before any line with a symbol was highlighted.
    [[nodiscard]] virtual std::optional<std::vector<std::shared_ptr<DocumentSymbol>>> DocumentSymbols();
    /// The number of lines that hold symbols.
    [[nodiscard]] virtual int SymbolCount();
    /// The symbol line `index` belongs to: its own, else that of the block around it (the block's
    /// opening line or the line above that), searching outwards; nil for none.
    [[nodiscard]] virtual std::shared_ptr<DocumentSymbol> SymbolAtLine(int index);
    [[nodiscard]] virtual std::shared_ptr<DocumentSymbol> CaretSymbol();
    /// Bookmarks are bare line indices: edits above them do not move them. Each change repaints.
    virtual void AddBookmark(int index);
    virtual void ClearBookmark(int index);
    virtual void ClearBookmarks();
    /// Ascending.
    [[nodiscard]] virtual std::vector<int> BookmarkList();
    [[nodiscard]] virtual bool LineHasBookmark(int index);
    /// Paints `colour` behind `length` characters at `offset`, cut at the text's end, merged with
    /// touching ranges of that colour; a range outside the text or without characters is ignored.
    virtual void HighlightCharacterRange(int offset, int length, Color colour, bool rounded);
    // (end Symbols, bookmarks and ranges)

    // Find ----------------------------------------------------------------------------------------------
    // (editfield/core/ScriptEditFieldFind.cpp)
    /// Selects the first occurrence of the literal `text` at or after `startOffset` (negative: the
    /// selection's end), revealing a folded line; with `wrapAround` a miss beeps once and searches
    /// again from 0. An occurrence the selection cannot hold, one that starts at the LF of a CR LF
    /// pair, is passed over. The new SelStart, or -1 for an empty text or no occurrence.
    virtual int Find(const String& text, bool ignoreCase, bool wrapAround, bool redraw, int startOffset);
    // (end Find)

    // Mouse ---------------------------------------------------------------------------------------------
    // (editfield/view/ScriptEditFieldMouse.cpp) Handlers of the framework's pointer events, in field
    // coordinates. The gutter lies left of LineNumOffset, its fold column is its right end while
    // folding is on, and the text area is the rest.
    /// Places the caret, extends with Shift, selects a line or folds a block in the gutter, or arms
    /// a text drag inside the selection. False for a contextual click, which only opens the menu.
    virtual bool Event_MouseDown(int x, int y);
    /// Selects from the caret (or whole lines from a gutter click) and autoscrolls past the edges,
    /// once the pointer left a 4-pixel dead zone around the mouse-down.
    virtual void Event_MouseDrag(int x, int y);
    /// Completes a double click, or ends a click that armed a text drag.
    virtual void Event_MouseUp(int x, int y);
    /// The I-beam over the text, the arrow and the block spotlight over the gutter.
    virtual void Event_MouseMove(int x, int y);
    /// Lines per vertical unit, 5 pixels per horizontal unit (positive: down and right). Always False.
    virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    /// Appends the Edit menu's own Cut, Copy, Paste, Delete and Select All to `base` unless the
    /// container built the menu itself. Always True.
    virtual bool Event_ConstructContextualMenu(QMenu* base, int x, int y);
    // (end Mouse)

    // Drag and drop -------------------------------------------------------------------------------------
    // (editfield/view/ScriptEditFieldDrag.cpp) A field is a source and a target of text drags: a move
    // within itself, a copy into another field or program, plain text taken from anywhere.
    /// A drag arrives: the field takes the focus. True refuses it: a read-only field, or no text.
    virtual bool Event_DragEnter(DragItem& obj, int action);
    /// The drop position follows the pointer, with the caret shown there. True refuses the drop.
    virtual bool Event_DragOver(int x, int y, DragItem& obj, int action);
    /// Moves the dragged text within its own field, else inserts the dropped text, at the drop
    /// position, as one undo group, and selects it. Dropped onto the dragged text: nothing.
    virtual void Event_DropObject(DragItem& obj, int action);
    // (end Drag and drop)

protected:
    // Mouse ---------------------------------------------------------------------------------------------
    /// Selects the unit at the caret: a placeholder, a bracket's contents, a whitespace run, a word
    /// or the run between words.
    virtual void handleDoubleClick();
    virtual void HandleDragOnGutter(int x, int y);
    virtual void HandleVerticalMouseDrag(int x, int y);
    virtual void HandleHorizontalMouseDrag(int x, int y);
    /// A drag step of a click that armed a text drag: drags the selection until it is dropped or
    /// abandoned, then ends the drag state, wherever the button went up.
    virtual void HandleTextDrag(int x, int y);
    /// The selected text's first characters, drawn in the field's font, at most the field's width.
    [[nodiscard]] virtual std::shared_ptr<Picture> SelectedTextDragImage();
    /// What the drag picture shows of `selected`: its first 200 characters and " ", then "..."
    /// when there was more.
    [[nodiscard]] static String DragLabel(const String& selected);
    /// This field is the source of the running text drag.
    [[nodiscard]] bool isTextDragSource() const;
    /// Qt's drag events, turned into the handlers above.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    /// Qt's pointer events, turned into the handlers above: drag steps and the mouse-up only for a
    /// click the field took.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// The field counts double clicks itself at mouse-up; Qt's second press event is ignored.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// Moves with the button up are reported from the first time the pointer enters.
    void enterEvent(QEnterEvent* event) override;
    // (end Mouse)

private:
    // Mouse ---------------------------------------------------------------------------------------------
    /// At a mouse-up over the text area: True, after selecting, when it completes a double click.
    bool checkDoubleClick(int x, int y);
    /// Ends a text drag armed or started here: no dragged range is left behind for a later drop.
    void endTextDrag();
    bool mMouseClaimed = false;    /// the button went down on the field and it took the click
    bool mAcceptTabs = false;
    bool mContextualClick = false; /// the press being handled asks for the contextual menu
    int mWheelRemainderX = 0;      /// eighths of a degree not yet a whole wheel unit
    int mWheelRemainderY = 0;
    QPointer<QMenu> mContextualMenu; /// the open contextual menu, deleted when it closes
    // (end Mouse)

public:
    // ---- Properties of the editing core --------------------------------------------------------------
    [[nodiscard]] int TabWidth() const noexcept { return mTabwidth; }
    /// Below 1 counts as 1; reaches every line.
    void setTabWidth(int width);
    [[nodiscard]] Color TextColor() const noexcept { return mTextColor; }
    void setTextColor(Color colour);
    [[nodiscard]] bool ReadOnly() const noexcept { return mReadOnly; }
    /// True also stops the blinking caret.
    void setReadOnly(bool readOnly);
    /// Diagnostics: the buffer's statistics, then timing and selection figures.
    [[nodiscard]] String Stats();
    /// The field that last gained the focus; nil before any did and once that field closed.
    [[nodiscard]] static ScriptEditField* CurrentFocusedField() { return mCurrentfocusedfield.data(); }

    // ---- Display (editfield/view) ---------------------------------------------------------------------
    /// Paints at once, unless IgnoreRepaint. `caretLineOnly` is the caret blinker's tick: it flips
    /// the caret's phase and paints only while the caret line is on screen.
    virtual void Redraw(bool caretLineOnly);
    /// Marks a line for the next paint; a negative index marks all.
    virtual void InvalidateLine(int index);
    virtual void InvalidateAllLines();
    [[nodiscard]] bool IgnoreRepaint() const noexcept { return mIgnorerepaint; }
    /// While an opened field's repaints are suspended, the view does not scroll, the longest line
    /// is not measured for the scroll range and the container hears of no selection change: they
    /// follow once, when the repaints resume, for the longest line, the place last asked to be
    /// shown and the selection as they then stand. A run of edits (Replace All) then costs no
    /// scroll, no measuring and no report per step.
    void setIgnoreRepaint(bool ignore);
    /// While set, the lines an edit changes at the caret wait for the background pass like any
    /// other line instead of being highlighted at once, as they are for a key: a run of edits
    /// (Replace All) would walk the caret's line again for each step. Cleared, the caret's line
    /// is highlighted once if it still waits, so that the repaint that ends the run shows it
    /// coloured.
    void setEditRun(bool running);
    [[nodiscard]] String TextFont() const { return mTextFont; }
    void setTextFont(const String& name);
    [[nodiscard]] int TextSize() const noexcept { return mTextSize; }
    void setTextSize(int size);
    [[nodiscard]] Color TextSelectionColor() const noexcept { return mTextselectioncolor; }
    void setTextSelectionColor(Color colour);
    [[nodiscard]] bool DisplayInvisibleCharacters() const noexcept { return mDisplayInvisibleCharacters; }
    void setDisplayInvisibleCharacters(bool show);
    [[nodiscard]] bool EnableLineFoldings() const noexcept { return mEnablelinefoldings; }
    void setEnableLineFoldings(bool enable);
    [[nodiscard]] int ScrollPosition() const noexcept { return mscrollPosition; }
    [[nodiscard]] int ScrollPositionX() const noexcept { return mScrollPositionX; }
    [[nodiscard]] int LeftMarginOffset() const noexcept { return mLeftMarginOffset; }
    /// The lines the last paint covered; the highlighter serves them first.
    [[nodiscard]] std::shared_ptr<ModifiedLineRange> VisibleLineRange();
    void setVisibleLineRange(const std::shared_ptr<ModifiedLineRange>& range) { mVisibleLineRange = range; }
    /// Pixel point of offset `pos`: x of its left edge, y the bottom of its row.
    virtual void XYAtCharPos(int pos, int& x, int& y);

    // Display ------------------------------------------------------------------------------------------
    // Display properties: each setter stores the value, then marks lines and repaints as the
    // property needs (editfield/view/ScriptEditFieldDisplay.cpp).
    [[nodiscard]] bool DisplayLineNumbers() const noexcept { return mDisplayLineNumbers; }
    void setDisplayLineNumbers(bool show);
    [[nodiscard]] String LineNumbersTextFont() const { return mLinenumberstextfont; }
    void setLineNumbersTextFont(const String& name);
    [[nodiscard]] int LineNumbersTextSize() const noexcept { return mLinenumberstextsize; }
    void setLineNumbersTextSize(int size);
    void setLeftMarginOffset(int pixels);
    /// A frame around the field.
    [[nodiscard]] bool Border() const noexcept { return mDrawFrame; }
    void setBorder(bool on);
    [[nodiscard]] Color BorderColor() const noexcept { return mFrameColor; }
    void setBorderColor(Color colour);
    [[nodiscard]] Color BackColor() const noexcept { return mBackColor; }
    void setBackColor(Color colour);
    [[nodiscard]] Color CaretColor() const noexcept { return mCaretColor; }
    void setCaretColor(Color colour);
    [[nodiscard]] Color LineNumbersColor() const noexcept { return mLineNumbersColor; }
    void setLineNumbersColor(Color colour);
    [[nodiscard]] Color GutterBackgroundColor() const noexcept { return mGutterBackgroundColor; }
    void setGutterBackgroundColor(Color colour);
    [[nodiscard]] Color GutterSeparationLineColor() const noexcept { return mGutterSeparationLineColor; }
    void setGutterSeparationLineColor(Color colour);
    /// Changed lines get a mark in the gutter.
    [[nodiscard]] bool DisplayDirtyLines() const noexcept { return mDisplaydirtylines; }
    void setDisplayDirtyLines(bool show);
    [[nodiscard]] Color DirtyLinesColor() const noexcept { return mDirtylinescolor; }
    void setDirtyLinesColor(Color colour);
    /// The caret is 2 pixels wide instead of 1.
    [[nodiscard]] bool ThickInsertionPoint() const noexcept { return mThickInsertionPoint; }
    void setThickInsertionPoint(bool thick) noexcept { mThickInsertionPoint = thick; }
    /// Pixels from the text's left edge to the right-margin marker; while 0, the page width.
    [[nodiscard]] int RightMarginAtPixel();
    void setRightMarginAtPixel(int pixels);
    [[nodiscard]] bool DisplayRightMarginMarker() const noexcept { return mDisplayrightmarginmarker; }
    void setDisplayRightMarginMarker(bool show);
    /// The gutter's width in pixels (LineNumOffset).
    [[nodiscard]] int GutterWidth() { return LineNumOffset(); }
    /// The picture shown in the gutter instead of the line's number; nil for none or no line.
    [[nodiscard]] virtual std::shared_ptr<Picture> LineIcon(int lineIndex);
    /// Sets it and repaints that line; nothing for a line that does not exist.
    virtual void setLineIcon(int lineIndex, const std::shared_ptr<Picture>& icon);
    /// Removes every line's icon and marks all lines; no repaint.
    virtual void ClearLineIcons();
    /// A printer of this field's text onto `g`, which it gives the field's font and size, plain
    /// (editfield/view/ScriptEditFieldPrinter.cpp). A nil `g` raises NilObjectException.
    [[nodiscard]] virtual std::shared_ptr<::ScriptEditFieldPrinter>
    ScriptEditFieldPrinter(const std::shared_ptr<Graphics>& g);

    // Scrolling and hit testing (editfield/view/ScriptEditFieldGeometry.cpp).
    /// Scrolls to row `row` (limited to the document) and repaints.
    void setScrollPosition(int row);
    /// Scrolls to `x` pixels (limited to the longest line) and repaints.
    void setScrollPositionX(int x);
    /// Rows that fit the field's height, at most the number of lines.
    [[nodiscard]] int MaxVisibleLines();
    /// The offset under field point (x, y); -1 when there is no line.
    [[nodiscard]] virtual int CharPosAtXY(int x, int y);
    /// The bars the field drives from now on; either may be nil.
    virtual void SetScrollbars(QScrollBar* horizontal, QScrollBar* vertical);
    /// The framework's Paint event: the painter onto `g`, whatever IgnoreRepaint says.
    virtual void Event_Paint(Graphics& g);
    /// The block spotlight that every paint draws; nil for none.
    std::shared_ptr<BlockSpotlight> MouseOverBlock;
    // (end Display)

    // ---- Public fields -------------------------------------------------------------------------------
    bool EnableAutocomplete = false;
    bool HighlightMatchingBrackets = true;
    bool AutoIndentNewLines = true;
    bool AutoCloseBrackets = false;
    bool AutocompleteAppliesStandardCase = true;
    bool ClearHighlightedRangesOnTextChange = true;
    int HighlightMatchingBracketsMode = 0;
    Color BracketHighlightColor = Color(0xFFFF00);
    int RightScrollMargin = 150;
    bool HighlightBlocksOnMouseOverGutter = false;

protected:
    // ---- Parts, made on first use --------------------------------------------------------------------
    [[nodiscard]] std::shared_ptr<GapBuffer> TextStorage();
    void setTextStorage(const std::shared_ptr<GapBuffer>& storage) { mTextstorage = storage; }
    [[nodiscard]] std::shared_ptr<LineManager> lines();
    void setLines(const std::shared_ptr<LineManager>& table) { mLines = table; }
    [[nodiscard]] std::shared_ptr<std::set<int>> invalidLines();
    void setInvalidLines(const std::shared_ptr<std::set<int>>& set) { mInvalidlines = set; }
    [[nodiscard]] std::shared_ptr<ModifiedLineRangeManager> modifiedLines();
    void setModifiedLines(const std::shared_ptr<ModifiedLineRangeManager>& ranges) {
        mModifiedlines = ranges;
    }
    [[nodiscard]] std::shared_ptr<LineHighlighter> highlighter();
    void setHighlighter(const std::shared_ptr<LineHighlighter>& h) { mHighlighter = h; }
    [[nodiscard]] std::shared_ptr<UndoManager> UndoMgr();
    void setUndoMgr(const std::shared_ptr<UndoManager>& manager) { mUndomgr = manager; }
    [[nodiscard]] std::shared_ptr<CharSelectionManager> HighlightedRanges();
    void setHighlightedRanges(const std::shared_ptr<CharSelectionManager>& r) { mHighlightedranges = r; }
    [[nodiscard]] std::shared_ptr<std::set<int>> BookmarkTable();
    void setBookmarkTable(const std::shared_ptr<std::set<int>>& table) { mBookmarktable = table; }

    // ---- Messages ------------------------------------------------------------------------------------
    /// Dispatches a message of the line table, the highlighter or the open completion popup;
    /// any other sender is ignored.
    virtual void receiveMessage(const std::shared_ptr<Message>& message);
    virtual void LineCountChanged(int count);
    virtual void MaxLineLengthChanged(int index);
    /// Lines longer than this are not measured whole for the horizontal scroll range.
    static constexpr int kMeasuredLineLength = 4096;
    /// The width of a line longer than kMeasuredLineLength, from the width of its start.
    double EstimatedWidth(const TextLine& line, Graphics& g);
    virtual void LineHighlighted(int index);
    /// `count` lines from `first` on, highlighted one after another.
    void LinesHighlighted(int first, int count);
    /// Marks those of the lines that are on screen for repaint; true when there were any.
    bool RepaintHighlightedLines(int first, int count);
    virtual void LineSymbolsRemoved(const std::vector<std::shared_ptr<TextLine>>& removed);
    /// Starts the highlighter again when it has finished.
    virtual void Highlight();

    // ---- Caret and selection -------------------------------------------------------------------------
    /// The one road for every selection and caret change.
    virtual void changeSelection(int start, int length, bool doubleClick);
    virtual void updateDesiredColumn(int charPos);
    [[nodiscard]] int caretDesiredColumn();

    /// Clears highlighted ranges when asked to, then raises TextChanged.
    virtual void HandleTextChanged();

    // ---- Brackets, completion, keys, blinking and geometry: called across the field -----------------
    // Each is defined with its part (block highlighting, blinking and geometry in editfield/view).
    [[nodiscard]] virtual bool IsBlockChar(const String& text);
    virtual void HighlightOpeningBlock(const String& closing, int offset);
    virtual void HighlightClosingBlock(const String& opening, int offset);
    virtual void AutocompleteEOL();
    virtual void AutocompleteCancelled(bool takeFocus);
    virtual void AutocompleteOptionSelected(const String& option);
    [[nodiscard]] virtual std::shared_ptr<AutocompleteOptions> CurrentAutocompleteOptions();
    virtual bool HandleKeyDown(const String& key);
    virtual void enableBlinker(bool on);
    virtual void ViewToCharPos(int line, int pos);
    virtual void CalculateMaxVerticalSB();
    virtual void CalculateMaxHorizontalSB();
    virtual void XYAtCharPos(int pos, int line, int& x, int& y);
    /// Pixels from the start of `line`'s text to the absolute `offset`; a double, as painting adds
    /// up the same widths, so that far along a long line the caret stands where the text is drawn.
    [[nodiscard]] virtual double XposForOffset(const std::shared_ptr<TextLine>& line, int offset);
    [[nodiscard]] virtual int offsetForXPos(const std::shared_ptr<TextLine>& line, int x);
    [[nodiscard]] virtual std::shared_ptr<Picture> tmpPicture();
    [[nodiscard]] int LineNumOffset();
    void setLineNumOffset(int value) noexcept { mlineNumOffset = value; }
    [[nodiscard]] int TextHeight();
    void setTextHeight(int value) noexcept { mTextHeight = value; }

    // ---- Qt events that drive the framework's control events -----------------------------------------
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Display ------------------------------------------------------------------------------------------
    /// Repaints the invalid lines into the back buffer and shows it on `g` with the caret and the
    /// overlays. A paint never starts inside another: a repaint asked for meanwhile follows it.
    virtual void DrawContents(Graphics& g);
    /// Draws the caret at `pos` onto `g` while it is in its shown phase. Only the blinker's tick
    /// changes the phase, so a repaint for any other reason shows the caret as it stands.
    virtual void PaintCaret(int pos, Graphics& g);
    /// Draws the pending oval around a matched bracket onto `g`.
    virtual void PaintHighlightedBlock(Graphics& g);
    /// Width of the fold column at the gutter's right end; 0 while folding is off.
    [[nodiscard]] virtual int FoldingOffset();
    /// The one place where scroll positions change: limits them, updates the bars and tells the
    /// container.
    virtual void changeScrollValues(int x, int row);
    virtual void ViewToCharPos(int pos);
    /// The field's top-left corner in screen coordinates.
    virtual void getFieldXY(int& x, int& y);
    virtual void PageUp();
    virtual void PageDown();
    virtual void ScrollHome();
    virtual void ScrollEnd();
    /// The marker pictures all fields share; nil while their files are missing.
    [[nodiscard]] static std::shared_ptr<Picture> BlockStartImage();
    [[nodiscard]] static std::shared_ptr<Picture> BlockEndImage();
    [[nodiscard]] static std::shared_ptr<Picture> BlockFoldedImage();
    [[nodiscard]] static std::shared_ptr<Picture> BookmarkImage();
    /// One translucent red pixel, stretched into the right-margin line.
    [[nodiscard]] static std::shared_ptr<Picture> RightMarginLineImage();
    /// Drops the shared pictures, as the end of the program does; the next use loads them again.
    static void ReleaseSharedPictures();
    /// The back buffer the painter keeps between paints; nil before the first paint.
    [[nodiscard]] std::shared_ptr<Picture> BackBuffer() const noexcept { return mBackBuffer; }
    /// What the widget shows: the back buffer with the caret and the overlays drawn over it.
    [[nodiscard]] std::shared_ptr<Picture> Surface() const noexcept { return mSurface; }
    /// Copies the surface to the screen; paints it first when it is new or stale.
    void paintEvent(QPaintEvent* event) override;
    // (end Display)

    // ---- Protected fields ----------------------------------------------------------------------------
    std::shared_ptr<CaretBlinker> caretBlinker; /// made together with TextStorage
    bool hasFocus = false;
    bool cursorIsIbeam = true;
    double keyDownTime = 0; /// microseconds; reported by Stats
    std::shared_ptr<Picture> Gutter;
    double lastLongestLinePixels = 0;
    int lastLongestLineLength = 0;
    QPointer<QScrollBar> horizontalSB;
    QPointer<QScrollBar> verticalSB;
    String trailingSuggestion;
    int AutocompleteSuggestionInsertionX = 0;
    int lastClickTicks = 0;
    bool fullRefresh = false;
    int lastDrawnTopLine = 0;
    std::shared_ptr<CharSelection> previouslyDrawnSelection;
    int blockBeginPosX = -1;
    int blockBeginPosY = -1;
    bool DragTextOnDrag = false;
    std::shared_ptr<DataRange> DragTextSelection;
    int DragTextPos = 0;
    std::shared_ptr<SuggestionPopup> currentSuggestionWindow; /// the open completion popup, nil when none
    int CurrentEventID = 0; /// undo group of the running typing or deleting run; 0 = none
    bool typing = false;
    int linesOnScreen = 0;
    int desiredColumnCharPos = 0;
    std::shared_ptr<TextLineSet> CurrentDocumentSymbols; /// lines that hold symbols, nil until one does
    /// A line was reported highlighted as a block start. Block marks come from highlighting alone,
    /// so until then no block encloses any line.
    bool mBlockStartSeen = false;
    /// Answers of the backward search for an opening block line, kept for lines where that
    /// search starts at depth 0, so that the next caret move stops at the nearest of them in
    /// place of walking back to line 0. An answer holds while the marks above its line stay.
    struct OpeningMemo {
        const LineManager* table = nullptr;
        std::uint64_t changes = 0;              /// BlockMarkChanges::Count when last brought up to date
        std::vector<std::pair<int, int>> known; /// (line, nearest block start above it at depth 0), by line
    };
    OpeningMemo mOpeningMemo;
    /// What the line table's previous block start search (searching anyway) answers for `index`.
    [[nodiscard]] int RememberedBlockStartAbove(int index);
    int lastDragTicks = 0;
    std::shared_ptr<CharSelection> MatchingBlockHighlight;

private:
    friend class ScriptEditFieldLink;

    /// The end of Close and of the destructor: leave the registry, stop and drop the highlighter.
    void detachFromSenders();
    [[nodiscard]] bool isHighlighterRunning() const;
    /// Kills the highlighter's thread while it runs; the highlighter itself is kept.
    void stopHighlighter();
    /// Undo (False) or Redo (True) of one group, with the events and repaint that follow.
    void ReplayHistory(bool redo);
    /// True while the view and the container wait for the repaints to resume (setIgnoreRepaint).
    [[nodiscard]] bool followsOnResume() const noexcept { return mOpened && mIgnorerepaint; }
    /// Raises SelChanged for the selection as it stands.
    void reportSelection();
    /// Marks the partner of the bracket at the caret, when there is a bracket there.
    void ShowPartnerOfBracketAtCaret();
    /// True when the message comes from this field's highlighter.
    [[nodiscard]] bool isHighlighterMessage(const Message& message) const;
    /// Highlights line `index` at once, on the calling thread.
    void highlightLineNow(int index);
    /// Leaves the open popup's messages and lets go of it.
    void forgetSuggestionWindow();
    /// Gives the caret line its block's indentation when it now closes a block.
    void reindentCaretLineIfBlockEnd();
    /// Measures again in the new font or size: line height, the longest line, scroll ranges.
    void fontOrSizeChanged();

    String mTextFont;
    int mTextSize = 0;
    std::shared_ptr<LineManager> mLines;
    bool mDisplayLineNumbers = false;
    int mLeftMarginOffset = 0;
    int mscrollPosition = 0;
    bool mDrawFrame = false;
    Color mBackColor;
    Color mFrameColor;
    int mTextHeight = 0;
    std::shared_ptr<GapBuffer> mTextstorage;
    int mlineNumOffset = 0;
    int mSelStart = 0;
    int mSelLength = 0;
    bool CaretState = false; /// the caret's blink phase: True while it is shown
    Color mCaretColor;
    Color mGutterBackgroundColor;
    Color mLineNumbersColor;
    Color mGutterSeparationLineColor;
    int selectedLine = 0;
    int mCaretPos = 0;
    double redrawTime = 0; /// microseconds; reported by Stats
    int mScrollPositionX = 0;
    Color mTextColor;
    int mCaretline = 0;
    bool mIgnorerepaint = false;
    int mOwedViewOffset = -1;      /// the offset the view was last asked to show while suspended; -1: none
    bool mOwedSelChanged = false;  /// the selection changed while suspended; the container hears at resume
    bool mOwedLongestLine = false; /// the longest line changed while suspended; measured at resume
    bool mEditRun = false;         /// see setEditRun
    int lastMouseDownX = 0;
    int lastMouseDownY = 0;
    std::shared_ptr<AutocompleteOptions> mCurrentAutocompleteOptions;
    std::shared_ptr<HighlightDefinition> mSyntaxDefinition;
    std::shared_ptr<LineHighlighter> mHighlighter;
    std::shared_ptr<ModifiedLineRangeManager> mModifiedlines;
    std::shared_ptr<Picture> mBackBuffer;
    std::shared_ptr<std::set<int>> mInvalidlines;
    bool mDisplayInvisibleCharacters = false;
    int lastMouseUpX = 0;
    int lastMouseUpY = 0;
    std::shared_ptr<UndoManager> mUndomgr;
    std::shared_ptr<Picture> sharedTmpPicture;
    int mTabwidth = 4;
    bool mThickInsertionPoint = true;
    String blockCharsPattern;
    bool mEnablelinefoldings = false;
    int mRightmargin = 0;
    bool mDisplayrightmarginmarker = false;
    bool mDisplaydirtylines = false;
    Color mDirtylinescolor = Color(0xFF9999);
    Color mTextselectioncolor;
    std::shared_ptr<CharSelectionManager> mHighlightedranges;
    String OptionForTrailingSuggestion;
    std::shared_ptr<std::set<int>> mBookmarktable;
    String mLinenumberstextfont = U"System";
    int mLinenumberstextsize = 9;
    bool Dragging = false;
    bool mReadOnly = false;
    std::shared_ptr<ModifiedLineRange> mVisibleLineRange;
    bool loadingDocument = false;  /// True only while setText replaces the whole document
    bool mCompletionActed = false; /// a completion request accepted the hint or opened a popup

    bool mOpened = false;                       /// Event_Open has run and Event_Close has not
    std::shared_ptr<ScriptEditFieldLink> mLink; /// what the registry and the highlighter hold for the field
    QPointer<QWidget> mWatchedWindow;           /// the window whose closing closes the field
    bool mWindowClosing = false;                /// that window got a close request it may still refuse

    static QPointer<ScriptEditField> mCurrentfocusedfield;
    static QPointer<ScriptEditField> DragSource;

    // Display ------------------------------------------------------------------------------------------
    /// The painter's steps, in the order DrawContents runs them.
    void clearGutter(int top, int bottom = -1); /// the gutter's background from row pixel `top` to `bottom`
    /// After a vertical scroll, moves what the back buffer and the gutter show by whole rows and
    /// hands back the rows (`from` to `to`) that must be painted anew; false when the buffers
    /// cannot be moved, so that every row is painted.
    bool shiftForScroll(int rows, int& from, int& to);
    void paintGutterCell(int index, TextLine& line, int top, int y, int fh);
    void paintLineRanges(int index, TextLine& line, const std::shared_ptr<CharSelection>& selection, int top);
    void paintSpotlight(Graphics& g);
    /// DrawContents without the guard against nested paints.
    void drawContentsNow(Graphics& g);
    /// Paints the surface now, when the field can be drawn, and has Qt show it.
    void paintSurface();
    /// Whether the surface has the widget's size and its screen's device pixel ratio.
    [[nodiscard]] bool surfaceFits() const;
    /// A blank surface of the widget's size at its screen's device pixel ratio.
    void newSurface();
    /// Repaints with the next pass of the event loop, once however often it is asked for: the
    /// highlighter's lines on screen reach it without waiting for another cause to paint.
    void queueRepaint();
    /// Rows a paint walks from the top row: the last paint's count, or before any paint the rows
    /// that fit the field (a partly shown row included).
    [[nodiscard]] int rowsOnScreen();

    std::shared_ptr<Picture> mSurface; /// the widget's pixels between paints; nil before the first
    bool mPainting = false;            /// DrawContents is running
    bool mRepaintRequested = false;    /// a Redraw came while it ran; done when it ends
    bool mRepaintingAfterPaint = false;
    int mBufferTopRow = 0;       /// ScrollPosition at the last paint: the back buffer's first row
    int mPaintedCaretLine = -1;  /// CaretLine at the last paint: a new caret line repaints both
    bool mRepaintQueued = false; /// queueRepaint's call is on its way
    /// Lines from this one down repaint at the next paint: rows below an added or removed line
    /// show other lines now, rows above it do not.
    int mInvalidFrom = std::numeric_limits<int>::max();
    /// The moves of lines the table reported since its last count: when they explain the new
    /// count, only the lines from the first move down changed rows.
    int mMovedFrom = std::numeric_limits<int>::max();
    int mMovedDelta = 0;
    int mAppendedLines = 0; /// lines the table made past its former end since its last count
    int mKnownLineCount = -1;
    static std::shared_ptr<Picture> mBlockstartimage;
    static std::shared_ptr<Picture> mBlockendimage;
    static std::shared_ptr<Picture> mBlockfoldedimage;
    static std::shared_ptr<Picture> mBookmarkimage;
    static std::shared_ptr<Picture> mRightmarginlineimage;
    // (end Display)
};
