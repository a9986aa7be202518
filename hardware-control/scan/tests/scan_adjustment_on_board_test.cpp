// The automatic adjustments end to end on a processor that is not the offline one: the scan
// controller drives "Dsp1" on a simulated board, whose every scan start acquires one frame, and
// the processor's grab thread hands each run to the adjustment until it ends.
#include "scan_run_bench.h"

#include <hardware-control/dsp/tests/dsp_test_support.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace mavik {
namespace {

constexpr std::uint32_t kStartScan = 5;
constexpr std::uint32_t kBidirectionalPhase = 53;
constexpr std::uint32_t kScanRotation = 55;

class ScanAdjustmentOnBoardTest : public scan_test::ScanRunBench {
protected:
    void SetUp() override {
        dsp = bench.Started();
        ASSERT_TRUE(dsp->IsReady());
        ASSERT_FALSE(dsp->IsDummy());
        devices.processorObject = DeviceHandle<IHardwareRole>(
            std::shared_ptr<void>(), static_cast<IScanProcessorRole*>(dsp.get()));
        ScanRunBench::SetUp();
    }
    void TearDown() override {
        // A run that never ended must not outlive the controller it calls back.
        EXPECT_TRUE(dsp->AbandonGrab(5000));
        ScanRunBench::TearDown();
        devices.processorObject.reset();
        dsp.reset();
    }
    SimulatedDspBoard& board() { return *bench.board; }
    // The commands of `code` the board has received.
    std::vector<DspCommand> received(std::uint32_t code) {
        std::vector<DspCommand> found;
        for (const DspCommand& c : board().commands())
            if (c.GetCode() == code)
                found.push_back(c);
        return found;
    }
    bool ended() const { return devices.EventCount(10, 1) == 1; }
    // The scan end events the processor's grab thread filed with the root as it finished.
    int scanEnds() const {
        int n = 0;
        for (const auto& event : bench.root.events())
            n += event.code == 8 && event.name == "Dsp1" ? 1 : 0;
        return n;
    }

    dsp_test::DspOnBoard bench;
    platform::ComPtr<CDsp> dsp;
    scan_test::FakeDetector detector; // its gain is its voltage
};

TEST_F(ScanAdjustmentOnBoardTest, ThePhaseCorrectionScansXThenYAt90DegreesAndEndsWithDdsOk) {
    // 16-bit image memory of an 8 x 4 recording is bound; at 400 lines per second the
    // correction scans 40 lines of 512 one-byte samples.
    addTrack({"Ch1"});
    bindImageMemory(1, 2);
    controller->Scanners().KeepScanSpeed(400.0);
    board().setUnitSize(512);
    board().queuePixelsOnCommand(kStartScan, scan_test::RidgeLines(512, 40));

    ASSERT_TRUE(controller->AutoAdjustment().AutoDdsCorrection());
    ASSERT_TRUE(dsp_test::eventually([&] { return ended(); }));
    EXPECT_EQ(devices.EventCount(15, 1), 1);
    EXPECT_EQ(devices.EventCount(16, 0) + devices.EventCount(17, 0), 0);
    EXPECT_EQ(controller->GrabStore().GetLineBytes(), 512u);
    EXPECT_EQ(controller->GrabStore().GetStoredLinesPerPlane(), 40);
    EXPECT_TRUE(dsp_test::eventually([&] { return scanEnds() == 1; }));

    // Two valid measurements at 0 degrees, two at 90: four scans of one grab, and the phase
    // corrections written back.
    EXPECT_EQ(received(kStartScan).size(), 4u);
    const std::vector<DspCommand> phases = received(kBidirectionalPhase);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back().GetFloat(1), 0.0f) << "no phase between the lines";
    EXPECT_EQ(phases.back().GetFloat(2), 0.0f);
    std::vector<float> angles;
    for (const DspCommand& c : received(kScanRotation))
        if (c.GetSubcode() == 0)
            angles.push_back(c.GetFloat(1));
    ASSERT_FALSE(angles.empty());
    EXPECT_FLOAT_EQ(angles.back(), static_cast<float>(90.0 * 0.017453292519944444));
    for (const std::string& text : devices.reports)
        ADD_FAILURE() << text;
}

TEST_F(ScanAdjustmentOnBoardTest, BrightnessAndContrastScansPassAfterPassUntilItsEnd) {
    // Every frame saturated: each pass lowers the detector gain, until the last of the twelve
    // passes ends the adjustment.
    setup.detector = &detector;
    addTrack({"Ch1"}).detectionChannels[0]->values.IdAvailablePointDetector = "Pmt1";
    bindImageMemory(1);
    board().setUnitSize(8);
    board().queuePixelsOnCommand(kStartScan, std::vector<std::byte>(8 * 4, std::byte{0xFF}));

    ASSERT_TRUE(controller->AutoAdjustment().StartAutoBC(1));
    ASSERT_TRUE(dsp_test::eventually([&] { return ended(); }));
    EXPECT_TRUE(dsp_test::eventually([&] { return scanEnds() == 1; }));
    EXPECT_EQ(controller->AutoAdjustment().AutoBcPasses(), 13);
    EXPECT_EQ(received(kStartScan).size(), 13u);
    ASSERT_FALSE(detector.voltages.empty());
    EXPECT_NEAR(detector.voltages.back(), 100.0 * std::pow(0.65, 12), 1e-9);
    for (const std::string& text : devices.reports)
        ADD_FAILURE() << text;
}

} // namespace
} // namespace mavik
