// Test entry of the library's tests on an X server (scripts/tests/run_under_xvfb.sh): one
// application on the platform QT_QPA_PLATFORM names, built before any test.
#include <platform/ui/application.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
