// What the fake board library of driver P's tests keeps, shared by the fake and the tests that
// load it: the memory it grants, the status it reports after opening, how long it stays busy,
// and a log of every call with its arguments. A started acquisition fills its target frame at
// once with FakeGrabberPPixel of the frame's number.
#pragma once

#include <data-server/image-operations/camera/drivers/grabber_p_device_record.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace ostra::testing {

struct FakeGrabberPState {
    std::mutex lock;
    // Set by the test before opening.
    std::int32_t grantBytes = 0x500000; // frame memory granted at most
    std::uint16_t status = 0;
    std::string message;
    std::int32_t busyAnswers = 0; // busy answers after each start; -1 for ever
    bool refuseOpen = false;
    // Kept by the fake.
    std::vector<std::string> calls; // "op a b ..." per call, by slot name
    std::vector<std::string> script;
    std::vector<std::string> interpreted;
    grabber_p::AcquisitionRecord record{};
    std::vector<std::uint16_t> lookup = std::vector<std::uint16_t>(65536, 0xFFFF);
    std::vector<std::byte> memory;
    std::uint32_t frames = 0; // acquisitions started
    std::int32_t busyLeft = 0;
    std::int32_t busyQuestions = 0;
    std::int32_t aborts = 0;
    std::int32_t opens = 0;
    std::int32_t closes = 0;
    std::vector<std::uint32_t> targets; // the target of each start
    std::int32_t horizontalFactor = 1;  // rx of the second timing entry

    void Reset() {
        std::lock_guard guard(lock);
        grantBytes = 0x500000;
        status = 0;
        message.clear();
        busyAnswers = 0;
        refuseOpen = false;
        calls.clear();
        script.clear();
        interpreted.clear();
        record = {};
        lookup.assign(65536, 0xFFFF);
        memory.clear();
        frames = 0;
        busyLeft = busyQuestions = aborts = opens = closes = 0;
        targets.clear();
        horizontalFactor = 1;
    }
};

// The sample at (x, y) of the frame started as number `frame` (0 first).
inline std::uint16_t FakeGrabberPPixel(std::uint32_t frame, std::int32_t x, std::int32_t y) {
    return static_cast<std::uint16_t>(
        (frame * 1000u + static_cast<std::uint32_t>(x) * 3u + static_cast<std::uint32_t>(y) * 7u) %
        4096u);
}

using FakeGrabberPStateEntry = FakeGrabberPState* (*)();
inline constexpr const char* kFakeGrabberPStateEntry = "fakeGrabberPState";

} // namespace ostra::testing
