// OpenPrinterDialog.cpp — the print dialog over QPrintDialog.
#include "platform/OpenPrinterDialog.h"

#include "platform/DialogOwner.h"
#include "platform/IOException.h"
#include "platform/PrinterGraphics.h"
#include "platform/QtString.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {
// One responder for the whole process, made on first use; setPrinterDialogResponder replaces it,
// and an empty function turns it off again.
PrinterDialogResponder& TestResponder() {
    static PrinterDialogResponder responder;
    return responder;
}
} // namespace

std::shared_ptr<Graphics> OpenPrinterDialog(PrinterSetup& setup) {
    // The printer starts from the setup's page, so the dialog opens showing it, and the dialog or
    // the responder edits this same printer object.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(setup.PageLayout());
    bool confirmed = false;
    // The responder is copied out before it is called, so it may replace itself while it answers.
    if (const auto responder = TestResponder()) {
        confirmed = responder(*printer);
    } else {
        const DialogOwner owner;
        QPrintDialog dialog(printer.get(), owner.Window());
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (!confirmed) return nullptr;
    // Only a confirmed dialog writes back to setup.
    setup.setPageLayout(printer->pageLayout());
    auto g = std::make_shared<PrinterGraphics>(std::move(printer));
    if (!g->Started()) {
        // OutputFileName is empty for a real printer, so the message then names the printer
        // instead of a file.
        const String file = g->OutputFileName();
        throw IOException(U"Could not print to", file.empty() ? String(U"the printer") : file,
                          U"it could not be opened for writing");
    }
    return g;
}

void setPrinterDialogResponder(PrinterDialogResponder responder) {
    TestResponder() = std::move(responder);
}
