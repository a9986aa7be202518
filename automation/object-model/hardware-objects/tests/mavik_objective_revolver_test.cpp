// The objective-revolver object over a hardware program that logs its calls: the revolver's
// members reach their hardware members, objectives are read at the revolver position given,
// and a position maps to the index of the objective that reports it.
#include <automation/object-model/hardware-objects/mavik_objective_revolver.h>
#include <automation/object-model/hardware-objects/tests/device_object_cases.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using namespace test_support;

// The family gives no .name, and the fifth slot of the last list, where the lamps have their name
// member, is -1 accordingly.
const DeviceObject kRevolvers{"MavikObjectiveRevolver",
                              {2, {.count = 2, .exists = 23, .item = 3}},
                              Attached<MavikObjectiveRevolver>,
                              {4, 14, 10, 19, -1, -1, 13}};
const DeviceObject* const kRevolverObjects[] = {&kRevolvers};

// What a macro sees as a property is a pair of methods in the hardware program: member 1 is read
// through 12 and written through 13. Member 3 is written as a number through 15 but read through
// 20, which hands out the objective in the beam. The last three rows serve no objective, so their
// bound and unbound answers are the same.
std::vector<MemberCase> RevolverMembers() {
    const Variant none;
    const Variant empty("");
    return {
        {&kRevolvers, 1, kGet, {}, 12, kCall, {}, I4(2), I4(2), I4(0)},
        {&kRevolvers, 1, kPut, {I4(3)}, 13, kCall, {I4(3)}, none, none, none},
        {&kRevolvers, 2, kGet, {}, 16, kCall, {}, Variant("10x"), Variant("10x"), empty},
        {&kRevolvers, 2, kPut, {Variant("40x")}, 14, kCall, {Variant("40x")}, none, none, none},
        {&kRevolvers, 3, kPut, {Variant(63.0)}, 15, kCall, {Variant(63.0)}, none, none, none},
        {&kRevolvers,
         11,
         kCall,
         {},
         10,
         kCall,
         {},
         Variant(std::int16_t{1}),
         Variant(true),
         Variant(false)},
        {&kRevolvers, 13, kCall, {}, 9, kCall, {}, Variant("sum"), Variant("sum"), empty},
        {&kRevolvers, 15, kCall, {}, 11, kCall, {}, I4(6), I4(6), I4(0)},
        {&kRevolvers,
         16,
         kCall,
         {Variant("10x")},
         17,
         kCall,
         {Variant("10x")},
         Variant(std::int16_t{1}),
         Variant(true),
         Variant(false)},
        {&kRevolvers, 18, kCall, {}, 21, kCall, {}, I4(1), I4(1), I4(0)},
        // Objective reads without a revolver: their defaults, a position of -1.
        {&kRevolvers, 5, kCall, {I4(1)}, 19, kCall, {I4(1)}, none, empty, empty},
        {&kRevolvers, 6, kCall, {I4(1)}, 19, kCall, {I4(1)}, none, I4(-1), I4(-1)},
        {&kRevolvers, 3, kGet, {}, 20, kCall, {}, none, Variant(0.0), Variant(0.0)},
    };
}

TEST(MavikObjectiveRevolver, EveryItemMemberReachesItsHardwareMember) {
    ExpectEveryMemberReachesItsHardwareMember(RevolverMembers());
}

TEST(MavikObjectiveRevolver, WithoutACurrentRevolverMembersAnswerTheirDefaultWithoutACall) {
    ExpectDefaultsWithoutACurrentItem(RevolverMembers());
    FakeHardware hardware;
    hardware.AddCollection(kRevolvers.family, {});
    const ComPtr<IDispatch> object = kRevolvers.make(hardware.Driver());
    hardware.Log().clear();
    // Member 17 has no row in the table, so its default is checked here: -1 and no call.
    EXPECT_EQ(Shown(InvokeMember(object, 17, kCall, {I4(1)}).valueOr(Variant())), Shown(I4(-1)));
    EXPECT_TRUE(hardware.Log().empty());
}

TEST(MavikObjectiveRevolver, StandardMembersAndName) {
    ExpectStandardMembers(kRevolverObjects);
}

struct Objective {
    const char* name;
    // The position the objective itself reports, not its place in the revolver: "63x" below
    // reports 33 but sits at revolver position 3.
    std::int32_t position;
    double magnification;
};

