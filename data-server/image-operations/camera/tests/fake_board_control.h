// What the tests share with the fake frame-grabber board libraries: the frame pattern the fakes
// write, and the fakes' own control entry points (which the real libraries do not have), the same
// in every fake board library:
//   void FakeBoardReset()                       forget every call, every knob to its default
//   void FakeBoardSetKnob(const char* name, int64_t value)   the knobs each fake lists
//   int64_t FakeBoardCallLog(char* out, int64_t capacity)
//     every call since the reset, one "Name arguments" a line; the length of the whole log, of
//     which at most capacity - 1 bytes are copied
//   int64_t FakeBoardCount(const char* what)     a counter the fake lists (live buffers, say)
#pragma once

#include <platform/base/shared_library.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

namespace ostra::testing {

// The 8-bit sample a fake board writes at (x, y) of band `band` of frame `frame` (1 for the
// first frame after a reset).
constexpr std::uint8_t FakeBoardPattern(std::int64_t frame, std::int64_t x, std::int64_t y,
                                        std::int64_t band = 0) {
    return static_cast<std::uint8_t>((frame * 17 + x + 2 * y + 64 * band) & 0xFF);
}

class FakeBoardControl {
public:
    using Reset_ = void (*)();
    using SetKnob_ = void (*)(const char*, std::int64_t);
    using CallLog_ = std::int64_t (*)(char*, std::int64_t);
    using Count_ = std::int64_t (*)(const char*);

    // Opens the fake at `path` beside whoever else loaded it (the loader gives both the same
    // library, so the same board).
    explicit FakeBoardControl(const std::filesystem::path& path) {
        if (!m_library.open(path))
            return;
        m_reset = reinterpret_cast<Reset_>(m_library.resolve("FakeBoardReset"));
        m_knob = reinterpret_cast<SetKnob_>(m_library.resolve("FakeBoardSetKnob"));
        m_log = reinterpret_cast<CallLog_>(m_library.resolve("FakeBoardCallLog"));
        m_count = reinterpret_cast<Count_>(m_library.resolve("FakeBoardCount"));
    }
    bool IsOpen() const { return m_reset && m_knob && m_log && m_count; }
    void Reset() { m_reset(); }
    void SetKnob(const char* name, std::int64_t value) { m_knob(name, value); }
    std::int64_t Counter(const char* what) { return m_count(what); }
    std::string Log() {
        std::string text(std::size_t(m_log(nullptr, 0)) + 1, '\0');
        const auto whole = std::size_t(m_log(text.data(), std::int64_t(text.size())));
        text.resize(std::min(whole, text.size() - 1));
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
    // How many lines begin with `name` and a space.
    std::size_t CountCalls(const std::string& name) {
        const std::string log = "\n" + Log();
        std::size_t n = 0;
        for (auto at = log.find("\n" + name + " "); at != std::string::npos;
             at = log.find("\n" + name + " ", at + 1))
            ++n;
        return n;
    }

private:
    platform::SharedLibrary m_library;
    Reset_ m_reset = nullptr;
    SetKnob_ m_knob = nullptr;
    CallLog_ m_log = nullptr;
    Count_ m_count = nullptr;
};

} // namespace ostra::testing
