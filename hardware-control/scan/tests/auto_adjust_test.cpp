// Automatic brightness and contrast: one evaluation per histogram case; the phase correction's
// state table and scan size; and both adjustments run through the controller's OnGrabEnd.
#include "scan_controller_fakes.h"

#include <hardware-control/scan/auto_adjust.h>
#include <hardware-control/scan/scan_controller.h>

#include <hardware-control/testing/temp_folder.h>

#include <gtest/gtest.h>

#include <numbers>

namespace mavik {
namespace {

using namespace scan;

// Tests the brightness evaluation and the phase correction first as plain functions, then through
// a controller running on fake devices. The evaluation tests build a histogram with this helper,
// where unlisted bins stay 0 and a bin listed twice keeps its last count. EvaluateAutoBcChannel
// answers a step and also changes the channel passed in, so the tests check both. The phase
// correction needs no such state: each table row passes in its state and corrections and compares
// what comes back.
Histogram histogramOf(std::initializer_list<std::pair<int, std::uint32_t>> bins) {
    Histogram h{};
    for (const auto& [bin, count] : bins)
        h[static_cast<std::size_t>(bin)] = count;
    return h;
}

TEST(AutoBcEvaluation, AThresholdOf50PercentGivesHigh127AndTarget77) {
    AutoBcChannel ch;
    // Half of 255 is 127.5, and the expected 127 shows that the fraction is cut.
    ch.high = ThresholdUnits(50.0);
    EXPECT_EQ(ch.high, 127);
    // An empty histogram counts as hi 1: the gain rises by the factor T = 127 - 50.
    AutoBcChannelInput in;
    in.gain = 2.0;
    const AutoBcChannelStep step = EvaluateAutoBcChannel(ch, Histogram{}, in);
    // A fatal check, because the next line reads the optional.
    ASSERT_TRUE(step.detectorGain);
    EXPECT_DOUBLE_EQ(*step.detectorGain, 77 * 2.0);
    EXPECT_TRUE(step.needsAnotherPass);
    EXPECT_FALSE(ch.lastPass);
}

TEST(AutoBcEvaluation, OneStepPerHistogramCase) {
    // An empty optional means that the step must leave that setting alone, not that its value is
    // unchecked.
    struct Case {
        const char* what;
        Histogram histogram;
        // Equal to the current gain of 10 in one row: bin 100 is then accepted, although the same
        // brightness otherwise raises the gain to 205 * 10 / 100 = 20.5.
        double lastGain;
        // On the last pass the detector gain drops to 80 percent, 10 to 8, and the amplifier makes
        // up for the brightness with 205 / 100 = 2.05.
        bool lastPass;
        bool onlyHighVoltage;
        std::optional<double> detectorGain;
        std::optional<double> amplifierGain;
        // Follows the lowest counted bin: bin 30 gives 0.1 - 60 / 255, about -0.135, and bin 0
        // leaves 0.1.
        std::optional<double> amplifierOffset;
        bool another;
        // Read from the channel after the call, whereas the request for another pass comes from
        // the step. In these rows exactly one of the two is true.
        bool finished;
    };
    // H 255, T 205, gain 10, gain percentage 80.
    const Case cases[] = {
        {"too dark: gain up to reach T",
         histogramOf({{10, 50}, {100, 50}}),
         0.0,
         false,
         false,
         205 * 10.0 / 100,
         {},
         {},
         true,
         false},
        {"saturated: gain down",
         histogramOf({{10, 50}, {255, 50}}),
         0.0,
         false,
         false,
         6.5,
         {},
         {},
         true,
         false},
        {"noise bins (4 pixels) do not count",
         histogramOf({{10, 50}, {100, 50}, {250, 4}}),
         0.0,
         false,
         false,
         20.5,
         {},
         {},
         true,
         false},
        {"right: last pass comes next, offset from lo",
         histogramOf({{30, 50}, {220, 50}}),
         0.0,
         false,
         false,
         {},
         {},
         0.1 - 2.0 * 30 / 255,
         true,
         false},
        {"gain no longer rising counts as right",
         histogramOf({{0, 50}, {100, 50}}),
         10.0,
         false,
         false,
         {},
         {},
         0.1,
         true,
         false},
        {"last pass: finished with gain percentage and amplifier gain",
         histogramOf({{30, 50}, {100, 50}}), 0.0, true, false, 8.0, 2.05, 0.1 - 2.0 * 30 / 255,
         false, true},
        {"only high voltage: no amplifier changes",
         histogramOf({{30, 50}, {100, 50}}),
         0.0,
         true,
         true,
         8.0,
         {},
         {},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh channel for each case, since the evaluation changes it. The upper threshold
        // keeps its default.
        AutoBcChannel ch;
        ch.lastGain = c.lastGain;
        ch.lastPass = c.lastPass;
        AutoBcChannelInput in;
        in.gain = 10.0;
        in.gainPercent = 80.0;
        in.onlyHighVoltage = c.onlyHighVoltage;
        const AutoBcChannelStep step = EvaluateAutoBcChannel(ch, c.histogram, in);
        // Presence is compared on its own first, so a missing or surplus value fails here and the
        // value check below never reads an empty optional.
        EXPECT_EQ(step.detectorGain.has_value(), c.detectorGain.has_value());
        if (step.detectorGain && c.detectorGain) {
            EXPECT_DOUBLE_EQ(*step.detectorGain, *c.detectorGain);
        }
        EXPECT_EQ(step.amplifierGain.has_value(), c.amplifierGain.has_value());
        if (step.amplifierGain && c.amplifierGain) {
            EXPECT_DOUBLE_EQ(*step.amplifierGain, *c.amplifierGain);
        }
        EXPECT_EQ(step.amplifierOffset.has_value(), c.amplifierOffset.has_value());
        if (step.amplifierOffset && c.amplifierOffset) {
            EXPECT_DOUBLE_EQ(*step.amplifierOffset, *c.amplifierOffset);
        }
        EXPECT_EQ(step.needsAnotherPass, c.another);
        EXPECT_EQ(ch.finished, c.finished);
    }
}

TEST(DdsCorrection, StateTable) {
    // A quarter turn, so the trial corrections q / 60 and q / 30 are 1.5 and 3 degrees.
    constexpr double q = std::numbers::pi / 2;
    // States 1 to 6 search in x: an invalid measurement tries 0, then plus and minus 1.5 and 3
    // degrees, and fails in state 6. A valid one adds the phase, 0.5 + 0.125 = 0.625, and goes to
    // state 7, which must be valid again before the y search starts at 11. State 17 confirms y and
    // ends with Ok.
    struct Row {
        std::int32_t state;
        bool valid;
        std::int32_t next;
        double x;
        double y;
        DdsAction action;
    };
    // Corrections in: x 0.5, y 0.25; measured phase 0.125.
    const Row rows[] = {
        {1, true, 7, 0.625, 0.25, DdsAction::ScanAgain},
        {1, false, 2, 0.0, 0.25, DdsAction::ScanAgain},
        {2, false, 3, q / 60, 0.25, DdsAction::ScanAgain},
        {3, false, 4, -q / 60, 0.25, DdsAction::ScanAgain},
        {4, false, 5, q / 30, 0.25, DdsAction::ScanAgain},
        {5, false, 6, -q / 30, 0.25, DdsAction::ScanAgain},
        {5, true, 7, 0.625, 0.25, DdsAction::ScanAgain},
        {6, false, 6, 0.5, 0.25, DdsAction::Failed},
        {7, true, 11, 0.625, 0.25, DdsAction::ScanAgainAt90},
        {7, false, 7, 0.5, 0.25, DdsAction::Failed},
        {11, true, 17, 0.5, 0.375, DdsAction::ScanAgain},
        {11, false, 12, 0.5, 0.0, DdsAction::ScanAgain},
        {13, false, 14, 0.5, -q / 60, DdsAction::ScanAgain},
        {16, false, 16, 0.5, 0.25, DdsAction::Failed},
        {17, true, 0, 0.5, 0.375, DdsAction::Ok},
        {17, false, 17, 0.5, 0.25, DdsAction::Failed},
        {0, true, 0, 0.5, 0.25, DdsAction::Failed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "state " << row.state << (row.valid ? " valid" : " invalid"));
        const DdsStep step = EvaluateDdsStep(row.state, row.valid, 0.125, 0.5, 0.25);
        EXPECT_EQ(step.action, row.action);
        // The next state is not checked after a failure, but the corrections are: they must come
        // back as 0.5 and 0.25.
        if (step.action != DdsAction::Failed) {
            EXPECT_EQ(step.state, row.next);
        }
        EXPECT_DOUBLE_EQ(step.correctionX, row.x);
        EXPECT_DOUBLE_EQ(step.correctionY, row.y);
    }
}

TEST(DdsCorrection, ScanSizeFromSamplesAndLineRate) {
    DdsScanSize size;
    // The line count is a tenth of the line rate, held between 4 and 100: 400 gives 40, 10 would
    // give 1 and is raised to 4, and 1e9 is cut to 100. Sample counts of 300 and 256 come out
    // doubled, while 1024 stays.
    ASSERT_TRUE(DdsCorrectionScanSize(300, 400.0, size));
    EXPECT_EQ(size.samples, 600);
    EXPECT_EQ(size.lines, 40);
    ASSERT_TRUE(DdsCorrectionScanSize(256, 10.0, size));
    EXPECT_EQ(size.samples, 512);
    EXPECT_EQ(size.lines, 4);
    ASSERT_TRUE(DdsCorrectionScanSize(1024, 1e9, size));
    EXPECT_EQ(size.samples, 1024);
    EXPECT_EQ(size.lines, 100);
    EXPECT_FALSE(DdsCorrectionScanSize(0, 400.0, size));
}

class AdjustmentRunTest : public ::testing::Test, protected scan_test::ControllerOnFakes {};

TEST_F(AdjustmentRunTest, AutoDdsCorrectionInDummyModeEndsWithItsEndEvent) {
    devices.processor.dummy = true;
    EXPECT_TRUE(controller->AutoAdjustment().AutoDdsCorrection());
    EXPECT_EQ(devices.EventCount(10, 1), 1);
    EXPECT_EQ(devices.EventCount(15, 1), 1);
    // With the processor already grabbing, the correction must be refused, even in dummy mode.
    devices.processor.grabbing = true;
    EXPECT_FALSE(controller->AutoAdjustment().AutoDdsCorrection());
}

TEST_F(AdjustmentRunTest, ChannelSettingsOutside1To4AreIgnored) {
    controller->AutoAdjustment().SetAutoBcThresholdHigh(50.0, 0);
    controller->AutoAdjustment().SetPmtGainProzent(50.0, 5);
    EXPECT_EQ(controller->AutoAdjustment().GetPmtGainProzent(5), 0.0);
    // Channel 1 still reads 100, so the write to channel 0 did not land on its neighbour.
    EXPECT_EQ(controller->AutoAdjustment().GetAutoBcThresholdHigh(1), 100.0);
    controller->AutoAdjustment().SetAutoBcThresholdHigh(50.0, 2);
    // The percentage reads back as exactly 50, although 127 of 255 units would be about 49.8.
    EXPECT_EQ(controller->AutoAdjustment().GetAutoBcThresholdHigh(2), 50.0);
}

} // namespace
} // namespace mavik
