// OpenPrinterDialog.h — the framework's print dialog: the graphics of a print job, or nil when the
// user cancels.
#pragma once
#include "platform/PrinterSetup.h"

#include <functional>
#include <memory>

class Graphics;
class QPrinter;

/// Shows the print dialog, starting from `setup`, and waits. Confirmed: `setup` takes the page the
/// user chose and the result is the job's graphics (see PrinterGraphics); the job ends when the
/// last holder releases it. Cancelled: nil, and nothing is printed or written. A printer that
/// cannot be opened raises IOException.
[[nodiscard]] std::shared_ptr<Graphics> OpenPrinterDialog(PrinterSetup& setup);

/// While set, OpenPrinterDialog asks it instead of showing anything, so that tests can answer: it
/// gets the printer as the dialog would show it, changes it as the user would (a PDF file to print
/// to, another paper) and says whether the user confirmed.
using PrinterDialogResponder = std::function<bool(QPrinter& printer)>;
void setPrinterDialogResponder(PrinterDialogResponder responder);
