// The filter-set, photomultiplier, servo and laser panels without their windows, on fake devices:
// what they show after a choice and an event, what a person's action sends, and what is refused.
// The form clears the ready flag around Choose and Update; the tests do the same.
#include <user-interface/hardware-admin/filter_set_panel_model.h>
#include <user-interface/hardware-admin/laser_panel_model.h>
#include <user-interface/hardware-admin/pmt_panel_model.h>
#include <user-interface/hardware-admin/servo_panel_model.h>
#include <user-interface/hardware-admin/tests/admin_fixture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeDevice;
using V = platform::Variant;
using Strings = std::vector<std::string>;

// Checks four panel models in the same manner: a derived fixture fills a fake device, Choose makes
// the panel read it, and the test then acts or sends an event and compares Shown() with the calls
// in the log. The ready flag in the shared state separates the two sources of a change. It is
// clear during Choose and Update, which must write nothing to the device, and set during the
// direct calls that stand for a person. Puts change the fake's stored values, so later steps of a
// test see what earlier ones wrote.
class PanelModelsTest : public test_support::AdminFixture {
protected:
    PanelModelsTest() { shared.adminPanelReady = true; }
    // As the form chooses: the ready flag clear.
    template <class Panel>
    void Choose(Panel& panel, const platform::ComPtr<FakeDevice>& device) {
        // The flag has to be clear for the whole call, otherwise filling the lists and sliders
        // would count as input and move the device.
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.Choose({Object(device), device->name()});
    }
    template <class Panel>
    void Update(Panel& panel, std::int32_t subCode, const V& value) {
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.Update(subCode, value);
    }
};

// ---- filter set --------------------------------------------------------------------------

class FilterSetPanelTest : public PanelModelsTest {
protected:
    // Three filters on physical places 2, 4 and 6 of a wheel of 6; between them the set reads
    // logical position 0.
    FilterSetPanelTest() {
        set->values["lPositionCount"] = V(std::int32_t{3});
        set->values["lPhysicalPositionCount"] = V(std::int32_t{6});
        set->values["lKind"] = V(std::int32_t{2});
        // Logical positions count from 1: position 2 reads filters[1]. Position 0, which the set
        // reports between filters, gives a null object.
        set->handlers["pFilterByPosition"] = [this](std::span<V> args) {
            const std::int32_t p = args[0].toI4().valueOr(0);
            return V(Object(p >= 1 && p <= 3 ? filters[static_cast<std::size_t>(p - 1)] : nullptr));
        };
        // The logical position is worked out from the physical one, so the two cannot disagree:
        // place 4 gives 2, and the odd place 3 gives 0.
        set->handlers["lGetPosition"] = [this](std::span<V>) {
            const std::int32_t physical = set->values["lGetPhysicalPosition"].toI4().valueOr(0);
            return V(physical % 2 == 0 ? physical / 2 : 0);
        };
        // The command stores the new place, so an lGetPosition right after it already answers for
        // that place, as the slider test needs.
        set->handlers["bSetPhysicalPosition"] = [this](std::span<V> args) {
            set->values["lGetPhysicalPosition"] = args[0].deref();
            return V(std::int16_t{1});
        };
        const char* names[] = {"BP 505-530", "LP 560", "LP 650"};
        // For i = 1 this gives "LP 560" at position 2 with 550 nm and a transmission of 0.6, the
        // filter that the set stands on at the start.
        for (std::int32_t i = 0; i < 3; ++i) {
            auto filter = platform::makeCom<FakeDevice>(log, names[i], mavik::IFilter::kRows);
            filter->values["lPosition"] = V(i + 1);
            filter->values["strCenterWavelength"] = V(std::to_string(500 + 50 * i) + " nm");
            filter->values["dTransmission"] = V(0.5 + 0.1 * i);
            filter->values["strSummary"] = V(std::string("filter ") + names[i]);
            filters.push_back(filter);
        }
        StandAt(4);
    }
    // Changes the stored place directly, as if the wheel had been turned elsewhere, and so puts no
    // command in the log.
    void StandAt(std::int32_t physical) { set->values["lGetPhysicalPosition"] = V(physical); }

