// TypingEndToEndTest.cpp — a few lines of ZUTA script typed into a shown field that highlights with
// the shipped definition. In a real X window (the test's platform is xcb, as under Xvfb) the keys
// are real X key events sent with xdotool; elsewhere Qt's key events stand in for them.
#include "FieldFixture.h"

#include "highlight/HighlightDefinition.h"
#include "platform/Clock.h"
#include "platform/FolderItem.h"
#include "platform/RecordingGraphics.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest/QTest>
#include <QVBoxLayout>

#include <filesystem>

namespace {

constexpr Color kCommand = Color(0x0000C8);

std::shared_ptr<HighlightDefinition> ZUTADefinition() {
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                      "resources" / "ZUTAScript.txt";
    auto definition = std::make_shared<HighlightDefinition>();
    EXPECT_TRUE(definition->loadFromXml(FolderItem::FromPath(ToUtf32(path.string()))));
    return definition;
}

/// Types `lines` into the window with real key events, a Return after each but the last; False
/// when that cannot be done here.
bool TypeWithXdotool(QWidget& window, const QStringList& lines) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty()) return false;
    const QString id = QString::number(window.winId());
    if (QProcess::execute(xdotool, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}) != 0)
        return false;
    QTest::qWait(100); // the focus change reaches Qt before the first key
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList type = {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                                  QStringLiteral("--"), lines[i]};
        if (QProcess::execute(xdotool, type) != 0) return false;
        if (i + 1 < lines.size() &&
            QProcess::execute(xdotool, {QStringLiteral("key"), QStringLiteral("Return")}) != 0) {
            return false;
        }
    }
    return true;
}

TEST_F(FieldTest, AScriptTypedIntoAShownFieldIsTextCaretAndColours) {
    QWidget window;
    auto* field = new FieldProbe();
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    window.resize(500, 300);
    bool highlighted = false;
    field->events.HighlightingComplete = [&] { highlighted = true; };
    field->setSyntaxDefinition(ZUTADefinition());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    field->setFocus();
    QApplication::processEvents();

    // A typing run that began more than three seconds ago ends at the next key. The clock stands
    // still while the keys go in, so that a loaded machine cannot split the run that one Undo
    // below takes back.
    const struct StoppedClock {
        StoppedClock() { SetTestClock(Microseconds()); }
        ~StoppedClock() { ReleaseTestClock(); }
    } stopped;
    const String expected = U"MOVE(1,X)\rJUMPIF(V00,<,1,A)\r;done";
    const QStringList typed = {QStringLiteral("MOVE(1,X)"), QStringLiteral("JUMPIF(V00,<,1,A)"),
                               QStringLiteral(";done")};
    if (!TypeWithXdotool(window, typed)) {
        for (qsizetype i = 0; i < typed.size(); ++i) {
            QTest::keyClicks(field, typed[i]);
            if (i + 1 < typed.size()) QTest::keyClick(field, Qt::Key_Return);
        }
    }
    const bool done = QTest::qWaitFor([&] { return field->Text() == expected; }, 10000);
    ASSERT_TRUE(done) << "typed: [" << ToUtf8(field->Text()) << "]";
    EXPECT_EQ(field->CaretPos(), static_cast<int>(expected.size()));
    EXPECT_EQ(field->CaretLine(), 2);
    EXPECT_EQ(field->LineCount(), 3);

    // The typed command line paints its command in the command colour, bold.
    highlighted = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return highlighted; }, 10000));
    RecordingGraphics g;
    const auto line = field->lines()->getLine(0);
    line->Paint(*field->TextStorage(), g, 0, 10, Color(), false, 0, 0, true);
    bool found = false;
    for (const auto& call : g.CallsOf(GraphicsCall::Kind::DrawString)) {
        if (call.text == U"MOVE") {
            found = true;
            EXPECT_EQ(call.color, kCommand);
            EXPECT_TRUE(call.bold);
        }
    }
    EXPECT_TRUE(found);

    // One Undo takes back the whole run of typing.
    field->Undo();
    EXPECT_EQ(field->Text(), U"");
}

} // namespace
