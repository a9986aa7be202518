// The inverted and the fixed-stage stand on the stand window's model, over fake parts: what load
// enables and shows, what the user's actions write and in which order, and that load, activation
// and the hardware's events write nothing but the lamp state and the objective in place.
#include <user-interface/configuration/tests/stand_model_fixture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kyr710 {
namespace {

using Ctl = StandControl;
using test_support::Lamps;
using test_support::Revolver;
using test_support::Sets;
using Strings = std::vector<std::string>;

// NaN and infinity have no integer counterpart. Events carrying them must leave the controls as
// they are.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One hardware event. The fields stand in the order in which the model's Update takes them, so a
// table row reads like the call.
struct Event {
    std::int32_t code;
    const char* name;
    std::int32_t subCode;
    double value;
};

// Common base for the two stands. A derived fixture supplies the description; the parts, the
// shared state and the write log come from the base fixture.
class StandDescriptionTest : public test_support::StandModelFixture {
protected:
    explicit StandDescriptionTest(const StandDescription& stand) : model(state, stand, 5) {}
    StandFormModel model;
    // Loads and activates as the window does after another stand window set the ready flag.
    void LoadReady() {
        // The flag must be set before Load, because a load that finds it set also writes
        // remembered switches. Writes() hands out what was written since its last call, so the
        // final call drops what loading wrote and a test starts with an empty log.
        state.stand.formReady = true;
        model.Load();
        model.Activate();
        (void)Writes();
    }
    // The value travels as a double even where it is a position or an on/off state, so the model
    // has to convert it and cope with values that do not fit.
    void Update(const Event& e) {
        model.Update(e.code, e.name, e.subCode, platform::Variant(e.value));
    }
};

class InvertedStandTest : public StandDescriptionTest {
protected:
    InvertedStandTest() : StandDescriptionTest(TallorinStand()) {}
};

TEST_F(InvertedStandTest, LoadShowsTheLampTurretAndObjectiveAndReadsNoOtherPart) {
    model.Load();
    model.Activate();
    EXPECT_EQ(model.List(Ctl::TurretCmb).entries, (Strings{"F0", "F1", "F2"}));
    // Positions on the hardware count from 1 and list entries from 0, so index 1 is the turret's
    // position 2.
    EXPECT_EQ(model.List(Ctl::TurretCmb).index, 1);
    EXPECT_EQ(model.List(Ctl::ObjectivesCmb).index, 1);
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::TransIntens).value, 50);
    EXPECT_TRUE(model.Switch(Ctl::DigitalRemoteSwitch).checked);
    EXPECT_TRUE(model.Switch(Ctl::DigitalRemoteSwitch).bold);
    // 3200 K is locked while the lamp is under remote control, which is the state of the lamp
    // here.
    EXPECT_FALSE(model.Switch(Ctl::KelvinSwitch).enabled);
    EXPECT_TRUE(model.Switch(Ctl::TransmittedSwitch).checked);
    // The upright stand's parts stay untouched: no condenser, wheels or apertures.
    EXPECT_TRUE(model.List(Ctl::CondensorCmb).entries.empty());
    EXPECT_TRUE(model.List(Ctl::FilterFrontCmb).entries.empty());
    EXPECT_EQ(model.List(Ctl::CondensorCmb).index, -1);
    EXPECT_EQ(servos->selected, "");
    EXPECT_EQ(shutters->selected, "");
    // The first load writes the lamp switch it turned on and the objective in place, once.
    EXPECT_EQ(Writes(), (Strings{"HAL.OnOff=1", "0.RevolverPositionName=Obj B"}));
    // Load raises the flag itself, so the next stand window to load finds it set.
    EXPECT_TRUE(state.stand.formReady);
}