    platform::ComPtr<FakeDevice> set =
        platform::makeCom<FakeDevice>(log, "FW1", mavik::kFiltersetsInterface.rows);
    std::vector<platform::ComPtr<FakeDevice>> filters;
    FilterSetPanelModel panel{shared};
};

TEST_F(FilterSetPanelTest, ASetOnAFilterShowsItAndOneBetweenFiltersSelectsNothingAndShowsZero) {
    Choose(panel, set);
    // The reference stays bound to the panel's own state, so the checks after the second Choose
    // see the new contents without asking again.
    const auto& shown = panel.Shown();
    EXPECT_EQ(shown.filterNames, (Strings{"BP 505-530", "LP 560", "LP 650"}));
    EXPECT_EQ(shown.filterPositions, (Strings{"1", "2", "3"}));
    // Physical place 4 is logical position 2 and so index 1. The actual position and the slider
    // show the physical 4.
    EXPECT_EQ(shown.nameIndex, 1);
    EXPECT_EQ(shown.positionIndex, 1);
    EXPECT_EQ(shown.centerWavelength, "550 nm");
    EXPECT_EQ(shown.transmission, "0.6");
    EXPECT_EQ(shown.aktPosFlt, "4");
    EXPECT_EQ(shown.maxPhysPos, "6");
    EXPECT_EQ(shown.sliderValue, 4);
    EXPECT_EQ(shown.kind, "motorized");

    // Place 3 lies between two filters. The choice then shows the logical 0, and the physical 3
    // appears with the next tick.
    StandAt(3);
    Choose(panel, set);
    EXPECT_EQ(shown.nameIndex, -1);
    EXPECT_EQ(shown.positionIndex, -1);
    EXPECT_EQ(shown.aktPosFlt, "0");
    // The fields keep the filter shown before.
    EXPECT_EQ(shown.centerWavelength, "550 nm");
    panel.Timer();
    EXPECT_EQ(shown.aktPosFlt, "3");
    // The log was not cleared, so this covers both choices and the tick.
    for (const auto& call : *log)
        EXPECT_FALSE(test_support::IsWrite(call)) << call.member;
}

TEST_F(FilterSetPanelTest, ACodedSetLocksItsControlsButFollowsEventsAndAFixedOneKeepsTheFormer) {
    set->values["lKind"] = V(std::int32_t{1});
    Choose(panel, set);
    EXPECT_EQ(panel.Shown().kind, "coded");
    EXPECT_FALSE(panel.Shown().controlsEnabled);
    // The set still stands at place 4, which is logical position 2; index 2 therefore comes from
    // the event's value 3. The value 0 further down clears both selections.
    Update(panel, 1, V(std::int32_t{3}));
    EXPECT_EQ(panel.Shown().positionIndex, 2);
    EXPECT_EQ(panel.Shown().nameIndex, 2);
    EXPECT_EQ(panel.Shown().description, "filter LP 650");
    Update(panel, 1, V(std::int32_t{0}));
    EXPECT_EQ(panel.Shown().positionIndex, -1);
    EXPECT_EQ(panel.Shown().nameIndex, -1);
    for (const auto& call : *log)
        EXPECT_FALSE(test_support::IsWrite(call)) << call.member;

    // Kind 3 leaves the kind's text and the lock as the former choice set them, which is why
    // "coded" still shows.
    set->values["lKind"] = V(std::int32_t{3});
    Choose(panel, set);
    EXPECT_EQ(panel.Shown().kind, "coded");
    EXPECT_FALSE(panel.Shown().controlsEnabled);
}

