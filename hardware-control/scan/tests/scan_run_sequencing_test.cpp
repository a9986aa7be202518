// The scan controller's run from the grab thread's side: the focus set-up wait before every
// stack of an on-the-fly scan, and the end of a fast line series at its record end.
#include "scan_run_bench.h"

#include <hardware-control/core/hardware_types.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace mavik {
namespace {

class ScanRunSequencingTest : public scan_test::ScanRunBench {
protected:
    // Keeps the length of every sleep on the fake clock, the time series' scan thread taking
    // its pass at each (nothing else would run it).
    void recordSleeps() {
        devices.sleepHook = [this] {
            sleeps.push_back(devices.tickMs - m_lastTick);
            m_lastTick = devices.tickMs;
            (void)controller->TimeSeries().ScanThreadPass();
            ASSERT_LT(sleeps.size(), 1000u);
        };
        m_lastTick = devices.tickMs;
    }
    std::vector<std::int64_t> sleeps;

private:
    std::int64_t m_lastTick = 0;
};

// The stacks of an on-the-fly series are x-z planes, one per stack of the record.
TEST_F(ScanRunSequencingTest, EveryOnTheFlyStackWaitsTheFocusSetUpLessOneAndAHalfLines) {
    wire::ScanRecordingRecord& r = controller->Recording().values;
    r.SpecialScanMode = static_cast<std::int32_t>(SpecialScanMode::OnTheFly);
    r.TimeSeries = 1;
    r.StacksPerRecord = 3;
    r.PlaneSpacing = 0.5;
    devices.focus.kind = hwtype::kFocusQuintelo; // reports a set-up of 300 ms
    addTrack({"Ch1"}).values.TimeBetweenStacks = 0.0;
    bindImageMemory(1);
    ASSERT_TRUE(controller->StartScan(ScanModeField(ScanMode::Plane), false, true));
    recordSleeps();
    controller->OnScanStart();
    const double lineMs = controller->Frame().FocusLineTime() * 1000.0;
    ASSERT_GT(lineMs, 0.0);
    ASSERT_LT(lineMs, 290.0) << "the set-up outlasts the first lines";
    const auto setUpWait = static_cast<std::int64_t>(300.0 - lineMs);
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), setUpWait), 1);

    const std::int32_t lines = controller->Scanners().Timing().counts.lines;
    for (int stack = 1; stack < r.StacksPerRecord; ++stack) {
        SCOPED_TRACE(stack);
        feedLines(1, lines, 0x40);
        ASSERT_TRUE(controller->GrabStore().AtVolumeStart());
        controller->OnPlaneDone();
        sleeps.clear();
        controller->OnStackDone();
        EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), setUpWait), 1);
    }
    EXPECT_EQ(processor().starts.size(), static_cast<std::size_t>(r.StacksPerRecord));
}

TEST_F(ScanRunSequencingTest, AFastLineSeriesStopsTheProcessorAndClosesTheShuttersAtItsRecordEnd) {
    wire::ScanRecordingRecord& r = controller->Recording().values;
    r.ScanMode = ScanModeField(ScanMode::Line);
    r.ScanDirection = 1;
    r.TimeSeries = 1;
    r.StacksPerRecord = 2;
    addTrack({"Ch1"});
    bindImageMemory(1);
    devices.lines.visible = true;
    ASSERT_TRUE(controller->StartScan(ScanModeField(ScanMode::Line), false, true));
    ASSERT_EQ(controller->GrabStore().GetStoreMode(), GrabStoreMode::LineSeries);
    ASSERT_NE(devices.shutter1.position, 0) << "open while scanning";

    controller->OnRecordDone();
    EXPECT_EQ(std::count(processor().log.begin(), processor().log.end(), "stop"), 1);
    EXPECT_EQ(devices.shutter1.position, 0);
}

} // namespace
} // namespace mavik
