// The DAC, DIO, switch, shutter, laser-line and lamp panels without their windows, on fake
// devices: what they show after a choice and an event, what a person's action sends, what is
// refused, and that refreshing sends only reads and the write-backs a choice makes by design.
// The form clears the ready flag around Choose and Update; the tests do the same.
#include <user-interface/hardware-admin/dac_panel_model.h>
#include <user-interface/hardware-admin/dio_panel_model.h>
#include <user-interface/hardware-admin/lamp_panel_model.h>
#include <user-interface/hardware-admin/laser_lines_panel_model.h>
#include <user-interface/hardware-admin/shutter_panel_model.h>
#include <user-interface/hardware-admin/switch_panel_model.h>
#include <user-interface/hardware-admin/tests/admin_fixture.h>

#include <automation/interface/kyr7_info_rows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeDevice;
using V = platform::Variant;
using Strings = std::vector<std::string>;

// The common base of the panel suites. Its Choose and Update put the panels through the refresh
// state they meet in the form, while clicks and slider moves are called directly on the models,
// with the flag up.
class SignalPanelsTest : public test_support::AdminFixture {
protected:
    // With the flag down a panel takes a slider move for its own refresh and sends nothing, so it
    // must be up before a test acts as a person.
    SignalPanelsTest() { shared.adminPanelReady = true; }
    void Choose(IAdminPanel& panel, const platform::ComPtr<FakeDevice>& device,
                const std::string& entry = "") {
        // The guard lowers the flag for this scope and puts it back on leaving, also when Choose
        // throws. Clicks that follow are therefore taken as a person's again.
        const FlagCleared refreshing(shared.adminPanelReady);
        // The entry falls back to the device's name. The laser-line tests pass their own, such as
        // "488 nm", because that panel takes the wavelength from the entry.
        panel.Choose({Object(device), entry.empty() ? device->name() : entry});
    }
    void Update(IAdminPanel& panel, std::int32_t subCode, const V& value) {
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.Update(subCode, value);
    }
    // The writes since the log was last cleared, as "member(args)".
    Strings Writes() const {
        Strings writes;
        for (const auto& call : *log)
            if (test_support::IsWrite(call)) {
                std::string text = call.member + "(";
                // Arguments are joined by commas without spaces and doubles appear in their
                // shortest form, so 5.0 is expected as "Voltage(5)". An argument that has no text
                // form shows as "?".
                for (std::size_t i = 0; i < call.args.size(); ++i)
                    text += (i > 0 ? "," : "") + call.args[i].toString().valueOr("?");
                writes.push_back(text + ")");
            }
        return writes;
    }
    // Every device made here shares the fixture's log, so Writes() keeps the order of calls across
    // devices. The family's rows tell the fake which members it has.
    platform::ComPtr<FakeDevice> Item(const mavik::FamilyInterface& family, const char* name) {
        return platform::makeCom<FakeDevice>(log, name, family.rows);
    }
};

// ---- DAC ---------------------------------------------------------------------------------

class DacPanelTest : public SignalPanelsTest {
protected:
    // 0 to 10 V on 0 to 1000; the channel keeps its voltage within its limits on whole units,
    // as the hardware program does.
    DacPanelTest() {
        dac->values["lMinValue"] = V(std::int32_t{0});
        dac->values["lMaxValue"] = V(std::int32_t{1000});
        dac->values["dMinVoltage"] = V(0.0);
        dac->values["dMaxVoltage"] = V(10.0);
        dac->values["dUpperLimit"] = V(10.0);
        dac->values["dLowerLimit"] = V(0.0);
        dac->values["bIsADC"] = V(std::int16_t{0});
        // One handler serves reading and writing: no argument means a read. With an upper limit of
        // 4, writing 5 stores 4 and sets lValue to 400, so a panel that trusts its own request is
        // found out.
        dac->handlers["Voltage"] = [this](std::span<V> args) {
            if (!args.empty()) {
                const double upper = dac->values["dUpperLimit"].toR8().valueOr(10);
                const double lower = dac->values["dLowerLimit"].toR8().valueOr(0);
                // Rounding to hundredths matches one unit of the range, 10 V over 1000.
                const double set =
                    std::round(std::clamp(args[0].deref().toR8().valueOr(0), lower, upper) * 100) /
                    100;
                dac->values["Voltage"] = V(set);
                dac->values["lValue"] = V(static_cast<std::int32_t>(std::lround(set * 100)));
            }
            return dac->values["Voltage"];
        };
        // This sets the stored values directly, past the handler and its limits, so the tests can
        // place the output anywhere without a call in the log.
        SetVoltage(2.0);
    }
    void SetVoltage(double volts) {
        dac->values["Voltage"] = V(volts);
        dac->values["lValue"] = V(static_cast<std::int32_t>(std::lround(volts * 100)));
    }

