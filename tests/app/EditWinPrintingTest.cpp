// EditWinPrintingTest.cpp — File > Page Setup and File > Print of the main window with both
// dialogs answered by the test: the kept setup and the right-margin marker, cancelled prints, and
// documents printed to PDF files whose pages are rasterised and kept under build/printing for a
// person to look at, then checked for their count, frames, text and margins.
#include "AppFixture.h"
#include "platform/OpenPrinterDialog.h"
#include "platform/PrinterGraphics.h"
#include "platform/PrinterSetup.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace {
constexpr int kMargin = 36; // points, on every side of the Letter pages printed here
constexpr int kLetterWidth = 612;
constexpr int kLetterHeight = 792;
constexpr int kA4Width = 595;
constexpr int kA4Height = 842;
constexpr int kDefaultBoxWidth = kA4Width - 2 * 18; // A4 less a quarter inch at each side
const QString kHeading = QStringLiteral("Now, with different block settings....");

/// "L0001 MOVE(1)\r…"; the lines that `isLong` picks are continued by words enough for four rows
/// on Letter, ending in "end0007" (their own number), so that a lost or repeated row shows.
String Document(int count, const std::function<bool(int)>& isLong = {}) {
    String text;
    for (int i = 1; i <= count; ++i) {
        const std::string number = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')).toStdString();
        text += ToUtf32("L" + number + " MOVE(" + std::to_string(i) + ")");
        if (isLong && isLong(i)) {
            for (int w = 0; w < 30; ++w) text += U" WAIT(100)";
            text += ToUtf32(" end" + number);
        }
        if (i < count) text += U"\r";
    }
    return text;
}

bool IsInk(QRgb p) {
    return qRed(p) < 245 || qGreen(p) < 245 || qBlue(p) < 245;
}

