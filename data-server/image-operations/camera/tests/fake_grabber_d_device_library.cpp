// A fake of the second board's device library for the tests: one board, alias "BOARD-D0", opened
// by that alias, every call recorded. Knobs: "FailOpen" (the board does not open), "ClearLog".
// Counters: "Open" (devices open).
#include <data-server/image-operations/camera/drivers/frame_grabber_d_calls.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

// Answers the device library's calls from one shared state under a mutex and writes each of them
// into a text log. A driver reads the alias from the device info, opens it, receives handle 7 and
// closes it again. A test steers this through the knob and checks it through the log and the open
// count. Each device call is logged before its arguments are checked, so refused calls show up
// too.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

namespace D = ostra::GrabberDCalls;

struct Device {
    std::mutex lock;
    std::string log;
    std::int64_t failOpen = 0;
    std::int64_t open = 0;
    // Takes no lock itself: the caller must already hold `lock`, which is not recursive.
    void Log(const std::string& line) { log += line + "\n"; }
};

Device& device() {
    static Device d;
    return d;
}

} // namespace

// The open count is kept, so a device opened before the reset still counts until it is closed.
FAKE_EXPORT void FakeBoardReset() {
    std::lock_guard guard(device().lock);
    device().log.clear();
    device().failOpen = 0;
}

FAKE_EXPORT void FakeBoardSetKnob(const char* name, std::int64_t value) {
    std::lock_guard guard(device().lock);
    if (std::string(name) == "FailOpen")
        device().failOpen = value;
    else if (std::string(name) == "ClearLog")
        device().log.clear();
}

// Returns the full length even when the copy is cut: with 10 characters logged and a capacity of
// 5, it copies 4 and a zero and returns 10. A null `out` just asks for the length.
FAKE_EXPORT std::int64_t FakeBoardCallLog(char* out, std::int64_t capacity) {
    std::lock_guard guard(device().lock);
    const std::string& log = device().log;
    if (out != nullptr && capacity > 0) {
        const auto n = std::min<std::size_t>(log.size(), std::size_t(capacity - 1));
        std::memcpy(out, log.data(), n);
        out[n] = '\0';
    }
    return static_cast<std::int64_t>(log.size());
}

FAKE_EXPORT std::int64_t FakeBoardCount(const char* what) {
    std::lock_guard guard(device().lock);
    return std::string(what) == "Open" ? device().open : -1;
}

FAKE_EXPORT D::Status OlImgGetDeviceInfo(D::DeviceInfo* records, std::uint32_t bytes) {
    std::lock_guard guard(device().lock);
    device().Log("OlImgGetDeviceInfo " + std::to_string(records ? records->size : 0) + " " +
                 std::to_string(bytes));
    // The caller must set `size` in the record before the call.
    if (records == nullptr || bytes < sizeof(D::DeviceInfo) ||
        records->size != sizeof(D::DeviceInfo))
        return 0;
    std::memset(records->alias, 'x', sizeof records->alias); // no terminator of its own
    // Nine bytes are the eight characters and their zero; the rest of the array stays 'x', so a
    // reader must stop at the zero.
    std::memcpy(records->alias, "BOARD-D0", 9);
    return 1;
}

FAKE_EXPORT D::Status OlImgOpenDevice(const char* alias, D::Handle* handle) {
    std::lock_guard guard(device().lock);
    device().Log(std::string("OlImgOpenDevice ") + (alias ? alias : "null"));
    if (device().failOpen != 0 || alias == nullptr || std::strcmp(alias, "BOARD-D0") != 0 ||
        handle == nullptr)
        return 0;
    *handle = 7;
    ++device().open;
    return 1;
}

FAKE_EXPORT D::Status OlImgCloseDevice(D::Handle handle) {
    std::lock_guard guard(device().lock);
    device().Log("OlImgCloseDevice " + std::to_string(handle));
    --device().open;
    return 1;
}