TEST_F(InvertedStandTest, AManualOrCodedTurretAndAMissingLampOrRevolverDisableTheirControls) {
    struct Case {
        std::int32_t turretKind;
        bool lamp;
        bool revolver;
        bool turretEnabled;
    };
    // Only a motorized turret can be chosen from the list. A coded or manual one is still filled
    // and shown. The last row also takes out the lamp and the revolver.
    const Case cases[] = {
        {kMotorized, true, true, true},
        {kCoded, true, true, false},
        {kManual, false, false, false},
    };
    // Erased parts are not put back, so the row without lamp and revolver has to stay last.
    for (const Case& c : cases) {
        Wheel("FW1", c.turretKind, {1, 1, 1}, 2);
        if (!c.lamp)
            lamps->parts.erase("HAL");
        if (!c.revolver)
            revolver->parts.erase("OBJREV");
        // A fresh model for each row, since what is enabled is decided at load.
        StandFormModel fresh(state, TallorinStand(), 1);
        fresh.Load();
        EXPECT_EQ(fresh.List(Ctl::TurretCmb).enabled, c.turretEnabled) << c.turretKind;
        EXPECT_EQ(fresh.List(Ctl::TurretCmb).entries.size(), 3U) << "filled whatever its kind";
        EXPECT_EQ(fresh.Slider(Ctl::TransIntens).enabled, c.lamp);
        // A missing lamp is marked in the slider's label. With a lamp the label stays empty.
        EXPECT_EQ(fresh.Slider(Ctl::TransIntens).label, c.lamp ? "" : "n.a.");
        EXPECT_EQ(fresh.List(Ctl::ObjectivesCmb).enabled, c.revolver);
    }
}

// A lamp at 40 % of its output voltage whose own percent is 4: every expert stand window shows the
// 4 that its slider sets, the lamp's events tell and the routine-mode setup shows.
TEST_F(InvertedStandTest, EveryStandWindowShowsTheLampsOwnPercent) {
    // The arguments are lamp on, remote and 3200 K, in this order.
    Lamp(1, 0, false);
    // The voltage and the percent disagree on purpose: 4.8 V is 40 % of 12 V, so a window that
    // worked from the voltage would show 40 instead of 4.
    lamps->parts["HAL"].values[Lamps::Voltage.id] = platform::Variant(4.8);
    lamps->parts["HAL"].values[Lamps::IntensityPercent.id] = platform::Variant(4.0);
    for (const StandDescription* stand : {&BrevantoStand(), &TallorinStand(), &QuinteloStand()}) {
        StandFormModel window(state, *stand, 1);
        window.Load();
        EXPECT_DOUBLE_EQ(window.Slider(Ctl::TransIntens).value, 4) << stand->caption;
    }
}

TEST_F(InvertedStandTest, ALampWithoutAPercentShowsNotAvailable) {
    lamps->parts["HAL"].values[Lamps::IntensityPercent.id] =
        platform::Variant(std::numeric_limits<double>::quiet_NaN());
    // A NaN percent counts as no reading: the lamp is still there, but its slider is treated as if
    // it were missing.
    model.Load();
    EXPECT_FALSE(model.Slider(Ctl::TransIntens).enabled);
    EXPECT_EQ(model.Slider(Ctl::TransIntens).label, "n.a.");
}

TEST_F(InvertedStandTest, LightRemoteTakes3200KAwayFirstAndGivesItBackUnchanged) {
    Lamp(1, 0, true);
    // The remembered remote state has to agree with the lamp. With -1 here, the load would switch
    // the lamp to remote and 3200 K would be locked before the test begins.
    state.stand.halogenRemote = 0;
    LoadReady();
    ASSERT_TRUE(model.Switch(Ctl::KelvinSwitch).checked);
    model.ClickSwitch(Ctl::DigitalRemoteSwitch, true);
    // 3200 K must go off before remote comes on. Exchanging the two writes would fail here.
    EXPECT_EQ(Writes(), (Strings{"HAL.Lamp3200K=0", "HAL.Remote=True"}));
    EXPECT_FALSE(model.Switch(Ctl::KelvinSwitch).enabled);
    EXPECT_FALSE(model.Switch(Ctl::KelvinSwitch).checked);
    // Remote is remembered as -1 for on and 0 for off.
    EXPECT_EQ(state.stand.halogenRemote, -1);
    model.ClickSwitch(Ctl::DigitalRemoteSwitch, false);
    EXPECT_EQ(Writes(), (Strings{"HAL.Remote=False"}));
    EXPECT_TRUE(model.Switch(Ctl::KelvinSwitch).enabled);
    // Leaving remote unlocks 3200 K but does not switch it back on, and nothing about it is
    // written.
    EXPECT_FALSE(model.Switch(Ctl::KelvinSwitch).checked);
    EXPECT_EQ(state.stand.halogenRemote, 0);
}

