// The measurement's poll thread against a scripted controller: which points are marked, which
// curves reach the evaluation and in what order, how the run ends (controller done, stop
// request, overload, over-temperature, a failing data set), and the time-left text.
#include <data-server/correlation/jobs/measure/fcs_measure_operation.h>

#include <data-server/core/error_report.h>
#include <data-server/core/tests/fake_error_box_host.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::testing::WaitUntil;

// One answer row of the controller per tick.
struct ControllerTick {
    // The defaults let a row name only its leading fields: {true, 0, p, r} keeps the fraction 0.5
    // and 10 seconds left.
    bool running = true;
    std::int32_t state = 0;
    std::int32_t position = 0;
    std::int32_t repeat = 0;
    double fraction = 0.5;
    double timeLeft = 10.0;
};

// Moves to its next row on every IsMeasureRunning; after the last row it keeps reporting that
// row's counters. With `holdLast` the last row repeats for ever (a measurement that goes on).
class ScriptedController final : public IFcsMeasurePollController {
public:
    ScriptedController(std::vector<ControllerTick> rows, bool holdLast)
        : m_rows(std::move(rows)), m_holdLast(holdLast) {}

    // With two rows the first two calls select rows 0 and 1. The third returns false, or with
    // holdLast answers from row 1 again. The getters read m_current without moving it, so all
    // answers between two calls come from the same row. The script needs at least one row, because
    // the getters index it unconditionally.
    bool IsMeasureRunning() override {
        std::lock_guard guard(m_lock);
        if (m_next < m_rows.size())
            m_current = m_next++;
        else if (!m_holdLast)
            return false;
        return m_rows[m_current].running;
    }
    std::int32_t GetMeasureState() override {
        std::lock_guard guard(m_lock);
        return m_rows[m_current].state;
    }
    double GetMeasureProgress(std::int32_t& position, std::int32_t& repeat) override {
        std::lock_guard guard(m_lock);
        position = m_rows[m_current].position;
        repeat = m_rows[m_current].repeat;
        return m_rows[m_current].fraction;
    }
    bool Connect() override { return connects; }
    void Disconnect() override { ++disconnects; }
    void ActualizeBuffers() override {}
    void StopMeasure() override { ++stops; }
    double GetTimeLeft() override {
        std::lock_guard guard(m_lock);
        return m_rows[m_current].timeLeft;
    }

    std::atomic<int> stops{0};
    // Not atomic, unlike the counters beside it, so a test has to set it before start().
    bool connects = true;
    std::atomic<int> disconnects{0};

private:
    std::mutex m_lock;
    std::vector<ControllerTick> m_rows;
    std::size_t m_next = 0;
    std::size_t m_current = 0;
    bool m_holdLast;
};

struct PointState {
    FcsItem point;
    std::int32_t state;
    friend bool operator==(const PointState&, const PointState&) = default;
};

class RecordingPoints final : public IFcsMeasurePoints {
public:
    // A refused call is not recorded, so the size stays at the limit and every later call fails as
    // well. With failAfter = 3 three marks are stored and the fourth call is the first to return
    // false; -1 never fails.
    bool SetPointState(const FcsItem& point, std::int32_t state) override {
        std::lock_guard guard(m_lock);
        if (failAfter >= 0 && static_cast<int>(m_states.size()) >= failAfter)
            return false;
        m_states.push_back({point, state});
        return true;
    }
    bool SetPointMeasureDate(const FcsItem&) override { return true; }
    // Returns a copy made under the lock, so a test can search it without holding the lock against
    // the poll thread.
    std::vector<PointState> states() {
        std::lock_guard guard(m_lock);
        return m_states;
    }
    int failAfter = -1;

private:
    std::mutex m_lock;
    std::vector<PointState> m_states;
};

// The stand-in for the evaluation: the queue of items it received.
class QueueEvaluation final : public IFcsMeasureEvaluation {
public:
    bool Enqueue(const FcsItem& item) override {
        std::lock_guard guard(m_lock);
        m_items.push_back(item);
        return true;
    }
    void SetInputComplete() override { ++completes; }
    std::vector<FcsItem> items() {
        std::lock_guard guard(m_lock);
        return m_items;
    }
    std::atomic<int> completes{0};

private:
    std::mutex m_lock;
    std::vector<FcsItem> m_items;
};

class CountingViews final : public IFcsMeasureViews {
public:
    // Counts only calls with a null operation, which is how the end of a run is announced;
    // notifications that carry an operation are ignored.
    void NotifyActiveView(CFcsOperation* operation) override {
        if (!operation)
            ++endNotes;
    }
    void PostScanStopped() override { ++scanStopped; }
    std::atomic<int> endNotes{0};
    std::atomic<int> scanStopped{0};
};

