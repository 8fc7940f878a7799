// LineManager.h — the line table of one document: divides the buffer's text into lines, keeps
// every line's offset and length current after each edit without re-splitting the text, knows
// the longest line, folds blocks of lines and maps lines to the rows that show them. Every change
// is reported as a Message whose type and sender are the table itself.
#pragma once
#include "platform/Strings.h"
#include "text/LineList.h"
#include "text/TextLine.h"

#include <map>
#include <memory>
#include <vector>

class GapBuffer;
class Message;

/// The kind code under info key 1 of the table's messages.
enum LineManagerMessageCode : int {
    kLineCountChanged = 1,     /// key 2: Count after the change
    kLineChangedRange = 2,     /// key 2: first changed line; key 3: number of lines
    kMaxLineLengthChanged = 3, /// key 2: index of the longest line, -1 when there is none
    kLineSymbolsRemoved = 4,   /// key 2: TextLineList of the lines whose symbols are dropped
    kLinesMoved = 5,           /// key 2: index; key 3: lines added before it (> 0) or removed from it (< 0)
};

/// Lines in order, each once: what kLineSymbolsRemoved carries under key 2.
using TextLineList = std::vector<std::shared_ptr<TextLine>>;

class LineManager : public std::enable_shared_from_this<LineManager> {
public:
    /// An empty table over `buffer`; setText fills it. Hold it in a shared_ptr: its messages
    /// carry it as their type and sender.
    LineManager(std::shared_ptr<GapBuffer> buffer, int tabWidth);
    virtual ~LineManager() = default;
    LineManager(const LineManager&) = delete; // receivers know a table by its identity
    LineManager& operator=(const LineManager&) = delete;

    /// Rebuilds the table from the buffer's first `length` characters; then always sends
    /// kLineCountChanged and kMaxLineLengthChanged.
    virtual void setText(int length);
    /// Empties the table.
    virtual void clear();
    /// The line at `index`; nil outside 0..Count-1.
    [[nodiscard]] virtual std::shared_ptr<TextLine> getLine(int index) const;
    [[nodiscard]] int Count() const noexcept { return lines.Count(); }

    /// Brings the table in line with the buffer after the buffer had `removed` characters at
    /// `offset` replaced by `text`. No other thread runs and no message is delivered until every
    /// line describes the buffer again; then the messages follow in the order they arose.
    virtual void replace(int offset, int removed, StringView text);
    virtual void insert(int offset, StringView text) { replace(offset, 0, text); }
    virtual void remove(int offset, int length) { replace(offset, length, StringView()); }

    /// The line that holds `offset`: 0 for 0, the last line for TextLength + slack (or Count
    /// when that line ends in a line break), -1 below 0, the last line beyond the end.
    [[nodiscard]] virtual int getLineNumberForOffset(int offset, int slack) const;

    /// Walks the table for the longest line again (the first of equally long ones) and
    /// reports it.
    virtual void rescanLenghts();
    /// The longest line, nil when there is none.
    [[nodiscard]] virtual std::shared_ptr<TextLine> getLongestLine() const;
    [[nodiscard]] virtual int LongestLineIdx() const { return longestLineIndex; }
    /// Every line is to be highlighted again: kLineChangedRange(0, Count).
    virtual void MarkAllLinesAsChanged();
    virtual void clearDirtyLines();

    [[nodiscard]] int TabWidth() const noexcept { return mTabwidth; }
    /// Also sets every line's tab width.
    void setTabWidth(int value);

    // Folding and visible rows.