TEST_F(FilterSetPanelTest, APersonsChoicesMoveTheSetAndAPlaceBetweenFiltersTurnsTheListsRed) {
    Choose(panel, set);
    log->clear();
    // The panel sends the physical place and then asks for the logical one. Place 5 answers 0 and
    // the lists turn red; place 6 answers 3 and they return to normal.
    panel.MoveSlider(5);
    EXPECT_EQ(set->Calls(), (Strings{"bSetPhysicalPosition", "lGetPosition"}));
    EXPECT_EQ(panel.Shown().listColour, kFilterListsRed);
    panel.MoveSlider(6);
    EXPECT_EQ(panel.Shown().listColour, kFilterListsNormal);

    log->clear();
    panel.PickName(0);
    panel.PickPosition(0);
    const Strings calls = set->Calls();
    // ASSERT guards the two index reads below. Further calls may follow the two commands and are
    // left open.
    ASSERT_GE(calls.size(), 2U);
    EXPECT_EQ(calls[0], "bSetByFilterID");
    EXPECT_EQ(calls[1], "bSetByPosition");
    // The log was cleared just before, so its first entry is the choice by name, and its argument
    // is the filter's name and not the index.
    EXPECT_EQ(log->front().args.at(0), V("BP 505-530"));
    EXPECT_EQ(panel.Shown().centerWavelength, "500 nm");
    EXPECT_TRUE(panel.Idle());

    // "Boot" fills the panel anew without sending what it shows back to the set.
    log->clear();
    StandAt(6);
    panel.Boot();
    Strings writes;
    for (const auto& call : *log)
        if (test_support::IsWrite(call))
            writes.push_back(call.member);
    EXPECT_EQ(writes, Strings{"bReboot"});
    EXPECT_EQ(panel.Shown().nameIndex, 2);
    // The flag has to stand again after Boot; were it left clear, the person's next choices would
    // be taken for the form's own.
    EXPECT_TRUE(shared.adminPanelReady);
}

// ---- photomultiplier ---------------------------------------------------------------------

class PmtPanelTest : public PanelModelsTest {
protected:
    PmtPanelTest() {
        pmt->values["dMinVoltage"] = V(0.0);
        pmt->values["dMaxVoltage"] = V(900.0);
        pmt->values["dMinGain"] = V(0.125);
        pmt->values["dMaxGain"] = V(1234.5);
        pmt->values["dVoltage"] = V(650.0);
        pmt->values["dGain"] = V(0.0);
        // The gain follows the voltage.
        pmt->handlers["dGain"] = [this](std::span<V>) {
            return V(pmt->values["dVoltage"].toR8().valueOr(0) * 2);
        };
    }
    platform::ComPtr<FakeDevice> pmt =
        platform::makeCom<FakeDevice>(log, "PMT1", mavik::kPhotoDetectorInterface.rows);
    PmtPanelModel panel{shared};
};

TEST_F(PmtPanelTest, GainsShowInTheirFormatsAndADetectorThatIsOffShowsNoVoltage) {
    Choose(panel, pmt);
    // 0.125 is exact in binary and lies midway between two results, so this also settles that such
    // a tie goes up to 0.13. The larger gains change to the scientific form.
    EXPECT_EQ(panel.Shown().minGain, "0.13");
    EXPECT_EQ(panel.Shown().maxGain, "1.2345E+03");
    EXPECT_EQ(panel.Shown().gain, "1.3000E+03");
    // The fixture leaves bOn unset and the panel takes the detector as off: the actual voltage
    // reads "0.0" while the slider keeps the 650 that is set.
    EXPECT_EQ(panel.Shown().actVoltage, "0.0");
    EXPECT_EQ(panel.Shown().sliderValue, 650);
    EXPECT_EQ(panel.Shown().sliderMax, 900);
    // The exponent has at least two digits and grows to three when needed, as 1e-120 shows; zero
    // has the exponent +00.
    for (const auto& [value, text] :
         std::vector<std::pair<double, std::string>>{{0, "0.0000E+00"},
                                                     {0.05, "5.0000E-02"},
                                                     {-1234.5, "-1.2345E+03"},
                                                     {1e-120, "1.0000E-120"}})
        EXPECT_EQ(FormatScientific(value), text);

    pmt->values["bOn"] = V(std::int16_t{1});
    Choose(panel, pmt);
    EXPECT_EQ(panel.Shown().actVoltage, "650");
    // The clicks change the shown voltage alone. The fake's bOn stays 1, and the log checked at
    // the end holds no write, not even after a gain is typed.
    panel.ClickOff();
    EXPECT_EQ(panel.Shown().actVoltage, "0.0");
    panel.ClickOn();
    EXPECT_EQ(panel.Shown().actVoltage, "650");
    panel.EditGain("7");
    EXPECT_EQ(pmt->values["bOn"], V(std::int16_t{1}));
    for (const auto& call : *log)
        EXPECT_FALSE(test_support::IsWrite(call)) << call.member;
}

