// What the tests and the fake cooled-camera library share: the pattern the fake camera writes
// and the names of the fake's own control entry points (which the real library does not have).
#pragma once

#include <platform/base/shared_library.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

namespace ostra::testing {

// The 12-bit sample the fake writes at (x, y) of image `image` (0 for the first of a run).
constexpr std::uint16_t FakeCooledCameraPattern(std::int32_t image, std::int32_t x,
                                                std::int32_t y) {
    return static_cast<std::uint16_t>((x * 7 + y * 13 + image * 101) & 0x0FFF);
}

// The fake's controls, looked up by name in the loaded fake:
//   void FakeCooledCameraReset()          forget every call, every knob back to its default
//   void FakeCooledCameraSetKnob(const char* name, int32_t value), with the knobs
//     "FailInit"           init answers 0
//     "FrameMilliseconds"  how long one image takes to arrive (default 300)
//     "RefuseStart"        a snap or a series start answers 0
//     "ThrowFromCounters"  the image and pixel counters throw a C++ exception
//     "ReportBusy"         an acquisition is reported running whether one runs or not
//   int32_t FakeCooledCameraCallLog(char* out, int32_t capacity)
//     every call since the reset, one "Name(arguments)" a line (an address shows as "@" or
//     "null"); the length of the whole log, of which at most capacity - 1 bytes are copied
//   int32_t FakeCooledCameraWriting()     1 while its writer thread writes into an image
using FakeReset = void (*)();
using FakeSetKnob = void (*)(const char*, std::int32_t);
using FakeCallLog = std::int32_t (*)(char*, std::int32_t);
using FakeWriting = std::int32_t (*)();

// The fake's controls in the test: opens the fake at `path` beside whoever else loaded it (the
// loader gives both the same library, so the same camera).
class FakeCooledCameraControl {
public:
    explicit FakeCooledCameraControl(const std::filesystem::path& path) {
        if (!m_library.open(path))
            return;
        m_reset = reinterpret_cast<FakeReset>(m_library.resolve("FakeCooledCameraReset"));
        m_knob = reinterpret_cast<FakeSetKnob>(m_library.resolve("FakeCooledCameraSetKnob"));
        m_log = reinterpret_cast<FakeCallLog>(m_library.resolve("FakeCooledCameraCallLog"));
        m_writing = reinterpret_cast<FakeWriting>(m_library.resolve("FakeCooledCameraWriting"));
    }
    bool IsOpen() const { return m_reset && m_knob && m_log && m_writing; }
    void Reset() { m_reset(); }
    void SetKnob(const char* name, std::int32_t value) { m_knob(name, value); }
    std::string Log() {
        std::string text(std::size_t(m_log(nullptr, 0)) + 1, '\0');
        const auto whole = std::size_t(m_log(text.data(), std::int32_t(text.size())));
        text.resize(std::min(whole, text.size() - 1)); // a log that grew meanwhile is cut
        return text;
    }
    // How often the log holds `call` as a whole line.
    std::size_t Count(const std::string& call) {
        const std::string log = "\n" + Log();
        std::size_t n = 0;
        for (auto at = log.find("\n" + call + "\n"); at != std::string::npos;
             at = log.find("\n" + call + "\n", at + 1))
            ++n;
        return n;
    }
    bool Writing() { return m_writing() != 0; }

private:
    platform::SharedLibrary m_library;
    FakeReset m_reset = nullptr;
    FakeSetKnob m_knob = nullptr;
    FakeCallLog m_log = nullptr;
    FakeWriting m_writing = nullptr;
};

} // namespace ostra::testing