// One revolver with objectives at revolver positions 1, 2, ... and the given one in the beam
// (0: none).
class RevolverFixture : public ::testing::Test {
protected:
    // inBeam counts from 1, as the revolver positions do. Call it once, before anything uses
    // m_object or m_revolvers.
    void Build(const std::vector<Objective>& objectives, std::size_t inBeam) {
        auto& revolvers = m_hardware.AddCollection(kRevolvers.family, {});
        // Item member 19 counts from 1, so position 1 gives items[0].
        auto revolver = m_hardware.MakeObject("Rev1", {.item = 19, .firstPosition = 1});
        revolver->values[11] = I4(static_cast<std::int32_t>(objectives.size()));
        for (const Objective& o : objectives) {
            auto objective = m_hardware.MakeObject(o.name, {.name = 1});
            objective->values[2] = Variant(std::string(o.name) + " summary");
            objective->values[3] = Variant(o.magnification);
            // Derived from the magnification so that each objective answers differently: 20.0
            // gives 0.4 here, and 10.0 gives 0.1 in value 7.
            objective->values[4] = Variant(o.magnification / 50.0);
            objective->values[6] = I4(o.position);
            objective->values[7] = Variant(o.magnification * 0.01);
            revolver->items.push_back(objective);
        }
        // With 0 the unsigned index inBeam - 1 would wrap around, so value 20 stays unset instead.
        if (inBeam > 0)
            revolver->values[20] = Variant(ComPtr<IDispatch>(revolver->items[inBeam - 1]));
        m_revolver = revolver.get();
        // Must come before attaching, which makes the first revolver current. The collection also
        // keeps the revolver alive for the raw pointer m_revolver.
        revolvers.items.push_back(revolver);
        m_object = Attached<MavikObjectiveRevolver>(m_hardware.Driver());
        // A failing ASSERT leaves only Build, not the test that called it.
        ASSERT_TRUE(m_revolvers.Attach(&m_hardware.Driver()));
        m_hardware.Log().clear();
    }
    std::string Call(DispId id, std::vector<Variant> args = {}) {
        return Shown(InvokeMember(m_object, id, kCall, std::move(args)).valueOr(Variant("error")));
    }

    // Declared first and so destroyed last, after the helper and the object attached to its
    // driver.
    FakeHardware m_hardware;
    FakeServerObject* m_revolver = nullptr;
    CMavikObjectives m_revolvers;
    ComPtr<IDispatch> m_object;
};

TEST_F(RevolverFixture, ObjectivesAreReadAtTheRevolverPositionGiven) {
    // Reported positions 11, 22 and 33 cannot be mistaken for revolver positions 1, 2 and 3. The 2
    // puts "20x" in the beam.
    Build({{"10x", 11, 10.0}, {"20x", 22, 20.0}, {"63x", 33, 63.0}}, 2);
    struct Case {
        DispId member;
        std::int32_t position;
        Variant expected;
    };
    const Case cases[] = {
        {5, 1, Variant("10x")}, {5, 0, Variant("")}, // position 0 is passed on unchanged
        {6, 3, I4(33)},         {6, 4, I4(-1)},      // no objective there
        {7, 2, Variant(0.4)},   {8, 3, Variant(63.0)},
        {9, 1, Variant(0.1)},   {12, 2, Variant("20x summary")},
        {17, 33, I4(3)},        {17, 44, I4(-1)}, // the index of the objective reporting it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("member " + std::to_string(c.member) + " at " + std::to_string(c.position));
        // Cleared for each case, because exactly one item call is expected of each read.
        m_hardware.Log().clear();
        EXPECT_EQ(Call(c.member, {I4(c.position)}), Shown(c.expected));
        // Member 17 takes a reported position and answers a revolver position, so its argument is
        // not what the item member receives: 33 leads to 3.
        if (c.member != 17) {
            const auto calls = m_revolver->callsTo();
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].id, 19);
            EXPECT_EQ(Shown(calls[0].args.at(0)), Shown(I4(c.position)));
        }
    }
    EXPECT_EQ(Shown(platform::getProperty(m_object, 3).valueOr(Variant())), Shown(Variant(20.0)));
    EXPECT_EQ(CurrentObjectiveName(m_revolvers), "20x");
    EXPECT_EQ(ObjectiveName(m_revolvers, 3), "63x");
    // The reads at positions 0 and 4 and the search for 44 found nothing, yet did not drop the
    // revolver.
    EXPECT_EQ(Call(19), Shown(Variant(true))) << "the current revolver stays";
}

TEST_F(RevolverFixture, NoObjectiveInTheBeamReadsAsZeroMagnification) {
    // The revolver does hold an objective, so the zero and the empty name below come from the beam
    // being free.
    Build({{"10x", 11, 10.0}}, 0);
    EXPECT_EQ(Shown(platform::getProperty(m_object, 3).valueOr(Variant())), Shown(Variant(0.0)));
    EXPECT_EQ(CurrentObjectiveName(m_revolvers), "");
}

} // namespace
} // namespace kyr7vba
