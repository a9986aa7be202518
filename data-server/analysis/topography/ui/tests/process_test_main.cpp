// Test entry of the topography's process tests: offscreen unless the caller chose a platform, so
// that a run under Xvfb (QT_QPA_PLATFORM=xcb) shows the panes on a real screen for its look.
#include <platform/ui/application.h>

#include <gtest/gtest.h>

#include <QByteArray>

// Qt draws and encodes images on its own pooled threads, synchronised by atomics inside the
// uninstrumented Qt libraries, which the thread sanitizer cannot see: only races whose stacks lie
// in Qt's libraries are suppressed, as in the ui library's test entry.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so\n"
           "race:libQt6Gui.so\n";
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
