// The stage object over a hardware program that logs its calls: every member reaches its
// hardware member with the right DISPID, kind and arguments, an axis write is one read and one
// move keeping the other axis, marks come back through the caller's variables, and the stages
// share one stored XY step size kept in the user's settings.
#include <automation/object-model/hardware-objects/mavik_stages.h>
#include <automation/object-model/hardware-objects/tests/device_object_cases.h>
#include <automation/object-model/tools/tools.h>

#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kyr7vba {
namespace {

using namespace test_support;

// Bundles what the shared cases need: the hardware ids the fake collection answers to, a factory
// that returns an attached object, and member ids on the object's side, among them 11, the Select
// that is called below with an unknown name.
const DeviceObject kStages{"MavikStages",
                           {8, {.count = 3, .exists = 4, .item = 5, .name = 10}},
                           Attached<MavikStages>,
                           {6, 10, 11, 12, -1, 8, 9}};
const DeviceObject* const kStageObjects[] = {&kStages};

// One table for two tests. A row holds the object, its member, kind and arguments, then the
// hardware member, kind and arguments expected, then the value served, the answer with a current
// stage and the answer without one. The first row reads member 4 through hardware member 1, gets
// 5.0, and expects 0.0 when no stage is current.
std::vector<MemberCase> StageMembers() {
    const Variant none;
    const Variant zero(0.0);
    const Variant empty("");
    const Variant yes(true);
    const Variant no(false);
    // The two coordinates differ in sign and have fractions, so swapped or truncated arguments
    // would show.
    const Variant xy[] = {Variant(1.5), Variant(-2.5)};
    // Result types matter here. Member 22 turns a hardware 1 into true, while members 14 and 23
    // hand the 16-bit number on unchanged, which is why their defaults are 0 and not false.
    return {
        {&kStages, 4, kGet, {}, 1, kGet, {}, Variant(5.0), Variant(5.0), zero},
        {&kStages, 4, kPut, {Variant(6.0)}, 1, kPut, {Variant(6.0)}, none, none, none},
        {&kStages, 5, kGet, {}, 2, kGet, {}, I4(2), I4(2), I4(0)},
        {&kStages, 5, kPut, {I4(1)}, 2, kPut, {I4(1)}, none, none, none},
        // TRUE whenever a stage is current, whatever the hardware program does.
        {&kStages, 7, kCall, {}, 15, kCall, {}, none, yes, no},
        {&kStages, 8, kCall, {}, 9, kCall, {}, Variant("ok"), Variant("ok"), empty},
        {&kStages, 9, kCall, {}, 11, kCall, {}, Variant("sum"), Variant("sum"), empty},
        {&kStages, 13, kCall, {}, 21, kCall, {}, I4(4), I4(4), I4(0)},
        {&kStages, 14, kCall, {I4(3)}, 18, kCall, {I4(3)}, I2(1), I2(1), I2(0)},
        {&kStages, 15, kCall, {}, 17, kCall, {}, none, none, none},
        {&kStages, 17, kCall, {I4(2)}, 20, kCall, {I4(2)}, none, none, none},
        {&kStages, 18, kCall, {xy[0], xy[1]}, 22, kCall, {xy[0], xy[1]}, I4(5), I4(5), I4(0)},
        {&kStages, 19, kCall, {xy[0], xy[1]}, 23, kCall, {xy[0], xy[1]}, I4(6), I4(6), I4(0)},
        {&kStages, 20, kCall, {xy[0], xy[1]}, 24, kCall, {xy[0], xy[1]}, I4(1), I4(1), I4(0)},
        {&kStages, 21, kCall, {}, 26, kCall, {}, none, yes, no},
        {&kStages, 22, kCall, {}, 16, kCall, {}, I2(1), yes, no},
        {&kStages, 23, kGet, {I2(1)}, 32, kGet, {I2(1)}, I2(1), I2(1), I2(0)},
        {&kStages, 23, kPut, {I2(1), I2(0)}, 32, kPut, {I2(1), I2(0)}, none, none, none},
    };
}

TEST(MavikStages, EveryItemMemberReachesItsHardwareMember) {
    ExpectEveryMemberReachesItsHardwareMember(StageMembers());
}

TEST(MavikStages, WithoutACurrentStageMembersAnswerTheirDefaultWithoutACall) {
    // Uses the last column of the table, which is the answer with no current stage.
    ExpectDefaultsWithoutACurrentItem(StageMembers());
}

TEST(MavikStages, StandardMembersAndName) {
    ExpectStandardMembers(kStageObjects);
}

class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& collection = m_hardware.AddCollection(kStages.family, {"Stage1"});
        // Borrowed from the collection, which lives in m_hardware and outlasts the test body.
        m_stage = collection.items[0].get();
        // Hardware member 13 reports the position through its two outputs, so the stage stands at
        // x 10 and y 20.
        m_stage->outputs[13] = {Variant(10.0), Variant(20.0)};
        m_object = kStages.make(m_hardware.Driver());
        m_hardware.Log().clear();
    }

    FakeHardware m_hardware;
    FakeServerObject* m_stage = nullptr;
    ComPtr<IDispatch> m_object;
};

