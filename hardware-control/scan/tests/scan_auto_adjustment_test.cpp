// The automatic adjustments through whole runs of the scan controller: each pass of the
// brightness and contrast adjustment is judged on the lines of that pass alone, and the phase
// correction scans into a geometry of its own.
#include "scan_run_bench.h"

#include <hardware-control/scan/auto_adjust.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
    // The store's counters start afresh for the next pass, and then hold only its pixels.
    std::array<std::uint32_t, 256> bins{};
    if (controller->GrabStore().GetHistogram(0, bins)) {
        EXPECT_EQ(std::count(bins.begin(), bins.end(), 0u), 256) << "reset between passes";
    }
    // Darker than the target at a lower gain than before: right, then one last pass.
    ASSERT_TRUE(pass(0x08));
    EXPECT_FALSE(pass(0x08));
    ASSERT_TRUE(controller->GrabStore().GetHistogram(0, bins));
    EXPECT_EQ(bins[0xFF], 0u) << "the saturated pass is gone";
    EXPECT_GT(bins[0x08], 0u);
    EXPECT_EQ(controller->AutoAdjustment().AutoBcPasses(), 3);
    EXPECT_EQ(detector.voltages.back(), 100.0 * 0.65) << "kept, not lowered again";
    EXPECT_EQ(devices.EventCount(10, 1), 1);
}

using ScanPhaseCorrectionTest = scan_test::ScanRunBench;

TEST_F(ScanPhaseCorrectionTest,
       ItScansOneBytePixelsInAGeometryOfItsOwnOnAProcessorThatIsNotOffline) {
    // 16-bit image memory of an 8 x 4 recording is bound; the correction scans 512 samples.
    addTrack({"Ch1"});
    bindImageMemory(1, 2);
    ASSERT_FALSE(processor().IsDummy());
    ASSERT_TRUE(controller->AutoAdjustment().AutoDdsCorrection());
    CGrabBuffers& store = controller->GrabStore();
    ASSERT_TRUE(store.IsReady());
    const std::int32_t lines = store.GetStoredLinesPerPlane();
    EXPECT_GE(lines, 4);
    EXPECT_LE(lines, 100);
    EXPECT_EQ(store.GetLineBytes(), 512u) << "one byte per pixel";
    EXPECT_EQ(store.GetPlaneBytes(), 512u * static_cast<std::uint64_t>(lines));
    EXPECT_EQ(processor().log.back(), "bidirectional");

    // Each run is one plane; the four valid measurements take X, then Y at 90 degrees.
    const std::vector<std::byte> plane = scan_test::RidgeLines(512, lines);
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NE(store.GrabData(lines, 512, plane.data(), nullptr), -1);
        ASSERT_TRUE(store.AtRecordStart());
        EXPECT_EQ(controller->OnGrabEnd(true), run < 3);
    }
    EXPECT_EQ(devices.EventCount(15, 1), 1);
    EXPECT_EQ(devices.EventCount(10, 1), 1);
    ASSERT_EQ(processor().rotations.size(), 2u);
    EXPECT_EQ(processor().rotations[1].angleDegrees, 90.0);
}

} // namespace
} // namespace mavik
