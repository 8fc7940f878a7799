// ScriptEditFieldPrinter.cpp — page-sized blocks of printed lines, and the field's method that
// makes a printer for its text.
#include "editfield/view/ScriptEditFieldPrinter.h"

#include "editfield/core/ScriptEditField.h"
#include "platform/BandGraphics.h"
#include "platform/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/MeasuringGraphics.h"
#include "platform/Thread.h"
#include "text/DataRange.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

#include <algorithm>

namespace {
constexpr Color kLineNumberColor = Color(0x888888);
constexpr Color kRuleColor = Color(0xCCCCCC);
constexpr int kNumberGap = 2;   // between a line number's (unprinted) full stop and the text
constexpr int kColumnExtra = 4; // the number column beyond its widest number and full stop
} // namespace

ScriptEditFieldPrinter::ScriptEditFieldPrinter(std::shared_ptr<Graphics> g, std::shared_ptr<GapBuffer> buffer,
                                               std::shared_ptr<LineManager> lines, Color defaultColor,
                                               bool displayInvisible)
    : TextStorage(std::move(buffer)), lines(std::move(lines)), g(std::move(g)), defaultColor(defaultColor),
      displayInvisible(displayInvisible) {}

int ScriptEditFieldPrinter::DrawBlock(int x, int y, int w, int h, const std::shared_ptr<DataRange>& range,
                                      bool wrap, bool numbers) {
    if (!g) return -1;
    const LineManager& table = *NonNil(lines);
    const GapBuffer& buffer = *NonNil(TextStorage);
    const int first = range ? range->offset() : 0;
    const int last = range ? range->offset() + range->length() : table.Count() - 1;
    // Rows of the first line that an earlier call printed already; forgotten unless this call
    // goes on with that line.
    const int firstRowsDone = mContinuedLine == first ? mContinuedRows : 0;
    mContinuedLine = -1;
    mContinuedRows = 0;

    const int ascent = g->TextAscent();
    const int rowHeight = g->TextHeight();
    // Rows end at the box's bottom or the page's, whichever comes first: a row below the page
    // would be lost, so a line is printed only where all of its rows fit.
    const int bottom = std::min(y + h, g->Height());
    if (y + rowHeight > g->Height()) return first - 1;
    // A box lower than one row still takes one, or printing would never go on.
    const int boxRows = std::max(1, (bottom - y) / rowHeight);

    // Measured once, before any line: the widest number printed is the last one.
    const int n = numbers ? static_cast<int>(g->StringWidth(Str(last + 1) + U".") + kColumnExtra) : 0;
    const int tx = x + n;

    int top = y;             // the top of the next free row
    int printed = first - 1; // the last line printed or passed over
    bool anyPrinted = false;
    for (int i = first; i <= last; ++i) {
        // Fetched anew on every pass: the highlighter may re-split lines at the yield below.
        const std::shared_ptr<TextLine> line = table.getLine(i);
        if (!line) {
            printed = i;
            continue;
        }
        const int rowsDone = i == first ? firstRowsDone : 0;
        const int rowsFree = anyPrinted ? (bottom - top) / rowHeight : boxRows;
        if (anyPrinted && wrap) {
            // A dry run tells how many rows the line will wrap into; a line that would cross the
            // bottom waits whole for the next page rather than being split, unless it is taller
            // than a whole box and has to be split anyway.
            MeasuringGraphics measure(*g);
            const int rows = line->PrinterPaint(buffer, measure, tx, top + ascent, w - n, defaultColor,
                                                displayInvisible, wrap);
            if (rows > rowsFree && rows <= boxRows) return printed;
        }
        // The rows printed on earlier pages lie above the box and those for later pages below
        // it; the band lets through only this page's share.
        const int baseline = top + ascent - rowsDone * rowHeight;
        int rows = 0;
        {
            BandGraphics band(*g, top, top + rowsFree * rowHeight);
            rows =
                line->PrinterPaint(buffer, band, tx, baseline, w - n, defaultColor, displayInvisible, wrap);
        }
        // Fewer rows than were printed before can be left when the line changed in between.
        const int shown = std::clamp(rows - rowsDone, 0, rowsFree);
        if (numbers && shown > 0) {
            // Numbers are plain, whatever style the line's last word left on the graphics.
            g->setBold(false);
            g->setItalic(false);
            g->setUnderline(false);
            if (rowsDone == 0) {
                const String number = Str(i + 1);
                g->setForeColor(kLineNumberColor);
                g->DrawString(number, static_cast<int>(tx - g->StringWidth(number + U".") - kNumberGap),
                              top + ascent);
            }
            g->setForeColor(kRuleColor);
            g->DrawLine(tx - kNumberGap, top, tx - kNumberGap, top + shown * rowHeight);
        }
        top += shown * rowHeight;
        if (rowsDone + shown < rows) {
            // The rest of the line goes on the next page: the line is not counted as printed,
            // so the caller starts the next call with it.
            mContinuedLine = i;
            mContinuedRows = rowsDone + shown;
            return printed;
        }
        printed = i;
        anyPrinted = true;
        if (top + rowHeight > bottom) return i;
        Thread::YieldPoint();
    }
    return last;
}

std::shared_ptr<ScriptEditFieldPrinter>
ScriptEditField::ScriptEditFieldPrinter(const std::shared_ptr<Graphics>& g) {
    NonNil(g);
    g->setTextFont(TextFont());
    g->setTextSize(TextSize());
    g->setBold(false);
    g->setItalic(false);
    g->setUnderline(false);
    return std::make_shared<::ScriptEditFieldPrinter>(g, TextStorage(), lines(), TextColor(),
                                                      DisplayInvisibleCharacters());
}
