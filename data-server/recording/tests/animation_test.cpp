// Animation: the slices a playing dialog shows for each command and range, the sleeps between
// ticks and their correction, on a fake clock and dialog; and the worker thread that plays,
// idles and stops when asked.
#include <data-server/recording/animation_steps.h>
#include <data-server/recording/animation_thread.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace ostra {
namespace {

namespace C = AnimationCommand;
using Slices = std::vector<std::int32_t>;

AnimateValues Playing(std::int32_t command, std::int32_t current, std::int32_t start,
                      std::int32_t end, std::int32_t count, std::int32_t increment = 1) {
    AnimateValues v;
    v.visible = true;
    v.playing = true;
    v.command = command;
    v.slicesPerSecond1 = 25;
    v.slicesPerSecond2 = 25;
    v.current = current;
    v.start = start;
    v.end = end;
    v.count = count;
    v.increment = increment;
    return v;
}

// The dialog, the view and the clock in one: a shown index is written back as the dialog's
// current slice, as the view does; each tick costs `stepCostMs` and each sleep its time on the
// clock. The procedure is told to stop after `ticks` sleeps.
class FakeAnimation final : public IAnimationHost {
public:
    FakeAnimation(std::optional<AnimateValues> values, int ticks)
        : m_values(values), m_ticksLeft(ticks) {}

    std::optional<AnimateValues> ReadAnimateValues() override { return m_values; }
    void SetAnimationIndex(std::int32_t index) override {
        shown.push_back(index + 1);
        m_values->current = index + 1;
        if (static_cast<int>(shown.size()) == speed2AfterShown)
            m_values->speedIndex = 1;
        now += stepCostMs;
    }
    bool IsAnimationStopRequested() override {
        ++stopChecks;
        return m_ticksLeft <= 0;
    }
    bool SleepOrStop(std::int64_t ms) override {
        sleeps.push_back(ms);
        now += ms;
        return --m_ticksLeft <= 0;
    }
    std::uint32_t Run() {
        CMillisecondClock clock([this] { return now; });
        return AnimationThreadProc(*this, clock);
    }

