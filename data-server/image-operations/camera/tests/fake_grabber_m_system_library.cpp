// A fake of the video board's system library for the tests: only its system entry point, which
// the main library receives at MsysAlloc and the fake never calls.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT long SystemCommandDecoder(long, void*) {
    return 0;
}
