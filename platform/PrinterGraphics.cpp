// PrinterGraphics.cpp — a print job's graphics in points.
#include "platform/PrinterGraphics.h"

#include "platform/QtString.h"

#include <QPrinter>

namespace {
// At 72 dots per inch a device pixel is a point, the unit of page setups; text and shapes stay
// vectors on every printer Qt drives here, so nothing is lost in sharpness.
constexpr int kPointsPerInch = 72;
} // namespace

printer_detail::PrinterDevice::PrinterDevice(std::unique_ptr<QPrinter> printer)
    : mPrinter(std::move(printer)) {
    if (!mPrinter) mPrinter = std::make_unique<QPrinter>();
    mPrinter->setFullPage(false);
    mPrinter->setResolution(kPointsPerInch);
}

printer_detail::PrinterDevice::~PrinterDevice() = default;

PrinterGraphics::PrinterGraphics(std::unique_ptr<QPrinter> printer)
    : PrinterDevice(std::move(printer)), QPainterGraphics(static_cast<QPaintDevice*>(mPrinter.get())) {
    mStarted = Width() > 0;
}

PrinterGraphics::~PrinterGraphics() {
    Detach();
}

String PrinterGraphics::OutputFileName() const {
    return FromQString(mPrinter->outputFileName());
}