    std::optional<AnimateValues> m_values;
    int m_ticksLeft;
    std::int64_t now = 1000000;
    std::int64_t stepCostMs = 0;
    int speed2AfterShown = -1; // the user picks speed 2 after this many slices were shown
    Slices shown;
    std::vector<std::int64_t> sleeps;
    int stopChecks = 0;
};

Slices Play(const AnimateValues& values, int ticks) {
    FakeAnimation fake(values, ticks);
    EXPECT_EQ(fake.Run(), 0u);
    return fake.shown;
}

TEST(AnimationThreadProc, PlaysTheCommandInsideTheRange) {
    struct Case {
        const char* what;
        AnimateValues values;
        Slices shown;
    };
    const Case cases[] = {
        {"forward over 3..5 of 10", Playing(C::kForward, 2, 3, 5, 10), {3, 4, 5, 3, 4}},
        {"backward over 3..5 of 10", Playing(C::kBackward, 4, 3, 5, 10), {3, 5, 4, 3, 5}},
        {"back and forth over 3..5", Playing(C::kBackAndForth, 2, 3, 5, 10), {3, 4, 5, 4, 3, 4}},
        {"forward, start 8 end 2", Playing(C::kForward, 7, 8, 2, 10), {8, 9, 10, 1, 2, 8}},
        {"backward, start 8 end 2", Playing(C::kBackward, 3, 8, 2, 10), {2, 1, 10, 9, 8, 2}},
        // Each of the three single steps wraps inside the range on its own.
        {"increment 3 over 3..5", Playing(C::kForward, 3, 3, 5, 10, 3), {3, 3, 3}},
        {"increment 3 over 2..6", Playing(C::kForward, 2, 2, 6, 10, 3), {5, 3, 6}},
        // A range reaching beyond the recording shows its last slice.
        {"past the slice count", Playing(C::kForward, 12, 1, 30, 10), {10, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Play(c.values, static_cast<int>(c.shown.size())), c.shown) << c.what;
}

TEST(AnimationThreadProc, IdlesAt40MsWhileStoppedHiddenOrWithoutADialog) {
    AnimateValues stopped = Playing(C::kStop, 4, 1, 10, 10);
    AnimateValues hidden = Playing(C::kForward, 4, 1, 10, 10);
    hidden.visible = false;
    AnimateValues paused = Playing(C::kForward, 4, 1, 10, 10);
    paused.playing = false;
    for (const std::optional<AnimateValues>& values :
         {std::optional(stopped), std::optional(hidden), std::optional(paused),
          std::optional<AnimateValues>()}) {
        FakeAnimation fake(values, 3);
        EXPECT_EQ(fake.Run(), 0u);
        EXPECT_TRUE(fake.shown.empty());
        EXPECT_EQ(fake.sleeps, (std::vector<std::int64_t>{40, 40, 40}));
    }
}

TEST(AnimationThreadProc, FirstSleepFollowsTheRateOfTheSelectedSpeed) {
    struct Case {
        std::int32_t speed1, speed2, index;
        std::int64_t sleep;
    };
    for (const Case& c :
         {Case{25, 1, 0, 1}, Case{25, 1, 1, 960}, Case{10, 1, 0, 60}, Case{0, 1, 0, 960}}) {
        AnimateValues v = Playing(C::kForward, 1, 1, 10, 10);
        v.slicesPerSecond1 = c.speed1;
        v.slicesPerSecond2 = c.speed2;
        v.speedIndex = c.index;
        FakeAnimation fake(v, 1);
        (void)fake.Run();
        EXPECT_EQ(fake.sleeps, (std::vector<std::int64_t>{c.sleep})) << c.speed1 << " " << c.index;
    }
}

TEST(AnimationThreadProc, CorrectsTheSleepOnceASecondPassedAndNeverBelowZero) {
    // 10 slices a second, each tick costing 40 ms as assumed: the sleep stays 60.
    AnimateValues v = Playing(C::kForward, 1, 1, 100, 100);
    v.slicesPerSecond1 = 10;
    FakeAnimation exact(v, 30);
    exact.stepCostMs = 40;
    (void)exact.Run();
    for (std::int64_t sleep : exact.sleeps)
        EXPECT_EQ(sleep, 60);

    // Ticks costing 90 ms: after the first second the sleep is 100 - 90 = 10.
    FakeAnimation slow(v, 30);
    slow.stepCostMs = 90;
    (void)slow.Run();
    EXPECT_EQ(slow.sleeps.front(), 60);
    EXPECT_EQ(slow.sleeps.back(), 10);

    // Ticks costing more than the whole period: 0, never negative.
    FakeAnimation slower(v, 8);
    slower.stepCostMs = 500;
    (void)slower.Run();
    EXPECT_EQ(slower.sleeps.front(), 60);
    EXPECT_EQ(slower.sleeps.back(), 0);
}

TEST(AnimationThreadProc, ASpeedChosenWhilePlayingSetsTheCorrectedSleep) {
    // The speed changes from 10 to 2 after the first tick; the next correction uses 2 a second.
    AnimateValues v = Playing(C::kForward, 1, 1, 100, 100);
    v.slicesPerSecond1 = 10;
    v.slicesPerSecond2 = 2;
    FakeAnimation fake(v, 40);
    fake.stepCostMs = 40;
    fake.speed2AfterShown = 1;
    (void)fake.Run();
    EXPECT_EQ(fake.sleeps.front(), 60);
    EXPECT_EQ(fake.sleeps.back(), 460);
}

TEST(AnimationThreadProc, AHugeIncrementStopsAtTheStopRequest) {
    FakeAnimation fake(Playing(C::kForward, 1, 1, 10, 10, 2000000000), 0);
    EXPECT_EQ(fake.Run(), 0u);
    EXPECT_EQ(fake.stopChecks, 1);
}

TEST(AnimationSteps, OnlyAShownPlayingDialogWithAMoveCommandPlays) {
    AnimateValues v = Playing(C::kForward, 1, 1, 3, 3);
    EXPECT_TRUE(IsAnimationPlaying(v));
    for (std::int32_t command : {C::kStop, 1234}) {
        v.command = command;
        EXPECT_FALSE(IsAnimationPlaying(v)) << command;
    }
    v.command = C::kBackAndForth;
    v.visible = false;
    EXPECT_FALSE(IsAnimationPlaying(v));
}

// ---- the worker thread --------------------------------------------------------------------------

struct Frames {
    void Add(std::int32_t index) {
        std::lock_guard guard(lock);
        indices.push_back(index);
    }
    std::size_t Count() {
        std::lock_guard guard(lock);
        return indices.size();
    }
    std::mutex lock;
    Slices indices;
};

// A dialog read and written by two threads, as the window manager's is.
struct SharedDialog {
    std::optional<AnimateValues> Read() {
        std::lock_guard guard(lock);
        return values;
    }
    void Set(const AnimateValues& v) {
        std::lock_guard guard(lock);
        values = v;
    }
    std::mutex lock;
    AnimateValues values;
};

TEST(AnimationThread, PlaysIdlesAndStopsWhenAsked) {
    auto feed = std::make_shared<CAnimationFeed>();
    SharedDialog dialog;
    dialog.Set(Playing(C::kForward, 1, 1, 3, 3));
    Frames frames;
    feed->SetReader([&] { return dialog.Read(); });
    feed->SetSink([&](std::int32_t index) {
        frames.Add(index);
        std::lock_guard guard(dialog.lock);
        dialog.values.current = index + 1;
    });
    auto* thread = new CAnimationThread(feed);
    ASSERT_TRUE(thread->Start());
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return frames.Count() >= 5; }));
    {
        std::lock_guard guard(frames.lock);
        EXPECT_EQ(Slices(frames.indices.begin(), frames.indices.begin() + 5),
                  (Slices{1, 2, 0, 1, 2}));
    }

