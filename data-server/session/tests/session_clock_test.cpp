// The session clock counts the wraps of its 32-bit tick, so time keeps advancing past 49.7 days.
#include <data-server/session/session_clock.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

constexpr double kDay = 86400000.0;

TEST(SessionClock, TimeAdvancesByTheElapsedTicksAcrossWraps) {
    std::uint32_t tick = 0xFFFF0000u; // shortly before the first wrap
    CSessionClock clock([&] { return tick; }, 1000.0);
    EXPECT_DOUBLE_EQ(clock.GetSessionTime(), 1000.0);

    struct Step {
        std::uint32_t tick;
        double elapsedMs; // since creation
    };
    const Step steps[] = {
        {0xFFFFFFFFu, 0xFFFFu},                 // just before the wrap
        {0x00000010u, 0x10010u},                // wrapped once
        {0x00000020u, 0x10020u},                // no new wrap: the tick grew
        {0xFFFF0000u, 4294967296.0},            // 2^32 ms after creation
        {0x00000001u, 4294967296.0 + 0x10001u}, // wrapped twice
    };
    for (const Step& s : steps) {
        tick = s.tick;
        EXPECT_NEAR(clock.GetSessionTime(), 1000.0 + s.elapsedMs / kDay, 1e-9) << s.tick;
    }
}

} // namespace
} // namespace ostra
