// FieldView.cpp — a plain window holding one editor field with a few hundred lines of ZUTA script,
// highlighted with the shipped definition, for the end-to-end test of the field's painting. Once
// highlighting is done it grabs its own window from the X server, checks that the text is coloured,
// the gutter shows numbers and the caret line is marked and the caret blinks, prints "check ok" or what
// failed, and puts "ready" into its title. Ctrl+Q quits.
#include "editfield/core/ScriptEditField.h"
#include "editfield/view/PictureItems.h"
#include "highlight/HighlightDefinition.h"
#include "platform/Application.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr Color kBack(0xFFFFFF);
constexpr Color kGutter(0xECECEC);
constexpr Color kCaretLine(0xFFF8D0);
constexpr int kCaretLineIndex = 7;
/// Grabs of the window before it is judged as it stands: 15 s and more, 300 ms apart.
constexpr int kMaxGrabs = 50;

/// A script of `blocks` small motion routines: labels, moves, waits, jumps, variables, comments.
String SampleScript(int blocks) {
    String text = U"; KELMIRAN demo motion script\r; generated for the field's end-to-end test\rHOMESET\r";
    for (int b = 0; b < blocks; ++b) {
        const String n = Str(b);
        text += U":step" + n + U"\r";
        text += U"MOVE(" + Str(b % 90) + U",X,-45," + Str((b * 7) % 180) + U")\r";
        text += U"MOTORSPEED(" + Str(10 + b % 50) + U")\r";
        text += U"WAIT(" + Str(100 + b * 10) + U")  ; let the arm settle\r";
        text += U"V0" + Str(b % 10) + U" = V" + Str(10 + b % 14) + U"\r";
        text += U"JUMPIF(V00 >= " + Str(b) + U",step" + Str(b + 1) + U")\r";
    }
    text += U"RETURN";
    return text;
}

/// Whether the grabbed field looks right; with `report`, prints its pixel counts and what is wrong.
bool Check(const QImage& shot, int gutterWidth, int textHeight, bool report) {
    int coloured = 0;
    int gutterInk = 0;
    int caretLine = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (x < gutterWidth - 2 && r < 120 && g < 120 && b < 120) ++gutterInk;
            if (x > gutterWidth && (std::abs(r - g) > 40 || std::abs(g - b) > 40) && (r < 200 || b < 200))
                ++coloured;
            if (x > gutterWidth && y / textHeight == kCaretLineIndex && (p & 0xFFFFFF) == kCaretLine.Value())
                ++caretLine;
        }
    }
    const bool ok = coloured >= 200 && gutterInk >= 100 && caretLine >= 100;
    if (!report) return ok;
    if (coloured < 200) std::printf("check failed: only %d coloured text pixels\n", coloured);
    if (gutterInk < 100) std::printf("check failed: only %d line-number pixels\n", gutterInk);
    if (caretLine < 100) std::printf("check failed: only %d caret-line pixels\n", caretLine);
    std::printf("pixels: coloured %d, numbers %d, caret line %d\n", coloured, gutterInk, caretLine);
    return ok;
}

/// Pixels of the caret's colour on the caret line, whose words are all coloured.
int CaretPixels(const QImage& shot, int gutterWidth, int textHeight) {
    int count = 0;
    for (int y = kCaretLineIndex * textHeight; y < (kCaretLineIndex + 1) * textHeight; ++y)
        for (int x = gutterWidth; x < shot.width(); ++x) count += (shot.pixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
    return count;
}

/// The field with its geometry in reach for the check.
class ShownField : public ScriptEditField {
public:
    using ScriptEditField::ScriptEditField;
    [[nodiscard]] int Gutter() { return LineNumOffset(); }
    [[nodiscard]] int Row() { return TextHeight(); }
};

} // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    const String resources = ToUtf32(KL_SOURCE_RESOURCES);
    PictureItems::setLoader(
        [resources](const String& name) { return Picture::Open(resources + U"/" + name); });

    auto definition = std::make_shared<HighlightDefinition>();
    if (!definition->loadFromXml(FolderItem::FromPath(resources + U"/ZUTAScript.txt"))) {
        std::printf("could not load the definition\n");
        return 2;
    }

    QWidget window;
    window.setWindowTitle("Field View");
    window.resize(720, 520);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* field = new ShownField(&window);
    layout->addWidget(field);

    field->setTextFont(U"DejaVu Sans Mono");
    field->setTextSize(11);
    field->setDisplayLineNumbers(true);
    field->setLineNumbersTextFont(U"DejaVu Sans");
    field->setLineNumbersTextSize(9);
    field->setLeftMarginOffset(6);
    field->setBackColor(kBack);
    field->setGutterBackgroundColor(kGutter);
    field->setGutterSeparationLineColor(Color(0xC8C8C8));
    field->setLineNumbersColor(Color(0x707070));
    field->setCaretColor(Color(0x000000));
    field->events.UseBackgroundColorForLine = [field](int line, Color& colour) {
        if (line != field->CaretLine()) return false;
        colour = kCaretLine;
        return true;
    };
    field->setSyntaxDefinition(definition);
    field->setText(SampleScript(50));

    // Once highlighting is done the caret goes to a line near the top, and the window is grabbed
    // from the X server every 300 ms until a grab shows the field painted and one of those shows
    // the caret, which blinks. On a busy machine the window may be framed, painted and given the
    // keyboard late, and a blink may last longer; after kMaxGrabs the field is judged as the grabs
    // found it.
    bool checked = false;
    int grabs = 0;
    std::optional<QImage> painted;   // the first grab that passed the check
    std::optional<QImage> withCaret; // a painted grab that shows the caret
    QImage last;
    std::function<void()> grab;
    grab = [&] {
        ++grabs;
        last = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
        if (Check(last, field->Gutter(), field->Row(), false)) {
            if (!painted) painted = last;
            if (CaretPixels(last, field->Gutter(), field->Row()) > 0) withCaret = last;
        }
        if ((!painted || !withCaret) && grabs < kMaxGrabs) {
            QTimer::singleShot(300, grab);
            return;
        }
        bool ok = Check(painted ? *painted : last, field->Gutter(), field->Row(), true);
        if (!withCaret) ok = (std::printf("check failed: the caret never showed\n"), false);
        if (withCaret && argc > 1) withCaret->save(QString::fromLocal8Bit(argv[1]), "PNG");
        std::printf(ok ? "check ok\n" : "check failed\n");
        std::fflush(stdout);
        window.setWindowTitle("Field View ready");
    };
    field->events.HighlightingComplete = [&] {
        if (checked) return;
        checked = true;
        window.activateWindow();
        field->setFocus();
        field->setSelStart(field->CharPosAtLineNum(kCaretLineIndex) + 4);
        QTimer::singleShot(400, grab);
    };

    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window);
    QObject::connect(quit, &QShortcut::activated, &app, &QApplication::quit);
    window.show();
    return QApplication::exec();
}