    platform::ComPtr<FakeDevice> dac = Item(mavik::kDACInterface, "DAC1");
    DacPanelModel panel{shared};
};

TEST_F(DacPanelTest, AnAdcShowsItsReadingsAndReReadsThemOnRead) {
    dac->values["bIsADC"] = V(std::int16_t{1});
    // Two decimals are shown, so 3.14159 reads "3.14", and the unit value is 314.
    SetVoltage(3.14159);
    Choose(panel, dac);
    // The reference stays bound to the panel's view, so the checks after ReadAdc see the new texts
    // without asking again.
    const auto& shown = panel.Shown();
    EXPECT_TRUE(shown.isAdc);
    EXPECT_EQ(shown.voltageValue, "3.14");
    EXPECT_EQ(shown.dacValue, "314");
    EXPECT_EQ(shown.maxVoltage, "10");
    EXPECT_EQ(shown.maxValue, "1000");
    // 1.006 V rounds up in both forms, to "1.01" and to 101 units.
    SetVoltage(1.006);
    panel.ReadAdc();
    EXPECT_EQ(shown.voltageValue, "1.01");
    EXPECT_EQ(shown.dacValue, "101");
    // An ADC has no slider and no limits to set.
    panel.MoveSlider(5);
    panel.SetLimits();
    EXPECT_TRUE(Writes().empty());
}

TEST_F(DacPanelTest, ASliderMoveWritesAtOnceAndTheNextTickShowsWhatTheChannelSet) {
    // The limit lies below the 5 V asked for later, so the request and what the channel sets
    // differ.
    dac->values["dUpperLimit"] = V(4.0);
    Choose(panel, dac);
    EXPECT_FALSE(panel.Shown().isAdc);
    EXPECT_EQ(panel.Shown().upperLimit, "4");
    // The slider's step is one unit of the channel: 10 V over 1000 units gives 0.01.
    EXPECT_DOUBLE_EQ(panel.Shown().voltage.step, 0.01);
    // A tick without a move before it has nothing to send.
    panel.Timer();
    EXPECT_TRUE(Writes().empty());

    panel.MoveSlider(5.0);
    EXPECT_EQ(Writes(), (Strings{"Voltage(5)"}));
    // Until the next tick the slider shows the request, 5.0, although the channel already holds
    // 4.0.
    EXPECT_DOUBLE_EQ(panel.Shown().voltage.value, 5.0);
    panel.Timer();
    EXPECT_DOUBLE_EQ(panel.Shown().voltage.value, 4.0);
    EXPECT_EQ(panel.Shown().dacValue, "400");
    // The tick has used up the request for a re-read, so later ticks have none left to serve.
    EXPECT_FALSE(panel.RefreshPending());

    // The slider filled by the program while the form refreshes sends nothing.
    log->clear();
    {
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.MoveSlider(3.0);
    }
    EXPECT_TRUE(Writes().empty());
}

