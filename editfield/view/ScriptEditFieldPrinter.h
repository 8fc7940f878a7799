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
    /// further rows and numbers adding the line-number column. Only whole lines are printed, and
    /// only while all their rows fit the box and the page; the first line of a call is printed in
    /// any case, so every call goes forward. Returns the index of the last line printed: the
    /// range's last when all of them were taken, one less than the range's first when not one row
    /// fits below y on the page, and -1 without graphics. Yields once per line; starts no page.
    virtual int DrawBlock(int x, int y, int w, int h, const std::shared_ptr<DataRange>& range, bool wrap,
                          bool numbers);

protected:
    std::shared_ptr<GapBuffer> TextStorage;
    std::shared_ptr<LineManager> lines;
    std::shared_ptr<Graphics> g; /// nil makes every DrawBlock return -1
    Color defaultColor;          /// for lines that carry no colours of their own
    bool displayInvisible = false;
};
