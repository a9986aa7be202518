// What a fuzz target that draws text needs: an offscreen application made once, and the leak
// checker told about fontconfig's font cache, which lives until the process ends. Included by
// exactly one source of the target.
#pragma once

#include <QByteArray>
#include <QGuiApplication>

// Only leaks whose stacks lie in fontconfig are suppressed. The sanitizer runtime looks this hook
// up by its reserved name.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}
