// A stand-in for the context-help library "CSH": its two entry points, and a third that tells
// the test what the first was called with.
#include <string>

namespace {
std::string g_lastCall;
} // namespace

extern "C" __attribute__((visibility("default"))) int CSHInitialize(const char* helpFile,
                                                                    int flags) {
    g_lastCall =
        std::string(helpFile != nullptr ? helpFile : "(null)") + " " + std::to_string(flags);
    return 7;
}

extern "C" __attribute__((visibility("default"))) int CSHRegisterDialog(void* /*dialog*/) {
    return 1;
}

extern "C" __attribute__((visibility("default"))) const char* FakeCshLastCall() {
    return g_lastCall.c_str();
}
