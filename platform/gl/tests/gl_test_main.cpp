// Test entry of the OpenGL platform: one application on the platform QT_QPA_PLATFORM names
// (offscreen when it names none), built before any test.
#include <platform/ui/application.h>

#include <gtest/gtest.h>

#include <QByteArray>

// Qt and Mesa's software rasteriser synchronise their own threads inside uninstrumented
// libraries, which the thread sanitizer cannot see; only races whose stacks lie there are
// suppressed. The sanitizer runtime looks this hook up by its reserved name.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so\n"
           "race:libQt6Gui.so\n"
           "race:swrast_dri.so\n"
           "race:libGLX_mesa.so\n";
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
