// Beep.cpp — Beep over QApplication::beep.
#include "platform/Beep.h"

#include <QApplication>

namespace {
int gBeeps = 0;
} // namespace

void Beep() {
    ++gBeeps;
    // The beep is counted even when no QApplication exists, so tests can see it without sound.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
}

int BeepCount() noexcept {
    return gBeeps;
}

void ResetBeepCount() noexcept {
    gBeeps = 0;
}
