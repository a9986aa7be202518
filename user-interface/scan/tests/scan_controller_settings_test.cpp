// Tests of the scan controller's settings as the maintenance forms reach them by name: the channel
// codes, the writes of "All" in channel order, a scan controller that cannot be had, and that
// every member the calibration sliders name is one the hardware program publishes.
#include <user-interface/scan/scan_controller_settings.h>

#include <user-interface/scan/tests/fake_scan_controller.h>

#include <hardware-control/interface/scan_controller_interface.h>

#include <platform/automation/unknown.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeHardwareTree;
using test_support::FakeScanController;

// Radio indexes count from 0 and channel codes from 1, so index 3 is channel 4, and index 4 is the
// code for all channels. An index of -1 falls back to channel 1.
TEST(ScanControllerSettingsTest, RadiosGiveTheirChannelAndAllGivesEveryChannelInOrder) {
    EXPECT_EQ(AutoBcChannelCode(0), 1);
    EXPECT_EQ(AutoBcChannelCode(3), 4);
    EXPECT_EQ(AutoBcChannelCode(4), kAllChannels);
    EXPECT_EQ(AutoBcChannelCode(-1), 1) << "none chosen";
    EXPECT_EQ(AutoBcChannels(kAllChannels), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(AutoBcChannels(2), (std::vector<std::int32_t>{2}));

    auto controller = platform::makeCom<FakeScanController>();
    const AutoBcSettings settings(controller);
    // One call with the code for all channels must reach the controller as four calls, channels 1
    // to 4 in order; the code itself is never passed on.
    settings.SetGain(250, kAllChannels);
    settings.SetOnlyHighVoltage(true);
    // The fake logs each call as text, so member name, argument order and sequence are checked
    // together. True arrives as -1, the automation value of a true Boolean.
    EXPECT_EQ(controller->calls,
              (std::vector<std::string>{"SetPmtGainProzent(250,1)", "SetPmtGainProzent(250,2)",
                                        "SetPmtGainProzent(250,3)", "SetPmtGainProzent(250,4)",
                                        "SetOnlyHVAutoBc(-1)"}));
    EXPECT_TRUE(settings.OnlyHighVoltage());
    EXPECT_EQ(settings.Gain(3), 250);
}

// Three stages: no tree, a tree whose scan controller is empty, and a tree that has one. Only the
// last gives a result.
TEST(ScanControllerSettingsTest, ATreeWithoutAScanControllerOrNoTreeGivesNone) {
    EXPECT_FALSE(ScanControllerOf(nullptr));
    auto tree = platform::makeCom<FakeHardwareTree>();
    EXPECT_FALSE(ScanControllerOf(tree)) << "a scan controller of Nothing";
    tree->scanController = platform::makeCom<FakeScanController>();
    EXPECT_TRUE(ScanControllerOf(tree));
}

TEST(ScanControllerSettingsTest, EveryCalibrationMemberIsOneThatTheHardwareProgramPublishes) {
    const auto published = [](const platform::MemberInfo* member) {
        // Rows are compared by address and not by name, so a separate row with the same name would
        // not count as published.
        return std::find(mavik::kIScanControllerRows.begin(), mavik::kIScanControllerRows.end(),
                         member) != mavik::kIScanControllerRows.end();
    };
    // Without this count an empty list would let the loop pass without checking anything.
    ASSERT_EQ(ReadBackSliders().size(), 4U);
    auto controller = platform::makeCom<FakeScanController>();
    for (const ReadBackSlider& slider : ReadBackSliders()) {
        EXPECT_TRUE(published(slider.getter)) << slider.name;
        EXPECT_TRUE(published(slider.setter)) << slider.name;
        // Writing the slider's minimum and reading it back shows that its getter and setter belong
        // to the same value.
        SetReadBackValue(controller, slider, slider.min);
        EXPECT_EQ(ReadBackValue(controller, slider), slider.min) << slider.name;
    }
    // The loop left each slider at its minimum, so these two values pin the lower ends of two of
    // the ranges: -150 and 1.2.
    EXPECT_EQ(controller->readBack.at("OffsetY"), -150);
    EXPECT_EQ(controller->readBack.at("FactorX"), 1.2);
}

} // namespace
} // namespace kyr710
