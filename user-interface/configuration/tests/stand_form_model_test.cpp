// The stand window's model on fake proxies of the upright stand: what load shows and enables,
// how the hardware's events are shown, and what reaches the hardware (and in which order) while
// the model only shows state or acts for the user.
#include <user-interface/configuration/tests/stand_model_fixture.h>

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>

namespace kyr710 {
namespace {

using Ctl = StandControl;
using test_support::Lamps;
using test_support::Sets;

// The upright stand has the most parts to show: wheels, apertures, condenser and shutters.
// Writes() returns what reached the hardware since its last call, so tests call it once to drop
// what the load wrote.
class StandFormModelTest : public test_support::StandModelFixture {
protected:
    StandFormModel model{state, BrevantoStand(), 11};
};

TEST_F(StandFormModelTest, LoadShowsTheStandAndWritesOnlyTheLampStateAndTheObjective) {
    model.Load();
    model.Activate();
    EXPECT_EQ(model.List(Ctl::TurretCmb).index, 1);
    EXPECT_EQ(model.List(Ctl::CondensorCmb).index, 0);
    // The wheel's entries are its transmissions written as numbers, which is why the test can turn
    // them back into factors.
    EXPECT_EQ(model.List(Ctl::FilterFrontCmb).entries,
              (std::vector<std::string>{"1", "0.5", "0.25", "0.1"}));
    // The lists show a pair of the wheels' transmission (of two equal ones, either).
    const auto shown = [this](Ctl list) {
        const StandList& wheel = model.List(list);
        // An index of -1 becomes a huge number in the cast, and at() then throws, so a wheel
        // without a selection fails the test instead of reading outside the list.
        return std::stod(wheel.entries.at(static_cast<std::size_t>(wheel.index)));
    };
    EXPECT_DOUBLE_EQ(shown(Ctl::FilterFrontCmb) * shown(Ctl::FilterBackCmb), 0.5);
    // The slider shows the product of the two wheels in percent: 0.5 becomes 50.
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::FilterTrans).value, 50);
    EXPECT_DOUBLE_EQ(model.LastFilterTransmission(), 50);
    // The aperture is shown in steps of 0.05, with 0.01 added at load: 0.35 / 0.05 is 7, shown as
    // 7.01.
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::CondApert).value, 0.35 / 0.05 + 0.01);
    EXPECT_NEAR(model.Slider(Ctl::CondApert).value, 7.01, 1e-9);
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::ReflApert).value, 50) << "position / 0.05 at load too";
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::TransField).value, 25);
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::TransIntens).value, 50);
    EXPECT_TRUE(model.Switch(Ctl::DigitalRemoteSwitch).checked);
    EXPECT_TRUE(model.Switch(Ctl::DigitalRemoteSwitch).bold);
    EXPECT_FALSE(model.Switch(Ctl::KelvinSwitch).enabled);
    EXPECT_TRUE(model.Switch(Ctl::TransmittedSwitch).checked);
    EXPECT_TRUE(model.Switch(Ctl::FrontLensSwitch).checked);
    EXPECT_EQ(model.List(Ctl::ObjectivesCmb).entries, (std::vector<std::string>{"Obj A", "Obj B"}));
    EXPECT_EQ(model.List(Ctl::ObjectivesCmb).index, 1);
    const std::vector<std::string> written = Writes();
    // This limits which writes may occur but does not ask for any: an empty list would pass as
    // well.
    EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](const std::string& w) {
        return w.rfind("HAL.OnOff=", 0) == 0 || w.rfind("0.RevolverPositionName=", 0) == 0;
    })) << ::testing::PrintToString(written);
    EXPECT_TRUE(state.stand.formReady);
}

TEST_F(StandFormModelTest, MissingOrFixedPartsDisableTheirControls) {
    sets->parts["FW1"].values[Sets::FilterSetKind.id] = platform::Variant(kCoded);
    // The filter slider needs both wheels, since it sets a pair. With FW4 gone it is disabled,
    // although FW3 is still there.
    sets->parts.erase("FW4");
    servos->parts.erase("RAB1");
    shutters->parts.erase("Shutter Auflicht");
    model.Load();
    (void)Writes();
    const StandList& turret = model.List(Ctl::TurretCmb);
    EXPECT_FALSE(turret.enabled);
    EXPECT_EQ(turret.entries.size(), 3U) << "a coded turret is still filled";
    EXPECT_FALSE(model.Slider(Ctl::FilterTrans).enabled);
    EXPECT_EQ(model.Slider(Ctl::FilterTrans).label, "n.a.");
    EXPECT_FALSE(model.Slider(Ctl::TransField).enabled);
    EXPECT_FALSE(model.Slider(Ctl::ReflApert).enabled);
    // The reflected light switch is hidden when its shutter is missing, while the sliders are
    // shown disabled.
    EXPECT_FALSE(model.Switch(Ctl::ReflectedSwitch).visible);
    // The reference taken above sees the event's effect: position 3 becomes index 2, even though
    // the user cannot choose from this list.
    model.Update(1, "FW1", 1, platform::Variant(std::int32_t{3}));
    EXPECT_EQ(turret.index, 2) << "and still follows the turret";
    EXPECT_TRUE(Writes().empty());
}

