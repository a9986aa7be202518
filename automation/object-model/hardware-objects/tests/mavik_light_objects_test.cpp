// The lamp, AOM-driver and laser objects over a hardware program that logs its calls: every member
// reaches its hardware member with the right DISPID, kind and arguments, and answers its default
// without a current item.
#include <automation/object-model/hardware-objects/mavik_aom_drv.h>
#include <automation/object-model/hardware-objects/mavik_lamps.h>
#include <automation/object-model/hardware-objects/mavik_laser_lines.h>
#include <automation/object-model/hardware-objects/mavik_lasers.h>
#include <automation/object-model/hardware-objects/tests/device_object_cases.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kyr7vba {
namespace {

using namespace test_support;

// Two numberings meet here. The braces after the class name hold the hardware program's numbers,
// and the last list holds the object's own member numbers. The lamp name, for example, is member 9
// of the object and member 12 of the hardware item, which is also how its row in LightMembers
// pairs them.
const DeviceObject kLamps{"MavikLamps",
                          {20, {.count = 6, .exists = 7, .item = 8, .name = 12}},
                          Attached<MavikLamps>,
                          {7, 6, 8, 16, 9, 10, 11}};
// The fourth slot of the last list is -1 and names no member. Member 7, which is missing from the
// list, is the reboot of the whole collection and has its own test below.
const DeviceObject kAomDrv{"MavikAomDrv",
                           {25, {.count = 9, .exists = 10, .item = 11, .name = 5}},
                           Attached<MavikAomDrv>,
                           {4, 5, 6, -1, 8, 9, 10}};
// The object's count is its member 3 and reads hardware member 7; its name is member 5 and reads
// 13. The collection-level tests below reuse this family for its numbers.
const DeviceObject kLasers{"MavikLasers",
                           {12, {.count = 7, .exists = 8, .item = 9, .name = 13}},
                           Attached<MavikLasers>,
                           {3, 4, 14, 15, 5, 6, 7}};
// Holds addresses of the constants above, as the rows of LightMembers do, so they must outlive
// every use; at namespace scope they do.
const DeviceObject* const kLightObjects[] = {&kLamps, &kAomDrv, &kLasers};

// One table feeds both the bound and the unbound test, so a member added here is checked for its
// hardware call and for its default at once.
std::vector<MemberCase> LightMembers() {
    // Stands for "no value": nothing is served by the fake, or a put has no result to compare. It
    // differs from the variant named empty, which is a text of length zero.
    const Variant none;
    // The three zeros differ in type (double, 32-bit, 16-bit), so each row can state its default
    // in the type the member answers with.
    const Variant zero(0.0);
    const Variant zeroLong(std::int32_t{0});
    const Variant zeroShort(std::int16_t{0});
    const Variant empty("");
    const Variant yes(true);
    const Variant no(false);
    // Flags come from the hardware as 16-bit integers, and any non-zero one must read as true:
    // lamp member 4 is served -1, AOM member 11 is served 1, and both expect yes.
    const Variant i2one(std::int16_t{1});
    const Variant i2minus(std::int16_t{-1});
    const Variant i4(std::int32_t{488});
    // A row reads: object, its member, kind and arguments; then the hardware member, kind and
    // arguments; then the value served, the answer expected and the default without a current
    // item. Lamp member 3 read as 6.5 comes from hardware member 5 and defaults to 0.0. Name rows
    // serve none because the fake item answers its own name, "Amp1". For laser member 10, 65536 is
    // 0x10000 and leaves 0 in the low 16 bits, while 0x1FFFF leaves 0xFFFF, which is -1.
    return {
        // Lamps
        {&kLamps, 1, kGet, {}, 1, kGet, {}, i2one, i2one, zeroShort},
        {&kLamps, 1, kPut, {i2minus}, 1, kPut, {i2minus}, none, none, none},
        {&kLamps, 2, kGet, {}, 2, kGet, {}, i2one, i2one, zeroShort},
        {&kLamps, 2, kPut, {i2one}, 2, kPut, {i2one}, none, none, none},
        {&kLamps, 3, kGet, {}, 5, kGet, {}, Variant(6.5), Variant(6.5), zero},
        {&kLamps, 3, kPut, {Variant(7.0)}, 5, kPut, {Variant(7.0)}, none, none, none},
        {&kLamps, 4, kGet, {}, 3, kGet, {}, i2minus, yes, no},
        // A macro's True (-1) reaches the lamp as a non-zero 16-bit integer.
        {&kLamps, 4, kPut, {Variant(true)}, 3, kPut, {i2one}, none, none, none},
        {&kLamps, 4, kPut, {i2minus}, 3, kPut, {i2one}, none, none, none},
        {&kLamps, 4, kPut, {Variant(false)}, 3, kPut, {zeroShort}, none, none, none},
        {&kLamps, 5, kGet, {}, 4, kGet, {}, Variant(40.0), Variant(40.0), zero},
        {&kLamps, 5, kPut, {Variant(55.5)}, 4, kPut, {Variant(55.5)}, none, none, none},
        {&kLamps, 9, kCall, {}, 12, kCall, {}, none, Variant("Amp1"), empty},
        {&kLamps, 10, kCall, {}, 13, kCall, {}, Variant("ok"), Variant("ok"), empty},
        {&kLamps, 11, kCall, {}, 15, kCall, {}, Variant("sum"), Variant("sum"), empty},
        {&kLamps, 12, kCall, {}, 19, kCall, {}, Variant(1.0), Variant(1.0), zero},
        {&kLamps, 13, kCall, {}, 18, kCall, {}, Variant(12.0), Variant(12.0), zero},
        {&kLamps, 14, kCall, {}, 17, kCall, {}, Variant(0.5), Variant(0.5), zero},
        {&kLamps, 15, kCall, {}, 16, kCall, {}, Variant(11.5), Variant(11.5), zero},
        // AOM drivers: the upper limits answer 1 without a current driver
        {&kAomDrv, 1, kGet, {}, 1, kGet, {}, i4, i4, zeroLong},
        {&kAomDrv, 1, kPut, {i4}, 1, kPut, {i4}, none, none, none},
        {&kAomDrv, 2, kGet, {}, 2, kGet, {}, Variant(80.25), Variant(80.25), zero},
        {&kAomDrv, 2, kPut, {Variant(81.5)}, 2, kPut, {Variant(81.5)}, none, none, none},
        {&kAomDrv,
         3,
         kGet,
         {},
         3,
         kGet,
         {},
         Variant(std::int32_t{900}),
         Variant(std::int32_t{900}),
         zeroLong},
        {&kAomDrv,
         3,
         kPut,
         {Variant(std::int32_t{7})},
         3,
         kPut,
         {Variant(std::int32_t{7})},
         none,
         none,
         none},
        {&kAomDrv, 8, kCall, {}, 5, kCall, {}, none, Variant("Amp1"), empty},
        {&kAomDrv, 9, kCall, {}, 6, kCall, {}, Variant("ok"), Variant("ok"), empty},
        {&kAomDrv, 10, kCall, {}, 8, kCall, {}, Variant("sum"), Variant("sum"), empty},
        {&kAomDrv, 11, kCall, {}, 15, kCall, {}, i2one, yes, no},
        {&kAomDrv,
         12,
         kCall,
         {},
         23,
         kCall,
         {},
         Variant(std::int32_t{700}),
         Variant(std::int32_t{700}),
         Variant(std::int32_t{1})},
        {&kAomDrv,
         13,
         kCall,
         {},
         22,
         kCall,
         {},
         Variant(std::int32_t{400}),
         Variant(std::int32_t{400}),
         zeroLong},
        {&kAomDrv, 14, kCall, {}, 21, kCall, {}, Variant(150.0), Variant(150.0), Variant(1.0)},
        {&kAomDrv, 15, kCall, {}, 20, kCall, {}, Variant(50.0), Variant(50.0), zero},
        {&kAomDrv,
         16,
         kCall,
         {},
         18,
         kCall,
         {},
         Variant(std::int32_t{1000}),
         Variant(std::int32_t{1000}),
         zeroLong},
        {&kAomDrv,
         17,
         kCall,
         {},
         19,
         kCall,
         {},
         Variant(std::int32_t{10}),
         Variant(std::int32_t{10}),
         zeroLong},
        // Lasers; a line index keeps only its low 16 bits, sign-extended.
        {&kLasers,
         1,
         kGet,
         {},
         2,
         kGet,
         {},
         Variant(std::int32_t{3}),
         Variant(std::int32_t{3}),
         zeroLong},
        {&kLasers,
         1,
         kPut,
         {Variant(std::int32_t{1})},
         2,
         kPut,
         {Variant(std::int32_t{1})},
         none,
         none,
         none},
        {&kLasers, 2, kGet, {}, 3, kGet, {}, Variant(45.0), Variant(45.0), zero},
        {&kLasers, 2, kPut, {Variant(60.0)}, 3, kPut, {Variant(60.0)}, none, none, none},
        {&kLasers,
         9,
         kCall,
         {},
         18,
         kCall,
         {},
         Variant(std::int32_t{3}),
         Variant(std::int32_t{3}),
         zeroLong},
        {&kLasers,
         10,
         kCall,
         {Variant(std::int32_t{65536})},
         20,
         kCall,
         {zeroLong},
         i4,
         i4,
         zeroLong},
        {&kLasers,
         10,
         kCall,
         {Variant(std::int32_t{0x1FFFF})},
         20,
         kCall,
         {Variant(std::int32_t{-1})},
         i4,
         i4,
         zeroLong},
        {&kLasers, 11, kCall, {}, 26, kCall, {}, Variant(25.0), Variant(25.0), zero},
        {&kLasers, 12, kCall, {}, 22, kCall, {}, i2one, yes, no},
        {&kLasers, 13, kCall, {}, 23, kCall, {}, Variant(6.5), Variant(6.5), zero},
        {&kLasers, 16, kCall, {}, 28, kCall, {}, Variant(0.5), Variant(0.5), zero},
        {&kLasers, 17, kCall, {}, 27, kCall, {}, i2one, yes, no},
        {&kLasers, 18, kCall, {}, 29, kCall, {}, Variant(0.1), Variant(0.1), zero},
        {&kLasers, 19, kGet, {}, 30, kGet, {}, Variant(12.0), Variant(12.0), zero},
        {&kLasers, 19, kPut, {Variant(13.0)}, 30, kPut, {Variant(13.0)}, none, none, none},
        {&kLasers, 20, kGet, {}, 31, kGet, {}, Variant(900.0), Variant(900.0), zero},
        {&kLasers, 20, kPut, {Variant(950.0)}, 31, kPut, {Variant(950.0)}, none, none, none},
        {&kLasers, 21, kCall, {}, 32, kCall, {}, Variant(2.5), Variant(2.5), zero},
        {&kLasers, 22, kCall, {}, 33, kCall, {}, Variant(100.0), Variant(100.0), zero},
        {&kLasers, 23, kCall, {}, 34, kCall, {}, Variant(1000.0), Variant(1000.0), zero},
        {&kLasers, 24, kCall, {}, 35, kCall, {}, Variant(870.0), Variant(870.0), zero},
    };
}

TEST(MavikLightObjects, EveryItemMemberReachesItsHardwareMember) {
    ExpectEveryMemberReachesItsHardwareMember(LightMembers());
}

// Runs the same rows, but compares with their last column.
TEST(MavikLightObjects, WithoutACurrentItemMembersAnswerTheirDefaultWithoutACall) {
    ExpectDefaultsWithoutACurrentItem(LightMembers());
}

TEST(MavikLightObjects, StandardMembersAndNamesOfEveryClass) {
    ExpectStandardMembers(kLightObjects);
}

TEST(MavikLightObjects, AomRebootAllGoesToTheCollectionWithoutACurrentDriver) {
    FakeHardware hardware;
    // An empty collection binds but gives no current driver, so the reboot cannot depend on one.
    auto& collection = hardware.AddCollection(kAomDrv.family, {});
    collection.values[12] = Variant(std::int16_t{1});
    const ComPtr<IDispatch> drivers = kAomDrv.make(hardware.Driver());
    // Drops the calls made while attaching, so that the exact count of one below holds.
    hardware.Log().clear();

    EXPECT_EQ(Shown(InvokeMember(drivers, 7, kCall, {}).valueOr(Variant())), Shown(Variant(true)));
    const auto calls = collection.callsTo();
    // Exactly one call means no count or item lookup goes along with the reboot. Being an ASSERT,
    // it also stops the test before calls[0] is read from an empty list.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 12);
}

TEST(MavikLightObjects, AomFrequencyFromWavelengthNeedsACurrentDriver) {
    FakeHardware hardware;
    auto& collection = hardware.AddCollection(kAomDrv.family, {"Aom1"});
    // Set on the item and not on the collection, because the frequency is asked of the current
    // driver.
    collection.items[0]->values[24] = Variant(97.5);
    CMavikAomDrv drivers;
    ASSERT_TRUE(drivers.Attach(&hardware.Driver()));
    hardware.Log().clear();

    EXPECT_DOUBLE_EQ(CalculateFrequency(drivers, 488.0), 97.5);
    const auto calls = collection.items[0]->callsTo();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 24);
    EXPECT_EQ(Shown(calls[0].args.at(0)), Shown(Variant(488.0)));

