// PrinterGraphics.h — the graphics of one print job: a QPainterGraphics over a printer that it
// owns, measuring and drawing in points with the origin at the printable box's top-left corner,
// so that a page setup's Width and Height are the graphics' own. Releasing it ends the job.
#pragma once
#include "platform/QPainterGraphics.h"

#include <memory>

class QPrinter;

namespace printer_detail {
/// Owns the printer and sets it to points before the painter is begun on it: a base class, so
/// that it is made before the QPainterGraphics base and outlives it.
struct PrinterDevice {
    explicit PrinterDevice(std::unique_ptr<QPrinter> printer);
    ~PrinterDevice();
    PrinterDevice(const PrinterDevice&) = delete; // one job, one printer
    PrinterDevice& operator=(const PrinterDevice&) = delete;
    std::unique_ptr<QPrinter> mPrinter; /// never null
};
} // namespace printer_detail

class PrinterGraphics : private printer_detail::PrinterDevice, public QPainterGraphics {
public:
    /// Begins the job on `printer` (a real printer or a PDF file, as the print dialog set it).
    explicit PrinterGraphics(std::unique_ptr<QPrinter> printer);
    /// Ends the job: the last page goes to the printer, or the PDF file is completed.
    ~PrinterGraphics() override;

    /// False when the printer could not be opened (a file that cannot be written); such a job
    /// draws nothing and leaves no file.
    [[nodiscard]] bool Started() const noexcept { return mStarted; }
    /// Where a job printed to a file goes; empty for a printer.
    [[nodiscard]] String OutputFileName() const;

private:
    bool mStarted = false;
};