TEST_F(StandFormModelTest, ALampWithoutAPercentOrAServoWithEqualRangeEndsShowsNotAvailable) {
    lamps->parts["HAL"].values[Lamps::IntensityPercent.id] =
        platform::Variant(std::numeric_limits<double>::quiet_NaN());
    // Both range ends are 100, so the range has no width and there is no scale on which to place
    // the position 150.
    Servo("LFB1", 150, 100, 100, 0, 1000);
    model.Load();
    EXPECT_FALSE(model.Slider(Ctl::TransIntens).enabled);
    EXPECT_EQ(model.Slider(Ctl::TransIntens).label, "n.a.");
    EXPECT_FALSE(model.Slider(Ctl::TransField).enabled);
    EXPECT_EQ(model.Slider(Ctl::TransField).label, "n.a.");
}

TEST_F(StandFormModelTest, ACallFailingInsideLoadLeavesTheStandReadyForTheNextChange) {
    // The fake now throws when the stand type is read, which happens after the turret list was
    // filled.
    info->raising.insert(kyr7vba::IKyr7Info::StandType.id);
    EXPECT_THROW(model.Load(), platform::DispatchException);
    EXPECT_TRUE(state.stand.formReady);
    EXPECT_EQ(model.List(Ctl::TurretCmb).entries.size(), 3U) << "what it filled stays";
    (void)Writes();
    // Proof that the flag works and is not just set: a click after the failed load still reaches
    // the turret.
    model.ClickList(Ctl::TurretCmb, 2);
    EXPECT_EQ(Writes(), std::vector<std::string>{"FW1.FilterSetPosition=3"});
}

TEST_F(StandFormModelTest, AWheelEventShowsThePositionAndTransmissionAndSendsNothing) {
    model.Load();
    (void)Writes();
    // The fake's position is changed along with the event, so what the hardware holds and what it
    // reports agree.
    sets->parts["FW4"].values[Sets::FilterSetPosition.id] = platform::Variant(std::int32_t{3});
    model.Update(1, "FW4", 1, platform::Variant(std::int32_t{3}));
    EXPECT_EQ(model.List(Ctl::FilterFrontCmb).index, 2);
    // The front wheel now passes 0.25 and the back wheel still 1, which makes 25 %.
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::FilterTrans).value, 0.25 * 1 * 100);
    // The last request stays at 50, because the next slider move is compared with it to tell up
    // from down. An event must not shift that reference.
    EXPECT_DOUBLE_EQ(model.LastFilterTransmission(), 50) << "judged against the last request";
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(state.stand.formReady);
}

TEST_F(StandFormModelTest, MovingTheFilterSliderMovesBothWheelsToTheSnappedPair) {
    model.Load();
    (void)Writes();
    // Reads the result from the fake wheels and not from the model. Positions count from 1 and the
    // transmission table from 0, hence the subtraction.
    const auto transmissionAt = [this](const char* wheel) {
        auto& part = sets->parts[wheel];
        const std::int32_t position = part.values[Sets::FilterSetPosition.id].toI4().valueOr(0);
        return part.indexed[Sets::FilterTransmission.id][position - 1].toR8().valueOr(-1);
    };
    // The direction decides the pair, not the distance: 25 % would be nearer to 20, but a move
    // down goes on to 12.5.
    model.ReleaseSlider(Ctl::FilterTrans, 20); // down from 50: the pair of 12.5 %
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::FilterTrans).value, 12.5);
    EXPECT_FALSE(Writes().empty());
    EXPECT_DOUBLE_EQ(transmissionAt("FW4") * transmissionAt("FW3"), 0.125);
    // Likewise upwards: 50 % is nearer to 60, but the move ends at 100.
    model.ReleaseSlider(Ctl::FilterTrans, 60); // up: the pair of 100 %
    EXPECT_DOUBLE_EQ(transmissionAt("FW4") * transmissionAt("FW3"), 1);
}

TEST_F(StandFormModelTest, TheIntensityTakesTheLampOffManualAnd3200KToRemoteOnInOrder) {
    // The worst starting point: lamp off, not under remote, and 3200 K on. Each of the three has
    // to be changed before the intensity is written.
    Lamp(0, 0, true);
    model.Load();
    (void)Writes();
    ASSERT_TRUE(model.Switch(Ctl::KelvinSwitch).checked);
    model.ReleaseSlider(Ctl::TransIntens, 42.5);
    // 3200 K goes off before remote comes on, and the percent is written last, when the lamp is on
    // and under remote. 42.5 is written as 42.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"HAL.Lamp3200K=0", "HAL.Remote=True",
                                                  "HAL.OnOff=1", "HAL.IntensityPercent=42"}));
    EXPECT_FALSE(model.Switch(Ctl::KelvinSwitch).enabled);
    EXPECT_FALSE(model.Switch(Ctl::KelvinSwitch).checked);
    EXPECT_EQ(state.stand.halogenRemote, -1);
}

