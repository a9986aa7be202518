// Test entry of the topography's process tests: offscreen unless the caller chose a platform, so
// that a run under Xvfb (QT_QPA_PLATFORM=xcb) shows the panes on a real screen for its look.
#include <platform/ui/application.h>

#include <gtest/gtest.h>

#include <QByteArray>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
