// The automatic adjustments through whole runs of the scan controller: each pass of the
// brightness and contrast adjustment is judged on the lines of that pass alone.
#include "scan_run_bench.h"

#include <hardware-control/scan/auto_adjust.h>

#include <gtest/gtest.h>

#include <vector>

namespace mavik {
namespace {

class ScanAutoAdjustmentTest : public scan_test::ScanRunBench {
protected:
    void SetUp() override {
        ScanRunBench::SetUp();
        setup.detector = &detector;
        addTrack({"Ch1"}).detectionChannels[0]->values.IdAvailablePointDetector = "Pmt1";
        bindImageMemory(1);
    }
    // One pass of the grab thread: the stored lines of the frame, all of `value`; true when
    // the adjustment asks for another.
    bool pass(std::uint8_t value) {
        feedLines(1, controller->GrabStore().GetStoredLinesPerPlane(), value);
        return controller->OnGrabEnd(true);
    }
    scan_test::FakeDetector detector; // its gain is its voltage
};

TEST_F(ScanAutoAdjustmentTest, ADarkPassAfterASaturatedOneIsJudgedWithoutTheSaturatedLines) {
    ASSERT_TRUE(controller->AutoAdjustment().StartAutoBC(1));
    ASSERT_TRUE(pass(0xFF)) << "saturated: the gain goes down";
    ASSERT_EQ(detector.voltages.back(), 100.0 * 0.65);
    // Darker than the target at a lower gain than before: right, then one last pass.
    ASSERT_TRUE(pass(0x08));
    EXPECT_FALSE(pass(0x08));
    EXPECT_EQ(controller->AutoAdjustment().AutoBcPasses(), 3);
    EXPECT_EQ(detector.voltages.back(), 100.0 * 0.65) << "kept, not lowered again";
    EXPECT_EQ(devices.EventCount(ScanAutoAdjustment::kEventAutoBCEnd, 1), 1);
}

} // namespace
} // namespace mavik