TEST_F(PmtPanelTest, ReleasingTheSliderWritesTheVoltageWithinTheRangeAndRefreshesTheGain) {
    Choose(panel, pmt);
    panel.ReleaseSlider(700);
    EXPECT_EQ(pmt->values["dVoltage"], V(700.0));
    EXPECT_EQ(panel.Shown().gain, "1.4000E+03");
    // A range that changed since the choice: the voltage stays within the one read then.
    panel.ReleaseSlider(5000);
    EXPECT_EQ(pmt->values["dVoltage"], V(900.0));
    // The gain has to be read after the voltage is written, since it follows from it; the last
    // call shows that order.
    EXPECT_EQ(pmt->Calls().back(), "dGain");
}

// ---- servo -------------------------------------------------------------------------------

class ServoPanelTest : public PanelModelsTest {
protected:
    ServoPanelTest() {
        // The two scales agree: 2400 of 4000 is 60 percent of the way, and 60 percent of the way
        // from -100 to 100 is 20.
        servo->values["lMinValue"] = V(std::int32_t{0});
        servo->values["lMaxValue"] = V(std::int32_t{4000});
        servo->values["dMinPosition"] = V(-100.0);
        servo->values["dMaxPosition"] = V(100.0);
        servo->values["lValue"] = V(std::int32_t{2400});
        servo->values["dPosition"] = V(20.0);
        servo->values["dUpperLimit"] = V(100.0);
        servo->values["dLowerLimit"] = V(-100.0);
        servo->values["bIsManualChangeable"] = V(std::int16_t{1});
    }
    // A put appears in Calls() with its value after "=", and a method by its name, so the reboot
    // has to be picked out by name. Reads are dropped and the order is kept.
    std::vector<std::string> Writes() const {
        std::vector<std::string> writes;
        for (const std::string& call : servo->Calls())
            if (call.find('=') != std::string::npos || call.starts_with("bReboot"))
                writes.push_back(call);
        return writes;
    }
    platform::ComPtr<FakeDevice> servo =
        platform::makeCom<FakeDevice>(log, "PH1X", mavik::kServoInterface.rows);
    ServoPanelModel panel{shared};
};

TEST_F(ServoPanelTest, LimitsBelowOrAboveThePositionMoveTheServoToThem) {
    Choose(panel, servo);
    EXPECT_EQ(panel.Shown().manual, "manual changeable");
    EXPECT_EQ(panel.Shown().aktPosServo, "2400");
    EXPECT_EQ(panel.Shown().value.max, 4000);
    EXPECT_EQ(panel.Shown().position.value, 20);
    // The position 20 lies above the new upper limit, so the servo goes to 10.5 right after that
    // limit is written. The lower limit of -50 needs no move.
    panel.EditUpperLimit("10.5");
    panel.EditLowerLimit("-50");
    panel.SetLimits();
    EXPECT_EQ(Writes(), (Strings{"dUpperLimit=10.5", "dPosition=10.5", "dLowerLimit=-50"}));
    log->clear();
    // The servo now stands at 10.5, below the new lower limit of 30. It moves once that limit is
    // written, and the upper limit of 80 moves nothing.
    panel.EditUpperLimit("80");
    panel.EditLowerLimit("30");
    panel.SetLimits();
    EXPECT_EQ(Writes(), (Strings{"dUpperLimit=80", "dLowerLimit=30", "dPosition=30"}));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(panel.Idle());
}