TEST_F(InvertedStandTest, TheIntensityTakesRemoteAndTheLampOnBeforeItIsWritten) {
    struct Case {
        std::int16_t on, remote;
        Strings written;
    };
    // The full sequence is remote, lamp on, intensity. Each row leaves out the steps that the
    // lamp's state already fulfils, so the last row writes the intensity alone.
    const Case cases[] = {
        {0, 0, {"HAL.Remote=True", "HAL.OnOff=1", "HAL.IntensityPercent=42"}},
        {1, 0, {"HAL.Remote=True", "HAL.IntensityPercent=42"}},
        {0, -1, {"HAL.OnOff=1", "HAL.IntensityPercent=42"}},
        {1, -1, {"HAL.IntensityPercent=42"}},
    };
    for (const Case& c : cases) {
        Lamp(c.on, c.remote, false);
        // Kept equal to the lamp's own state, so that the load has no different remembered value
        // to restore and the row starts as it reads.
        state.stand.halogenRemote = c.remote;
        StandFormModel fresh(state, TallorinStand(), 2);
        state.stand.formReady = true;
        fresh.Load();
        (void)Writes();
        // 42.5 is written as 42: halves go to the even number, as 43.5 going to 44 shows on the
        // fixed stage.
        fresh.ReleaseSlider(Ctl::TransIntens, 42.5);
        EXPECT_EQ(Writes(), c.written) << c.on << " " << c.remote;
    }
}

TEST_F(InvertedStandTest, ARemoteEventShowsTheStateAndWritesNothing) {
    Lamp(1, 0, false);
    state.stand.halogenRemote = 0;
    LoadReady();
    // Code 9 with sub code 4 reports the lamp's remote state. A value of 1 is remembered as -1,
    // and 3200 K is locked just as after a click, but without any write.
    Update({9, "HAL", 4, 1});
    EXPECT_EQ(state.stand.halogenRemote, -1);
    EXPECT_FALSE(model.Switch(Ctl::KelvinSwitch).enabled);
    Update({9, "HAL", 4, 0});
    EXPECT_EQ(state.stand.halogenRemote, 0);
    EXPECT_TRUE(model.Switch(Ctl::KelvinSwitch).enabled);
    EXPECT_TRUE(Writes().empty());
    // The flag must still be set after an event, or the user's next action would not reach the
    // hardware.
    EXPECT_TRUE(state.stand.formReady);
}

TEST_F(InvertedStandTest, ATurretClickWritesOnlyAChange) {
    LoadReady();
    // Index 1 is what the load selected. Clicking it again must not move the turret.
    model.ClickList(Ctl::TurretCmb, 1);
    EXPECT_TRUE(Writes().empty()) << "the entry already selected";
    model.ClickList(Ctl::TurretCmb, 2);
    // Entry 2 is written as position 3, since the hardware counts from 1.
    EXPECT_EQ(Writes(), (Strings{"FW1.FilterSetPosition=3"}));
}

