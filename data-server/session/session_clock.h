// The session's clock: the current date and time as an OLE date with millisecond resolution,
// from the creation time and a 32-bit millisecond tick that wraps every 49.7 days.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace ostra {

class CSessionClock {
public:
    using TickSource = std::function<std::uint32_t()>;
    // The default ticks are the process's millisecond clock; the creation time is now.
    CSessionClock();
    CSessionClock(TickSource ticks, double creationTime);

    // Creation time + elapsed ticks, plus 2^32 ms for every wrap seen. A wrap is counted when
    // the tick reads less than at the previous call, so call it at least once per 49.7 days.
    double GetSessionTime();

private:
    TickSource m_ticks;
    double m_creationTime;
    std::uint32_t m_creationTick;
    std::uint32_t m_lastTick;
    std::uint64_t m_wraps = 0;
};

} // namespace ostra
