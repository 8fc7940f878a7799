// ScriptEditFieldPrinter.h — prints a run of a field's lines into a box on printer graphics, with
// an optional column of line numbers, wrapping lines wider than the box. One call fills one box
// and tells the caller the last line it printed, so that the next page goes on from the line after.
#pragma once
#include "platform/Color.h"

#include <memory>

class DataRange;
class GapBuffer;
class Graphics;
class LineManager;

class ScriptEditFieldPrinter {
public:
    /// Shares the field's live buffer and line table; nothing is copied.
    ScriptEditFieldPrinter(std::shared_ptr<Graphics> g, std::shared_ptr<GapBuffer> buffer,
                           std::shared_ptr<LineManager> lines, Color defaultColor, bool displayInvisible);
    virtual ~ScriptEditFieldPrinter() = default;
    ScriptEditFieldPrinter(const ScriptEditFieldPrinter&) = delete; // one printer per print job
    ScriptEditFieldPrinter& operator=(const ScriptEditFieldPrinter&) = delete;

    /// Prints lines `range->offset()` to `range->offset() + range->length()` (both included; nil
    /// for every line) from the top of the box (x, y, w, h), with wrap letting a line continue on
    /// further rows and numbers adding the line-number column. A line goes on the page whole when
    /// all its rows fit; one that would cross the bottom waits for the next call, unless it is
    /// the call's first or is taller than the box: then the rows that fit are printed and the
    /// rest is left for the next call (see LineContinues). Returns the index of the last line
    /// printed to its end: the range's last when all of them were taken, one less than the
    /// range's first when not one row fits below y on the page (or only the first line's start
    /// did), and -1 without graphics. Yields once per line; starts no page.
    virtual int DrawBlock(int x, int y, int w, int h, const std::shared_ptr<DataRange>& range, bool wrap,
                          bool numbers);

    /// True when the last DrawBlock stopped inside the line after the one it returned. The next
    /// DrawBlock whose range starts at that line prints the line's remaining rows from the top of
    /// its box; any other call forgets them.
    [[nodiscard]] bool LineContinues() const noexcept { return mContinuedLine >= 0; }

protected:
    std::shared_ptr<GapBuffer> TextStorage;
    std::shared_ptr<LineManager> lines;
    std::shared_ptr<Graphics> g; /// nil makes every DrawBlock return -1
    Color defaultColor;          /// for lines that carry no colours of their own
    bool displayInvisible = false;

private:
    int mContinuedLine = -1; /// the line the last DrawBlock stopped inside; -1 when it stopped between lines
    int mContinuedRows = 0;  /// how many of that line's rows are printed; 0 when mContinuedLine is -1
};