TEST_F(InvertedStandTest, TheLampSwitchIsRememberedOnlyAtTheEyepieces) {
    for (const std::int16_t systemState : {std::int16_t{1}, StandFormModel::kEyepieceState}) {
        // 7 is neither on nor off, so it shows whether the click touched the remembered value.
        state.stand.transmittedLightOn = 7;
        state.systemState = systemState;
        LoadReady();
        // The lamp itself is written in both system states. The difference lies in what is
        // remembered: 0 at the eyepieces, the untouched 7 elsewhere.
        model.ClickSwitch(Ctl::TransmittedSwitch, false);
        EXPECT_EQ(Writes(), (Strings{"HAL.OnOff=0"}));
        EXPECT_EQ(state.stand.transmittedLightOn,
                  systemState == StandFormModel::kEyepieceState ? 0 : 7);
        // Switched on again so that the click in the next round is once more a change.
        model.ClickSwitch(Ctl::TransmittedSwitch, true);
        (void)Writes();
    }
}

TEST_F(InvertedStandTest, ARefillWritesTheObjectiveInPlaceAndAnUnknownOneSelectsNothing) {
    LoadReady();
    // A second activation refills the objective list and writes the current name back, which
    // leaves the revolver where it is.
    model.Activate();
    EXPECT_EQ(Writes(), (Strings{"0.RevolverPositionName=Obj B"}));
    EXPECT_EQ(model.List(Ctl::ObjectivesCmb).index, 1);
    // An objective the revolver names but does not list.
    revolver->parts["0"].values[Revolver::RevolverPositionName.id] =
        platform::Variant(std::string("Obj X"));
    // "Obj X" matches no entry, so the selection becomes -1. Selecting some entry instead would
    // risk writing it and turning the revolver.
    model.Activate();
    EXPECT_EQ(model.List(Ctl::ObjectivesCmb).index, -1);
    // Neither sub code may bring back an old selection while the name is unknown. The event's
    // value is no help here: the entry is found by the name the revolver reports.
    Update({2, "OBJREV", 1, 1});
    Update({2, "OBJREV", 2, 1});
    EXPECT_EQ(model.List(Ctl::ObjectivesCmb).index, -1);
    EXPECT_TRUE(Writes().empty()) << "the revolver stays where it is";
    // Back at a listed one, the list follows.
    revolver->parts["0"].values[Revolver::RevolverPositionName.id] =
        platform::Variant(std::string("Obj A"));
    Update({2, "OBJREV", 1, 1});
    // The event is the same as the one before that selected nothing. The name read from the
    // revolver makes the difference.
    EXPECT_EQ(model.List(Ctl::ObjectivesCmb).index, 0);
}

TEST_F(InvertedStandTest, EventsWriteOnlyTheLampSwitchBack) {
    LoadReady();
    // The rows build on each other. The first switches the lamp's box off, which is why the same
    // event in the second finds nothing to write. An unusable value follows a good one: infinity
    // after 33, 1e300 after position 3.
    const struct {
        Event event;
        Strings written;
    } cases[] = {
        {{9, "HAL", 3, 0}, {"HAL.OnOff=0"}}, // the switch changed: written back
        {{9, "HAL", 3, 0}, {}},              // unchanged
        {{9, "HAL", 3, 2}, {}},              // no lamp state
        {{9, "HAL", 3, kNaN}, {}},
        {{9, "HAL", 5, 1}, {}},
        {{9, "HAL", 1, 33}, {}},
        {{9, "HAL", 1, kInfinity}, {}},
        {{1, "FW1", 1, 3}, {}},
        {{1, "FW1", 1, 1e300}, {}},
        {{1, "FW2", 1, 2}, {}},
        {{3, "KAB1", 2, 0.5}, {}},
        {{4, "Kondensor Frontlinse", 1, 2}, {}},
        {{2, "OBJREV", 1, 1}, {}},
    };
    for (const auto& c : cases) {
        Update(c.event);
        EXPECT_EQ(Writes(), c.written) << c.event.name << " " << c.event.subCode;
        EXPECT_TRUE(state.stand.formReady);
    }
    EXPECT_FALSE(model.Switch(Ctl::TransmittedSwitch).checked);
    // Still 33, so the infinite intensity that came after it was dropped.
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::TransIntens).value, 33);
    EXPECT_EQ(model.List(Ctl::TurretCmb).index, 2);
    // The FW2 event must not fill this list, because the inverted stand shows no condenser.
    EXPECT_TRUE(model.List(Ctl::CondensorCmb).entries.empty());
}

