// Test entry of the ui library: one offscreen application for all cases, built before any test.
#include <platform/ui/application.h>

#include <gtest/gtest.h>

#include <QByteArray>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