TEST_F(StandFormModelTest, TheReflectedSwitchActsOnlyInTheEyepieceState) {
    model.Load();
    (void)Writes();
    state.systemState = 1;
    model.ClickSwitch(Ctl::ReflectedSwitch, true);
    // Outside the eyepiece state the box follows the click, but the shutter and the remembered
    // state stay as they were.
    EXPECT_TRUE(model.Switch(Ctl::ReflectedSwitch).checked);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(state.stand.reflectedShutterState, 0);
    state.systemState = StandFormModel::kEyepieceState;
    model.ClickSwitch(Ctl::ReflectedSwitch, false);
    // Position 2 is the shutter's place for an unchecked switch, 1 the one for a checked switch.
    // The same number is remembered in the state.
    EXPECT_EQ(Writes(), std::vector<std::string>{"Shutter Auflicht.Position=2"});
    EXPECT_EQ(state.stand.reflectedShutterState, 2);
}

TEST_F(StandFormModelTest, RememberedSwitchesAreWrittenOnlyOnceAStandWindowWasReady) {
    // The memory says remote while the lamp is not under remote, so a load that restored it would
    // show up as a write.
    state.stand.halogenRemote = -1;
    Lamp(1, 0, false);
    model.Load();
    std::vector<std::string> written = Writes();
    EXPECT_EQ(std::count(written.begin(), written.end(), "HAL.Remote=True"), 0)
        << "the first load after start writes nothing";
    // A later load, with the flag set by the first one.
    state.stand.halogenRemote = -1;
    // A second window on the same state. The flag that the first load set lives in that state and
    // not in the model, so this load restores the remembered remote.
    StandFormModel again(state, BrevantoStand(), 3);
    again.Load();
    written = Writes();
    EXPECT_EQ(std::count(written.begin(), written.end(), "HAL.Remote=True"), 1)
        << ::testing::PrintToString(written);
}

TEST_F(StandFormModelTest, EventsShowStateAndOnlyTheLampSwitchWritesBack) {
    model.Load();
    state.systemState = StandFormModel::kEyepieceState;
    // Unchecked first, so that the first lamp event is a change. The system state above lets the
    // model also remember the lamp state.
    model.ClickSwitch(Ctl::TransmittedSwitch, false);
    (void)Writes();
    struct Case {
        std::int32_t code;
        const char* name;
        std::int32_t subCode;
        double value;
        std::vector<std::string> written;
    };
    // The first two rows are the same event: the first checks the box and writes the lamp state
    // back, the second finds it checked and writes nothing.
    const Case cases[] = {
        {9, "HAL", 3, 1, {"HAL.OnOff=1"}}, // the switch was unchecked: checked, written back
        {9, "HAL", 3, 1, {}},              // already checked
        {9, "HAL", 5, 0, {}},
        {9, "HAL", 4, 0, {}},
        {9, "HAL", 1, 33, {}},
        {3, "KAB1", 2, 0.5, {}},
        {3, "LFB1", 2, 200, {}},
        {4, "Kondensor Frontlinse", 1, 2, {}},
        {4, "Shutter Auflicht", 1, 1, {}},
        {1, "FW2", 1, 2, {}},
        {1, "FW3", 1, 4, {}},
    };
    for (const Case& c : cases) {
        model.Update(c.code, c.name, c.subCode, platform::Variant(c.value));
        EXPECT_EQ(Writes(), c.written) << c.name << " " << c.subCode;
    }
    EXPECT_TRUE(model.Switch(Ctl::TransmittedSwitch).checked);
    // Remembered through the event, as after a click at the eyepieces.
    EXPECT_EQ(state.stand.transmittedLightOn, 1);
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::TransIntens).value, 33);
    // 0.5 / 0.05 = 10. Events add no 0.01, unlike the load.
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::CondApert).value, 10);
    EXPECT_DOUBLE_EQ(model.Slider(Ctl::TransField).value, 50);
    EXPECT_FALSE(model.Switch(Ctl::FrontLensSwitch).checked);
    EXPECT_TRUE(model.Switch(Ctl::ReflectedSwitch).checked);
    // The shutter's position 1 checks the switch and is remembered, and nothing is sent to the
    // shutter.
    EXPECT_EQ(state.stand.reflectedShutterState, 1);
    EXPECT_EQ(model.List(Ctl::CondensorCmb).index, 1);
    // Position 4 of the back wheel is entry 3.
    EXPECT_EQ(model.List(Ctl::FilterBackCmb).index, 3);
}

} // namespace
} // namespace kyr710
