// Animation: the frame steps of each command, the pause between frames, and the thread that
// plays, idles and stops when asked.
#include <data-server/recording/animation_steps.h>
#include <data-server/recording/animation_thread.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace ostra {
namespace {

namespace C = AnimationCommand;

AnimationSettings Playing(std::int32_t command, std::int32_t step, std::int32_t lastFrame,
                          std::int32_t first = 0, std::int32_t last = 0) {
    AnimationSettings s;
    s.shown = true;
    s.playing = true;
    s.command = command;
    s.step = step;
    s.lastFrame = lastFrame;
    s.first = first;
    s.last = last;
    s.framesPerSecond = 1000;
    return s;
}

std::vector<std::int32_t> Steps(const AnimationSettings& s, std::int32_t start, int count) {
    std::vector<std::int32_t> indices;
    AnimationPosition p{start, 1};
    for (int i = 0; i < count; ++i) {
        p = NextAnimationFrame(s, p);
        indices.push_back(p.index);
    }
    return indices;
}

TEST(AnimationSteps, ForwardBackwardAndToAndFro) {
    using V = std::vector<std::int32_t>;
    EXPECT_EQ(Steps(Playing(C::kForward, 1, 3), 1, 5), (V{2, 3, 0, 1, 2}));
    EXPECT_EQ(Steps(Playing(C::kForward, 2, 4), 0, 4), (V{2, 4, 0, 2}));
    EXPECT_EQ(Steps(Playing(C::kBackward, 1, 3), 1, 5), (V{0, 3, 2, 1, 0}));
    EXPECT_EQ(Steps(Playing(C::kBackAndForth, 1, 9, 2, 5), 2, 8), (V{3, 4, 5, 4, 3, 2, 3, 4}));
    EXPECT_EQ(Steps(Playing(C::kBackAndForth, 2, 9, 2, 5), 2, 4), (V{4, 5, 3, 2}));
    // A range reaching past the recording turns at its last frame.
    EXPECT_EQ(Steps(Playing(C::kBackAndForth, 1, 3, 1, 8), 2, 3), (V{3, 2, 1}));
    // Stop and unknown commands leave the frame where it is.
    EXPECT_EQ(Steps(Playing(C::kStop, 1, 3), 2, 2), (V{2, 2}));
}

TEST(AnimationSteps, OnlyAShownPlayingDialogWithAMoveCommandPlays) {
    AnimationSettings s = Playing(C::kForward, 1, 3);
    EXPECT_TRUE(IsAnimationPlaying(s));
    for (std::int32_t command : {C::kStop, 1234})
        EXPECT_FALSE(IsAnimationPlaying(Playing(command, 1, 3))) << command;
    s.shown = false;
    EXPECT_FALSE(IsAnimationPlaying(s));
    s.shown = true;
    s.playing = false;
    EXPECT_FALSE(IsAnimationPlaying(s));
}

TEST(AnimationSteps, ThePauseFollowsTheRateAndIsCorrectedByTheFramesShown) {
    EXPECT_EQ(InitialAnimationPeriodMs(10), 60);
    EXPECT_EQ(InitialAnimationPeriodMs(0.2), 960); // at least one frame a second
    EXPECT_EQ(InitialAnimationPeriodMs(30), 1);    // never below 1 ms at first
    // 10 frames in 1200 ms at a 60 ms pause: each took 60 ms more than the pause.
    EXPECT_EQ(CorrectedAnimationPeriodMs(10, 1200, 10, 60), 40);
    EXPECT_EQ(CorrectedAnimationPeriodMs(10, 3000, 2, 60), 0);
    EXPECT_EQ(CorrectedAnimationPeriodMs(10, 1000, 0, 60), 60);
}

// Collects what the thread delivers.
struct Frames {
    void Add(std::int32_t index) {
        std::lock_guard guard(lock);
        indices.push_back(index);
        arrived.notify_all();
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock guard(lock);
        return arrived.wait_for(guard, platform::testing::kWaitDeadline,
                                [&] { return indices.size() >= count; });
    }
    std::size_t Count() {
        std::lock_guard guard(lock);
        return indices.size();
    }
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<std::int32_t> indices;
};

TEST(AnimationThread, PlaysIdlesAndStopsWhenAsked) {
    auto feed = std::make_shared<CAnimationFeed>();
    Frames frames;
    feed->SetSink([&](std::int32_t index) { frames.Add(index); });
    AnimationSettings s = Playing(C::kForward, 1, 2);
    s.start = 0;
    feed->SetSettings(s);
    auto* thread = new CAnimationThread(feed);
    ASSERT_TRUE(thread->Start());
    ASSERT_TRUE(frames.WaitFor(5));
    {
        std::lock_guard guard(frames.lock);
        EXPECT_EQ((std::vector<std::int32_t>(frames.indices.begin(), frames.indices.begin() + 5)),
                  (std::vector<std::int32_t>{1, 2, 0, 1, 2}));
    }

    // Paused: the thread, seen playing above, idles and delivers nothing more than the frame it
    // may have had under way.
    s.playing = false;
    feed->SetSettings(s);
    const std::size_t paused = frames.Count();
    std::this_thread::sleep_for(std::chrono::milliseconds(160));
    EXPECT_LE(frames.Count(), paused + 1);

    EXPECT_EQ(thread->Stop(1000), 0u);
    EXPECT_FALSE(thread->IsRunning());
    thread->Release();
}

TEST(AnimationThread, ADetachedSinkIsNeverCalledAgain) {
    auto feed = std::make_shared<CAnimationFeed>();
    Frames frames;
    feed->SetSink([&](std::int32_t index) { frames.Add(index); });
    feed->SetSettings(Playing(C::kBackward, 1, 5));
    auto* thread = new CAnimationThread(feed);
    ASSERT_TRUE(thread->Start());
    ASSERT_TRUE(frames.WaitFor(2));
    feed->SetSink({});
    const std::size_t detached = frames.Count();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(frames.Count(), detached);
    EXPECT_EQ(thread->Stop(1000), 0u);
    thread->Release();
}

} // namespace
} // namespace ostra
