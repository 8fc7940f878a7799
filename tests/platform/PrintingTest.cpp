// PrintingTest.cpp — the page setup and its string, the print dialog through its test responder
// (cancelled, confirmed onto a PDF file, a file that cannot be written), the print job's graphics
// in points, and the measuring graphics that draws nothing.
#include "platform/IOException.h"
#include "platform/MeasuringGraphics.h"
#include "platform/OpenPrinterDialog.h"
#include "platform/PrinterGraphics.h"
#include "platform/PrinterSetup.h"
#include "platform/RecordingGraphics.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

namespace {
// Tests PrinterSetup, OpenPrinterDialog and MeasuringGraphics without any real dialog. Each dialog
// test installs a responder lambda that plays the user's part: it edits the PrinterSetup or
// QPrinter it is handed and returns whether the dialog was confirmed. ResponderReset clears both
// responders when the test's scope ends. Page boxes are checked in points against A4 less the
// default margins. Print jobs are checked by reading back the PDF file the responder sends the
// printer to.
struct ResponderReset {
    // Runs at scope exit even when an ASSERT returns early, so a responder that captures this
    // test's locals by reference is never left installed after those locals are gone.
    ~ResponderReset() {
        PrinterSetup::setPageSetupResponder(nullptr);
        setPrinterDialogResponder(nullptr);
    }
};

// A4 less the default margins: 18 points at each side, 36 at the top and bottom.
constexpr int kDefaultWidth = 595 - 2 * 18;
// For A4 portrait this gives 595 - 36 = 559 wide and 842 - 72 = 770 high; tests compare against
// these to confirm that a setup still has its defaults.
constexpr int kDefaultHeight = 842 - 2 * 36;
} // namespace

// The default paper is A4, and Width/Height report the printable box (the paint rect), not the
// paper. Each margin must be at least 18 points, a quarter inch at 72 points per inch.
TEST(PrinterSetup, ANewSetupKeepsItsBoxAQuarterInchOrMoreFromEveryEdgeOfThePaper) {
    const PrinterSetup setup;
    const QPageLayout& layout = setup.PageLayout();
    const QRect paper = layout.fullRectPoints();
    const QRect box = layout.paintRectPoints();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_GE(box.left() - paper.left(), 18);
    EXPECT_GE(box.top() - paper.top(), 18);
    EXPECT_GE(paper.right() - box.right(), 18);
    EXPECT_GE(paper.bottom() - box.bottom(), 18);
    EXPECT_EQ(setup.Width(), box.width()) << "the box printing uses";
    EXPECT_EQ(setup.Height(), box.height());
    EXPECT_EQ(setup.Width(), kDefaultWidth);
    EXPECT_EQ(setup.Height(), kDefaultHeight);
}

TEST(PrinterSetup, PapersGiveTheirPrintableBoxInPoints) {
    struct Case {
        const char32_t* paper;
        bool landscape;
        int width;
        int height;
    };
    // Paper names match without regard to case ("letter" finds Letter), and landscape swaps the
    // sides: Letter is 612 x 792 in portrait and 792 x 612 in landscape.
    const Case cases[] = {
        {U"A4", false, 595, 842},
        {U"Letter", false, 612, 792},
        {U"letter", true, 792, 612},
        {U"Legal", false, 612, 1008},
    };
    for (const Case& c : cases) {
        PrinterSetup setup;
        // Margins are cleared first so that the printable box equals the whole paper and Left/Top
        // are 0.
        ASSERT_TRUE(setup.setMargins(0, 0, 0, 0));
        ASSERT_TRUE(setup.setPaper(c.paper)) << ToUtf8(c.paper);
        setup.setLandscape(c.landscape);
        EXPECT_EQ(setup.Width(), c.width) << ToUtf8(c.paper);
        EXPECT_EQ(setup.Height(), c.height) << ToUtf8(c.paper);
        EXPECT_EQ(setup.Left(), 0);
        EXPECT_EQ(setup.Top(), 0);
    }
    PrinterSetup setup;
    // An unknown paper name returns false and leaves the A4 default box untouched.
    EXPECT_FALSE(setup.setPaper(U"Napkin"));
    EXPECT_EQ(setup.Width(), kDefaultWidth);
    EXPECT_TRUE(setup.setMargins(36, 36, 36, 36));
    EXPECT_EQ(setup.Width(), 595 - 72);
    // 400 + 400 is more than A4's 595-point width, so the call is refused and the earlier 36-point
    // margins stay in place: 595 - 72 = 523.
    EXPECT_FALSE(setup.setMargins(400, 0, 400, 0)) << "no room left on the paper";
    EXPECT_EQ(setup.Width(), 595 - 72);
}