// Bundles an operation with its four scripted or recording partners. They are shared pointers, so
// a test can still read them after the operation has let go of its own. The operation is a raw
// pointer given back through Release() in the destructor, hence no copying: a second copy would
// release it again.
struct MeasureRun {
    std::shared_ptr<ScriptedController> controller;
    std::shared_ptr<RecordingPoints> points = std::make_shared<RecordingPoints>();
    std::shared_ptr<QueueEvaluation> evaluation = std::make_shared<QueueEvaluation>();
    std::shared_ptr<CountingViews> views = std::make_shared<CountingViews>();
    CFcsMeasureOperation* operation = new CFcsMeasureOperation;

    MeasureRun(std::vector<ControllerTick> rows, FcsMeasureDimensions dims, bool holdLast = false)
        : controller(std::make_shared<ScriptedController>(std::move(rows), holdLast)) {
        EXPECT_TRUE(operation->Prepare({controller, points, evaluation, views}, dims));
        // One millisecond between polls keeps the scripted runs short.
        operation->SetPollIntervalMs(1);
    }
    ~MeasureRun() { operation->Release(); }
    MeasureRun(const MeasureRun&) = delete;
    MeasureRun& operator=(const MeasureRun&) = delete;

    // A failing ASSERT here leaves only this helper; the calling test goes on.
    void start() { ASSERT_TRUE(operation->Start()); }
    // Waits for the end, serving the reports the thread posts; the thread's exit code.
    std::uint32_t finish(testing::RegisteredFakeHost& app) {
        // The second function pumps the host's queue while waiting. The extra runFor(0) afterwards
        // picks up reports posted between the last pumping and the moment the thread was seen as
        // finished.
        EXPECT_TRUE(WaitUntil([&] { return operation->IsFinished(); },
                              [&] { (void)app.host.queue.runFor(1); }));
        (void)app.host.queue.runFor(0);
        return operation->Stop(platform::testing::kWaitDeadlineMs);
    }
};

// Points (p, k=0, r) of one position after another, h = r, for `positions` x `repeats`.
std::vector<ControllerTick> walk(std::int32_t positions, std::int32_t repeats) {
    // walk(2, 3) gives six rows with (p, r) = (0,0), (0,1), (0,2), (1,0), (1,1), (1,2), so the row
    // number equals the point index.
    std::vector<ControllerTick> rows;
    for (std::int32_t p = 0; p < positions; ++p)
        for (std::int32_t r = 0; r < repeats; ++r)
            rows.push_back({true, 0, p, r});
    return rows;
}

// What the evaluation must receive for points [0, last] of a run with K = 1, in order.
std::vector<FcsItem> expectedItems(std::int32_t last, std::int32_t repeats,
                                   std::int32_t correlations) {
    std::vector<FcsItem> items;
    for (std::int32_t q = 0; q <= last; ++q) {
        // The point index counts repeats fastest: with 3 repeats, q = 5 is position 1, repeat 2.
        const std::int32_t p = q / repeats;
        const std::int32_t r = q % repeats;
        for (std::int32_t j = 0; j < correlations; ++j) {
            items.push_back({p, 0, r, j, 3});
            // The average, marked by repeat -1, follows directly after the last repeat's curve of
            // the same correlation. With 3 repeats and 2 correlations, q = 2 yields repeat 2 and
            // -1 for j = 0, then 2 and -1 for j = 1. A single repeat has no average.
            if (repeats > 1 && r == repeats - 1)
                items.push_back({p, 0, -1, j, 3});
        }
    }
    return items;
}

int countAverages(const std::vector<FcsItem>& items) {
    int n = 0;
    for (const FcsItem& item : items)
        n += item.repeat == -1 ? 1 : 0;
    return n;
}

