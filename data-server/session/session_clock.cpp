// The session's clock.
#include <data-server/session/session_clock.h>

#include <platform/base/clock.h>
#include <platform/base/oledate.h>

namespace ostra {
namespace {
// Turns a wrapping 32-bit millisecond counter into a date that keeps advancing. The constructor
// ties one tick reading to the creation time, and GetSessionTime adds the days elapsed since then.
// Asking for the time also updates the stored tick and wrap count.
constexpr double kMillisecondsPerDay = 86400000.0;
constexpr double kWrapMilliseconds = 4294967296.0; // 2^32
} // namespace

CSessionClock::CSessionClock()
    : CSessionClock([] { return static_cast<std::uint32_t>(platform::tickCountMilliseconds()); },
                    platform::oleDateNowLocal()) {}

CSessionClock::CSessionClock(TickSource ticks, double creationTime)
    : m_ticks(std::move(ticks)), m_creationTime(creationTime) {
    m_creationTick = m_ticks();
    m_lastTick = m_creationTick;
}

double CSessionClock::GetSessionTime() {
    const std::uint32_t now = m_ticks();
    // Created at tick 4294967000 and read at 704: one wrap, 4294967296 + 704 - 4294967000 = 1000
    // ms.
    if (now < m_lastTick)
        ++m_wraps;
    m_lastTick = now;
    // Elapsed since creation: whole wraps, then the signed difference of the two ticks.
    const double elapsed = static_cast<double>(m_wraps) * kWrapMilliseconds +
                           (static_cast<double>(now) - static_cast<double>(m_creationTick));
    return m_creationTime + elapsed / kMillisecondsPerDay;
}

} // namespace ostra
