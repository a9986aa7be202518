// State the correlation engine shares with its correlators: the lock, the length limits and
// the ticks fed in the current run.
#pragma once

#include <cstdint>
#include <mutex>

namespace platform::internal {

struct FcsEngineShared {
    std::mutex lock;
    // Upper limits of the trace, interval-histogram and pulse-density lengths.
    std::int32_t traceLimit = 65536;
    std::int32_t intervalLimit = 65536;
    std::int32_t densityLimit = 65536;
    std::uint64_t runTicks = 0;
};

} // namespace platform::internal