// The hardware move takes both coordinates at once, so writing one axis first has to read the
// position to learn the other.
TEST_F(StageFixture, AnAxisWriteIsOneReadAndOneMoveKeepingTheOtherAxis) {
    EXPECT_EQ(Shown(platform::getProperty(m_object, 1).valueOr(Variant())), Shown(Variant(10.0)));
    EXPECT_EQ(Shown(platform::getProperty(m_object, 2).valueOr(Variant())), Shown(Variant(20.0)));
    struct Case {
        DispId axis;
        double value;
        double movedX, movedY;
    };
    // The fake does not change its position on a move, so both cases start from (10, 20). Writing
    // 100 to axis 1 moves to (100, 20), and writing -5 to axis 2 moves to (10, -5).
    for (const Case c : {Case{1, 100.0, 100.0, 20.0}, Case{2, -5.0, 10.0, -5.0}}) {
        SCOPED_TRACE(c.axis);
        m_hardware.Log().clear();
        ASSERT_TRUE(platform::putProperty(m_object, c.axis, c.value).ok());
        const auto calls = m_stage->callsTo();
        // Asserted rather than expected, because the lines below index both calls.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].id, 13);
        EXPECT_EQ(calls[1].id, 14);
        EXPECT_EQ(Shown(calls[1].args.at(0)), Shown(Variant(c.movedX)));
        EXPECT_EQ(Shown(calls[1].args.at(1)), Shown(Variant(c.movedY)));
    }
}

TEST_F(StageFixture, MarkGetFillsTheCallersVariablesOnlyWithACurrentStage) {
    m_stage->values[19] = I2(1);
    // Outputs go by argument position. The empty first entry stands in the place of the mark
    // number, which is passed in, so 3.0 and 4.0 line up with x and y.
    m_stage->outputs[19] = {Variant(), Variant(3.0), Variant(4.0)};
    auto markGet = [&](Variant& x, Variant& y) {
        std::vector<Variant> args;
        args.push_back(I4(2));
        args.push_back(Variant::byRef(x));
        args.push_back(Variant::byRef(y));
        return Shown(InvokeMember(m_object, 16, kCall, std::move(args)).valueOr(Variant("error")));
    };
    Variant x(7.0);
    Variant y(8.0);
    EXPECT_EQ(markGet(x, y), Shown(I4(1)));
    EXPECT_EQ(Shown(x), Shown(Variant(3.0)));
    EXPECT_EQ(Shown(y), Shown(Variant(4.0)));

    // Selecting an unknown name succeeds as a call but leaves no current stage. The log is cleared
    // afterwards so that the search for the name does not count.
    ASSERT_TRUE(platform::callMethod(m_object, 11, Variant("none")).ok());
    m_hardware.Log().clear();
    // Without a stage the variables must keep 7.0 and 8.0; zeros here would overwrite a macro's
    // own values.
    Variant keptX(7.0);
    Variant keptY(8.0);
    EXPECT_EQ(markGet(keptX, keptY), Shown(I4(0)));
    EXPECT_EQ(Shown(keptX), Shown(Variant(7.0)));
    EXPECT_EQ(Shown(keptY), Shown(Variant(8.0)));
    EXPECT_TRUE(m_hardware.Log().empty());
}

TEST(MavikStages, StepSizeIsSharedStoredAndNeverNegative) {
    platform::testing::TempFolder folder;
    // The settings live in a temporary folder, so the test neither reads nor changes the user's
    // stored step sizes.
    auto tools = std::make_shared<CTools>(std::make_shared<platform::RegistryStore>(folder.path()));
    SetStepSizeSettings(tools);
    FakeHardware hardware;
    hardware.AddCollection(kStages.family, {"Stage1"});
    const ComPtr<IDispatch> first = kStages.make(hardware.Driver());
    auto stepSize = [](const ComPtr<IDispatch>& stages) {
        return Shown(platform::getProperty(stages, 3).valueOr(Variant()));
    };
    EXPECT_EQ(stepSize(first), Shown(Variant(0.0)));
    ASSERT_TRUE(platform::putProperty(first, 3, 50.0).ok());
    // The number is stored as text in exponent form with six decimals, so 50.0 becomes
    // 5.000000e+01.
    EXPECT_EQ(tools->GetString("Kyr7Vba\\Settings", "LastXYStepSize"), "5.000000e+01");
    // A second object on the same hardware sees the value written through the first, and a failed
    // Select does not take it away: the step size needs no current stage.
    const ComPtr<IDispatch> second = kStages.make(hardware.Driver());
    ASSERT_TRUE(platform::callMethod(second, 11, Variant("none")).ok());
    EXPECT_EQ(stepSize(second), Shown(Variant(50.0))) << "also after a failed Select";
    // A negative size is ignored without an error, so the put still answers ok and the first
    // object goes on reading 50.0.
    ASSERT_TRUE(platform::putProperty(second, 3, -3.0).ok());
    EXPECT_EQ(stepSize(first), Shown(Variant(50.0)));
    EXPECT_EQ(tools->GetString("Kyr7Vba\\Settings", "LastZStepSize"), "") << "its own value";
    // The settings were set for all stage objects at once, not for one of them. Clearing them
    // keeps later tests from using this test's folder.
    SetStepSizeSettings(nullptr);
}

} // namespace
} // namespace kyr7vba
