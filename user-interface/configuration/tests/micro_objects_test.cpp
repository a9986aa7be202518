// The stand setters on fake proxies: which member of which part each writes, with what value,
// and that a part that does not select writes nothing.
#include <user-interface/configuration/micro_objects.h>
#include <user-interface/configuration/tests/stand_parts_fixture.h>

#include <gtest/gtest.h>

namespace kyr710 {
namespace {

using test_support::StandPartsFixture;

class MicroObjectsTest : public StandPartsFixture {
protected:
    MicroObjectsTest() {
        Lamp(0, 0, false);
        // Values 100 to 300, positions 50 to 250: 100 % asks for more than the servo goes.
        Servo("LFB1", 0, 100, 300, 50, 250);
        Servo("KAB1", 0, 0, 1000, 0, 10);
        Servo("RAB1", 0, 0, 1000, 0, 10);
        for (const char* name : {"FW1", "FW2", "FW3", "FW4"})
            Wheel(name, 2, {1, 0.5, 0.25, 0.1});
        // Filter 1 of the turret sits at position 3.
        sets->parts["FW1"].indexed[test_support::Sets::FilterPosition.id][1] =
            platform::Variant(std::int32_t{3});
        Shutter("Kondensor Frontlinse", 1);
    }

    MicroObjects micro{state};
};

TEST_F(MicroObjectsTest, EachSetterWritesItsPartsMemberWithTheValueItsRuleMakes) {
    struct Case {
        StandSetter setter;
        double argument;
        const char* written; // empty: nothing
    };
    const Case cases[] = {
        {StandSetter::HalogenIntensity, 42, "HAL.IntensityPercent=42"},
        {StandSetter::LFB1Percent, 0, "LFB1.Position=100"},
        {StandSetter::LFB1Percent, 50, "LFB1.Position=200"},
        {StandSetter::LFB1Percent, 100, "LFB1.Position=250"}, // 300 clamped to MaxPosition
        {StandSetter::HalogenRemote, -1, "HAL.Remote=True"},
        {StandSetter::HalogenRemote, 0, "HAL.Remote=False"},
        {StandSetter::HalogenOnOff, 1, "HAL.OnOff=1"},
        {StandSetter::FW4Position, 3, "FW4.FilterSetPosition=3"},
        {StandSetter::FW3Position, 2, "FW3.FilterSetPosition=2"},
        {StandSetter::FW2Filter, 3, "FW2.FilterSetPosition=4"},
        {StandSetter::FW1Filter, 1, "FW1.FilterSetPosition=3"},
        {StandSetter::KAB1Position, 0.35, "KAB1.Position=0.35"},
        {StandSetter::RAB1Position, 2.5, "RAB1.Position=2.5"},
        {StandSetter::CondenserFrontLens, 2, "Kondensor Frontlinse.Position=2"},
        {StandSetter::ReflectedShutter, 1, ""}, // no "Shutter Auflicht" on this stand
        {StandSetter::Halogen3200K, -1, "HAL.Lamp3200K=-1"},
    };
    for (const Case& c : cases) {
        writes->clear();
        micro.Set(c.setter, c.argument);
        const std::vector<std::string> expected =
            *c.written == 0 ? std::vector<std::string>{} : std::vector<std::string>{c.written};
        EXPECT_EQ(*writes, expected) << StandPartName(c.setter) << " with " << c.argument;
    }
}

TEST_F(MicroObjectsTest, TheTurretRemembersThePositionItMovedToAndAMissingPartNothing) {
    micro.Set(StandSetter::FW1Filter, 1);
    EXPECT_EQ(state.savedPositions.fw1, 3);
    sets->parts["FW1"].selectable = false;
    micro.Set(StandSetter::FW1Filter, 0);
    EXPECT_EQ(state.savedPositions.fw1, 3) << "a turret that does not select leaves it";
}

TEST_F(MicroObjectsTest, EverySetterSelectsItsOwnPartRightBeforeItsWrite) {
    for (std::size_t i = 0; i < kStandSetterCount; ++i) {
        const auto setter = static_cast<StandSetter>(i);
        if (setter == StandSetter::ReflectedShutter)
            continue;
        // Another caller left some other part selected on every proxy.
        lamps->selected = servos->selected = shutters->selected = sets->selected = "other";
        writes->clear();
        micro.Set(setter, 1);
        ASSERT_EQ(writes->size(), 1U) << StandPartName(setter);
        EXPECT_EQ(writes->front().rfind(std::string(StandPartName(setter)) + ".", 0), 0U)
            << writes->front();
    }
}

} // namespace
} // namespace kyr710
