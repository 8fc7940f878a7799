// BenchMain.cpp — the benchmark program's own main. Every benchmark shares one widget application,
// made before the first of them runs and destroyed when main returns: an application object left to
// the exit handlers would be destroyed after Qt's own globals, and crash there.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <QApplication>

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1; // the benchmark flags are the library's, not Qt's
    const QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
