// EditFieldBlockCaretBench.cpp — a caret line change on a shown editor field in a script of
// 200 k lines with a labelled block every 300 lines, the caret far down between two blocks: the
// key or the jump, then the caret's symbol the main window asks for whenever the caret line
// changes. The symbol's cost must not grow with the caret's line.
#include "editfield/core/ScriptEditField.h"
#include "highlight/HighlightDefinition.h"
#include "platform/FolderItem.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr int kLines = 200'000;
constexpr int kBlockEvery = 300;

/// The shipped definition with block markers added.
std::shared_ptr<HighlightDefinition> BlockDefinition() {
    const auto path =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "resources" / "ZUTAScript.txt";
    String xml = FolderItem::FromPath(ToUtf32(path.string()))->ReadAllText(Encodings::UTF8());
    const String name = U"<name>ZUTA Script</name>";
    xml.insert(
        xml.find(name) + name.size(),
        U"<blockStartMarker indent=\"1\">^BEGIN</blockStartMarker><blockEndMarker>^END</blockEndMarker>");
    auto definition = std::make_shared<HighlightDefinition>();
    (void)definition->loadFromXml(xml);
    return definition;
}

/// The shown field, made and fully highlighted once.
ScriptEditField& Field() {
    static ScriptEditField* field = nullptr;
    if (field) return *field;
    field = new ScriptEditField(); // kept to the end of the process, as in the other field benchmarks
    field->resize(600, 400);
    bool complete = false;
    field->events.HighlightingComplete = [&complete] { complete = true; };
    field->setSyntaxDefinition(BlockDefinition());
    String text;
    text.reserve(static_cast<std::size_t>(kLines) * 20);
    for (int i = 0; i < kLines; ++i) {
        const int inBlock = i % kBlockEvery;
        if (inBlock == 10)
            text += U":PROC" + Str(i);
        else if (inBlock == 11)
            text += U"BEGIN";
        else if (inBlock == 40)
            text += U"END";
        else
            text += U"\tMOVE(" + Str(i % 1000) + U",X,120)";
        text += U'\r';
    }
    complete = false;
    field->setText(text);
    field->show();
    while (!complete) QApplication::processEvents(QEventLoop::AllEvents, 50);
    field->events.HighlightingComplete = nullptr;
    QApplication::sendPostedEvents();
    return *field;
}

/// A line far down, between two blocks.
int FarLine(int back) {
    return (kLines / kBlockEvery - 2 - back) * kBlockEvery + 150;
}

void PressKey(ScriptEditField& field, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &release);
    QApplication::sendPostedEvents();
}

/// What the main window does after a caret line change.
void AskSymbol(ScriptEditField& field) {
    if (field.SymbolCount() > 0) benchmark::DoNotOptimize(field.CaretSymbol());
}

void CaretKey(benchmark::State& state, Qt::Key key, const QString& text) {
    ScriptEditField& field = Field();
    field.setSelStart(field.CharPosAtLineNum(FarLine(0)));
    AskSymbol(field);
    int pressed = 0;
    for (auto _ : state) {
        // Back to the starting line now and then, so the caret stays between the same two blocks.
        if (++pressed % 64 == 0) {
            state.PauseTiming();
            field.setSelStart(field.CharPosAtLineNum(FarLine(0)));
            QApplication::sendPostedEvents();
            state.ResumeTiming();
        }
        PressKey(field, key, text);
        AskSymbol(field);
    }
    state.SetLabel("caret near line " + std::to_string(FarLine(0)));
}

void BM_BlockCaretDown(benchmark::State& state) {
    CaretKey(state, Qt::Key_Down, QString());
}
void BM_BlockCaretReturn(benchmark::State& state) {
    CaretKey(state, Qt::Key_Return, QStringLiteral("\r"));
}

void BM_BlockCaretJump(benchmark::State& state) {
    ScriptEditField& field = Field();
    int jump = 0;
    for (auto _ : state) {
        field.setSelStart(field.CharPosAtLineNum(FarLine(jump++ % 8 * 40)));
        QApplication::sendPostedEvents();
        AskSymbol(field);
    }
}

BENCHMARK(BM_BlockCaretDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockCaretReturn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockCaretJump)->Unit(benchmark::kMicrosecond);

} // namespace
