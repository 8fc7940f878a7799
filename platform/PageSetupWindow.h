// PageSetupWindow.h — the page-setup dialog: paper, orientation and margins of a PrinterSetup.
// It edits the setup itself rather than a printer, so it serves every printer the print dialog
// offers, a PDF file included.
#pragma once
#include "platform/PrinterSetup.h"

#include <array>
#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;

class PageSetupWindow : public QDialog {
public:
    /// Shows `setup`'s paper, orientation and margins (in millimetres).
    explicit PageSetupWindow(const PrinterSetup& setup, QWidget* parent = nullptr);

    /// The setup as confirmed; the one given until the user confirms.
    [[nodiscard]] const PrinterSetup& Setup() const noexcept { return mSetup; }

    /// Confirming takes the controls into Setup, unless the margins leave no room on the paper:
    /// then the dialog says so and stays open.
    void done(int result) override;

private:
    PrinterSetup mSetup;
    QComboBox* mPaper = nullptr; /// item data: the paper's key, empty for the setup's own custom paper
    QRadioButton* mLandscape = nullptr;
    std::array<QDoubleSpinBox*, 4> mMargins{}; /// left, top, right, bottom
    std::array<double, 4> mShownMargins{};     /// what the boxes showed at first, in millimetres
    QLabel* mProblem = nullptr;
};