    // A name that no driver bears drops the current driver while the helper stays bound, so the
    // 0.0 below comes from the missing item and not from a missing collection.
    EXPECT_FALSE(drivers.Select(Variant("none")));
    // Has to follow the Select, which may itself call the hardware program.
    hardware.Log().clear();
    EXPECT_DOUBLE_EQ(CalculateFrequency(drivers, 488.0), 0.0);
    EXPECT_TRUE(hardware.Log().empty());
}

TEST(MavikLightObjects, LaserModelIsAlwaysEmptyWithoutACall) {
    FakeHardware hardware;
    // "Argon" is present and becomes current, so the empty model below is not the default of an
    // object without an item.
    hardware.AddCollection(kLasers.family, {"Argon"});
    const ComPtr<IDispatch> lasers = kLasers.make(hardware.Driver());
    hardware.Log().clear();

    EXPECT_EQ(Shown(InvokeMember(lasers, 8, kCall, {}).valueOr(Variant())), Shown(Variant("")));
    EXPECT_TRUE(hardware.Log().empty());
}

TEST(MavikLightObjects, AllLasersOffOnExitIsWrittenToTheCollection) {
    FakeHardware hardware;
    CMavikLasers lasers;
    // The function returns nothing, so the log is the only evidence that an unbound helper leaves
    // the hardware program alone.
    SwitchAllLasersOffOnExit(lasers, true);
    EXPECT_TRUE(hardware.Log().empty()) << "unbound";

    // Added only after the unbound check; the same helper is then bound by Attach. The collection
    // is empty because the switch belongs to it and not to a laser.
    auto& collection = hardware.AddCollection(kLasers.family, {});
    ASSERT_TRUE(lasers.Attach(&hardware.Driver()));
    hardware.Log().clear();
    SwitchAllLasersOffOnExit(lasers, true);
    const auto calls = collection.callsTo();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 1);
    EXPECT_EQ(calls[0].kind, kPut);
    // C++ true arrives as a 16-bit 1, not as the -1 of a macro's True.
    EXPECT_EQ(Shown(calls[0].args.at(0)), Shown(Variant(std::int16_t{1})));
}

