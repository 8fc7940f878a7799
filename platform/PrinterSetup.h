// PrinterSetup.h — a page setup as the framework keeps it: paper, orientation and margins, shown
// and changed by the page-setup dialog, stored by its owner as a setup string, and read back as
// the printable box in points.
#pragma once
#include "platform/Strings.h"

#include <functional>
#include <QPageLayout>

class PrinterSetup {
public:
    /// The platform's defaults: A4, portrait, margins of 18 points at the sides and 36 at the top
    /// and bottom.
    PrinterSetup();

    /// Everything the setup holds, as text that setSetupString takes back.
    [[nodiscard]] String SetupString() const;
    /// Takes a string that SetupString gave. Parts it cannot read keep what the setup had, so a
    /// damaged string still gives a usable page.
    void setSetupString(StringView setup);

    /// Shows the page-setup dialog (PageSetupWindow) and waits; true when the user confirmed. A
    /// cancelled dialog leaves the setup as it was.
    bool PageSetupDialog();

    /// The printable box in points, in the coordinates of the printer graphics, whose origin is
    /// the box's top-left corner: Left and Top are 0, Width and Height the paper's size less the
    /// margins (with orientation).
    [[nodiscard]] int Left() const noexcept { return 0; }
    [[nodiscard]] int Top() const noexcept { return 0; }
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;

    [[nodiscard]] const QPageLayout& PageLayout() const noexcept { return mLayout; }
    void setPageLayout(const QPageLayout& layout);
    /// Chooses a standard paper by its name ("A4", "Letter", "Legal"...); false, changing
    /// nothing, for a name the platform does not know.
    bool setPaper(StringView name);
    /// Margins in points; false, changing nothing, when they leave no room on the paper.
    bool setMargins(double left, double top, double right, double bottom);
    void setLandscape(bool landscape);

    /// While set, PageSetupDialog asks it instead of showing anything, so that tests can answer:
    /// it changes the setup as the user would and says whether the user confirmed.
    using Responder = std::function<bool(PrinterSetup&)>;
    static void setPageSetupResponder(Responder responder);

private:
    QPageLayout mLayout; /// always valid, in points
};