TEST(PrinterSetup, TheSetupStringBringsTheSamePageBack) {
    PrinterSetup letter;
    ASSERT_TRUE(letter.setPaper(U"Letter"));
    letter.setLandscape(true);
    // The expected box is 792 - (18 + 22) = 752 wide and 612 - (20 + 24) = 568 high, so the first
    // and third arguments narrow the width and the second and fourth narrow the height.
    ASSERT_TRUE(letter.setMargins(18, 20, 22, 24));
    const String kept = letter.SetupString();
    EXPECT_FALSE(kept.empty());

    PrinterSetup back;
    back.setSetupString(kept);
    // Applying a saved string and saving again gives the identical string, so the format
    // round-trips exactly.
    EXPECT_EQ(back.SetupString(), kept);
    EXPECT_EQ(back.Width(), 792 - 40);
    EXPECT_EQ(back.Height(), 612 - 44);

    // A custom paper keeps its size.
    PrinterSetup custom;
    // The string is semicolon-separated key=value pairs. paper=Custom takes its size from width
    // and height, and zero margins make Width/Height equal to that size.
    custom.setSetupString(U"paper=Custom;width=300;height=500;orientation=portrait;margins=0,0,0,0");
    EXPECT_EQ(custom.Width(), 300);
    EXPECT_EQ(custom.Height(), 500);

    // What cannot be read leaves the setup as it was.
    for (const char32_t* damaged : {U"", U"nonsense", U"paper=Napkin;margins=a,b", U"margins=500,500,500,500",
                                    U"paper=Custom;width=-5;height=x"}) {
        // Each damaged string goes to a fresh default setup. Empty or unparsable text, an unknown
        // paper, margins larger than the paper and bad custom sizes all leave the A4 default box.
        PrinterSetup setup;
        setup.setSetupString(damaged);
        EXPECT_EQ(setup.Width(), kDefaultWidth) << ToUtf8(damaged);
        EXPECT_EQ(setup.Height(), kDefaultHeight) << ToUtf8(damaged);
    }
}

TEST(PrinterSetup, ThePageSetupDialogChangesTheSetupOnlyWhenConfirmed) {
    ResponderReset reset;
    bool confirm = false;
    String shown;
    // The responder records the setup as it was offered, then always switches it to Letter; its
    // return value alone decides whether that edit is kept.
    PrinterSetup::setPageSetupResponder([&](PrinterSetup& s) {
        shown = s.SetupString();
        s.setPaper(U"Letter");
        return confirm;
    });
    PrinterSetup setup;
    const String before = setup.SetupString();
    // Cancelling discards the Letter edit made inside the responder, so setup keeps both its
    // string and its width.
    EXPECT_FALSE(setup.PageSetupDialog());
    EXPECT_EQ(shown, before);
    EXPECT_EQ(setup.SetupString(), before);
    EXPECT_EQ(setup.Width(), kDefaultWidth);
    confirm = true;
    EXPECT_TRUE(setup.PageSetupDialog());
    // Letter is 612 wide, and the default 18-point side margins leave 612 - 36 = 576.
    EXPECT_EQ(setup.Width(), 612 - 2 * 18) << "Letter with the default margins";
}

TEST(OpenPrinterDialog, ACancelledDialogGivesNoGraphicsAndWritesNoFile) {
    ResponderReset reset;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cancelled.pdf"));
    // The output file is set even though the dialog is cancelled, so the test can check that no
    // job starts and no file appears.
    setPrinterDialogResponder([&](QPrinter& printer) {
        printer.setOutputFileName(pdf);
        return false;
    });
    PrinterSetup setup;
    const String before = setup.SetupString();
    // A cancelled dialog yields nullptr rather than a graphics object.
    EXPECT_EQ(OpenPrinterDialog(setup), nullptr);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(setup.SetupString(), before);
}