class EditWinPrinting : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        win = StartWithOneWindow();
        ASSERT_NE(win, nullptr);
        field = win->TestField();
        field->setTextFont(U"DejaVu Sans Mono");
        field->setTextSize(10);
        outDir = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../printing"));
        outDir.mkpath(QStringLiteral("."));
    }
    void TearDown() override {
        PrinterSetup::setPageSetupResponder(nullptr);
        setPrinterDialogResponder(nullptr);
        CloseEveryWindow();
        AppFixture::TearDown();
    }
    static bool Choose(StringView name) { return MenuBar::Current()->FindItem(name)->Trigger(); }

    /// File > Page Setup, answered with `paper` and `margins` (or cancelled after choosing them).
    bool PageSetup(StringView paper, bool confirm, int margins = 0) {
        PrinterSetup::setPageSetupResponder([=, this](PrinterSetup& s) {
            shownSetups.push_back(s.SetupString());
            shownWidths.push_back(s.Width());
            EXPECT_TRUE(s.setPaper(paper));
            EXPECT_TRUE(s.setMargins(margins, margins, margins, margins));
            return confirm;
        });
        return Choose(U"FilePageSetup");
    }

    /// File > Print into `pdf`; `paper`, when given, is chosen in the print dialog.
    bool PrintTo(const QString& pdf, bool confirm = true, std::optional<QPageSize::PageSizeId> paper = {}) {
        QFile::remove(pdf);
        setPrinterDialogResponder([=, this](QPrinter& printer) {
            offered.push_back(printer.pageLayout());
            printer.setOutputFileName(pdf);
            if (paper) printer.setPageSize(QPageSize(*paper));
            return confirm;
        });
        return Choose(U"FilePrint");
    }

    /// Rasterises `pdf` at 72 dots per inch (a pixel is a point) beside it, one PNG per page.
    std::vector<QImage> Pages(const QString& pdf) {
        const QString prefix = pdf.chopped(4);
        for (const QString& old : outDir.entryList({QFileInfo(prefix).fileName() + QStringLiteral("-*.png")}))
            outDir.remove(old);
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), pdf, prefix});
        std::vector<QImage> pages;
        for (const QString& name : outDir.entryList({QFileInfo(prefix).fileName() + QStringLiteral("-*.png")},
                                                    QDir::Files, QDir::Name))
            pages.emplace_back(outDir.filePath(name));
        return pages;
    }

    /// The text of page `page` (from 1), or of every page for 0.
    static QString TextOf(const QString& pdf, int page = 0) {
        QStringList args;
        if (page > 0)
            args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                 << QString::number(page);
        args << pdf << QStringLiteral("-");
        QProcess p;
        p.start(QStringLiteral("pdftotext"), args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    /// Every page, `width` by `height` points, has ink inside the printable box and none in the
    /// `margin` around it.
    static void ExpectInkOnlyInsideTheMargins(const std::vector<QImage>& pages, int width = kLetterWidth,
                                              int height = kLetterHeight, int margin = kMargin) {
        for (std::size_t n = 0; n < pages.size(); ++n) {
            const QImage& page = pages[n];
            ASSERT_EQ(page.width(), width);
            ASSERT_EQ(page.height(), height);
            int inside = 0;
            int outside = 0;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x) {
                    if (!IsInk(page.pixel(x, y))) continue;
                    const bool in = x >= margin && x < width - margin && y >= margin && y < height - margin;
                    ++(in ? inside : outside);
                }
            EXPECT_GT(inside, 0) << "page " << n + 1 << " has text";
            EXPECT_EQ(outside, 0) << "page " << n + 1 << " has ink in its margins";
        }
    }

    /// Every word of the PDF lies within the margins, clipped or not: a row printed past the
    /// printable box would be lost on paper even where the picture cannot show it.
    static void ExpectTextOnlyInsideTheMargins(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression word(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        constexpr double kSlack = 1; // glyph boxes reach a little above their row
        int words = 0;
        for (auto m = word.globalMatch(boxes); m.hasNext();) {
            const auto w = m.next();
            ++words;
            EXPECT_GE(w.captured(1).toDouble(), kMargin - kSlack) << w.captured(5).toStdString();
            EXPECT_GE(w.captured(2).toDouble(), kMargin - kSlack) << w.captured(5).toStdString();
            EXPECT_LE(w.captured(3).toDouble(), kLetterWidth - kMargin + kSlack)
                << w.captured(5).toStdString();
            EXPECT_LE(w.captured(4).toDouble(), kLetterHeight - kMargin + kSlack)
                << w.captured(5).toStdString();
        }
        EXPECT_GT(words, 0);
    }

    /// The frame's grey along the rectangle's four sides, at their middles.
    static bool Framed(const QImage& page, int left, int top, int width, int height) {
        const auto grey = [&](int x, int y) {
            const QRgb p = page.pixel(x, y);
            return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && std::abs(qRed(p) - 0xCC) <= 8;
        };
        return grey(left, top + height / 2) && grey(left + width - 1, top + height / 2) &&
               grey(left + width / 2, top) && grey(left + width / 2, top + height - 1);
    }

    /// The height of a text row as printing measures it.
    int PrintedRowHeight() const {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFileName(outDir.filePath(QStringLiteral("measure.pdf")));
        PrinterGraphics g(std::move(printer));
        g.setTextFont(field->TextFont());
        g.setTextSize(field->TextSize());
        return g.TextHeight();
    }

    QString Pdf(const char* name) const { return outDir.filePath(QString::fromLatin1(name)); }

    /// Sets up Letter with the margins, prints the field's text into build/printing/`name` and
    /// gives the pages; `pdf` is the file.
    std::vector<QImage> PrintOnLetter(const char* name, QString& pdf) {
        EXPECT_TRUE(PageSetup(U"Letter", true, kMargin));
        pdf = Pdf(name);
        EXPECT_TRUE(PrintTo(pdf));
        return Pages(pdf);
    }

    EditWin* win = nullptr;
    ScriptEditField* field = nullptr;
    QDir outDir;
    std::vector<String> shownSetups;
    std::vector<int> shownWidths;
    std::vector<QPageLayout> offered;
};
} // namespace

TEST_F(EditWinPrinting, PageSetupMovesTheMarginMarkerToThePageWidthAndKeepsTheSetup) {
    EXPECT_EQ(field->RightMarginAtPixel(), kDefaultBoxWidth)
        << "the field starts from the default box, in points";
    EXPECT_TRUE(PageSetup(U"Letter", true));
    EXPECT_EQ(field->RightMarginAtPixel(), 612);
    EXPECT_TRUE(PageSetup(U"A4", true));
    EXPECT_EQ(field->RightMarginAtPixel(), 595);
    EXPECT_TRUE(PageSetup(U"Letter", false)) << "Cancel still answers the command";
    EXPECT_EQ(field->RightMarginAtPixel(), 595) << "Cancel changes nothing";
    EXPECT_TRUE(PageSetup(U"Letter", false));

    ASSERT_EQ(shownWidths.size(), 4U);
    EXPECT_EQ(shownWidths[0], kDefaultBoxWidth) << "the first dialog shows the default page";
    EXPECT_EQ(shownWidths[1], 612) << "the next dialog opens with the kept setup";
    EXPECT_EQ(shownWidths[2], 595);
    EXPECT_EQ(shownWidths[3], 595) << "a cancelled dialog kept nothing";
    EXPECT_FALSE(shownSetups[1].empty());
    EXPECT_EQ(shownSetups[2], shownSetups[3]);
}

