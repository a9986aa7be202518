// The mean-of-line job against plain sums over an x-t image of random values, and its request,
// stop and failure rules.
#include <data-server/analysis/mean_of_line_worker.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <random>
#include <vector>

namespace ostra {
namespace {

using testing::RegisteredFakeHost;

// Runs the real job on a small random image and compares each result with a slow, plain
// calculation over the same pixels. The fixture hands the job an image, a format and a callback;
// the job computes on its own thread and posts a notice through the fake host's queue, which the
// test has to pump before it reads results. Derived workers override the result allocation to
// force a memory failure or to hold a run until it is stopped. The last two tests check the
// conversion between overlay knots, rectangles and bar ranges without a job.
constexpr std::int32_t kSamples = 100;
constexpr std::int32_t kWorkerTimes = 20;
constexpr double kWorkerVx = 0.5e-6;
constexpr std::int32_t kLow = 50;
constexpr std::int32_t kHigh = 200;

struct Format : CDisplayFormat {
    explicit Format(std::int32_t word, std::int32_t channels) {
        m_formatWord = word;
        // EXPECT is used because a fatal ASSERT returns from the function, which a constructor
        // does not allow.
        for (std::int32_t c = 0; c < channels; ++c) {
            EXPECT_TRUE(SetChannelLowerThreshold(c, kLow));
            EXPECT_TRUE(SetChannelUpperThreshold(c, kHigh));
        }
    }
    void OnFormatChanged(bool) override {}
};

// Two 8-bit channels of 100 samples × 20 time points; channel 1 is shown through an inverting
// display table, so a kernel that skipped the table would count other pixels.
struct XtImage {
    XtImage() {
        const std::vector<std::int32_t> types(2, SampleType::k8Bit);
        EXPECT_TRUE(container->Allocate(2, kWorkerTimes, 1, 1, kSamples, types,
                                        AllocationKind::kCommitted, nullptr));
        container->SetVoxelSize(kWorkerVx, 1e-6, 1e-6);
        // The fixed seed gives the same pixels on every run, so a failure can be repeated.
        std::mt19937 random(7);
        for (std::int32_t c = 0; c < 2; ++c)
            for (std::int32_t t = 0; t < kWorkerTimes; ++t) {
                std::vector<std::uint8_t> line(kSamples);
                for (auto& v : line)
                    v = static_cast<std::uint8_t>(random() % 256);
                // Time point 3 of channel 0 lies wholly below the window.
                if (c == 0 && t == 3)
                    std::fill(line.begin(), line.end(), std::uint8_t{10});
                // This copy is what the reference calculation reads, so it never depends on
                // reading the container back.
                values[c][t] = line;
                EXPECT_TRUE(
                    container->WriteLine(c, t, 0, 0, kSamples, SampleType::k8Bit, line.data()));
            }
        std::array<std::uint8_t, 256> inverted{};
        // For channel 1 the window 50 to 200 therefore selects raw values 55 to 205, and the means
        // are taken from the inverted values.
        for (std::size_t v = 0; v < 256; ++v)
            inverted[v] = static_cast<std::uint8_t>(255 - v);
        EXPECT_TRUE(container->GetChannelDisplayTable()->SetDirectTable8(1, inverted.data()));
    }
    ~XtImage() { container->Release(); }

    std::uint32_t Display(std::int32_t c, std::int32_t t, std::int32_t x) const {
        const std::uint32_t v = values[c][t][std::size_t(x)];
        return c == 1 ? 255 - v : v;
    }
    // The plain reference for one time point.
    double Expected(std::int32_t c, std::int32_t t, std::int32_t left, std::int32_t right,
                    bool length) const {
        double sum = 0;
        std::int32_t count = 0;
        for (std::int32_t x = left; x < right; ++x) {
            const std::uint32_t d = Display(c, t, x);
            // Both thresholds belong to the window: a displayed value of exactly 50 or 200 is
            // counted.
            if (d >= std::uint32_t(kLow) && d <= std::uint32_t(kHigh)) {
                sum += d;
                ++count;
            }
        }
        // Length is the number of samples inside the window times the sample width: 10 samples of
        // 0.5 µm give 5 µm, whether or not they are adjacent.
        if (length)
            return count * kWorkerVx;
        // Without a sample in the window the mean is defined as 0, which also avoids dividing by
        // zero.
        return count > 0 ? sum / count : 0.0;
    }