TEST(OpenPrinterDialog, AConfirmedDialogPrintsInPointsOnThePaperChosenThere) {
    ResponderReset reset;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    QPageLayout offered;
    // Records the layout the printer was offered, then picks Letter, so the test sees both what
    // went into the dialog and what came out.
    setPrinterDialogResponder([&](QPrinter& printer) {
        offered = printer.pageLayout();
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        return true;
    });
    PrinterSetup setup;
    ASSERT_TRUE(setup.setPaper(U"A5"));
    {
        // Kept inside a block so the graphics is released before the file is read; the PDF is
        // expected to exist once the graphics has been released.
        const std::shared_ptr<Graphics> g = OpenPrinterDialog(setup);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(offered.pageSize().id(), QPageSize::A5) << "the dialog starts from the setup";
        // The offered A5 layout carries margins of 18/36/18/36 (left, top, right, bottom in
        // points), so the setup's margins reach the printer.
        EXPECT_EQ(offered.margins(QPageLayout::Point), QMarginsF(18, 36, 18, 36)) << "and its margins";
        // After confirmation the setup itself has become Letter and keeps its margins: 612 - 36 =
        // 576.
        EXPECT_EQ(setup.Width(), 612 - 2 * 18) << "the setup takes the paper chosen in the dialog";
        EXPECT_EQ(g->Width(), 612 - 2 * 18) << "the graphics is the box inside the margins";
        // 792 - 72 = 720 high.
        EXPECT_EQ(g->Height(), 792 - 2 * 36);
        g->setTextFont(U"DejaVu Sans");
        g->setTextSize(12);
        EXPECT_GT(g->TextHeight(), 12);
        // A 12-point font gives a text height between 12 and 20. Measured in the device pixels of
        // a high-resolution printer, the height would be far larger.
        EXPECT_LT(g->TextHeight(), 20) << "text is measured in points";
        g->DrawString(U"page one", 10, 20);
        g->NextPage();
        g->DrawString(U"page two", 10, 20);
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "releasing the graphics ends the job";
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Counts page objects, trying each whitespace that can follow "/Type /Page" so that "/Type
    // /Pages" is not counted; one NextPage gives two pages.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

TEST(OpenPrinterDialog, AFileThatCannotBeWrittenRaisesAnIOException) {
    ResponderReset reset;
    setPrinterDialogResponder([](QPrinter& printer) {
        // The folder does not exist, so the output file cannot be created.
        printer.setOutputFileName(QStringLiteral("/nonexistent-folder/job.pdf"));
        return true;
    });
    PrinterSetup setup;
    try {
        (void)OpenPrinterDialog(setup);
        ADD_FAILURE() << "no exception";
    } catch (const IOException& e) {
        // The exception carries the path that was given to the printer.
        EXPECT_EQ(e.Path(), U"/nonexistent-folder/job.pdf");
    }
}

TEST(MeasuringGraphics, MeasuresLikeItsTargetWithItsOwnFontAndDrawsNothing) {
    RecordingGraphics target;
    target.setCharWidth(7);
    target.setTextFont(U"Target");
    target.setBold(true);
    // The measurer starts with the target's font but keeps later font and style changes to itself.
    // Widths come from the target's 7 per character, so "abc" measures 21.
    MeasuringGraphics measure(target);
    EXPECT_EQ(measure.TextFont(), U"Target");
    measure.setTextFont(U"Other");
    measure.setBold(false);
    EXPECT_EQ(measure.StringWidth(U"abc"), 21);
    EXPECT_EQ(measure.TextHeight(), RecordingGraphics::kDefaultTextHeight);
    measure.DrawString(U"x", 0, 0);
    measure.FillRect(0, 0, 5, 5);
    measure.NextPage();
    // Drawing calls and NextPage pass nothing to the target, so the recording target logs no call.
    EXPECT_TRUE(target.Calls().empty());
    EXPECT_EQ(target.TextFont(), U"Target") << "the target's state is left as it was";
    EXPECT_TRUE(target.Bold());
}
