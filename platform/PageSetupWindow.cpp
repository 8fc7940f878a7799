// PageSetupWindow.cpp — the page-setup dialog's controls and how a confirmed choice becomes the
// setup.
#include "platform/PageSetupWindow.h"

#include "platform/QtString.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// 72 points to the inch over 25.4 millimetres to the inch, about 2.8346 points per millimetre.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kLargestMargin = 999.99; // millimetres; the paper decides what really fits

/// The papers offered whatever the printer: the common office sizes.
constexpr QPageSize::PageSizeId kCommonPapers[] = {QPageSize::A3,      QPageSize::A4,       QPageSize::A5,
                                                   QPageSize::B5,      QPageSize::Letter,   QPageSize::Legal,
                                                   QPageSize::Tabloid, QPageSize::Executive};

// A spin box for one margin, in millimetres to two decimals and from 0 up to kLargestMargin, with
// the side's name as its object name.
QDoubleSpinBox* MarginBox(double millimetres, const QString& name) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setDecimals(2);
    box->setRange(0, kLargestMargin);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(millimetres);
    return box;
}
} // namespace

PageSetupWindow::PageSetupWindow(const PrinterSetup& setup, QWidget* parent)
    : QDialog(parent), mSetup(setup) {
    setWindowTitle(QStringLiteral("Page Setup"));
    const QPageLayout& layout = setup.PageLayout();

    mPaper = new QComboBox;
    mPaper->setObjectName(QStringLiteral("paper"));
    // The common papers come first and the default printer's follow, so duplicate keys keep the
    // position from the common list.
    std::vector<QPageSize> papers(std::begin(kCommonPapers), std::end(kCommonPapers));
    // A printer set up on this computer adds the papers it takes.
    for (const QPageSize& size : QPrinterInfo::defaultPrinter().supportedPageSizes())
        if (size.id() != QPageSize::Custom) papers.push_back(size);
    const QPageSize& current = layout.pageSize();
    for (const QPageSize& size : papers) {
        // A key already listed is skipped, so each paper appears once even when both lists hold
        // it.
        if (mPaper->findData(size.key()) >= 0) continue;
        mPaper->addItem(size.name(), size.key());
    }
    // A custom paper, or a standard one not in the list, gets an extra item with empty data, which
    // done takes as keeping the paper. Example: a 200 × 300 mm custom page shows as "Custom (200 ×
    // 300 mm)" and is selected.
    int shown = current.id() == QPageSize::Custom ? -1 : mPaper->findData(current.key());
    if (shown < 0) {
        const QSizeF mm = current.size(QPageSize::Millimeter);
        mPaper->addItem(
            QStringLiteral("Custom (%1 × %2 mm)").arg(mm.width(), 0, 'f', 0).arg(mm.height(), 0, 'f', 0),
            QString());
        shown = mPaper->count() - 1;
    }
    mPaper->setCurrentIndex(shown);

    auto* portrait = new QRadioButton(QStringLiteral("&Portrait"));
    mLandscape = new QRadioButton(QStringLiteral("&Landscape"));
    portrait->setObjectName(QStringLiteral("portrait"));
    mLandscape->setObjectName(QStringLiteral("landscape"));
    (layout.orientation() == QPageLayout::Landscape ? mLandscape : portrait)->setChecked(true);
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"));
    auto* orientationRows = new QVBoxLayout(orientation);
    orientationRows->addWidget(portrait);
    orientationRows->addWidget(mLandscape);

    // Margins come out of the layout in points and are shown in millimetres: 36 points shows as
    // 12.70 mm.
    const QMarginsF m = layout.margins(QPageLayout::Point);
    const std::array<double, 4> points = {m.left(), m.top(), m.right(), m.bottom()};
    const char* const names[] = {"left", "top", "right", "bottom"};
    for (std::size_t side = 0; side < mMargins.size(); ++side) {
        mMargins[side] = MarginBox(points[side] / kPointsPerMillimetre, QString::fromLatin1(names[side]));
        // The value kept is the box's own, already rounded to two decimals, so done can compare it
        // exactly to tell an untouched box from an edited one.
        mShownMargins[side] = mMargins[side]->value();
    }
    auto* margins = new QGroupBox(QStringLiteral("Margins"));
    auto* marginGrid = new QGridLayout(margins);
    // The boxes form a cross: top and bottom share the middle columns, with left and right on
    // either side. mMargins is indexed left 0, top 1, right 2, bottom 3.
    marginGrid->addWidget(new QLabel(QStringLiteral("Top:")), 0, 1);
    marginGrid->addWidget(mMargins[1], 0, 2);
    marginGrid->addWidget(new QLabel(QStringLiteral("Left:")), 1, 0);
    marginGrid->addWidget(mMargins[0], 1, 1);
    marginGrid->addWidget(new QLabel(QStringLiteral("Right:")), 1, 2);
    marginGrid->addWidget(mMargins[2], 1, 3);
    marginGrid->addWidget(new QLabel(QStringLiteral("Bottom:")), 2, 1);
    marginGrid->addWidget(mMargins[3], 2, 2);

    // Hidden until done refuses the margins; it then shows the reason in red while the dialog
    // stays open.
    mProblem = new QLabel;
    mProblem->setObjectName(QStringLiteral("problem"));
    mProblem->setStyleSheet(QStringLiteral("color: #B00000"));
    mProblem->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* paperRow = new QFormLayout;
    paperRow->addRow(QStringLiteral("Paper &size:"), mPaper);
    auto* column = new QVBoxLayout(this);
    column->addLayout(paperRow);
    column->addWidget(orientation);
    column->addWidget(margins);
    column->addWidget(mProblem);
    column->addWidget(buttons);
    mPaper->setFocus();
}

void PageSetupWindow::done(int result) {
    if (result == QDialog::Accepted) {
        // A copy, so that refused margins leave mSetup, and so Setup, as it was.
        PrinterSetup chosen = mSetup;
        // Margins off first, so that a smaller paper is never refused for the old margins.
        chosen.setMargins(0, 0, 0, 0);
        const QString paper = mPaper->currentData().toString();
        // Empty data is the custom-paper item, which keeps the paper; a key setPaper does not know
        // also leaves the paper as it was.
        if (!paper.isEmpty()) chosen.setPaper(FromQString(paper));
        chosen.setLandscape(mLandscape->isChecked());
        const QMarginsF before = mSetup.PageLayout().margins(QPageLayout::Point);
        const std::array<double, 4> kept = {before.left(), before.top(), before.right(), before.bottom()};
        std::array<double, 4> points{};
        for (std::size_t side = 0; side < points.size(); ++side) {
            // An untouched box keeps the exact points it showed rounded to hundredths of a millimetre.
            const double mm = mMargins[side]->value();
            // Example: 20 points shows as 7.06 mm; left at 7.06, the margin stays 20 points rather
            // than becoming 7.06 × 72 / 25.4, about 20.01.
            points[side] = mm == mShownMargins[side] ? kept[side] : mm * kPointsPerMillimetre;
        }
        // Returning without calling QDialog::done keeps the dialog open, so the user can change
        // the margins or cancel.
        if (!chosen.setMargins(points[0], points[1], points[2], points[3])) {
            mProblem->setText(QStringLiteral("These margins leave no room on the paper."));
            mProblem->show();
            return;
        }
        mSetup = chosen;
    }
    // Reached on cancel and on a confirmed choice that fits; both close the dialog.
    QDialog::done(result);
}
