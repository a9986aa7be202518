// Test entry of the OpenGL platform and of the graphics code over it: one application on the
// platform QT_QPA_PLATFORM names (offscreen when it names none), built before any test.
#include <platform/ui/application.h>

#include <gtest/gtest.h>

#include <QByteArray>

#include <dlfcn.h>

// Qt, Xlib (whose display lock guards the replies of every thread) and Mesa's software
// rasteriser synchronise their own threads inside uninstrumented libraries, which the thread
// sanitizer cannot see; only races and lock orders whose stacks lie there are suppressed. The
// sanitizer runtime looks this hook up by its reserved name.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so\n"
           "race:libQt6Gui.so\n"
           "race:swrast_dri.so\n"
           "race:libGLX_mesa.so\n"
           "race:libLLVM\n"
           "race:libX11.so\n"
           "race:libxcb.so\n"
           "deadlock:libGLX.so\n"
           "deadlock:libGLX_mesa.so\n";
}
// What Mesa's drivers and the X platform's session bus keep until the process ends.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    // Mesa's libraries stay loaded to the end, so that the leak checker can name their frames
    // (what they keep is excepted above) instead of reporting frames of unloaded code.
    for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        (void)dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
