// TestMain.cpp — one application object for every test binary, so widget, timer and thread tests can run.
#include "support/StartFolder.h"
#include "support/TestApplication.h"

#include "platform/Thread.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    StartFolder::Remember();
    // Test discovery runs the binaries at build time without the test environment;
    // without a platform Qt would abort when no display is there.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TestApplication app(argc, argv);
    // A yield point on the main thread hands a background thread a slice only once the main
    // thread's own slice is used up, which on a loaded machine can happen in the middle of any
    // test. Tests see a fixed order unless they ask for slicing themselves, as the thread tests do.
    Thread::setSliceMicroseconds(60'000'000);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
