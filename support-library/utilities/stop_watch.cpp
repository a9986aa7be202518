// The stop watch.
#include <support-library/utilities/stop_watch.h>

#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>

#include <platform/sync/message_queue.h>

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace calivox {

cStopWatch::cStopWatch(platform::Clock& clock)
    : m_clock(clock), m_start(clock.tickMilliseconds()) {}

void cStopWatch::Start() {
    m_start = m_clock.tickMilliseconds();
    m_stop.reset();
}

std::int32_t cStopWatch::interval(std::int64_t from, std::int64_t to) const {
    const std::int64_t span = to - from;
    if (span > std::numeric_limits<std::int32_t>::max() ||
        span < std::numeric_limits<std::int32_t>::min())
        raiseRunTimeError(runtime_error::kOverflow);
    return static_cast<std::int32_t>(span);
}

std::int32_t cStopWatch::StopTime() {
    m_stop = m_clock.tickMilliseconds();
    return interval(m_start, *m_stop);
}

void cStopWatch::SetDuration(std::int32_t ms) {
    m_duration = ms;
    Reset();
}

std::int32_t cStopWatch::Elapsed() const {
    return interval(m_start, m_clock.tickMilliseconds());
}

bool cStopWatch::Expired() const {
    const std::int64_t t = m_stop ? *m_stop : m_clock.tickMilliseconds();
    return interval(m_start, t) > m_duration;
}

void cStopWatch::Pause(std::int32_t ms) {
    if (ms <= 0)
        return;
    // The count started somewhere inside its first millisecond: one more tick makes the pause
    // last at least `ms` milliseconds of real time.
    const std::int64_t end = m_clock.tickMilliseconds() + ms + 1;
    while (true) {
        const std::int64_t left = end - m_clock.tickMilliseconds();
        if (left <= 0)
            return;
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents();
        (void)platform::uiQueue().processPending();
        m_clock.sleepMilliseconds(std::min<std::int64_t>(left, 1));
    }
}

const platform::DispatchMap& cStopWatch::dispatchMap() {
    using W = cStopWatch;
    using platform::bind;
    using platform::bindProperty;
    using platform::Variant;
    static const platform::DispatchMap map(
        IcStopWatch::kName, IcStopWatch::kRows,
        {bind<IcStopWatch::Start>([](W& w) { w.Start(); }),
         bind<IcStopWatch::StopTime>([](W& w) { return w.StopTime(); }),
         bind<IcStopWatch::Reset>([](W& w) { w.Reset(); }),
         bindProperty<IcStopWatch::Duration>([](W& w) { return w.Duration(); },
                                             [](W& w, std::int32_t ms) { w.SetDuration(ms); }),
         bindProperty<IcStopWatch::Elapsed>([](W& w) { return Variant(w.Elapsed()); }, nullptr),
         bindProperty<IcStopWatch::Expired>([](W& w) { return Variant(w.Expired()); }, nullptr),
         bind<IcStopWatch::Pause>([](W& w, std::int32_t ms) { w.Pause(ms); })});
    return map;
}

} // namespace calivox