class FixedStageStandTest : public StandDescriptionTest {
protected:
    // The model is already built when this body runs. The values still count, because the model
    // reads the hardware in Load.
    FixedStageStandTest() : StandDescriptionTest(QuinteloStand()) {
        info->values[kyr7vba::IKyr7Info::IsQuintelo.id] = platform::Variant(true);
        // The aperture stands at 1.0 in a range that ends at 10. The slider moves in steps of
        // 0.05, so these become 20 and 200.
        Servo("KAB1", 1.0, 0, 1000, 0, 10);
        lamps->parts["HAL"].values[Lamps::IntensityPercent.id] = platform::Variant(14.0);
        sets->parts["FW1"].values[Sets::FilterSetPositionName.id] =
            platform::Variant(std::string("Refl A"));
    }
};

TEST_F(FixedStageStandTest, LoadShowsTurretAndObjectiveAsTextAndTheCondenser) {
    Lamp(1, 0, true);
    lamps->parts["HAL"].values[Lamps::IntensityPercent.id] = platform::Variant(14.0);
    model.Load();
    model.Activate();
    EXPECT_EQ(model.Text(StandText::TurretText).text, "Refl A");
    EXPECT_EQ(model.Text(StandText::ObjectivText).text, "Obj B");
    EXPECT_TRUE(model.Text(StandText::TurretText).enabled);
    EXPECT_EQ(model.List(Ctl::CondensorCmb).entries, (Strings{"F0", "F1"}));
    // The condenser stands at its first position, which is entry 0.
    EXPECT_EQ(model.List(Ctl::CondensorCmb).index, 0);
    EXPECT_TRUE(model.Switch(Ctl::FrontLensSwitch).checked);
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::TransIntens).value, 14) << "the lamp's percent";
    EXPECT_FALSE(model.Switch(Ctl::KelvinSwitch).checked) << "not read on this stand";
    // Load adds 0.01 to the step count: 1.0 / 0.05 + 0.01 = 20.01. The range end has no such
    // addition: 10 / 0.05 = 200.
    EXPECT_NEAR(model.Slider(Ctl::CondApert).value, 20.01, 1e-9);
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::CondApert).minimum, 0);
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::CondApert).maximum, 200);
    // This stand shows turret and objective as text, so the lists of the same name stay empty.
    EXPECT_TRUE(model.List(Ctl::TurretCmb).entries.empty());
    EXPECT_TRUE(model.List(Ctl::ObjectivesCmb).entries.empty());
    EXPECT_EQ(Writes(), (Strings{"HAL.OnOff=1"})) << "no objective is written";
    // Off the fixed stage the same description reads 3200 K.
    info->values[kyr7vba::IKyr7Info::IsQuintelo.id] = platform::Variant(false);
    // The description alone does not decide this: with the info flag false, the same stand
    // description reads the lamp's 3200 K and shows it checked.
    StandFormModel elsewhere(state, QuinteloStand(), 1);
    elsewhere.Load();
    EXPECT_TRUE(elsewhere.Switch(Ctl::KelvinSwitch).checked);
    EXPECT_TRUE(elsewhere.Switch(Ctl::KelvinSwitch).bold);
}

