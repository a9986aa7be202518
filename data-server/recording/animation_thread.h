// The animation thread of a recording document: AnimationThreadProc steps the slice index at the
// rate the animation dialog asks and hands each new index on; CAnimationThread runs it on a
// worker thread over a CAnimationFeed.
//
// Each tick reads the dialog afresh (one consistent reading of all its values): while it is
// hidden, not playing or stopped the thread idles in 40 ms sleeps; else it moves `increment`
// single steps from the dialog's current slice inside the played range and hands the result on.
// The view that shows the index writes it back as the dialog's current slice, so the next tick
// continues from the slice last shown. Once a second the sleep is corrected by the measured
// cost of a tick, so the rate holds although each tick costs drawing time.
//
// The stop request is looked at after every sleep and before every single step, so a stop is
// honoured within one sleep whatever the increment.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/recording/animation_steps.h>
#include <data-server/recording/detachable_sink.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace ostra {

// The thread's millisecond clock: the steady clock unless a test gives its own.
class CMillisecondClock {
public:
    using Source = std::function<std::int64_t()>;

    explicit CMillisecondClock(Source source = {});
    // True: a millisecond source is always at hand.
    bool Bind();
    std::int64_t Now() const;
    void Release();

private:
    Source m_source;
    bool m_bound = false;
};

// The worker thread's time: what it reads as now and how it sleeps. The steady clock sleeps in real
// time; a test gives a clock of its own and steps it (CSteppedAnimationClock).
class IAnimationClock {
public:
    // Waits for a stop request up to `realMs` real milliseconds; true when one came.
    using StopWait = std::function<bool(std::int64_t realMs)>;

    virtual ~IAnimationClock() = default;
    virtual std::int64_t Now() = 0;
    // Sleeps until the clock has moved on by `ms`, ending early on a stop request; true when a
    // stop was requested.
    virtual bool SleepOrStop(std::int64_t ms, const StopWait& waitForStop) = 0;
};

// A clock that stands still until it is stepped: each sleep of the thread ends when a step has
// carried the time to its end. Shared by the test and the thread.
class CSteppedAnimationClock final : public IAnimationClock {
public:
    explicit CSteppedAnimationClock(std::int64_t start = 0) : m_now(start) {}

    std::int64_t Now() override;
    bool SleepOrStop(std::int64_t ms, const StopWait& waitForStop) override;
    // Waits up to `realMs` for the thread to sleep, then moves the time to the end of that sleep;
    // the length of the step (-1 when no sleep came).
    std::int64_t StepToNextWake(std::int64_t realMs);
    // True while a sleep waits for a step.
    bool IsSleeping();
    // The sleeps begun so far, in clock milliseconds.
    std::vector<std::int64_t> Sleeps();

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::int64_t m_now;
    std::optional<std::int64_t> m_wake; // the end of the sleep under way
    std::vector<std::int64_t> m_sleeps;
};

// What the thread procedure reads, shows and waits on.
class IAnimationHost {
public:
    virtual ~IAnimationHost() = default;
    // One reading of the animation dialog; none when there is no dialog.
    virtual std::optional<AnimateValues> ReadAnimateValues() = 0;
    // The new 0-based slice index, for the current view.
    virtual void SetAnimationIndex(std::int32_t index) = 0;
    virtual bool IsAnimationStopRequested() = 0;
    // Sleeps `milliseconds`, ending early on a stop request; true when a stop was requested.
    virtual bool SleepOrStop(std::int64_t milliseconds) = 0;
};

// The thread procedure; returns 0 once a stop was requested.
std::uint32_t AnimationThreadProc(IAnimationHost& host, CMillisecondClock& clock);

// Shared between the thread and the window manager, so that a thread that outlives the manager
// still reaches valid (detached) ends: the reader of the dialog's values and the sink of the
// indices (called on the animation thread; it should post). Once SetReader or SetSink returns,
// the previous one is not running and is never called again.
class CAnimationFeed : public CDetachableSink<std::int32_t> {
public:
    using Reader = std::function<std::optional<AnimateValues>()>;

    void SetReader(Reader reader);
    // None without a reader.
    std::optional<AnimateValues> Read();

private:
    std::mutex m_lock;
    Reader m_reader;
};

class CAnimationThread final : public CWorkerThread {
public:
    // Without a clock the steady clock is used.
    explicit CAnimationThread(std::shared_ptr<CAnimationFeed> feed,
                              std::shared_ptr<IAnimationClock> clock = nullptr);

protected:
    ~CAnimationThread() override = default;
    std::uint32_t Run() override;

private:
    std::shared_ptr<CAnimationFeed> m_feed;
    std::shared_ptr<IAnimationClock> m_clock;
};

} // namespace ostra