// The laser-line object: one object, every member with the line's wavelength first.
constexpr FakeFamily kLaserLines{13, {}};

// One member call and the single hardware call it must cause. Both sides carry their own kind
// because they can differ: the attenuation, member 5, is a property to the macro but a getter
// method 5 and a setter method 6 to the hardware program.
struct LineCase {
    DispId member;
    InvokeKind kind;
    std::vector<Variant> args;
    DispId hardwareId;
    InvokeKind hardwareKind;
    std::vector<Variant> hardwareArgs;
    // Left empty for puts; the loop then stores nothing in the fake.
    Variant served;
    Variant expected;
    // What the member answers when the hardware program has no laser-line object; not looked at
    // for puts.
    Variant unbound;
};

// Each row runs twice, first against a tree with the laser-line object and then against one
// without it.
TEST(MavikLightObjects, LaserLineMembersReachTheirHardwareMemberAndAnswerDefaultsWhenUnbound) {
    const Variant none;
    const std::vector<LineCase> cases{
        {1, kCall, {}, 1, kCall, {}, I4(4), I4(4), I4(0)},
        {3,
         kCall,
         {I4(488)},
         7,
         kCall,
         {I4(488)},
         Variant(std::int16_t{1}),
         Variant(true),
         Variant(false)},
        {4, kCall, {I4(488)}, 8, kCall, {I4(488)}, I4(2), I4(2), I4(0)},
        {5, kGet, {I4(488)}, 5, kCall, {I4(488)}, Variant(30.0), Variant(30.0), Variant(0.0)},
        // A put of the attenuation is one call of the setter, nothing else.
        {5, kPut, {I4(488), Variant(50.0)}, 6, kCall, {I4(488), Variant(50.0)}, none, none, none},
        {6,
         kGet,
         {I4(543)},
         13,
         kGet,
         {I4(543)},
         Variant(std::int16_t{1}),
         Variant(std::int16_t{1}),
         Variant(std::int16_t{0})},
        {6,
         kPut,
         {I4(543), Variant(std::int16_t{0})},
         13,
         kPut,
         {I4(543), Variant(std::int16_t{0})},
         none,
         none,
         none},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE("member " + std::to_string(c.member) + (c.kind == kPut ? " put" : ""));
        FakeHardware hardware;
        auto& lines = hardware.AddCollection(kLaserLines, {});
        if (!c.served.isEmpty())
            lines.values[c.hardwareId] = c.served;
        const ComPtr<IDispatch> object = Attached<MavikLaserLines>(hardware.Driver());
        hardware.Log().clear();

        // The row is const, so this call works on a copy of the arguments and the unbound run
        // below can pass them again.
        auto result = InvokeMember(object, c.member, c.kind, c.args);
        ASSERT_TRUE(result.ok()) << result.error().message;
        ExpectSingleCall(lines, c.hardwareId, c.hardwareKind, c.hardwareArgs);
        // A put has no result; its effect was already checked by the call it made.
        if (c.kind != kPut) {
            EXPECT_EQ(Shown(*result), Shown(c.expected));
        }

        // Has no laser-line object, yet the attached object is still made and can be called.
        FakeHardware empty;
        const ComPtr<IDispatch> unbound = Attached<MavikLaserLines>(empty.Driver());
        empty.Log().clear();
        auto answer = InvokeMember(unbound, c.member, c.kind, c.args);
        // Being unbound is no error to the macro: the call must succeed and answer the default.
        ASSERT_TRUE(answer.ok()) << answer.error().message;
        EXPECT_TRUE(empty.Log().empty());
        if (c.kind != kPut) {
            EXPECT_EQ(Shown(*answer), Shown(c.unbound));
        }
    }
}