TEST_F(FixedStageStandTest, KindsOfTurretAndRevolverDecideTheirTexts) {
    struct Case {
        bool turretFound;
        std::int32_t turretKind, revolverKind;
        const char* turret;
        bool turretEnabled;
        const char* objective; // at load; the activation shows the objective in place unless "n.a."
        bool objectiveEnabled;
    };
    // A manual part, or a turret that cannot be found, shows "n.a.". A coded one shows its name
    // but is disabled. The objective is empty after load unless it is "n.a.", because its name
    // comes with the activation.
    const Case cases[] = {
        {true, kMotorized, kMotorized, "Refl A", true, "", true},
        {true, kCoded, kCoded, "Refl A", false, "", false},
        {true, kManual, kManual, "n.a.", false, "n.a.", false},
        {false, kMotorized, kMotorized, "n.a.", false, "", true},
    };
    for (const Case& c : cases) {
        Wheel("FW1", c.turretKind, {1, 1, 1}, 2).values[Sets::FilterSetPositionName.id] =
            platform::Variant(std::string("Refl A"));
        // The turret keeps its values but can no longer be selected, so the last row differs from
        // the first just in that.
        sets->parts["FW1"].selectable = c.turretFound;
        revolver->parts["0"].values[Revolver::RevolverKind.id] = platform::Variant(c.revolverKind);
        StandFormModel fresh(state, QuinteloStand(), 1);
        fresh.Load();
        // These are references into the model, so the checks after Activate and Update see the new
        // texts without asking again.
        const StandTextBox& turret = fresh.Text(StandText::TurretText);
        const StandTextBox& objective = fresh.Text(StandText::ObjectivText);
        EXPECT_EQ(turret.text, c.turret) << c.turretKind;
        EXPECT_EQ(turret.enabled, c.turretEnabled) << c.turretKind;
        EXPECT_EQ(objective.text, c.objective) << c.revolverKind;
        EXPECT_EQ(objective.enabled, c.objectiveEnabled) << c.revolverKind;
        fresh.Activate();
        fresh.Update(1, "FW1", 1, platform::Variant(2.0));
        // An empty expectation at load turns into "Obj B" once the window is activated, while
        // "n.a." must stay.
        EXPECT_EQ(objective.text, *c.objective == 0 ? "Obj B" : c.objective);
        EXPECT_EQ(turret.text, c.turret) << "events keep a missing turret's text";
    }
}

TEST_F(FixedStageStandTest, TheApertureSliderCountsStepsOfAFiftieth) {
    LoadReady();
    EXPECT_NEAR(model.Slider(Ctl::CondApert).value, 20.01, 1e-9);
    // An event shows the plain step count, 1.0 / 0.05 = 20, without the 0.01 that load adds.
    Update({3, "KAB1", 2, 1.0});
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::CondApert).value, 20);
    EXPECT_TRUE(Writes().empty());
    // The way back multiplies: 20 steps of 0.05 give position 1.
    model.ReleaseSlider(Ctl::CondApert, 20);
    EXPECT_EQ(Writes(), (Strings{"KAB1.Position=1"}));
    servos->parts.erase("KAB1");
    // Whether the aperture exists is decided at load, so a new model is needed after the servo is
    // taken out.
    StandFormModel without(state, QuinteloStand(), 1);
    without.Load();
    EXPECT_FALSE(without.Slider(Ctl::CondApert).enabled);
    EXPECT_EQ(without.Slider(Ctl::CondApert).label, "n.a.");
}

TEST_F(FixedStageStandTest, ACondenserClickWritesOnlyAChange) {
    LoadReady();
    model.ClickList(Ctl::CondensorCmb, 0);
    EXPECT_TRUE(Writes().empty());
    // Entry 1 goes out as position 2 of FW2, the condenser's wheel on this stand.
    model.ClickList(Ctl::CondensorCmb, 1);
    EXPECT_EQ(Writes(), (Strings{"FW2.FilterSetPosition=2"}));
}

TEST_F(FixedStageStandTest, TheIntensitySwitchesTheLampOnFirstAndHasNoRemote) {
    Lamp(0, 0, false);
    LoadReady();
    model.ReleaseSlider(Ctl::TransIntens, 42.5);
    // The lamp is not under remote, yet no remote write appears: this stand goes straight to
    // switching the lamp on.
    EXPECT_EQ(Writes(), (Strings{"HAL.OnOff=1", "HAL.IntensityPercent=42"}));
    model.ReleaseSlider(Ctl::TransIntens, 43.5);
    // The lamp is on by now, so the percent is the only write. 43.5 becomes 44 where 42.5 became
    // 42, because halves go to the even number.
    EXPECT_EQ(Writes(), (Strings{"HAL.IntensityPercent=44"}));
    EXPECT_FALSE(model.Switch(Ctl::DigitalRemoteSwitch).checked);
}

