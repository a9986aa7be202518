// Tests of the two forms on the hardware program's scan controller, offscreen, on a fake scan
// controller that logs its calls by name: the brightness-and-contrast targets per channel, "All",
// "C", "Default", the only-high-voltage box and "Find"; the four read-back values; and both forms
// without a scan controller.
#include <user-interface/scan/ui/auto_bc.h>
#include <user-interface/scan/ui/noodle_calib.h>

#include <platform/ui/tests/cut_texts.h>
#include <user-interface/scan/tests/fake_scan_controller.h>
#include <user-interface/shell/tests/shell_doubles.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/forms/form_slot.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeHardwareTree;
using test_support::FakeScanController;
using Calls = std::vector<std::string>;

// The fixture puts a fake hardware tree, with the fake controller in it, into a real shell state
// and opens the real forms on it. A test first sets the controller's values, then asks for a form,
// which reads them while it loads, and then works its controls. Results are checked on two sides:
// what the controls show, and what the fake stored or logged. Clearing the log just before an
// action leaves that action's calls alone in it.
class ScanControllerFormsTest : public testing::Test {
protected:
    // The tree must hold the controller before a form is asked for. The forms are made lazily, so
    // a test body can still change the values, or take the controller away, first.
    ScanControllerFormsTest() {
        platform::setNonInteractive(true);
        tree->scanController = controller;
        state.hardwareObjects = tree;
    }
    // The forms keep a reference to the shell forms, so both slots go before these. Deletions that
    // Qt has posted are then carried out while the state and the controller still exist.
    ~ScanControllerFormsTest() override {
        autoBc.reset();
        noodle.reset();
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The first call makes the slot and loads the form; later calls give the same form back.
    // Values meant to be seen on loading must be set before that first call.
    AutoBC& AutoBcForm() {
        if (!autoBc)
            autoBc = std::make_unique<platform::FormSlot<AutoBC>>(
                [this] { return std::make_unique<AutoBC>(*forms, [this] { ++found; }); },
                &state.open.autoBC);
        return autoBc->get();
    }
    NoodleCalib& NoodleForm() {
        if (!noodle)
            noodle = std::make_unique<platform::FormSlot<NoodleCalib>>(
                [this] { return std::make_unique<NoodleCalib>(*forms); }, &state.open.noodleCalib);
        return noodle->get();
    }
    // The calls that changed something.
    Calls Writes() const {
        Calls writes;
        // Logged reads are dropped by the name's prefix. The order of the writes is kept, so
        // comparing the whole list checks their order too.
        for (const std::string& call : controller->calls)
            if (call.starts_with("Set"))
                writes.push_back(call);
        return writes;
    }

    // The declaration order matters: the functions refer to the state and the ui, and the shell
    // forms refer to the functions, so each is built after what it uses and destroyed before it.
    ShellState state;
    test_support::RecordingUi ui;
    InitFunctionsModul functions{state, ui, [](int) {}};
    std::unique_ptr<ShellForms> forms = std::make_unique<ShellForms>(functions, "", [](int) {});
    // The fixture holds its own reference, so the log can still be read after a test has emptied
    // the tree's pointer.
    platform::ComPtr<FakeScanController> controller = platform::makeCom<FakeScanController>();
    platform::ComPtr<FakeHardwareTree> tree = platform::makeCom<FakeHardwareTree>();
    std::unique_ptr<platform::FormSlot<AutoBC>> autoBc;
    std::unique_ptr<platform::FormSlot<NoodleCalib>> noodle;
    // Counts the runs of the callback handed to the brightness form.
    int found = 0;
};

TEST_F(ScanControllerFormsTest, EveryCaptionOfBothFormsFitsItsRoom) {
    AutoBC& autoBcForm = AutoBcForm();
    autoBcForm.showForm();
    EXPECT_EQ(platform::testing::CutTexts(autoBcForm), std::vector<std::string>{});
    NoodleCalib& noodleForm = NoodleForm();
    noodleForm.showForm();
    EXPECT_EQ(platform::testing::CutTexts(noodleForm), std::vector<std::string>{});
}

TEST_F(ScanControllerFormsTest, AutoBcOpensOnChannelOneAndEachRadioShowsItsChannel) {
    controller->thresholds = {80, 70, 60, 50};
    controller->gains = {110, 120, 130, 140};
    // Minus one is the automation value for true; the box shows it as 1.
    controller->onlyHighVoltage = -1;
    AutoBC& form = AutoBcForm();
    EXPECT_EQ(form.caption(), "Auto B&C Control");
    EXPECT_TRUE(state.open.autoBC);
    EXPECT_TRUE(form.RChannel[0]->value());
    EXPECT_EQ(form.BSlider1[0]->value(), 80);
    EXPECT_EQ(form.BSlider1[1]->value(), 110);
    EXPECT_EQ(form.CheckGain1->value(), 1);
    // The radios count from zero, so index 2 is channel three, with threshold 60 and gain 130.
    form.RChannel[2]->setValue(true);
    EXPECT_EQ(form.BSlider1[0]->value(), 60);
    EXPECT_EQ(form.BSlider1[1]->value(), 130);
    EXPECT_TRUE(Writes().empty()) << "showing writes nothing";
}

TEST_F(ScanControllerFormsTest, AllCopiesChannelOnesValuesToTheFourChannelsInOrder) {
    controller->thresholds = {80, 70, 60, 50};
    controller->gains = {110, 120, 130, 140};
    AutoBC& form = AutoBcForm();
    // Channel three is shown first, so that copying the shown 60 and 130 instead of channel one's
    // 80 and 110 would fail.
    form.RChannel[2]->setValue(true);
    controller->calls.clear();
    form.RChannel[4]->setValue(true);
    EXPECT_EQ(Writes(), (Calls{"SetAutoBcThresholdHigh(80,1)", "SetAutoBcThresholdHigh(80,2)",
                               "SetAutoBcThresholdHigh(80,3)", "SetAutoBcThresholdHigh(80,4)",
                               "SetPmtGainProzent(110,1)", "SetPmtGainProzent(110,2)",
                               "SetPmtGainProzent(110,3)", "SetPmtGainProzent(110,4)"}));
}

TEST_F(ScanControllerFormsTest, TheGainOfOneChannelChangesAloneAndCSetsItBack) {
    AutoBC& form = AutoBcForm();
    form.RChannel[1]->setValue(true);
    controller->calls.clear();
    // Index 1 of the sliders is the gain, index 0 the threshold. Radio 1 is channel two, hence the
    // 2 in the logged call.
    form.BSlider1[1]->setValue(250);
    EXPECT_EQ(Writes(), Calls{"SetPmtGainProzent(250,2)"});
    EXPECT_EQ(controller->gains, (std::array<double, 4>{100, 250, 100, 100}));
    form.BC->click();
    EXPECT_EQ(form.BSlider1[1]->value(), 100);
    EXPECT_EQ(controller->gains[1], 100);
}

TEST_F(ScanControllerFormsTest, DefaultLeavesEveryChannelAtAHundredAndOnlyHighVoltageOff) {
    controller->thresholds = {80, 70, 60, 50};
    controller->gains = {110, 120, 130, 140};
    controller->onlyHighVoltage = -1;
    AutoBC& form = AutoBcForm();
    form.Default->click();
    EXPECT_EQ(controller->thresholds, (std::array<double, 4>{100, 100, 100, 100}));
    EXPECT_EQ(controller->gains, (std::array<double, 4>{100, 100, 100, 100}));
    EXPECT_EQ(controller->onlyHighVoltage, 0);
    // Index 4 is "All", which "Default" leaves selected.
    EXPECT_TRUE(form.RChannel[4]->value());
    EXPECT_EQ(form.CheckGain1->value(), 0);
    // Ticking the box asks for the high voltage only; "Find" is the Scan Control form's.
    form.CheckGain1->click();
    EXPECT_EQ(controller->onlyHighVoltage, -1);
    form.CmdAutoBC->click();
    EXPECT_EQ(found, 1);
}

TEST_F(ScanControllerFormsTest, NoodleCalibShowsTheFourValuesAndSendsEachChangeAtOnce) {
    NoodleCalib& form = NoodleForm();
    EXPECT_EQ(form.caption(), "Calibrate Spline Scan");
    EXPECT_TRUE(state.open.noodleCalib);
    EXPECT_DOUBLE_EQ(form.Slider("AmplitudeX")->value(), 1.3);
    EXPECT_DOUBLE_EQ(form.Slider("AmplitudeY")->value(), 1.4);
    EXPECT_DOUBLE_EQ(form.Slider("OffsetX")->value(), -10);
    EXPECT_DOUBLE_EQ(form.Slider("OffsetY")->value(), 15);
    EXPECT_TRUE(Writes().empty());
    form.Slider("OffsetX")->setValue(20);
    EXPECT_EQ(Writes(), Calls{"SetScannerReadBackOffsetX(20)"});
    // A drag sends while it moves; its final value, sent already, is not sent again.
    controller->calls.clear();
    // Two positions must give exactly two writes; a third would mean that the release sent 1.5
    // again.
    form.Slider("AmplitudeY")->simulateDrag({1.45, 1.5});
    EXPECT_EQ(Writes(),
              (Calls{"SetScannerReadBackFactorY(1.45)", "SetScannerReadBackFactorY(1.5)"}));
    form.Close->click();
    EXPECT_FALSE(state.open.noodleCalib);
}

TEST_F(ScanControllerFormsTest, WithoutAScanControllerBothFormsSayItAndDisableTheirSliders) {
    // This comes before either form is opened, because the forms look for the controller while
    // loading.
    tree->scanController = nullptr;
    AutoBC& autoBcForm = AutoBcForm();
    EXPECT_EQ(autoBcForm.Frame->caption(), "Scan controller not available");
    EXPECT_FALSE(autoBcForm.BSlider1[0]->isEnabled());
    EXPECT_FALSE(autoBcForm.BSlider1[1]->isEnabled());
    // The button stays clickable without a controller, and the click must simply do nothing; the
    // empty log at the end covers it.
    autoBcForm.Default->click();
    NoodleCalib& noodleForm = NoodleForm();
    EXPECT_EQ(noodleForm.Title->caption(), "Scan controller not available");
    EXPECT_FALSE(noodleForm.Slider("OffsetX")->isEnabled());
    EXPECT_TRUE(controller->calls.empty());
}

} // namespace
} // namespace kyr710
