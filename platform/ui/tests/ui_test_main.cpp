// Test entry of the ui library: one offscreen application for all cases, built before any test.
#include <platform/ui/application.h>

#include <gtest/gtest.h>

#include <QByteArray>

// Qt draws and encodes images on its own pooled threads, synchronised by atomics inside the
// uninstrumented Qt libraries, which the thread sanitizer cannot see. Only races whose stacks lie
// in Qt's libraries are suppressed; races in our code are still reported.
// The sanitizer runtime looks this hook up by its reserved name.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so\n"
           "race:libQt6Gui.so\n";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