TEST(FcsMeasureOperation, RunsToItsEndHandingEveryCurveAndAverageInOrder) {
    struct Case {
        const char* name;
        std::int32_t repeats;
        std::size_t finishedCurves;
        int averages;
    };
    // Worked out by hand as a check on expectedItems: 2 positions x 3 repeats x 2 correlations are
    // 12 curves, and 2 positions x 2 correlations are 4 averages. With one repeat 4 curves remain
    // and no average.
    const Case cases[] = {
        {"three repeats", 3, 12, 4},
        {"one repeat", 1, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::RegisteredFakeHost app;
        // The dimensions are positions, K, repeats and correlations; the final 3 comes back as the
        // last field of every item.
        MeasureRun run(walk(2, c.repeats), {2, 1, c.repeats, 2, 3});
        run.start();
        EXPECT_EQ(run.finish(app), CFcsMeasureOperation::kExitNormal);

        const std::int32_t last = 2 * c.repeats - 1;
        const auto items = run.evaluation->items();
        EXPECT_EQ(items, expectedItems(last, c.repeats, 2));
        EXPECT_EQ(items.size() - countAverages(items), c.finishedCurves);
        EXPECT_EQ(countAverages(items), c.averages);
        // Every point was marked as being measured before it was marked as finished.
        const auto states = run.points->states();
        for (std::int32_t q = 0; q <= last; ++q) {
            // Looks for the marks carrying correlation 1, the second of the two; state 1 means
            // being measured and 2 finished.
            const FcsItem point{q / c.repeats, 0, q % c.repeats, 1, 3};
            const auto measured = std::find(states.begin(), states.end(), PointState{point, 1});
            const auto finished = std::find(states.begin(), states.end(), PointState{point, 2});
            // Both must be found before the comparison means anything: a missing finished mark
            // would be end(), and any measured mark lies before that.
            ASSERT_NE(measured, states.end()) << q;
            ASSERT_NE(finished, states.end()) << q;
            EXPECT_LT(measured, finished) << q;
        }
        // The operation's own queue: every point's curves as they started, and the averages.
        std::vector<FcsItem> own;
        // Pop empties the queue and returns false when nothing is left. This runs after finish(),
        // when the thread no longer adds items.
        for (FcsItem item; run.operation->Items().Pop(item);)
            own.push_back(item);
        EXPECT_EQ(own.size(), items.size());
        EXPECT_EQ(countAverages(own), c.averages);
        EXPECT_EQ(run.evaluation->completes.load(), 1);
        EXPECT_EQ(run.views->scanStopped.load(), 1);
        EXPECT_EQ(run.views->endNotes.load(), 1);
        // Progress stays at the last polled row instead of jumping to 1: with three repeats (5 +
        // 0.5) / 6, with one (1 + 0.5) / 2 = 0.75.
        EXPECT_DOUBLE_EQ(run.operation->GetProgress(), (last + 0.5) / (2 * c.repeats));
        EXPECT_TRUE(app.host.boxes().empty());
    }
}

TEST(FcsMeasureOperation, HowTheRunEnds) {
    struct Case {
        const char* name;
        std::vector<ControllerTick> rows;
        bool holdLast;
        bool requestStop;
        std::uint32_t exitCode;
        // Counted over the 2 x 3 points of this test, so 0 to 5. Every point up to this one must
        // have reached the evaluation.
        std::int32_t lastFinished; // point index
        const char* message;       // empty: none
    };
    // The script may skip points. A first row at repeat 2 still has to hand over points 0 and 1
    // before it, and position 7, repeat 9 is limited to point 5, the last. States 5 and 6 arrive
    // in a second row, after point 1 has begun, so that point is the last one delivered.
    const Case cases[] = {
        // The controller stopped by FcsStopMeasure: the loop sees no measurement running.
        {"stopped at the controller during point 1", walk(1, 2), false, false,
         CFcsMeasureOperation::kExitNormal, 1, ""},
        {"stop request during point 2",
         {{true, 0, 0, 2}},
         true,
         true,
         CFcsMeasureOperation::kExitAborted,
         2,
         ""},
        {"overload",
         {{true, 0, 0, 1}, {true, 5, 0, 1}},
         true,
         false,
         CFcsMeasureOperation::kExitAborted,
         1,
         "Too high light intensity.\nData acquisition was aborted."},
        {"over-temperature",
         {{true, 0, 0, 1}, {true, 6, 0, 1}},
         true,
         false,
         CFcsMeasureOperation::kExitAborted,
         1,
         "APD-Temperature is too high.\nData acquisition was aborted."},
        {"counters beyond the last point",
         {{true, 0, 7, 9}},
         false,
         false,
         CFcsMeasureOperation::kExitNormal,
         5,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::RegisteredFakeHost app;
        MeasureRun run(c.rows, {2, 1, 3, 1, 3}, c.holdLast);
        run.start();
        if (c.requestStop) {
            // Without this wait the request could arrive before the first poll, and fewer points
            // would be delivered. Comparing the repeat with the point index works because the row
            // stays at position 0.
            ASSERT_TRUE(WaitUntil(
                [&] { return run.operation->Items().GetCurrent().repeat == c.lastFinished; }));
            run.operation->RequestStop();
        }
        EXPECT_EQ(run.finish(app), c.exitCode);
        // Ending at point 1 gives two curves and no average, since repeat 2 is missing; ending at
        // point 2 gives three curves and the average of position 0.
        EXPECT_EQ(run.evaluation->items(), expectedItems(c.lastFinished, 3, 1));
        // The controller is told to stop even when it ended by itself. More than one call is
        // accepted, whereas the completion and the scan message below must come exactly once.
        EXPECT_GE(run.controller->stops.load(), 1);
        EXPECT_EQ(run.evaluation->completes.load(), 1);
        EXPECT_EQ(run.views->scanStopped.load(), 1);
        const auto texts = app.host.texts();
        if (*c.message)
            EXPECT_EQ(texts, std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(texts.empty());
    }
}

TEST(FcsMeasureOperation, BrokenControllerNumbersNeitherCrashNorShowNan) {
    testing::RegisteredFakeHost app;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Covers negative counters, a NaN and both infinities as fraction, and NaN, negative and huge
    // times left. The row with -inf and 1.0e300 is polled last, so progress must come out within 0
    // to 1 although the final fraction is not finite.
    MeasureRun run(
        {{true, 0, -4, -1, nan, nan}, {true, 0, 1, 2, inf, -3.0}, {true, 0, 1, 2, -inf, 1.0e300}},
        {2, 1, 3, 1, 3});
    run.start();
    EXPECT_EQ(run.finish(app), CFcsMeasureOperation::kExitNormal);
    const double progress = run.operation->GetProgress();
    EXPECT_TRUE(std::isfinite(progress));
    EXPECT_GE(progress, 0.0);
    EXPECT_LE(progress, 1.0);
    EXPECT_EQ(run.operation->GetStatusText(), "");
}

TEST(FcsMeasureOperation, ADataSetThatFailsEndsTheRunButCompletesTheEvaluation) {
    testing::RegisteredFakeHost app;
    // Holding the last row keeps the controller running for ever, so only the refused mark can end
    // this run.
    MeasureRun run(walk(2, 3), {2, 1, 3, 1, 3}, true);
    // Set before start(), because the poll thread reads it and the points' lock does not cover
    // this write.
    run.points->failAfter = 3;
    run.start();
    EXPECT_EQ(run.finish(app), CFcsMeasureOperation::kExitAborted);
    EXPECT_GE(run.controller->stops.load(), 1);
    EXPECT_EQ(run.evaluation->completes.load(), 1);
    EXPECT_EQ(run.views->scanStopped.load(), 1);
    EXPECT_EQ(app.host.texts(), std::vector<std::string>{"System is low on memory."});
}

TEST(FcsMeasureOperation, AThreadThatCannotReachTheHardwareEndsAsEveryRunEnds) {
    testing::RegisteredFakeHost app;
    MeasureRun run(walk(1, 2), {1, 1, 2, 1, 3});
    run.controller->connects = false;
    run.start();
    EXPECT_EQ(run.finish(app), CFcsMeasureOperation::kExitAborted);
    EXPECT_TRUE(run.points->states().empty()) << "no point was marked";
    EXPECT_EQ(run.evaluation->completes.load(), 1);
    EXPECT_EQ(run.views->scanStopped.load(), 1);
    EXPECT_EQ(run.views->endNotes.load(), 1);
    // Disconnect is expected once even though Connect returned false.
    EXPECT_EQ(run.controller->disconnects.load(), 1);
    EXPECT_EQ(run.operation->GetEvaluation(), nullptr) << "let go at the end";
    EXPECT_EQ(app.host.texts(),
              std::vector<std::string>{"Can't get no connetction to hardware for measure display"});
}

TEST(FcsMeasureOperation, PrepareRefusesMissingLinksAndEmptyDimensions) {
    testing::RegisteredFakeHost app;
    // Created directly, since the MeasureRun constructor expects Prepare to succeed. All four
    // links are null here.
    auto* operation = new CFcsMeasureOperation;
    EXPECT_FALSE(operation->Prepare({}, {1, 1, 1, 1, 0}));
    // Status text, busy flag and view notification are fixed properties of the operation and hold
    // even after a refused Prepare.
    EXPECT_EQ(operation->GetStatusTextId(), CFcsOperation::kStatusMeasureRunning);
    EXPECT_TRUE(operation->IsBusy());
    EXPECT_FALSE(operation->GetNotifyViews());
    operation->Release();
    EXPECT_EQ(app.host.texts(),
              std::vector<std::string>{"Invalid information for fcs-measure display thread."});
}

TEST(FcsMeasureTimeLeft, FormatsWholeSecondsAndHidesBrokenValues) {
    // Fractions are cut off, not rounded: 3725.9 becomes 3725 = 1 x 3600 + 2 x 60 + 5, and 0.9
    // leaves no whole second and so no text. NaN, infinity and 1.0e300 fit no integer type, and
    // converting them would be undefined behaviour, so they must yield an empty text.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.9, ""},
        {1.0, " | Time left 00:00:01"},
        {3725.9, " | Time left 01:02:05"},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {-12.0, ""},
        {std::numeric_limits<double>::infinity(), ""},
        {1.0e300, ""},
    };
    // The streamed seconds tell which row failed, as the rows have no names.
    for (const auto& c : cases)
        EXPECT_EQ(FormatTimeLeft(c.seconds), c.text) << c.seconds;
}

} // namespace
} // namespace ostra
