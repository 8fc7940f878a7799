// EditFieldPaintBench.cpp — the editor field's painter on long documents: a full repaint of a field
// 100 rows high scrolled to the middle, a scroll by a row, and a typed character with the repaint
// that shows it. They must cost the same whatever the document's length, so most run at 10 k,
// 100 k and 1 M lines.
#include "editfield/core/ScriptEditField.h"
#include "highlight/HighlightDefinition.h"
#include "highlight/LineHighlighter.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/Thread.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

std::shared_ptr<HighlightDefinition> ZutaDefinition() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../resources/ZUTAScript.txt";
    auto definition = std::make_shared<HighlightDefinition>();
    if (!definition->loadFromXml(FolderItem::FromPath(ToUtf32(path.lexically_normal().string()))))
        return nullptr;
    return definition;
}

String Script(int lines) {
    String text;
    text.reserve(static_cast<std::size_t>(lines) * 24);
    const String body[] = {U":step", U"MOVE(10,X,-45,90)", U"WAIT(250)  ; settle", U"V01 = V12",
                           U"JUMPIF(V00 >= 3,step)"};
    for (int i = 0; i < lines; ++i) {
        text += body[i % 5];
        if (i + 1 < lines) text += U"\r";
    }
    return text;
}

/// A field 100 rows high, not shown (the benchmark paints it itself), over `lines` lines of
/// script, scrolled to the middle with the lines on screen highlighted and painted once.
class BenchField : public ScriptEditField {
public:
    explicit BenchField(int lines) {
        setTextFont(U"DejaVu Sans Mono");
        setTextSize(11);
        setDisplayLineNumbers(true);
        setBackColor(Color(0xFFFFFF));
        setGutterBackgroundColor(Color(0xECECEC));
        resize(800, 100 * TextHeight());
        setSyntaxDefinition(ZutaDefinition());
        setText(Script(lines));
        Event_Open();
        hasFocus = true;
        mScreen = std::make_shared<Picture>(width(), height(), 32);
        setSelStart(CharPosAtLineNum(lines / 2));
        setScrollPosition(lines / 2 - 50);
        for (int i = ScrollPosition(); i <= ScrollPosition() + 100; ++i)
            highlighter()->HighlightLine(i, nullptr);
        Paint();
    }
    /// Stops the background pass that the text and every edit start.
    void StopHighlighting() { highlighter()->Kill(); }
    void Paint() { DrawContents(*mScreen->Graphics()); }
    using ScriptEditField::linesOnScreen;

private:
    std::shared_ptr<Picture> mScreen;
};

void BM_FieldFullRepaintScrolledToTheMiddle(benchmark::State& state) {
    BenchField field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field.InvalidateAllLines();
        field.Paint();
    }
    state.counters["rows"] = field.linesOnScreen;
}
BENCHMARK(BM_FieldFullRepaintScrolledToTheMiddle)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

/// A row down and back up, as the arrow keys or the wheel scroll, each with its repaint.
void BM_FieldScrolledByARowAndRepainted(benchmark::State& state) {
    BenchField field(static_cast<int>(state.range(0)));
    field.StopHighlighting();
    int step = 1;
    for (auto _ : state) {
        field.setScrollPosition(field.ScrollPosition() + step);
        step = -step;
        field.Paint();
    }
}
BENCHMARK(BM_FieldScrolledByARowAndRepainted)->Arg(100'000)->Unit(benchmark::kMillisecond);

/// One key and its repaint: the line table takes the character, the line is marked as the
/// highlighter's report of it would mark it, and the painter draws it. Every second key is a
/// backspace, so the line keeps its length.
void TypeAndRepaint(BenchField& field, bool& typed) {
    const int caret = field.SelStart();
    if (!typed)
        field.Insert(caret, U"x");
    else
        field.Remove(caret - 1, 1, true);
    typed = !typed;
}

void BM_FieldTypedCharacterAndRepaint(benchmark::State& state) {
    BenchField field(static_cast<int>(state.range(0)));
    field.StopHighlighting();
    bool typed = false;
    for (auto _ : state) {
        TypeAndRepaint(field, typed);
        // The background pass the edit started is not part of the key.
        field.StopHighlighting();
        field.InvalidateLine(field.CaretLine());
        field.Paint();
    }
}
BENCHMARK(BM_FieldTypedCharacterAndRepaint)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);

/// The same while the background highlighter runs: the field then highlights the caret line at
/// once, and that walk goes on down the document (a cost of the highlighter, not of painting).
void BM_FieldTypedCharacterWhileHighlighting(benchmark::State& state) {
    BenchField field(static_cast<int>(state.range(0)));
    bool typed = false;
    for (auto _ : state) {
        TypeAndRepaint(field, typed);
        field.InvalidateLine(field.CaretLine());
        field.Paint();
    }
}
BENCHMARK(BM_FieldTypedCharacterWhileHighlighting)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

} // namespace
