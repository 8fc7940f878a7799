// FieldBenchApplication.h — the one widget application the field benchmarks share.
#pragma once
#include <QApplication>

#include <cstdlib>

/// Makes the application on first use, offscreen unless QT_QPA_PLATFORM says otherwise.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "kl_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() != nullptr) return;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: among the exit handlers Qt's own globals are already gone.
    new QApplication(argc, argv);
}