TEST_F(FixedStageStandTest, AnotherStandTypeLeavesCondenserAndFrontLensToTheEvents) {
    info->values[kyr7vba::IKyr7Info::StandType.id] = platform::Variant(std::string("TALL"));
    LoadReady();
    // With this stand type, load leaves the condenser unselected and the front lens unchecked,
    // although the parts are there. The events below still update both controls.
    EXPECT_EQ(model.List(Ctl::CondensorCmb).index, -1);
    EXPECT_FALSE(model.Switch(Ctl::FrontLensSwitch).checked);
    Update({1, "FW2", 1, 2});
    Update({4, "Kondensor Frontlinse", 1, 1});
    EXPECT_EQ(model.List(Ctl::CondensorCmb).index, 1);
    EXPECT_TRUE(model.Switch(Ctl::FrontLensSwitch).checked);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(FixedStageStandTest, EventsShowStateAndWriteOnlyTheLampSwitchBack) {
    LoadReady();
    // The rows run on one model, so the checks after the loop see the last accepted value of each
    // control. 61 % is followed by NaN and 0.5 by minus infinity, and neither may replace it. A
    // lamp state of 0.5 is neither on nor off and is ignored.
    const struct {
        Event event;
        Strings written;
    } cases[] = {
        {{9, "HAL", 3, 0}, {"HAL.OnOff=0"}},
        {{9, "HAL", 3, 0.5}, {}},
        {{9, "HAL", 5, 1}, {}},
        {{9, "HAL", 4, 1}, {}}, // no remote on this stand
        {{9, "HAL", 1, 61}, {}},
        {{9, "HAL", 1, kNaN}, {}},
        {{3, "KAB1", 2, 0.5}, {}},
        {{3, "KAB1", 2, -kInfinity}, {}},
        {{3, "RAB1", 2, 0.2}, {}},
        {{4, "Kondensor Frontlinse", 1, 2}, {}},
        {{4, "Kondensor Frontlinse", 1, 3}, {}},
        {{4, "Shutter Auflicht", 1, 1}, {}},
        {{1, "FW2", 1, 2}, {}},
        {{1, "FW1", 1, 3}, {}},
        {{2, "OBJREV", 1, 1}, {}},
        {{2, "OBJREV", 2, 1}, {}},
    };
    // The names change after the load and before the events, so the new texts can appear only if
    // an event makes the model read them again.
    sets->parts["FW1"].values[Sets::FilterSetPositionName.id] =
        platform::Variant(std::string("Refl C"));
    revolver->parts["0"].values[Revolver::RevolverPositionName.id] =
        platform::Variant(std::string("Obj A"));
    for (const auto& c : cases) {
        Update(c.event);
        EXPECT_EQ(Writes(), c.written) << c.event.name << " " << c.event.subCode;
        EXPECT_TRUE(state.stand.formReady);
    }
    EXPECT_FALSE(model.Switch(Ctl::TransmittedSwitch).checked);
    // Load does not read 3200 K on this stand. The check mark comes from the event with sub code
    // 5.
    EXPECT_TRUE(model.Switch(Ctl::KelvinSwitch).checked);
    EXPECT_TRUE(model.Switch(Ctl::KelvinSwitch).bold);
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::TransIntens).value, 61);
    // 0.5 / 0.05 = 10, the value from before the infinite one.
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::CondApert).value, 10);
    EXPECT_FALSE(model.Switch(Ctl::FrontLensSwitch).checked);
    EXPECT_EQ(model.List(Ctl::CondensorCmb).index, 1);
    EXPECT_EQ(model.Text(StandText::TurretText).text, "Refl C");
    EXPECT_EQ(model.Text(StandText::ObjectivText).text, "Obj A");
    // The remote event was ignored, since this stand has no remote switch to show it.
    EXPECT_FALSE(model.Switch(Ctl::DigitalRemoteSwitch).checked);
}

} // namespace
} // namespace kyr710