TEST_F(ServoPanelTest, LimitsThatAreNotNumbersLieOutsideTheRangeOrCrossAreRefused) {
    Choose(panel, servo);
    struct Case {
        const char* upper;
        const char* lower;
    };
    // The cases in turn: no number, an empty field, above the maximum, below the minimum, limits
    // that cross, and a number too large for a double. They share one message, and neither limit
    // is written if one of them is bad.
    for (const Case c : {Case{"abc", "0"}, Case{"10", ""}, Case{"150", "0"}, Case{"10", "-100.5"},
                         Case{"10", "20"}, Case{"1e999", "0"}}) {
        log->clear();
        ui.shown.clear();
        panel.EditUpperLimit(c.upper);
        panel.EditLowerLimit(c.lower);
        panel.SetLimits();
        EXPECT_TRUE(Writes().empty()) << c.upper << " " << c.lower;
        EXPECT_EQ(ui.shown, (Strings{"beep", "error: The servo limits were not set.|Give two "
                                             "numbers from -100 to 100, the lower limit not above "
                                             "the upper one."}))
            << c.upper << " " << c.lower;
    }
}

TEST_F(ServoPanelTest, EventsMoveTheirSliderAndReleasingASliderMovesTheServo) {
    Choose(panel, servo);
    // Sub-code 2 carries a position and moves that slider alone; the value stays at 2400 until
    // sub-code 1 brings a new one.
    Update(panel, 2, V(-30.0));
    EXPECT_EQ(panel.Shown().position.value, -30);
    EXPECT_EQ(panel.Shown().value.value, 2400);
    EXPECT_EQ(panel.Shown().aktPosServo, "2400");
    Update(panel, 1, V(std::int32_t{1000}));
    EXPECT_EQ(panel.Shown().value.value, 1000);
    EXPECT_EQ(panel.Shown().aktPosServo, "1000");
    EXPECT_TRUE(Writes().empty());

    // The servo's value is a whole number, so 1234.4 is written as 1234, while the position keeps
    // its fraction.
    panel.ReleaseValueSlider(1234.4);
    panel.ReleasePositionSlider(12.5);
    EXPECT_EQ(Writes(), (Strings{"lValue=1234", "dPosition=12.5"}));
    // Not while the form refreshes the panel.
    {
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.ReleaseValueSlider(10);
    }
    EXPECT_EQ(Writes().size(), 2U);
    panel.Boot();
    EXPECT_EQ(Writes().back(), "bReboot");
    // The fake holds 1234 since the slider was released, so the shown 1000 is still that of the
    // last event; Boot leaves it as it was.
    EXPECT_EQ(panel.Shown().aktPosServo, "1000");

    servo->values["bIsBusy"] = V(std::int16_t{1});
    panel.Timer();
    EXPECT_EQ(panel.Busy(), BusyState::Busy);
}

// ---- laser -------------------------------------------------------------------------------

class LaserPanelTest : public PanelModelsTest {
protected:
    LaserPanelTest() {
        laser->values["bIsPowerChangeable"] = V(std::int16_t{1});
        laser->values["lLineCount"] = V(std::int32_t{1});
        laser->values["dMinPowerPerc"] = V(10.0);
        laser->values["dTotalPowerPerc"] = V(40.0);
        laser->values["dTubeCurrent"] = V(6.25);
        laser->values["lState"] = V(std::int32_t{1});
        laser->values["dMaximumPower"] = V(25.0);
        // Lines count from 0: index 0 gives 488 nm, index 1 gives 588 nm and index 2 gives 688 nm.
        laser->handlers["strWavelength"] = [](std::span<V> args) {
            return V(std::to_string(488 + 100 * args[0].toI4().valueOr(0)) + " nm");
        };
    }
    platform::ComPtr<FakeDevice> laser =
        platform::makeCom<FakeDevice>(log, "Argon", mavik::kLaserInterface.rows);
    LaserPanelModel panel{shared};
};