TEST(MavikLightObjects, LineInfoCopiesTheLineOutAndClearsTheNameWhenUnbound) {
    FakeHardware hardware;
    auto& lines = hardware.AddCollection(kLaserLines, {});
    lines.values[2] = Variant(std::int16_t{1});
    // One entry for each argument of hardware member 2. The first stays empty because the line
    // index is only an input; the other four are written back through the references.
    lines.outputs[2] = {Variant(), I4(488), Variant(12.5), Variant(std::int16_t{-1}),
                        Variant("Argon")};
    const ComPtr<IDispatch> object = Attached<MavikLaserLines>(hardware.Driver());

    // The starting values all differ from those served, so an output that is not written back
    // shows up: 77 must become 488, and 3.0 must become 12.5.
    Variant wavelength(I4(77));
    Variant attenuation(3.0);
    Variant on(std::int16_t{5});
    Variant laser("old");
    // Captures the four variables by reference, so the second, unbound call starts from what the
    // first one left in them.
    auto info = [&](const ComPtr<IDispatch>& target) {
        // Moved in one by one: a copy of a reference would be a copy of the value.
        std::vector<Variant> args;
        args.push_back(I4(0));
        args.push_back(Variant::byRef(wavelength));
        args.push_back(Variant::byRef(attenuation));
        args.push_back(Variant::byRef(on));
        args.push_back(Variant::byRef(laser));
        // A failed call shows as "error", which matches neither the true nor the false expected
        // below.
        return InvokeMember(target, 2, kCall, std::move(args)).valueOr(Variant("error"));
    };
    EXPECT_EQ(Shown(info(object)), Shown(Variant(true)));
    const auto calls = lines.callsTo();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Shown(calls[0].args.at(0)), Shown(I4(0)));
    // The log keeps the argument as it was when the call was made; attenuation itself holds 12.5
    // by now.
    EXPECT_EQ(Shown(calls[0].args.at(2)), Shown(Variant(3.0))) << "the caller's attenuation";
    EXPECT_EQ(Shown(wavelength), Shown(I4(488)));
    EXPECT_EQ(Shown(attenuation), Shown(Variant(12.5)));
    EXPECT_EQ(Shown(on), Shown(Variant(std::int16_t{-1})));
    EXPECT_EQ(Shown(laser), Shown(Variant("Argon")));

    FakeHardware empty;
    const ComPtr<IDispatch> unbound = Attached<MavikLaserLines>(empty.Driver());
    empty.Log().clear();
    EXPECT_EQ(Shown(info(unbound)), Shown(Variant(false)));
    // Held "Argon" after the bound call, so the empty text proves that the unbound call cleared
    // it.
    EXPECT_EQ(Shown(laser), Shown(Variant("")));
    EXPECT_EQ(Shown(wavelength), Shown(I4(488))) << "the other outputs keep their values";
    EXPECT_TRUE(empty.Log().empty());
}

TEST(MavikLightObjects, LineExistsAsksByWavelength) {
    FakeHardware hardware;
    CMavikLaserLines lines;
    // Asked before Attach: an unbound helper answers false.
    EXPECT_FALSE(LineExists(lines, 488));
    auto& object = hardware.AddCollection(kLaserLines, {});
    // LineExists asks hardware member 3, unlike member 3 of the laser-line object, which reaches
    // hardware member 7 in the table above.
    object.values[3] = Variant(std::int16_t{1});
    ASSERT_TRUE(lines.Attach(&hardware.Driver()));
    EXPECT_TRUE(LineExists(lines, 488));
    ASSERT_EQ(object.callsTo().size(), 1u);
    EXPECT_EQ(Shown(object.callsTo()[0].args.at(0)), Shown(I4(488)));
}

} // namespace
} // namespace kyr7vba
