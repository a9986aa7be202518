// The animation thread procedure, its clock and its worker thread.
#include <data-server/recording/animation_thread.h>

#include <algorithm>
#include <chrono>

namespace ostra {

namespace {

// Drives slice playback: CAnimationThread::Run wraps the feed and the optional clock in a host,
// and AnimationThreadProc loops over that host until a sleep reports a stop. Each active tick
// takes a reading from the feed's reader, steps a local slice index and delivers it through the
// feed's sink. Sleeping and time measurement must use the same clock, because the period is
// corrected from the time that passed between ticks.
constexpr std::int64_t kIdleMs = 40;
constexpr std::int64_t kCorrectionIntervalMs = 1000;

bool IsIdle(const std::optional<AnimateValues>& v) {
    return !v || !v->visible || !v->playing || v->command == AnimationCommand::kStop;
}

// One single step of slice `s` for `command`; false for a command that moves nothing.
bool StepOnce(std::int32_t command, const AnimationRange& range, std::int32_t& s,
              std::int32_t& direction) {
    namespace C = AnimationCommand;
    switch (command) {
    case C::kForward:
        direction = 1;
        break;
    case C::kBackward:
        direction = -1;
        break;
    case C::kBackAndForth:
        // The direction turns only on an end of the range; in between it keeps its value from
        // earlier steps, also across ticks. With a range of 0 to 4, slice 4 turns to -1 and the
        // following steps go backward until slice 0.
        if (s == range.start)
            direction = 1;
        else if (s == range.end)
            direction = -1;
        break;
    default:
        return false;
    }
    s = direction > 0 ? StepAnimationForward(s, range) : StepAnimationBackward(s, range);
    return true;
}

} // namespace

CMillisecondClock::CMillisecondClock(Source source) : m_source(std::move(source)) {}

bool CMillisecondClock::Bind() {
    m_bound = true;
    return true;
}

std::int64_t CMillisecondClock::Now() const {
    // An empty source selects the steady clock, so changes of the system time do not disturb the
    // measured intervals.
    if (m_source)
        return m_source();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CMillisecondClock::Release() {
    m_bound = false;
}

std::int64_t CSteppedAnimationClock::Now() {
    const std::lock_guard guard(m_lock);
    return m_now;
}

bool CSteppedAnimationClock::SleepOrStop(std::int64_t ms, const StopWait& waitForStop) {
    // Short real waits for a stop between looks at the stepped time.
    constexpr std::int64_t kStopPollMs = 2;
    std::int64_t wake = 0;
    {
        const std::lock_guard guard(m_lock);
        // A length of zero or less gives a wake time equal to now, so the first look below ends
        // the sleep.
        wake = m_now + std::max<std::int64_t>(ms, 0);
        m_wake = wake;
        m_sleeps.push_back(ms);
    }
    m_changed.notify_all();
    for (;;) {
        {
            // The lock is held only for the look at the time; holding it across waitForStop would
            // keep StepToNextWake from moving the time on.
            const std::lock_guard guard(m_lock);
            if (m_now >= wake) {
                m_wake.reset();
                return false;
            }
        }
        if (waitForStop(kStopPollMs)) {
            const std::lock_guard guard(m_lock);
            m_wake.reset();
            return true;
        }
    }
}

std::int64_t CSteppedAnimationClock::StepToNextWake(std::int64_t realMs) {
    std::unique_lock guard(m_lock);
    // The predicate needs a wake time later than now, so one sleep cannot be stepped twice, even
    // if the sleeper has not yet cleared m_wake. With now at 100 and a sleep of 40, the time moves
    // to 140 and 40 is returned.
    if (!m_changed.wait_for(guard, std::chrono::milliseconds(realMs),
                            [this] { return m_wake && *m_wake > m_now; }))
        return -1;
    const std::int64_t step = *m_wake - m_now;
    m_now = *m_wake;
    return step;
}

bool CSteppedAnimationClock::IsSleeping() {
    const std::lock_guard guard(m_lock);
    return m_wake && *m_wake > m_now;
}

std::vector<std::int64_t> CSteppedAnimationClock::Sleeps() {
    const std::lock_guard guard(m_lock);
    return m_sleeps;
}

std::uint32_t AnimationThreadProc(IAnimationHost& host, CMillisecondClock& clock) {
    const std::optional<AnimateValues> first = host.ReadAnimateValues();
    if (!first) {
        while (!host.SleepOrStop(kIdleMs)) {
        }
        return 0;
    }
    (void)clock.Bind();
    std::int32_t rate = AnimationRate(*first);
    std::int64_t base = clock.Now();
    std::int32_t period = InitialAnimationPeriodMs(rate);
    std::int64_t steps = 0;
    std::int32_t direction = 1;
    bool stop = false;
    while (!stop) {
        const std::optional<AnimateValues> v = host.ReadAnimateValues();
        if (IsIdle(v)) {
            stop = host.SleepOrStop(kIdleMs);
            continue;
        }
        const std::int64_t now = clock.Now();
        // Exactly 1000 ms does not yet correct the period, 1001 ms does. Steps and base restart
        // together, so that the next correction again compares a tick count with the time it took.
        if (now - base > kCorrectionIntervalMs) {
            period = CorrectedAnimationPeriodMs(rate, now - base, steps, period);
            steps = 0;
            base = now;
        }
        const std::int32_t nextRate = AnimationRate(*v);
        // The dialog counts slices from 1, the stepping from 0: start 1, end 10 and count 10
        // become 0, 9 and 9.
        const AnimationRange range{v->start - 1, v->end - 1, v->count - 1};
        std::int32_t s = v->current - 1;
        std::int32_t command = v->command;
        for (std::int32_t i = 0; i < v->increment; ++i) {
            if (host.IsAnimationStopRequested())
                break;
            // The first step uses the reading taken above. Later steps take over only a new
            // command; the range and s stay, since the dialog's current slice does not yet include
            // the steps made here.
            if (i > 0) {
                // The dialog may have stopped playing or changed its command meanwhile.
                const std::optional<AnimateValues> again = host.ReadAnimateValues();
                if (IsIdle(again))
                    break;
                command = again->command;
            }
            if (!StepOnce(command, range, s, direction))
                break;
        }
        // A current slice beyond the data is pulled back to the last one: slice 12 of 10 that did
        // not move gives 11, then 9. A count of 0 gives -1, which the max below raises to 0.
        if (s >= v->count)
            s = v->count - 1;
        host.SetAnimationIndex(std::max(s, 0));
        // Counts ticks, not single steps: an increment of 5 still adds one, as there is one sleep
        // per tick.
        ++steps;
        stop = host.SleepOrStop(period);
        rate = nextRate;
    }
    clock.Release();
    return 0;
}

void CAnimationFeed::SetReader(Reader reader) {
    std::lock_guard guard(m_lock);
    m_reader = std::move(reader);
}

std::optional<AnimateValues> CAnimationFeed::Read() {
    std::lock_guard guard(m_lock);
    if (!m_reader)
        return std::nullopt;
    // The reader runs under m_lock, which makes SetReader wait for a running call to end. The
    // reader must therefore not call Read or SetReader on the same feed, as the mutex is not
    // recursive.
    return m_reader();
}

CAnimationThread::CAnimationThread(std::shared_ptr<CAnimationFeed> feed,
                                   std::shared_ptr<IAnimationClock> clock)
    : m_feed(std::move(feed)), m_clock(std::move(clock)) {}

std::uint32_t CAnimationThread::Run() {
    class FeedHost final : public IAnimationHost {
    public:
        FeedHost(CAnimationThread& thread, CAnimationFeed& feed, IAnimationClock* clock)
            : m_thread(thread), m_feed(feed), m_clock(clock) {}
        std::optional<AnimateValues> ReadAnimateValues() override { return m_feed.Read(); }
        void SetAnimationIndex(std::int32_t index) override { m_feed.Deliver(index); }
        // A wait of 0 ms only polls, so the check before each single step costs no playing time.
        bool IsAnimationStopRequested() override { return m_thread.WaitForStopRequest(0); }
        bool SleepOrStop(std::int64_t ms) override {
            if (!m_clock)
                return m_thread.WaitForStopRequest(ms);
            return m_clock->SleepOrStop(
                ms, [this](std::int64_t realMs) { return m_thread.WaitForStopRequest(realMs); });
        }

    private:
        CAnimationThread& m_thread;
        CAnimationFeed& m_feed;
        IAnimationClock* m_clock;
    };
    FeedHost host(*this, *m_feed, m_clock.get());
    CMillisecondClock::Source source;
    // The lambda holds its own shared pointer to the clock. Without a clock the source stays
    // empty, and both Now and the sleeps run in real time.
    if (m_clock)
        source = [clock = m_clock] { return clock->Now(); };
    CMillisecondClock clock(std::move(source));
    return AnimationThreadProc(host, clock);
}

} // namespace ostra
