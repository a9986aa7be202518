// Test entry of the data server's window toolkit: one offscreen, non-interactive application.
#include <platform/ui/application.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QByteArray>

// Qt's own pooled threads synchronise inside uninstrumented Qt libraries.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so\n"
           "race:libQt6Gui.so\n";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    // Boxes answer from presets; tests that need a real modal run switch this off for a while.
    platform::setNonInteractive(true);
    return RUN_ALL_TESTS();
}
