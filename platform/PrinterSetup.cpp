// PrinterSetup.cpp — the page setup over QPageLayout, its string form and its dialog.
#include "platform/PrinterSetup.h"

#include "platform/DialogOwner.h"
#include "platform/PageSetupWindow.h"
#include "platform/QtString.h"

namespace {
// One responder for the whole process, made on first use; setPageSetupResponder replaces it, and
// an empty function turns it off.
PrinterSetup::Responder& TestResponder() {
    static PrinterSetup::Responder responder;
    return responder;
}

// The margins a desktop print system gives printed text unless told otherwise: a quarter inch at
// the sides, half an inch at the top and bottom. Printers cannot reach the paper's very edge, so a
// box without margins would lose what is printed along it.
constexpr double kDefaultSideMargin = 18;
constexpr double kDefaultTopBottomMargin = 36;

// A4 portrait with those margins, in points, is the layout every new setup starts from.
QPageLayout DefaultLayout() {
    return QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kDefaultSideMargin, kDefaultTopBottomMargin, kDefaultSideMargin, kDefaultTopBottomMargin),
        QPageLayout::Point);
}

/// A standard paper by its key, or an invalid size.
QPageSize StandardPaper(const QString& key) {
    // Walks every standard size id and compares keys ignoring case, so "a4" finds A4; Custom is
    // never matched, so "Custom" gives an invalid size.
    for (int id = 0; id <= static_cast<int>(QPageSize::LastPageSize); ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (size != QPageSize::Custom && QPageSize::key(size).compare(key, Qt::CaseInsensitive) == 0)
            return QPageSize(size);
    }
    return QPageSize();
}

/// A number of points from the string form, or -1 when it is none.
double Points(const QString& text) {
    bool ok = false;
    // Accepts 0 up to just under 100000; negative values, larger ones and text that is no number
    // all give -1.
    const double value = text.trimmed().toDouble(&ok);
    return ok && value >= 0 && value < 1e5 ? value : -1;
}
} // namespace

PrinterSetup::PrinterSetup() : mLayout(DefaultLayout()) {}

// Custom paper is written as "Custom", which StandardPaper never matches, so reading the string
// back rebuilds it from width and height.
String PrinterSetup::SetupString() const {
    const QPageSize& page = mLayout.pageSize();
    const QSizeF size = page.size(QPageSize::Point);
    const QMarginsF m = mLayout.margins(QPageLayout::Point);
    const QString text =
        QStringLiteral("paper=%1;width=%2;height=%3;orientation=%4;margins=%5,%6,%7,%8")
            .arg(page.id() == QPageSize::Custom ? QStringLiteral("Custom") : page.key())
            .arg(size.width())
            .arg(size.height())
            .arg(mLayout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                 : QStringLiteral("portrait"))
            .arg(m.left())
            .arg(m.top())
            .arg(m.right())
            .arg(m.bottom());
    return FromQString(text);
}