TEST_F(LaserPanelTest, ALaserIsShownWithItsLinesPowerAndStateAndOnlyChangeableOnesOfferPower) {
    Choose(panel, laser);
    const auto& shown = panel.Shown();
    // The panel has three places for lines. With a line count of 1 the other two show kNoLine,
    // although the handler would answer for them.
    EXPECT_EQ(shown.wavelengths, (std::array<std::string, 3>{"488 nm", kNoLine, kNoLine}));
    EXPECT_EQ(shown.current, "6.3");
    EXPECT_EQ(shown.actPower, "40");
    EXPECT_EQ(shown.sollPower, "40");
    EXPECT_EQ(shown.sliderMin, 10);
    EXPECT_EQ(shown.state, 1);
    EXPECT_TRUE(shown.powerChangeable);

    // The values are changed on the same fake, so the laser has to be chosen again before the
    // panel shows them.
    laser->values["lLineCount"] = V(std::int32_t{3});
    laser->values["bIsPowerChangeable"] = V(std::int16_t{0});
    laser->values["lState"] = V(std::int32_t{4});
    Choose(panel, laser);
    EXPECT_EQ(shown.wavelengths, (std::array<std::string, 3>{"488 nm", "588 nm", "688 nm"}));
    EXPECT_FALSE(shown.powerChangeable);
    EXPECT_EQ(shown.sliderValue, 0);
    EXPECT_EQ(shown.sliderMin, 0);
    // State 4 matches none of the panel's choices and shows as -1, nothing selected.
    EXPECT_EQ(shown.state, -1);
    // Both actions are called although the laser's power cannot be changed: the model itself has
    // to refuse them and not rely on disabled controls.
    panel.SetPower();
    panel.ClickState(2);
    for (const auto& call : *log)
        EXPECT_FALSE(test_support::IsWrite(call)) << call.member;
}

TEST_F(LaserPanelTest, SwitchingTheStateWritesItAndReadsPowerAndCurrentAgain) {
    Choose(panel, laser);
    log->clear();
    laser->values["dTubeCurrent"] = V(0.04);
    panel.ClickState(2);
    // The write comes first and the reads after it, so that power and current belong to the new
    // state.
    EXPECT_EQ(laser->Calls(), (Strings{"lState=2", "dTotalPowerPerc", "dTubeCurrent"}));
    EXPECT_EQ(panel.Shown().current, "0.0");
    // An event of the new state re-reads them too, and writes nothing.
    log->clear();
    Update(panel, 3, V(std::int32_t{0}));
    EXPECT_EQ(laser->Calls(), (Strings{"dTotalPowerPerc", "dTubeCurrent"}));
    // The fake still holds 40 and 0.04, so 55.5 and 8.0 come from the events' own values; 7.96
    // rounds up to one decimal.
    Update(panel, 2, V(55.5));
    Update(panel, 1, V(7.96));
    EXPECT_EQ(panel.Shown().actPower, "55.5");
    EXPECT_EQ(panel.Shown().current, "8.0");
}

TEST_F(LaserPanelTest, TheSliderSetsOnlyTheDisplayUntilSetWhichKeepsThePowerInItsRange) {
    Choose(panel, laser);
    log->clear();
    panel.MoveSlider(75);
    EXPECT_EQ(panel.Shown().sollPower, "75");
    EXPECT_TRUE(laser->Calls().empty());
    panel.SetPower();
    // The minimum is read again on setting and not remembered from the choice, which is what makes
    // the next step work.
    EXPECT_EQ(laser->Calls(), (Strings{"dMinPowerPerc", "dTotalPowerPerc=75"}));
    // The laser's minimum rose since the choice.
    laser->values["dMinPowerPerc"] = V(80.0);
    // The slider still says 75, below the new minimum of 80, so 80 is written. GetPower then
    // brings the shown target in line with it.
    panel.SetPower();
    EXPECT_EQ(laser->values["dTotalPowerPerc"], V(80.0));
    panel.GetPower();
    EXPECT_EQ(panel.Shown().sollPower, "80");
    EXPECT_EQ(panel.Shown().actPower, "80");
    panel.ClickOffOnExit(1);
    EXPECT_EQ(laser->values["bAllLaserOffOnExit"], V(std::int16_t{1}));
}

} // namespace
} // namespace kyr710
