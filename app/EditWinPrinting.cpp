// EditWinPrinting.cpp — the main window's page setup, kept as a setup string for the window's
// life, and its print command: the document into the page, then once more into a centred box.
#include "app/EditWin.h"

#include "editfield/view/ScriptEditFieldPrinter.h"
#include "platform/Graphics.h"
#include "platform/IOException.h"
#include "platform/MessageDialog.h"
#include "platform/OpenPrinterDialog.h"
#include "platform/PrinterSetup.h"
#include "platform/Thread.h"
#include "text/DataRange.h"

namespace {
constexpr Color kFrameColor = Color(0xCCCCCC);
constexpr int kCentredBoxSize = 400;
const char32_t* const kSecondPassHeading = U"Now, with different block settings....";

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// Prints every line up to `last` into `box`, one page after another, each page framed. The
/// first page is the current one.
void PrintPass(Graphics& g, ScriptEditFieldPrinter& printer, const ScriptEditField& field, const Box& box,
               int last) {
    const auto range = std::make_shared<DataRange>(0, last);
    for (bool firstPage = true;; firstPage = false) {
        if (!firstPage) g.NextPage();
        g.setForeColor(kFrameColor);
        g.DrawRect(box.left, box.top, box.width, box.height);
        const int drawn = printer.DrawBlock(box.left, box.top, box.width, box.height, range, true,
                                            field.DisplayLineNumbers());
        if (drawn >= last) return;
        // Nothing drawn means not one row fits this box on this paper: a further page would be
        // just as empty, so the pass ends instead of turning out blank pages forever. A line
        // begun but not ended goes on from the next page's top.
        if (drawn < range->offset() && !printer.LineContinues()) return;
        range->setOffset(drawn + 1);
        range->setLength(last - range->offset());
        Thread::YieldPoint();
    }
}
} // namespace

bool EditWin::_FilePageSetup_Action() {
    PrinterSetup setup;
    if (!PrinterSetupString.empty()) setup.setSetupString(PrinterSetupString);
    if (setup.PageSetupDialog()) {
        PrinterSetupString = setup.SetupString();
        TestField()->setRightMarginAtPixel(setup.Width());
    }
    return true;
}

bool EditWin::_FilePrint_Action() {
    print();
    return true;
}

void EditWin::print() {
    PrinterSetup setup;
    if (!PrinterSetupString.empty()) setup.setSetupString(PrinterSetupString);
    std::shared_ptr<Graphics> g;
    try {
        g = OpenPrinterDialog(setup);
    } catch (const IOException& e) {
        MessageDialog dialog;
        dialog.setMessage(U"The document could not be printed.");
        dialog.setExplanation(e.Message());
        dialog.ShowModal();
        return;
    }
    if (!g) return;

    ScriptEditField* field = TestField();
    const auto printer = field->ScriptEditFieldPrinter(g);
    const int last = field->LineCount() - 1;
    PrintPass(*g, *printer, *field, Box{setup.Left(), setup.Top(), setup.Width(), setup.Height()}, last);

    g->NextPage();
    g->DrawString(kSecondPassHeading, 10, g->TextHeight());
    const Box centred{static_cast<int>(setup.Width() / 2.0 - kCentredBoxSize / 2),
                      static_cast<int>(setup.Height() / 2.0 - kCentredBoxSize / 2), kCentredBoxSize,
                      kCentredBoxSize};
    PrintPass(*g, *printer, *field, centred, last);
}