TEST_F(EditWinPrinting, TheKeptSetupIsUsedByTheNextPrintButThePrintDialogsChangesAreNot) {
    field->setText(Document(10));
    const QString pdf = Pdf("paper.pdf");
    EXPECT_TRUE(PrintTo(pdf));
    ASSERT_TRUE(PageSetup(U"Letter", true));
    EXPECT_TRUE(PrintTo(pdf, true, QPageSize::A5));
    EXPECT_EQ(Pages(pdf).front().width(), 420) << "A5 chosen in the dialog is used for this print";
    EXPECT_TRUE(PrintTo(pdf));
    ASSERT_EQ(offered.size(), 3U);
    EXPECT_EQ(offered[0].pageSize().id(), QPageSize::A4) << "without a page setup, the default page";
    EXPECT_EQ(offered[1].pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(offered[2].pageSize().id(), QPageSize::Letter) << "the dialog's change was for one print";
    EXPECT_EQ(field->RightMarginAtPixel(), 612);
}

TEST_F(EditWinPrinting, ACancelledPrintDialogPrintsNothingAndWritesNoFile) {
    field->setText(Document(10));
    const QString pdf = Pdf("cancelled.pdf");
    EXPECT_TRUE(PrintTo(pdf, false));
    EXPECT_EQ(offered.size(), 1U);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditWinPrinting, AFileThatCannotBeWrittenIsToldAndTheDocumentStays) {
    field->setText(Document(10));
    EXPECT_TRUE(PrintTo(QStringLiteral("/nonexistent-folder/job.pdf")));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0], U"The document could not be printed.");
    EXPECT_NE(explanations[0].find(U"/nonexistent-folder/job.pdf"), String::npos);
    EXPECT_EQ(field->Text(), Document(10));
}

TEST_F(EditWinPrinting, WithoutAPageSetupNothingIsPrintedWithinAQuarterInchOfThePapersEdge) {
    // Lines wider than the page and more of them than a page holds reach every edge of the box.
    field->setText(Document(150, [](int i) { return i % 3 == 0; }));
    const QString pdf = Pdf("default-setup.pdf");
    ASSERT_TRUE(PrintTo(pdf));
    const std::vector<QImage> pages = Pages(pdf);
    ASSERT_GE(pages.size(), 3U);
    ExpectInkOnlyInsideTheMargins(pages, kA4Width, kA4Height, 18); // a quarter inch, in pixels of a point
}

