// TestMain.cpp — one application object for every test binary, so widget, timer and thread tests can run.
#include "support/TestApplication.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Test discovery runs the binaries at build time without the test environment;
    // without a platform Qt would abort when no display is there.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
