// EditFieldKeystrokeBench.cpp — one key press on a shown editor field, from Qt's key event to the
// end of the repaint it asks for: a letter, Return and Backspace in the middle of script documents
// of 10 k, 100 k and 1 M lines highlighted with the shipped definition, in bursts of eight keys. The cost
// must not grow with the document.
#include "editfield/core/ScriptEditField.h"
#include "highlight/HighlightDefinition.h"
#include "platform/FolderItem.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

namespace {

std::shared_ptr<HighlightDefinition> ZUTADefinition() {
    const auto path =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "resources" / "ZUTAScript.txt";
    auto definition = std::make_shared<HighlightDefinition>();
    (void)definition->loadFromXml(FolderItem::FromPath(ToUtf32(path.string())));
    return definition;
}

/// A shown field holding a script of `lines` lines, made once per size.
ScriptEditField& FieldOf(int lines) {
    // Kept to the end of the process: widgets torn down among the exit handlers would outlive
    // the parts of Qt they need.
    static auto* made = new std::map<int, std::unique_ptr<ScriptEditField>>();
    auto& field = (*made)[lines];
    if (!field) {
        field = std::make_unique<ScriptEditField>();
        field->resize(600, 400);
        field->setSyntaxDefinition(ZUTADefinition());
        String text;
        text.reserve(static_cast<std::size_t>(lines) * 24);
        for (int i = 0; i < lines; ++i) {
            text += i % 7 == 0 ? U":LABEL" + Str(i) : U"\tMOVE(" + Str(i % 1000) + U",X,120)";
            text += U'\r';
        }
        field->setText(text);
        field->show();
        QApplication::sendPostedEvents();
    }
    return *field;
}

void PressKey(ScriptEditField& field, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &release);
    QApplication::sendPostedEvents(); // the repaint the key asked for
}

void Keystroke(benchmark::State& state, Qt::Key key, const QString& text) {
    ScriptEditField& field = FieldOf(static_cast<int>(state.range(0)));
    const int middle = field.LineCount() / 2;
    field.setSelStart(field.CharPosAtLineNum(middle) + 4);
    QApplication::sendPostedEvents();
    // The first key after loading highlights the lines below the caret whose open context it
    // has not seen yet, once; the idle-time highlighter would have done that before a person types.
    PressKey(field, key, text);
    // Bursts of eight keys, each on a line of its own below the middle, as a person types a word.
    int pressed = 0;
    int line = middle;
    for (auto _ : state) {
        if (pressed++ % 8 == 0) {
            state.PauseTiming();
            line = line + 1 < field.LineCount() ? line + 1 : middle;
            field.setSelStart(field.CharPosAtLineNum(line) + 4);
            QApplication::sendPostedEvents();
            state.ResumeTiming();
        }
        PressKey(field, key, text);
    }
    state.SetLabel(std::to_string(field.LineCount()) + " lines");
}

void BM_FieldKeystrokeLetter(benchmark::State& state) {
    Keystroke(state, Qt::Key_A, QStringLiteral("a"));
}
void BM_FieldKeystrokeReturn(benchmark::State& state) {
    Keystroke(state, Qt::Key_Return, QStringLiteral("\r"));
}
void BM_FieldKeystrokeBackspace(benchmark::State& state) {
    Keystroke(state, Qt::Key_Backspace, QStringLiteral("\b"));
}

BENCHMARK(BM_FieldKeystrokeLetter)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldKeystrokeReturn)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldKeystrokeBackspace)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
