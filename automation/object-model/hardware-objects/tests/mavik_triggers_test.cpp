// The trigger object over a signal processor that logs its calls: counts and names reach the
// hardware program with 1-based numbers and the input/output flag, and names match exactly.
#include <automation/object-model/hardware-objects/mavik_triggers.h>
#include <automation/object-model/hardware-objects/tests/device_object_cases.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kyr7vba {
namespace {

using namespace test_support;

// No count, exists or item ids: the tests serve values and check calls on the signal processor
// collection itself.
constexpr FakeFamily kTriggerDsps{4, {}};

TEST(MavikTriggers, MembersReachTheSignalProcessorAndAnswerDefaultsWhenUnbound) {
    struct Case {
        DispId member;
        std::vector<Variant> args;
        DispId hardwareId;
        std::vector<Variant> hardwareArgs;
        Variant served;
        Variant expected;
        Variant unbound;
    };
    // The caller's index starts at 0. Member 3 with 0 asks hardware member 13 for number 1 with
    // flag 1 for an input, and member 4 with 2 asks the same member for number 3 with flag 0 for
    // an output.
    const std::vector<Case> cases{
        {1, {}, 11, {}, I4(4), I4(4), I4(0)},
        {2, {}, 12, {}, I4(4), I4(4), I4(0)},
        {3, {I4(0)}, 13, {I4(1), I4(1)}, Variant("In 1"), Variant("In 1"), Variant("")},
        {4, {I4(2)}, 13, {I4(3), I4(0)}, Variant("Out 3"), Variant("Out 3"), Variant("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        FakeHardware hardware;
        auto& dsp = hardware.AddCollection(kTriggerDsps, {});
        dsp.values[c.hardwareId] = c.served;
        const ComPtr<IDispatch> triggers = Attached<MavikTriggers>(hardware.Driver());
        // Attaching may log calls of its own; clearing here lets the check below insist on a
        // single one.
        hardware.Log().clear();
        EXPECT_EQ(Shown(InvokeMember(triggers, c.member, kCall, c.args).valueOr(Variant())),
                  Shown(c.expected));
        ExpectSingleCall(dsp, c.hardwareId, kCall, c.hardwareArgs);

        // Hardware without a signal processor: the members must answer 0 or an empty text and
        // leave the log empty.
        FakeHardware empty;
        const ComPtr<IDispatch> unbound = Attached<MavikTriggers>(empty.Driver());
        empty.Log().clear();
        EXPECT_EQ(Shown(InvokeMember(unbound, c.member, kCall, c.args).valueOr(Variant())),
                  Shown(c.unbound));
        EXPECT_TRUE(empty.Log().empty());
    }
}

TEST(MavikTriggers, NameSearchComparesExactlyOverTheCount) {
    FakeHardware hardware;
    auto& dsp = hardware.AddCollection(kTriggerDsps, {});
    // Two inputs and no outputs. Member 13 serves the same name for whatever number is asked, so a
    // search can differ only by its count and by how it compares names.
    dsp.values[11] = I4(2);
    dsp.values[12] = I4(0);
    dsp.values[13] = Variant("Trigger In");
    const ComPtr<IDispatch> triggers = Attached<MavikTriggers>(hardware.Driver());
    auto exists = [&](DispId member, const char* name) {
        return Shown(InvokeMember(triggers, member, kCall, {Variant(name)}).valueOr(Variant()));
    };
    hardware.Log().clear();
    EXPECT_EQ(exists(5, "Trigger In"), Shown(Variant(true)));
    EXPECT_EQ(exists(5, "trigger in"), Shown(Variant(false))) << "case counts";
    // The input searches above did ask for names. Without this clear, the check that member 13 was
    // not called for outputs would fail.
    hardware.Log().clear();
    EXPECT_EQ(exists(6, "Trigger In"), Shown(Variant(false))) << "no outputs";
    EXPECT_FALSE(dsp.wasCalled(13));
}

} // namespace
} // namespace kyr7vba