void PrinterSetup::setSetupString(StringView setup) {
    // Parsing goes into a copy, and the copy is taken only at the end.
    QPageLayout layout = mLayout;
    QString paper;
    double width = -1;
    double height = -1;
    // Parts are key=value pairs split on ';', with keys matched ignoring case; parts without '='
    // and unknown keys are skipped, and a later key overrides an earlier one.
    for (const QString& part : ToQString(setup).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString key = part.left(equals).trimmed().toLower();
        const QString value = part.mid(equals + 1).trimmed();
        if (key == QLatin1String("paper"))
            paper = value;
        else if (key == QLatin1String("width"))
            width = Points(value);
        else if (key == QLatin1String("height"))
            height = Points(value);
        else if (key == QLatin1String("orientation")) {
            // Any other orientation value leaves the orientation as it was.
            if (value.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
                layout.setOrientation(QPageLayout::Landscape);
            else if (value.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0)
                layout.setOrientation(QPageLayout::Portrait);
        } else if (key == QLatin1String("margins")) {
            const QStringList sides = value.split(QLatin1Char(','));
            if (sides.size() == 4) {
                const QMarginsF m(Points(sides[0]), Points(sides[1]), Points(sides[2]), Points(sides[3]));
                // A side that is no number gives -1 from Points, and then all four margins are
                // ignored.
                if (m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0) {
                    QPageLayout tried = layout;
                    // Full-page mode lets QPageLayout take any margins, so that the paper chosen
                    // after the loop, not the one before it, decides whether they fit.
                    tried.setMode(QPageLayout::FullPageMode); // margins are checked against the paper below
                    tried.setMargins(m);
                    layout = tried;
                }
            }
        }
    }
    // The paper is settled after the loop, so the order of the keys does not matter: a known key
    // wins, then width and height as a custom paper in points; with neither, the paper stays.
    QPageSize page = StandardPaper(paper);
    if (!page.isValid() && width > 0 && height > 0) page = QPageSize(QSizeF(width, height), QPageSize::Point);
    if (page.isValid()) layout.setPageSize(page);
    layout.setMode(QPageLayout::StandardMode);
    // The parsed layout replaces the setup only when it is valid and leaves a non-empty printable
    // box; otherwise the whole string changes nothing.
    if (layout.isValid() && !layout.paintRectPoints().isEmpty()) mLayout = layout;
}

bool PrinterSetup::PageSetupDialog() {
    if (const auto responder = TestResponder()) {
        // A copy, so that a responder that cancels after changing things changes nothing.
        PrinterSetup changed = *this;
        // A responder that returns false discards the copy with everything it changed.
        if (!responder(changed)) return false;
        *this = changed;
        return true;
    }
    const DialogOwner owner;
    PageSetupWindow dialog(*this, owner.Window());
    // The dialog's Setup is still the given setup unless the user confirmed a choice that fits.
    if (dialog.exec() != QDialog::Accepted) return false;
    *this = dialog.Setup();
    return true;
}

int PrinterSetup::Width() const {
    // The printable box after margins and orientation, in whole points. Example: A4 portrait, 595
    // points wide, with 18-point sides gives 559.
    return mLayout.paintRectPoints().width();
}

int PrinterSetup::Height() const {
    return mLayout.paintRectPoints().height();
}

void PrinterSetup::setPageLayout(const QPageLayout& layout) {
    // A layout with no printable box is ignored. The stored layout is put in points, because
    // setMargins and the string form read its margins in the layout's own units.
    if (!layout.isValid() || layout.paintRectPoints().isEmpty()) return;
    QPageLayout inPoints = layout;
    inPoints.setUnits(QPageLayout::Point);
    mLayout = inPoints;
}

bool PrinterSetup::setPaper(StringView name) {
    const QPageSize page = StandardPaper(ToQString(name));
    if (!page.isValid()) return false;
    QPageLayout layout = mLayout;
    // The margins stay as they are, so a paper too small for them is refused and the old paper is
    // kept.
    layout.setPageSize(page);
    if (!layout.isValid() || layout.paintRectPoints().isEmpty()) return false;
    mLayout = layout;
    return true;
}

bool PrinterSetup::setMargins(double left, double top, double right, double bottom) {
    QPageLayout layout = mLayout;
    // QPageLayout::setMargins refuses margins outside the paper's limits; either that refusal or
    // an empty printable box leaves the setup unchanged.
    if (!layout.setMargins(QMarginsF(left, top, right, bottom)) || layout.paintRectPoints().isEmpty())
        return false;
    mLayout = layout;
    return true;
}

void PrinterSetup::setLandscape(bool landscape) {
    mLayout.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Replaces the responder that PageSetupDialog asks instead of opening PageSetupWindow.
void PrinterSetup::setPageSetupResponder(Responder responder) {
    TestResponder() = std::move(responder);
}