    /// Folds or unfolds the block that starts or ends at line `index`; returns the block's start
    /// line, or -1 when there is no such block. An unmatched mark stays; only a line folded
    /// before its block lost its partner is unfolded.
    virtual int toggleLineFolding(int index);
    /// The end line of the block that starts at `index` (or, with `searchAnyway`, of the
    /// innermost block around it); -1 when there is none.
    [[nodiscard]] virtual int nextBlockEndLine(int index, bool searchAnyway) const;
    /// The start line of the block that ends at `index` (or, with `searchAnyway`, of the
    /// innermost block around it); -1 when there is none.
    [[nodiscard]] virtual int previousBlockStartLine(int index, bool searchAnyway) const;
    /// Folds every block start that is not folded, top to bottom.
    virtual void foldAll();
    /// Unfolds and shows every line; kLineCountChanged only when the shown count changed.
    virtual void unfoldAll();
    /// Unfolds upward from `index` until a shown line is reached.
    virtual void revealLine(int index);
    /// Number of hidden lines.
    [[nodiscard]] int invisibleLines();
    /// The line shown at visible row `row`.
    [[nodiscard]] virtual int getNumberOfLinesNeededToView(int row);
    /// The visible row of line `line`; a hidden line gets the row of the shown line above it.
    [[nodiscard]] virtual int getNumberOfVisibleLinesUpToLine(int line);
    /// The first shown line at or after `index`, else the one before it.
    [[nodiscard]] virtual int nextVisibleLine(int index);
    /// The first shown line at or before `index`, -1 when there is none.
    [[nodiscard]] virtual int previousVisibleLine(int index);

    String lineEnding = U"\r"; /// what the field inserts for Return and Enter

protected:
    [[nodiscard]] virtual int findLineNumberForOffset(int offset) const;
    /// How many lines from line `h` on a removal of `length` characters at `offset` touches.
    [[nodiscard]] virtual int getNumberOfAffectedLines(int h, int offset, int length) const;
    /// Places the lines from `first` on one after another, the first of them at `offset`.
    virtual void fixOffsets(int first, int offset);
    virtual void appendLine(const std::shared_ptr<TextLine>& line);
    virtual void insertLine(int index, const std::shared_ptr<TextLine>& line);
    virtual void removeLine(int index);
    /// Removes the lines first..end-1.
    virtual void RemoveLineSlice(int first, int end);
    virtual void NotifyLineCountChanged();
    virtual void NotifyLineChangedRange(int first, int count);
    virtual void NotifyMaxLineLengthChanged(int index);
    /// kLinesMoved: whatever holds line indices from `index` on moves them by `delta`.
    virtual void NotifyLinesMoved(int index, int delta);
    /// Empties the row caches and counts the hidden lines.
    virtual int calcInvisibleLines();
    /// Tells the receivers that the symbols of the lines first..last with symbols are gone.
    virtual void RemoveLineSymbols(int first, int last);
    /// Makes the lines of the `length` characters at `offset`, the first at index `first`;
    /// returns how many.
    virtual int createLines(int first, int offset, int length);
    [[nodiscard]] int TextLength() const;

    LineList lines;
    std::shared_ptr<GapBuffer> TextStorage;
    int longestLineIndex = 0;  /// -1 after clear until a non-empty line is added
    int longestLineLength = 0; /// the length of that line
    bool needsLongestRescan = false;
    int currentInvisibleLines = -1;  /// -1: the next read of invisibleLines counts
    std::map<int, int> neededCache;  /// visible row to line index
    std::map<int, int> visibleCache; /// line index to visible row

private:
    /// Appends one entry per line break of the text made of `pieces` back to back; the
    /// characters after the last break are left to the caller.
    static void FindLineLengths(const std::vector<StringView>& pieces, std::vector<int>& lengths,
                                std::vector<int>& delimiters);

    /// Holds the table's messages from its construction until its end, then delivers them in
    /// order; nested holds deliver once, when the outermost ends.
    class HeldMessages;
    void Post(const std::shared_ptr<Message>& message, bool queued);
    [[nodiscard]] std::shared_ptr<Message> NewMessage(int code);
    /// Adds `lines` at `index` with the bookkeeping insertLine does for each, in one move.
    void insertLines(int index, std::vector<std::shared_ptr<TextLine>> added);
    /// Forgets the row caches; the answers move whenever lines or fold states change.
    void forgetRows();
    /// Takes `count` lines from the hidden count when lines leave the table.
    void lostHiddenLines(int first, int end);
    /// Unfolds every folded line among first..last, so no line stays hidden under a fold that
    /// an edit is about to take away.
    void releaseFolds(int first, int last);
    /// Shows the hidden lines that follow the shown, folded line `index`, keeping nested folded
    /// blocks hidden, and clears its fold. True when a line was shown.
    bool unhideFoldedBlock(int index);
    [[nodiscard]] char32_t charAt(int offset) const;

    int mTabwidth = 0;
    int mHoldDepth = 0;
    std::vector<std::pair<std::shared_ptr<Message>, bool>> mHeld; /// message, queued
};