TEST_F(DacPanelTest, SetStoresTheLimitsAndBringsTheOutputInsideThem) {
    struct Case {
        double voltage;
        const char* upper;
        const char* lower;
        Strings writes;
        double slider;
    };
    // Each limit is stored before the output is brought inside it, the upper one first. At 7 V
    // with a new maximum of 4 the voltage follows dUpperLimit; at 2 V with a new minimum of 3 it
    // follows dLowerLimit. An output already inside, as 5 V in 2 to 8, is not written.
    const Case cases[] = {
        {7.0, "4", "0", {"dUpperLimit(4)", "Voltage(4)", "dLowerLimit(0)"}, 4.0},
        {2.0, "10", "3", {"dUpperLimit(10)", "dLowerLimit(3)", "Voltage(3)"}, 3.0},
        {5.0, "8", "2", {"dUpperLimit(8)", "dLowerLimit(2)"}, 5.0},
        {9.5, "10", "0", {"dUpperLimit(10)", "dLowerLimit(0)"}, 9.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upper + std::string("/") + c.lower);
        // Each case leaves its limits in the fake, so they are opened again to the full range
        // before the next voltage is placed.
        dac->values["dUpperLimit"] = V(10.0);
        dac->values["dLowerLimit"] = V(0.0);
        SetVoltage(c.voltage);
        Choose(panel, dac);
        // The log is cleared after Choose, so the list compared holds only what SetLimits sends.
        log->clear();
        panel.EditUpperLimit(c.upper);
        panel.EditLowerLimit(c.lower);
        panel.SetLimits();
        EXPECT_EQ(Writes(), c.writes);
        EXPECT_DOUBLE_EQ(panel.Shown().voltage.value, c.slider);
        EXPECT_EQ(panel.Shown().dacValue, std::to_string(std::lround(c.slider * 100)));
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(DacPanelTest, LimitsThatAreNotNumbersOutsideTheRangeOrCrossedAreRefused) {
    // The pairs cover texts that are no finite number, an empty field, a lower limit above the
    // upper one, and values beyond either end of 0 to 10.
    const std::pair<const char*, const char*> refused[] = {
        {"abc", "0"}, {"nan", "0"}, {"4", ""}, {"3", "5"}, {"11", "0"}, {"5", "-1"}, {"inf", "0"},
    };
    SetVoltage(7.0);
    Choose(panel, dac);
    for (const auto& [upper, lower] : refused) {
        SCOPED_TRACE(upper + std::string("/") + lower);
        log->clear();
        ui.shown.clear();
        panel.EditUpperLimit(upper);
        panel.EditLowerLimit(lower);
        panel.SetLimits();
        // Both fields are checked before the first write. With "4" and an empty text, even the
        // valid upper limit is not stored.
        EXPECT_TRUE(Writes().empty());
        // The beep comes before the message, whose text quotes the channel's own range.
        EXPECT_EQ(ui.shown, (Strings{"beep", "error: The DAC limits were not set.|" +
                                                 DacLimitsRefusedText(0, 10)}));
    }
    EXPECT_NE(DacLimitsRefusedText(0, 10).find("from 0 to 10"), std::string::npos);
}

TEST_F(DacPanelTest, AChannelWithoutAValueRangeHasAFixedValueAndItsSliderSendsNothing) {
    // With minimum and maximum both 0 there are no units to divide the voltage range by. The step
    // must still be a finite number, so the division has to be avoided.
    dac->values["lMaxValue"] = V(std::int32_t{0});
    Choose(panel, dac);
    EXPECT_FALSE(panel.Shown().voltage.enabled);
    EXPECT_EQ(panel.Shown().sliderNote, kFixedValue);
    EXPECT_TRUE(std::isfinite(panel.Shown().voltage.step));
    panel.MoveSlider(5.0);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(DacPanelTest, BootRebootsTheChannelAndShowsItAgain) {
    Choose(panel, dac);
    // The voltage changes after the choice, while the panel still shows 2. Finding 6 after Boot
    // proves that the panel read the channel again.
    SetVoltage(6.0);
    log->clear();
    panel.Boot();
    EXPECT_EQ(Writes(), (Strings{"bReboot()"}));
    EXPECT_DOUBLE_EQ(panel.Shown().voltage.value, 6.0);
}

// ---- DIO ---------------------------------------------------------------------------------

TEST(DioTexts, BinaryHasTheDigitsOfTheMaximumAndHexIsUpperCaseWithoutPrefix) {
    struct Case {
        std::int32_t value;
        std::int32_t max;
        const char* binary;
        const char* hex;
    };
    // The binary text has as many digits as the maximum needs, 8 for 255 and none for 0, and the
    // value is first brought into the range: 300 shows as 255 and -1 as 0. The hexadecimal text is
    // not limited: 300 is 12C, and -1 appears as its 32 bits.
    const Case cases[] = {
        {5, 255, "00000101", "5"},
        {300, 255, "11111111", "12C"},
        {-1, 255, "00000000", "FFFFFFFF"},
        {0xA5, 65535, "0000000010100101", "A5"},
        {1, 0, "", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ToBinaryText(c.value, c.max), c.binary);
        EXPECT_EQ(HexText(c.value), c.hex);
    }
}

class DioPanelTest : public SignalPanelsTest {
protected:
    // An 8-bit port whose upper half reads back as 0.
    DioPanelTest() {
        port->values["lMinValue"] = V(std::int32_t{0});
        port->values["lMaxValue"] = V(std::int32_t{255});
        port->values["lValue"] = V(std::int32_t{5});
        // The mask keeps the lower four bits of what is written: 243, which is F3, reads back as
        // 3. The kept value and the value read back therefore differ whenever an upper bit is set.
        port->handlers["lValue"] = [this](std::span<V> args) {
            if (!args.empty())
                port->values["lValue"] = V(args[0].deref().toI4().valueOr(0) & 0x0F);
            return port->values["lValue"];
        };
    }
    platform::ComPtr<FakeDevice> port = Item(mavik::kDIOInterface, "DIO1");
    DioPanelModel panel{shared};
};

TEST_F(DioPanelTest, ChooseShowsHexAndTheOptionsShowTheValueKeptNotTheValueReadBack) {
    Choose(panel, port);
    EXPECT_EQ(panel.Shown().value, "5");
    EXPECT_TRUE(panel.Shown().hex);
    EXPECT_EQ(panel.Shown().maxValue, "FF");
    panel.ClickBin();
    EXPECT_EQ(panel.Shown().value, "00000101");

    // The binary text is 243. After Set the field shows the port's answer, 3, but the following
    // change to hexadecimal shows F3, the value that was asked for. The panel has to hold the two
    // separately.
    panel.EditValue("11110011");
    panel.Set();
    EXPECT_EQ(Writes(), (Strings{"lValue(243)"}));
    EXPECT_EQ(panel.Shown().value, "00000011");
    panel.ClickHex();
    EXPECT_EQ(panel.Shown().value, "F3");
}

TEST_F(DioPanelTest, SetWritesAValueOfTheChosenKindAndRefusesAnyOtherText) {
    struct Case {
        bool hex;
        const char* text;
        const char* written; // nullptr: refused
    };
    // Hexadecimal 100 is 256 and nine binary ones are 511, both just past what 255 allows. A sign,
    // a prefix, a digit foreign to the base or an empty text is refused as well, while lower-case
    // digits are accepted.
    const Case cases[] = {
        {true, "FF", "255"},           {true, "a5", "165"},     {false, "101", "5"},
        {true, "100", nullptr},        {true, "", nullptr},     {true, "-1", nullptr},
        {true, "0x5", nullptr},        {false, "1x1", nullptr}, {false, "", nullptr},
        {false, "111111111", nullptr}, {false, "2", nullptr},
    };
    Choose(panel, port);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The option is clicked before the text is entered because a click shows the kept value
        // again and would replace what was typed.
        if (c.hex)
            panel.ClickHex();
        else
            panel.ClickBin();
        log->clear();
        ui.shown.clear();
        panel.EditValue(c.text);
        panel.Set();
        if (c.written != nullptr) {
            EXPECT_EQ(Writes(), (Strings{std::string("lValue(") + c.written + ")"}));
            EXPECT_TRUE(ui.shown.empty());
        } else {
            EXPECT_TRUE(Writes().empty());
            // A refusal gives two entries, the beep and then the message, whose upper bound is
            // written in the base chosen: FF or 11111111.
            ASSERT_EQ(ui.shown.size(), 2U);
            EXPECT_NE(ui.shown[1].find(c.hex ? "from 0 to FF" : "from 0 to 11111111"),
                      std::string::npos)
                << ui.shown[1];
        }
    }
}

// ---- switch and shutter ------------------------------------------------------------------

TEST_F(SignalPanelsTest, ChooseSelectsTheSwitchStateAndAChangedSelectionWritesItBackOnce) {
    auto relay = Item(mavik::kSwitchInterface, "SW1");
    relay->values["bOn"] = V(std::int16_t{0});
    SwitchPanelModel panel{shared};
    Choose(panel, relay);
    EXPECT_EQ(panel.Shown().on, 0);

    // The device changes without the panel's knowledge. The next choice reads 1, the selection
    // moves from 0 to 1, and that change writes the same state back.
    relay->values["bOn"] = V(std::int16_t{1});
    log->clear();
    Choose(panel, relay);
    EXPECT_EQ(panel.Shown().on, 1);
    // The exact list allows one read and one write. Calls() renders a write as "member=value",
    // unlike Writes(), which uses brackets.
    EXPECT_EQ(relay->Calls(), (Strings{"bOn", "bOn=1"}));
    log->clear();
    Choose(panel, relay);
    // The selection did not change this time, so there is no write-back.
    EXPECT_TRUE(Writes().empty());

    panel.ClickOff();
    EXPECT_EQ(Writes(), (Strings{"bOn(0)"}));
}

class ShutterPanelTest : public SignalPanelsTest {
protected:
    // A two-position shutter (open 1, closed 2) that keeps the state it has for another.
    ShutterPanelTest() {
        shutter->values["bIsMotorized"] = V(std::int16_t{1});
        shutter->values["bIsManualChangeable"] = V(std::int16_t{0});
        shutter->values["lValue"] = V(std::int32_t{2});
        shutter->handlers["lValue"] = [this](std::span<V> args) {
            if (!args.empty()) {
                const std::int32_t state = args[0].deref().toI4().valueOr(0);
                // A request for another state is ignored without an error, so a panel learns of it
                // by reading the value again.
                if (state == 1 || state == 2)
                    shutter->values["lValue"] = V(state);
            }
            return shutter->values["lValue"];
        };
    }
    platform::ComPtr<FakeDevice> shutter = Item(mavik::kShutterInterface, "SH1");
    ShutterPanelModel panel{shared};
};

TEST_F(ShutterPanelTest, AMotorizedClosedShutterIsShownAndNothingIsSent) {
    Choose(panel, shutter);
    EXPECT_EQ(panel.Shown().kind, "motorized");
    EXPECT_EQ(panel.Shown().manual, "");
    EXPECT_EQ(panel.Shown().state, 2);
    // The fake still holds 2, so the 1 shown comes from the event's value and not from a new read.
    Update(panel, 1, V(std::int32_t{1}));
    EXPECT_EQ(panel.Shown().state, 1);
    Update(panel, 1, V(std::int32_t{7}));
    // A state that is neither open nor closed selects nothing, shown as -1.
    EXPECT_EQ(panel.Shown().state, -1);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(ShutterPanelTest, AClickAsksForTheStateAndShowsTheStateTheShutterReports) {
    Choose(panel, shutter);
    panel.ClickState(1);
    EXPECT_EQ(Writes(), (Strings{"lValue(1)"}));
    EXPECT_EQ(panel.Shown().state, 1);
    log->clear();
    // The panel sends state 3 although this shutter has no such position, and then shows the 1
    // that the shutter reports. The device decides what is possible, not the panel.
    panel.ClickState(3);
    EXPECT_EQ(Writes(), (Strings{"lValue(3)"}));
    EXPECT_EQ(panel.Shown().state, 1);
}

// ---- laser lines -------------------------------------------------------------------------

class LaserLinesPanelTest : public SignalPanelsTest {
protected:
    LaserLinesPanelTest() {
        lines->values["bChannelOn"] = V(std::int16_t{1});
        lines->values["bIsLaserOn"] = V(std::int16_t{1});
        lines->values["dGetChannelPowerPerc"] = V(40.0);
        lines->values["dChannelVoltage"] = V(1.234);
        lines->values["lGetAttenuatorType"] = V(std::int32_t{0});
        laser->values["strName"] = V(std::string("Argon-Q"));
        // The handler looks at hasLaser when it is called, so a test can take the laser away after
        // construction. The line then gets an empty object.
        lines->handlers["pFindLaser"] = [this](std::span<V>) {
            return V(Object(hasLaser ? laser : nullptr));
        };
        // The callback is merely counted here; the test of a line without a laser uses it to see
        // that an event asks for a new selection.
        panel.SetReselect([this] { ++reselected; });
    }
    platform::ComPtr<FakeDevice> lines = hardware->LaserLines();
    platform::ComPtr<FakeDevice> laser = Item(mavik::kLaserInterface, "LAS1");
    bool hasLaser = true;
    int reselected = 0;
    LaserLinesPanelModel panel{shared};
};

TEST_F(LaserLinesPanelTest, ChooseCallsWithTheWavelengthAndWritesBackOnlyWhatItRead) {
    Choose(panel, lines, "488 nm");
    EXPECT_EQ(panel.Wavelength(), 488);
    const auto& shown = panel.Shown();
    EXPECT_TRUE(shown.channelOn);
    EXPECT_TRUE(shown.laserOn);
    EXPECT_DOUBLE_EQ(shown.power, 40.0);
    EXPECT_EQ(shown.channelVoltage, "1.23");
    EXPECT_EQ(shown.attenuatorType, "AOTF");
    EXPECT_EQ(shown.laser, "Argon-Q");
    // On the first choice the checkbox and the slider change from their initial state to the
    // values read, and each change writes the same value back: on, and 40 percent.
    EXPECT_EQ(Writes(), (Strings{"bChannelOn(488,1)", "bSetChannelPowerPerc(488,40)"}));
    for (const auto& call : *log)
        if (call.object == "pLaserLines") {
            // Asserted first, because the next line would read past the end of an empty argument
            // list. Each call to the line collection must name its wavelength first.
            ASSERT_FALSE(call.args.empty()) << call.member;
            EXPECT_EQ(call.args[0].toI4().valueOr(0), 488) << call.member;
        }
    // Chosen again with the same values: nothing to write back.
    log->clear();
    Choose(panel, lines, "488 nm");
    EXPECT_TRUE(Writes().empty());
}

TEST_F(LaserLinesPanelTest, TheAttenuatorTypeNamesTheLineAndAServoLineSwitchesTheScannerShutter) {
    struct Case {
        std::int32_t type;
        double voltage;
        const char* shownType;
        const char* caption;
        const char* shownVoltage;
    };
    // The order of the rows matters: the unknown type -1 leaves the label as it was, so it reads
    // "Servo" because of the row before. Voltages have at most two decimals and lose trailing
    // zeros, as in "0.5" and "-1000".
    const Case cases[] = {
        {1, -1000, "Filterwheel", kSetConstCaption, "-1000"},
        {2, 0.5, "Servo", kScannerShutterCaption, "0.5"},
        {-1, 0.5, "Servo", kScannerShutterCaption, "0.5"}, // unknown: the label stays
        {0, 2.345, "AOTF", kSetConstCaption, "2.35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        lines->values["lGetAttenuatorType"] = V(c.type);
        lines->values["dChannelVoltage"] = V(c.voltage);
        Choose(panel, lines, "561 nm");
        EXPECT_EQ(panel.Shown().attenuatorType, c.shownType);
        EXPECT_EQ(panel.Shown().setConstCaption, c.caption);
        EXPECT_EQ(panel.Shown().channelVoltage, c.shownVoltage);
    }
    // The last row left an AOTF line behind, so the servo line is set up again before the clicks.
    lines->values["lGetAttenuatorType"] = V(std::int32_t{2});
    lines->values["dChannelVoltage"] = V(0.5);
    Choose(panel, lines, "561 nm");
    log->clear();
    panel.ClickSetConst(true);
    panel.ClickSetConst(false);
    // Both clicks send the 0.5 V that the choice read, but through different members: switching on
    // uses bSetConstChannelVoltage, switching off dChannelVoltage.
    EXPECT_EQ(Writes(), (Strings{"bSetConstChannelVoltage(561,0.5)", "dChannelVoltage(561,0.5)"}));
}

TEST_F(LaserLinesPanelTest, ALineWithoutALaserAndThePowerSliderKeptToAPercentage) {
    hasLaser = false;
    Choose(panel, lines, "633 nm");
    EXPECT_EQ(panel.Shown().laser, kNoLaser);
    log->clear();
    panel.MovePower(150);
    panel.MovePower(std::nan(""));
    panel.ClickChannelOn(false);
    // 150 is cut to 100, and a value that is no number becomes 0 percent, so NaN does not reach
    // the device.
    EXPECT_EQ(Writes(), (Strings{"bSetChannelPowerPerc(633,100)", "bSetChannelPowerPerc(633,0)",
                                 "bChannelOn(633,0)"}));
    Update(panel, 1, V(1));
    EXPECT_EQ(reselected, 1);
    // A text without a leading number, or with one too large for the result type, gives wavelength
    // 0.
    EXPECT_EQ(LineWavelength("nm"), 0);
    EXPECT_EQ(LineWavelength("1e99 nm"), 0);
}

// ---- lamp --------------------------------------------------------------------------------

class LampPanelTest : public SignalPanelsTest {
protected:
    // The panel member is constructed before this body runs, so it holds state and looks up
    // kyr7Info when needed. Changing IsQuintelo later in a test therefore takes effect at the next
    // click.
    LampPanelTest() {
        info->values["IsQuintelo"] = V(false);
        state.kyr7Info = Object(info);
        lamp->values["bOn"] = V(std::int16_t{1});
        lamp->values["bRemote"] = V(std::int16_t{1});
        lamp->values["b3200K"] = V(std::int16_t{1});
        lamp->values["dIntensityPerc"] = V(42.6);
        lamp->values["dVoltage"] = V(6.04);
        lamp->values["dMinVoltageOut"] = V(0.0);
        lamp->values["dMaxVoltageOut"] = V(12.0);
    }
    platform::ComPtr<FakeDevice> info =
        platform::makeCom<FakeDevice>(log, "Kyr7Info", kyr7vba::IKyr7Info::kRows);
    platform::ComPtr<FakeDevice> lamp = Item(mavik::kLampInterface, "HAL");
    LampPanelModel panel{state, shared};
};

TEST_F(LampPanelTest, RemoteControlEnablesTheLevelsAndLocks3200KExceptOnAQuintelo) {
    Choose(panel, lamp);
    const auto& shown = panel.Shown();
    EXPECT_TRUE(shown.levelsEnabled);
    EXPECT_FALSE(shown.k3200Enabled);
    EXPECT_TRUE(shown.remoteEnabled);
    // The percentage is shown without decimals and the voltage with one: 42.6 gives "43" and 6.04
    // gives "6.0".
    EXPECT_EQ(shown.istPercent, "43");
    EXPECT_EQ(shown.sollVoltage, "6.0");
    // What Choose wrote back: the on and remote states it read; never 3200 K.
    EXPECT_EQ(Writes(), (Strings{"bOn(1)", "bRemote(1)"}));

    log->clear();
    panel.ClickRemote(false);
    EXPECT_EQ(Writes(), (Strings{"bRemote(0)"}));
    EXPECT_FALSE(shown.levelsEnabled);
    EXPECT_TRUE(shown.k3200Enabled);
    log->clear();
    panel.GetPercent();
    panel.SetVoltage();
    // The whole log is empty, not just the list of writes: without remote control the level
    // buttons do not even read the lamp.
    EXPECT_TRUE(log->empty());

    // On a Quintelo the same click has the opposite effect on the levels: they stay usable without
    // remote control, while the remote box and 3200 K are locked.
    info->values["IsQuintelo"] = V(true);
    panel.ClickRemote(false);
    EXPECT_FALSE(shown.remoteEnabled);
    EXPECT_TRUE(shown.levelsEnabled);
    EXPECT_FALSE(shown.k3200Enabled);
    // The clicks must leave the ready flag up, or the person's next action would be taken for a
    // refresh.
    EXPECT_TRUE(shared.adminPanelReady);
}

TEST_F(LampPanelTest, EventsShowTheActualLevelsAndSetSendsTheTargetKeptInRange) {
    Choose(panel, lamp);
    log->clear();
    // Sub-code 1 carries the percentage and 2 the voltage; both go to the fields for the actual
    // level and send nothing.
    Update(panel, 1, V(42.6));
    Update(panel, 2, V(6.04));
    EXPECT_EQ(panel.Shown().istPercent, "43");
    EXPECT_EQ(panel.Shown().istVoltage, "6.0");
    Update(panel, 3, V(0));
    EXPECT_TRUE(Writes().empty());

    // The target is cut to the lamp's maximum of 12, and the actual voltage keeps its own field,
    // still "6.0".
    panel.MoveVoltage(20);
    EXPECT_EQ(panel.Shown().sollVoltage, "12.0");
    EXPECT_EQ(panel.Shown().istVoltage, "6.0");
    panel.MovePercent(-5);
    // Moving a slider prepares a target and sends nothing; the two writes below come from the Set
    // calls, in the order they were made.
    EXPECT_TRUE(Writes().empty());
    panel.SetVoltage();
    panel.SetPercent();
    EXPECT_EQ(Writes(), (Strings{"dVoltage(12)", "dIntensityPerc(0)"}));

    lamp->values["dVoltage"] = V(3.25);
    panel.GetVoltage();
    // The text rounds the half upwards, 3.25 to "3.3", while the slider takes the exact value.
    EXPECT_EQ(panel.Shown().istVoltage, "3.3");
    EXPECT_DOUBLE_EQ(panel.Shown().voltage.value, 3.25);

    log->clear();
    // A copy of the text, since Shown() gives access to the live view, and comparing that with
    // itself would prove nothing.
    const auto before = panel.Shown().istPercent;
    panel.Boot();
    EXPECT_EQ(Writes(), (Strings{"bRebootAll()"}));
    EXPECT_EQ(panel.Shown().istPercent, before);
}

// ---- all six -----------------------------------------------------------------------------

TEST_F(SignalPanelsTest, UpdateAndTicksAfterAChoiceSendOnlyReads) {
    auto dac = Item(mavik::kDACInterface, "DAC1");
    auto dio = Item(mavik::kDIOInterface, "DIO1");
    auto relay = Item(mavik::kSwitchInterface, "SW1");
    auto shutter = Item(mavik::kShutterInterface, "SH1");
    auto lines = hardware->LaserLines();
    auto lamp = Item(mavik::kLampInterface, "HAL");
    // The maxima give the DAC, the port and the lamp a range to work with.
    dac->values["lMaxValue"] = V(std::int32_t{4095});
    dac->values["dMaxVoltage"] = V(10.0);
    dio->values["lMaxValue"] = V(std::int32_t{255});
    lamp->values["dMaxVoltageOut"] = V(12.0);
    DacPanelModel dacPanel{shared};
    DioPanelModel dioPanel{shared};
    SwitchPanelModel switchPanel{shared};
    ShutterPanelModel shutterPanel{shared};
    LaserLinesPanelModel linesPanel{shared};
    LampPanelModel lampPanel{state, shared};
    const std::pair<IAdminPanel*, platform::ComPtr<FakeDevice>> panels[] = {
        {&dacPanel, dac},         {&dioPanel, dio},     {&switchPanel, relay},
        {&shutterPanel, shutter}, {&linesPanel, lines}, {&lampPanel, lamp},
    };
    for (const auto& [panel, device] : panels) {
        SCOPED_TRACE(device->name());
        // The laser-line panel needs an entry with a wavelength; for the others the empty text
        // makes the helper use the device's name.
        Choose(*panel, device, device.get() == lines.get() ? "488 nm" : "");
        // Cleared here because a choice may write back what it read. From this point an event and
        // three ticks may only read, for each of the six panels.
        log->clear();
        Update(*panel, 1, V(std::int32_t{0}));
        for (int tick = 0; tick < 3; ++tick)
            panel->Timer();
        EXPECT_TRUE(Writes().empty());
    }
}

} // namespace
} // namespace kyr710