    CImageContainer* container = new CImageContainer;
    std::array<std::array<std::vector<std::uint8_t>, kWorkerTimes>, 2> values;
};

struct Job {
    Job() : worker(new CMeanOfLineWorker) {}
    // A test can leave early through a failed ASSERT while a run is still going, so the job is
    // abandoned before the reference is dropped.
    ~Job() {
        worker->Abandon();
        worker->Release();
    }
    CMeanOfLineWorker* worker;
};

// Only the address matters; a null pointer in its place means that no view owns the job.
const int kView = 0; // a token for the owning view

// Members are destroyed in reverse order, so the job goes before the format and the image that its
// source points to. Keep the job declared after them.
struct WorkerFixture : ::testing::Test {
    RegisteredFakeHost app;
    XtImage image;
    Format xt{0x20b2, 2};
    Job job;
    std::atomic<int> notices{0};

    // The source carries plain pointers to the fixture's image and format. Tests that need another
    // format or no view change the one field in the returned copy.
    MeanOfLineSource Source(std::optional<MeanOfLineKnots> knots, bool length = false) {
        return {image.container, &xt, knots, &kView, length, [this] { ++notices; }};
    }
    // Waits for the notice the finished job posts.
    bool AwaitNotice(int count) {
        // The count is the total since the fixture was built, not since the last Start, so each
        // further run waits for a higher number.
        return app.host.queue.runUntil([&] { return notices.load() >= count; }, 20000);
    }
    // The row is copied out under the worker's lock. A missing row comes back empty, so callers
    // check the size before they index.
    static std::vector<double> Row(const CMeanOfLineWorker* worker, std::int32_t c) {
        worker->Lock();
        const std::optional<std::vector<double>> row = worker->GetResultRow(c);
        worker->Unlock();
        return row.value_or(std::vector<double>{});
    }
    std::vector<double> Row(std::int32_t c) const { return Row(job.worker, c); }
};

TEST_F(WorkerFixture, ResultsMatchPlainSumsInBothModes) {
    // The bar's line 1 … 10 over time points 1 … 20 is the overlay from sample 0 to 10.
    const MeanOfLineKnots fromBar = MeanOfLineKnotsOfBar({1, 10, 1, 20});
    for (const bool length : {false, true}) {
        SCOPED_TRACE(length ? "length" : "mean");
        const int before = notices.load();
        // Start is forced, and the notice is awaited before reading, since the results belong to
        // the run only once it has finished.
        ASSERT_TRUE(job.worker->Start(Source(fromBar, length), true));
        ASSERT_TRUE(AwaitNotice(before + 1));
        // Rectangles are left, top, right, bottom with the right and bottom ends excluded: samples
        // 0 to 9 and time points 0 to 19.
        EXPECT_EQ(job.worker->Request(), (MeanOfLineRect{0, 0, 10, kWorkerTimes}));
        EXPECT_EQ(job.worker->ResultFirst(), 0);
        EXPECT_EQ(job.worker->ResultEnd(), kWorkerTimes);
        for (std::int32_t c = 0; c < 2; ++c) {
            const std::vector<double> row = Row(c);
            ASSERT_EQ(row.size(), std::size_t(kWorkerTimes));
            for (std::int32_t t = 0; t < kWorkerTimes; ++t)
                EXPECT_NEAR(row[std::size_t(t)], image.Expected(c, t, 0, 10, length), 1e-12)
                    << "channel " << c << " time " << t;
        }
        EXPECT_EQ(Row(0)[3], 0.0); // nothing inside the window
        EXPECT_FALSE(job.worker->GetResultRow(2).has_value());
    }
}

TEST_F(WorkerFixture, SameRequestComputesNothingUnlessForcedOrModeChanged) {
    const MeanOfLineKnots knots{5, 2, 40, 12};
    ASSERT_TRUE(job.worker->Start(Source(knots), false));
    ASSERT_TRUE(AwaitNotice(1));
    ASSERT_EQ(job.worker->Computations(), 1);
    // The same rectangle drawn the other way round is the same request.
    ASSERT_TRUE(job.worker->Start(Source(MeanOfLineKnots{40, 12, 5, 2}), false));
    // Start returned true without computing again, so true means that the request was accepted and
    // not that a new run began.
    EXPECT_EQ(job.worker->Computations(), 1);
    ASSERT_TRUE(job.worker->Start(Source(knots), true));
    ASSERT_TRUE(AwaitNotice(2));
    // Not forced and with the same knots: the change from mean to length is enough to compute
    // again.
    ASSERT_TRUE(job.worker->Start(Source(knots, true), false));
    ASSERT_TRUE(AwaitNotice(3));
    EXPECT_EQ(job.worker->Computations(), 3);
    EXPECT_TRUE(job.worker->ResultLengthMode());
}

TEST_F(WorkerFixture, AnotherDisplayKindRefusesAndFreesTheResult) {
    ASSERT_TRUE(job.worker->Start(Source(std::nullopt), false));
    ASSERT_TRUE(AwaitNotice(1));
    ASSERT_EQ(job.worker->ResultRows(), 2);
    Format xy{0x20b0, 2};
    MeanOfLineSource source = Source(std::nullopt);
    source.format = &xy;
    // Even a forced start is refused for this format word, and the two rows of the earlier run are
    // dropped at once rather than left for a display they no longer fit.
    EXPECT_FALSE(job.worker->Start(source, true));
    EXPECT_EQ(job.worker->ResultRows(), 0);
}

TEST_F(WorkerFixture, TxViewSwapsTheKnots) {
    Format tx{0x20b9, 2};
    MeanOfLineSource source = Source(MeanOfLineKnots{2, 5, 12, 40}); // x time, y sample
    source.format = &tx;
    ASSERT_TRUE(job.worker->Start(source, true));
    ASSERT_TRUE(AwaitNotice(1));
    // The knots x 2 to 12 and y 5 to 40 become samples 5 to 40 and time points 2 to 12, so results
    // are stored by sample and time whatever the view's orientation.
    EXPECT_EQ(job.worker->Request(), (MeanOfLineRect{5, 2, 40, 12}));
    const std::vector<double> row = Row(1);
    ASSERT_EQ(row.size(), 10u);
    // Row entries count from the first requested time point, so time t is found at t - 2.
    for (std::int32_t t = 2; t < 12; ++t)
        EXPECT_NEAR(row[std::size_t(t - 2)], image.Expected(1, t, 5, 40, false), 1e-12);
}

TEST_F(WorkerFixture, WithoutAViewTheResultIsEmptiedAndTheDisplayTold) {
    ASSERT_TRUE(job.worker->Start(Source(std::nullopt), true));
    ASSERT_TRUE(AwaitNotice(1));
    MeanOfLineSource source = Source(std::nullopt);
    source.view = nullptr;
    // Unlike a refused format, a missing view lets Start succeed: a notice arrives, and the result
    // behind it is empty.
    ASSERT_TRUE(job.worker->Start(source, true));
    ASSERT_TRUE(AwaitNotice(2));
    EXPECT_EQ(job.worker->ResultRows(), 0);
}

// A job whose result cannot be allocated.
class StarvedWorker final : public CMeanOfLineWorker {
protected:
    // Throwing here produces the out-of-memory path without using up any memory.
    std::vector<double> AllocateResult(std::size_t) override { throw std::bad_alloc(); }
};

TEST_F(WorkerFixture, MemoryFailureEmptiesTheResultAndStillNotifies) {
    ASSERT_TRUE(job.worker->Start(Source(std::nullopt), true));
    ASSERT_TRUE(AwaitNotice(1));
    auto* starved = new StarvedWorker;
    // The fixture's own job has already raised the count to 1, so this worker's notice is the
    // second.
    ASSERT_TRUE(starved->Start(Source(std::nullopt), true));
    EXPECT_TRUE(AwaitNotice(2));
    EXPECT_EQ(starved->ResultRows(), 0);
    // The error box comes through the queue as well and may not be there yet when the notice is,
    // hence a wait of its own.
    ASSERT_TRUE(app.host.queue.runUntil([&] { return !app.host.texts().empty(); }, 20000));
    EXPECT_EQ(app.host.texts().front(), "System is low on memory.");
    starved->Release();
}

// A job that, once held, blocks before its first channel until it is asked to stop.
class HeldWorker final : public CMeanOfLineWorker {
public:
    // Off at first, so that one run can finish and leave a result worth keeping.
    std::atomic<bool> hold{false};
    std::atomic<bool> entered{false};

protected:
    std::vector<double> AllocateResult(std::size_t count) override {
        // Signals that the run has got this far, then polls in steps of 10 until a stop is
        // requested. Only then does the normal allocation go on, with the stop already pending.
        if (hold.load()) {
            entered.store(true);
            while (!WaitForStopRequest(10)) {
            }
        }
        return CMeanOfLineWorker::AllocateResult(count);
    }
};

TEST_F(WorkerFixture, AStoppedRunKeepsThePreviousResultAndPostsNothing) {
    auto* held = new HeldWorker;
    ASSERT_TRUE(held->Start(Source(MeanOfLineKnots{0, 0, 10, 5}), true));
    ASSERT_TRUE(AwaitNotice(1));
    const std::vector<double> kept = Row(held, 0);
    held->hold.store(true);
    ASSERT_TRUE(held->Start(Source(std::nullopt), true));
    // Without this wait the stop could come before the run reached its allocation, and the test
    // would not cover a run interrupted midway.
    ASSERT_TRUE(app.host.queue.runUntil([&] { return held->entered.load(); }, 20000));
    // What switching to another display does.
    (void)held->StopAndExit(CMeanOfLineWorker::kStopTimeoutMs);
    // A wait of zero must already succeed, so the run has ended by the time StopAndExit returns.
    EXPECT_TRUE(held->WaitUntilEnded(0));
    EXPECT_EQ(held->Computations(), 1);
    // The end is still 5, from the first request; the stopped one covered the whole image and
    // would have given 20.
    EXPECT_EQ(held->ResultEnd(), 5);
    EXPECT_EQ(Row(held, 0), kept);
    // Pumps whatever is queued, so that a notice posted by mistake would be counted before the
    // check.
    app.host.queue.processPending();
    EXPECT_EQ(notices.load(), 1);
    held->Release();
}

TEST(MeanOfLineRequest, RectangleRules) {
    struct Case {
        const char* name;
        std::int32_t word;
        std::optional<MeanOfLineKnots> knots;
        std::optional<MeanOfLineRect> rect;
    };
    // Fractions are cut off (30.7 becomes 30), ends are put in order, and an empty side grows by
    // one, 7 to 7 becoming 7 to 8. A rectangle wholly outside falls back to the whole image
    // instead of failing. The last case has no knots and is still refused, so the display kind
    // decides before that fallback.
    const Case cases[] = {
        {"no knots: the whole image", 0x20b2, std::nullopt, MeanOfLineRect{0, 0, 100, 20}},
        {"right to left, bottom to top", 0x20b2, MeanOfLineKnots{30.7, 15, 10.2, 4},
         MeanOfLineRect{10, 4, 30, 15}},
        {"zero width and height widened", 0x20b2, MeanOfLineKnots{7, 3, 7, 3},
         MeanOfLineRect{7, 3, 8, 4}},
        {"clipped to the image", 0x20b2, MeanOfLineKnots{-5, -2, 150, 30},
         MeanOfLineRect{0, 0, 100, 20}},
        {"partly outside", 0x20b2, MeanOfLineKnots{90, 18, 120, 40},
         MeanOfLineRect{90, 18, 100, 20}},
        {"outside: the whole image", 0x20b2, MeanOfLineKnots{200, 50, 300, 60},
         MeanOfLineRect{0, 0, 100, 20}},
        {"t-x swaps x and y", 0x20b9, MeanOfLineKnots{4, 10, 15, 30},
         MeanOfLineRect{10, 4, 30, 15}},
        {"mono bit kept", 0x28b2, MeanOfLineKnots{1, 1, 2, 2}, MeanOfLineRect{1, 1, 2, 2}},
        {"x-y refuses", 0x20b0, MeanOfLineKnots{1, 1, 2, 2}, std::nullopt},
        {"z-t refuses", 0x20b8, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeanOfLineRequestRect(c.word, c.knots, kSamples, kWorkerTimes), c.rect) << c.name;
}

TEST(MeanOfLineRequest, BarRangesAndKnotsRoundTrip) {
    const MeanOfLineKnots knots = MeanOfLineKnotsOfBar({1, 10, 3, 7});
    EXPECT_EQ(knots.x0, 0);
    EXPECT_EQ(knots.x1, 10);
    EXPECT_EQ(knots.y0, 2);
    EXPECT_EQ(knots.y1, 7);
    const MeanOfLineBarRange back = MeanOfLineBarRangeOfKnots({10.6, 7.2, 0, 2});
    EXPECT_EQ(back.lineStart, 1);
    EXPECT_EQ(back.lineEnd, 10);
    EXPECT_EQ(back.firstTime, 3);
    EXPECT_EQ(back.lastTime, 7);
}

} // namespace
} // namespace ostra