    // Stopped: the thread idles and delivers nothing more than the frame it may have had under
    // way.
    AnimateValues stopped = dialog.Read().value();
    stopped.command = C::kStop;
    dialog.Set(stopped);
    const std::size_t paused = frames.Count();
    std::this_thread::sleep_for(std::chrono::milliseconds(160));
    EXPECT_LE(frames.Count(), paused + 1);
    EXPECT_TRUE(thread->IsRunning());

    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(thread->Stop(1000), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
    EXPECT_FALSE(thread->IsRunning());
    thread->Release();
}

TEST(AnimationThread, ADetachedReaderAndSinkAreNeverCalledAgain) {
    auto feed = std::make_shared<CAnimationFeed>();
    SharedDialog dialog;
    dialog.Set(Playing(C::kBackward, 5, 1, 5, 5));
    Frames frames;
    std::atomic<int> reads{0};
    feed->SetReader([&] {
        ++reads;
        return dialog.Read();
    });
    feed->SetSink([&](std::int32_t index) { frames.Add(index); });
    auto* thread = new CAnimationThread(feed);
    ASSERT_TRUE(thread->Start());
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return frames.Count() >= 2; }));
    feed->SetSink({});
    feed->SetReader({});
    const std::size_t detached = frames.Count();
    const int readsDetached = reads.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(frames.Count(), detached);
    EXPECT_EQ(reads.load(), readsDetached);
    EXPECT_EQ(thread->Stop(1000), 0u);
    thread->Release();
}

TEST(AnimationThread, OnASteppedClockEachWakeShowsOneSliceAndAStopEndsASleep) {
    auto feed = std::make_shared<CAnimationFeed>();
    SharedDialog dialog;
    AnimateValues values = Playing(C::kForward, 1, 1, 4, 4);
    values.slicesPerSecond1 = 5;
    dialog.Set(values);
    Frames frames;
    feed->SetReader([&] { return dialog.Read(); });
    feed->SetSink([&](std::int32_t index) {
        frames.Add(index);
        std::lock_guard guard(dialog.lock);
        dialog.values.current = index + 1;
    });
    auto clock = std::make_shared<CSteppedAnimationClock>(5000);
    auto* thread = new CAnimationThread(feed, clock);
    ASSERT_TRUE(thread->Start());
    using platform::testing::kWaitDeadlineMs;
    for (std::size_t shown = 1; shown <= 5; ++shown) {
        // The time stands still until it is stepped: one slice per wake, whatever the real time.
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return clock->IsSleeping(); }));
        EXPECT_EQ(frames.Count(), shown);
        const std::int64_t step = clock->StepToNextWake(kWaitDeadlineMs);
        EXPECT_TRUE(step > 0 && step <= 200) << step;
    }
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return clock->IsSleeping(); }));
    {
        std::lock_guard guard(frames.lock);
        EXPECT_EQ(Slices(frames.indices.begin(), frames.indices.begin() + 6),
                  (Slices{1, 2, 3, 0, 1, 2}));
    }
    // A stop ends the sleep that no step will end.
    EXPECT_EQ(thread->Stop(1000), 0u);
    EXPECT_FALSE(thread->IsRunning());
    thread->Release();
}

} // namespace
} // namespace ostra