TEST_F(EditWinPrinting, TenLinesPrintOnTwoPagesTheSecondWithTheHeadingAndTheCentredBox) {
    field->setText(Document(10));
    QTest::qWait(300); // lets the highlighter colour the lines for the person looking at the pages
    QString pdf;
    const std::vector<QImage> pages = PrintOnLetter("ten-lines.pdf", pdf);
    ASSERT_EQ(pages.size(), 2U);
    ExpectInkOnlyInsideTheMargins(pages);
    EXPECT_TRUE(Framed(pages[0], kMargin, kMargin, kLetterWidth - 2 * kMargin, kLetterHeight - 2 * kMargin));
    // Centred on the printable box: half its width and height less 200, from its corner.
    const int left = kMargin + (kLetterWidth - 2 * kMargin) / 2 - 200;
    const int top = kMargin + (kLetterHeight - 2 * kMargin) / 2 - 200;
    EXPECT_EQ(left, 106);
    EXPECT_EQ(top, 196);
    EXPECT_TRUE(Framed(pages[1], left, top, 400, 400));

    const QString first = TextOf(pdf, 1);
    const QString second = TextOf(pdf, 2);
    EXPECT_FALSE(first.contains(kHeading));
    EXPECT_TRUE(second.contains(kHeading));
    for (int i = 1; i <= 10; ++i) {
        const QString marker = QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(first.count(marker), 1) << marker.toStdString();
        EXPECT_EQ(second.count(marker), 1) << marker.toStdString();
    }
    // The second pass's text stands inside its box.
    const QImage& box = pages[1];
    int inkInBox = 0;
    for (int y = top + 2; y < top + 398; ++y)
        for (int x = left + 2; x < left + 398; ++x) inkInBox += IsInk(box.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(inkInBox, 0);
}

TEST_F(EditWinPrinting, ThreeHundredLinesFillAsManyPagesAsTheirRowsNeedInBothPasses) {
    field->setText(Document(300));
    QString pdf;
    const std::vector<QImage> pages = PrintOnLetter("three-hundred-lines.pdf", pdf);

    const int row = PrintedRowHeight();
    const int perPage = (kLetterHeight - 2 * kMargin) / row;
    const int perBox = 400 / row;
    const int firstPass = (300 + perPage - 1) / perPage;
    const int secondPass = (300 + perBox - 1) / perBox;
    ASSERT_EQ(static_cast<int>(pages.size()), firstPass + secondPass);
    ExpectInkOnlyInsideTheMargins(pages);
    ExpectTextOnlyInsideTheMargins(pdf);
    for (int n = 0; n < firstPass; ++n)
        EXPECT_TRUE(
            Framed(pages[n], kMargin, kMargin, kLetterWidth - 2 * kMargin, kLetterHeight - 2 * kMargin))
            << "page " << n + 1;
    for (int n = firstPass; n < firstPass + secondPass; ++n)
        EXPECT_TRUE(Framed(pages[n], 106, 196, 400, 400)) << "page " << n + 1;
    EXPECT_TRUE(TextOf(pdf, firstPass + 1).contains(kHeading));
    EXPECT_EQ(TextOf(pdf).count(kHeading), 1);
}

TEST_F(EditWinPrinting, WrappedLinesAreNeitherCutAtAPageEdgeNorRepeated) {
    // The line on the first page's last row but one wraps into four rows; later, every seventh.
    const int onePage = (kLetterHeight - 2 * kMargin) / PrintedRowHeight();
    const auto isLong = [onePage](int i) { return i == onePage - 1 || (i > onePage && i % 7 == 0); };
    field->setText(Document(300, isLong));
    QString pdf;
    const std::vector<QImage> pages = PrintOnLetter("wrapped-lines.pdf", pdf);
    ASSERT_GE(pages.size(), 4U);
    ExpectInkOnlyInsideTheMargins(pages);
    ExpectTextOnlyInsideTheMargins(pdf);
    const QString all = TextOf(pdf);
    for (int i = 1; i <= 300; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(all.count(QStringLiteral("L") + number), 2) << "line " << i << " once in each pass";
        if (!isLong(i)) continue;
        EXPECT_EQ(all.count(QStringLiteral("end") + number), 2) << "the last row of line " << i;
    }
}

TEST_F(EditWinPrinting, AFirstLineOfFortyEightThousandCharactersIsPrintedWholeInBothPasses) {
    // "w00001 w00002 …": every word once in the line, so that a row lost or repeated shows.
    String tall;
    int words = 0;
    while (tall.size() + 7 < 48000) {
        ++words;
        tall += ToUtf32(QStringLiteral("w%1 ").arg(words, 5, 10, QLatin1Char('0')).toStdString());
    }
    tall += String(48000 - tall.size(), U'Z');
    ASSERT_EQ(tall.size(), 48000U);
    const String rest = Document(3);
    field->setText(tall + rest.substr(rest.find(U'\r')));
    QString pdf;
    const std::vector<QImage> pages = PrintOnLetter("tall-line.pdf", pdf);
    ASSERT_GE(pages.size(), 4U) << "the line needs pages of its own in both passes";
    ExpectInkOnlyInsideTheMargins(pages);
    ExpectTextOnlyInsideTheMargins(pdf);
    const QString all = TextOf(pdf);
    for (int i = 1; i <= words; ++i) {
        const QString word = QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0'));
        ASSERT_EQ(all.count(word), 2) << word.toStdString() << " once in each pass";
    }
    for (const char* line : {"L0002", "L0003"}) EXPECT_EQ(all.count(QLatin1String(line)), 2) << line;
}

TEST_F(EditWinPrinting, NumbersArePrintedOnlyWhileTheFieldShowsThem) {
    field->setText(Document(3));
    ASSERT_TRUE(PageSetup(U"Letter", true, kMargin));
    for (const bool shown : {true, false}) {
        field->setDisplayLineNumbers(shown);
        const QString pdf = Pdf(shown ? "numbers-shown.pdf" : "numbers-hidden.pdf");
        ASSERT_TRUE(PrintTo(pdf));
        for (int page = 1; page <= 2; ++page) {
            const QStringList words =
                TextOf(pdf, page).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            EXPECT_EQ(words.contains(QStringLiteral("3")), shown) << "page " << page;
        }
    }
}
