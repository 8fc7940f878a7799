// GraphicsBench.cpp — string measuring with changing styles (every painted segment and caret
// move measures), copying a back buffer to the screen, and composing a masked picture.
#include "platform/Picture.h"
#include "platform/QPainterGraphics.h"

#include <benchmark/benchmark.h>

static void BM_StringWidthWithStyleChanges(benchmark::State& state) {
    Picture measuring(2, 2, 16);
    auto g = measuring.Graphics();
    g->setTextFont(U"SmallSystem");
    const String words[] = {U"MOVE", U"(", U"0", U",", U"X", U",", U"-45", U")", U"モーター"};
    int i = 0;
    for (auto _ : state) {
        g->setBold(state.range(0) != 0 && i % 3 == 0); // segments alternate their styles along a line
        benchmark::DoNotOptimize(g->StringWidth(words[i % 9]));
        ++i;
    }
}
BENCHMARK(BM_StringWidthWithStyleChanges)->Arg(0)->Arg(1);

static void BM_BackBufferToScreen(benchmark::State& state) {
    auto buffer = std::make_shared<Picture>(1200, 900, 32);
    Picture screen(1200, 900, 32);
    auto g = screen.Graphics();
    for (auto _ : state) g->DrawPicture(buffer, 0, 0, 1200, 900, 0, 0, 1200, 900);
}
BENCHMARK(BM_BackBufferToScreen);

static void BM_SpotlightMaskComposite(benchmark::State& state) {
    // A full-field translucent picture made anew on every paint, as a block spotlight is.
    Picture screen(1200, 900, 32);
    auto g = screen.Graphics();
    for (auto _ : state) {
        auto p = std::make_shared<Picture>(1150, 900, 32);
        p->Graphics()->setForeColor(Color(0));
        p->Graphics()->FillRect(0, 0, 1150, 900);
        auto mg = p->Mask()->Graphics();
        mg->setForeColor(Color(0xAAAAAA));
        mg->FillRect(0, 0, 1150, 900);
        mg->setForeColor(Color(0xFFFFFF));
        mg->FillRoundRect(10, 100, 900, 300, 10, 10);
        g->DrawPicture(p, 50, 0);
    }
}
BENCHMARK(BM_SpotlightMaskComposite);
