// The device objects over a hardware program that logs its calls: every member reaches its
// hardware member under the right DISPID and kind with the right arguments, answers the value
// unchanged or converted as the object promises, and without a current item answers its default
// without any call.
#include <automation/interface/mavik_object_classes.h>
#include <automation/object-model/hardware-objects/mavik_amplifiers.h>
#include <automation/object-model/hardware-objects/mavik_collimators.h>
#include <automation/object-model/hardware-objects/mavik_integrators.h>
#include <automation/object-model/hardware-objects/mavik_pinholes.h>
#include <automation/object-model/hardware-objects/mavik_pmts.h>
#include <automation/object-model/hardware-objects/mavik_servos.h>
#include <automation/object-model/hardware-objects/mavik_shutters.h>
#include <automation/object-model/hardware-objects/tests/device_object_cases.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using namespace test_support;

// The inner braces describe the hardware side: the family and its ids for count, exists, item and
// name. The last list holds the object's own member ids by position, among them count first,
// select third and name fifth. For amplifiers these are 3, 5 and 6, so the name is member 6 on the
// object but 10 on the hardware.
const DeviceObject kAmplifiers{"MavikAmplifiers",
                               {19, {.count = 4, .exists = 5, .item = 6, .name = 10}},
                               Attached<MavikAmplifiers>,
                               {3, 4, 5, 9, 6, 7, 8}};
const DeviceObject kPmts{"MavikPmts",
                         {9, {.count = 4, .exists = 5, .item = 6, .name = 9}},
                         Attached<MavikPmts>,
                         {5, 4, 6, 12, 7, 8, 9}};
const DeviceObject kIntegrators{"MavikIntegrators",
                                {17, {.count = 4, .exists = 5, .item = 6, .name = 10}},
                                Attached<MavikIntegrators>,
                                {1, 2, 3, 7, 4, 6, 5}};
const DeviceObject kServos{"MavikServos",
                           {6, {.count = 5, .exists = 6, .item = 7, .name = 11}},
                           Attached<MavikServos>,
                           {4, 5, 6, 14, 7, 8, 9}};
const DeviceObject kShutters{"MavikShutters",
                             {10, {.count = 2, .exists = 3, .item = 4, .name = 8}},
                             Attached<MavikShutters>,
                             {2, 3, 4, 10, 5, 6, 7}};
// The last list is ordered by role, not by number, so 3, 2, 4 is intended here; sorting it would
// assign the ids to the wrong roles.
const DeviceObject kCollimators{"MavikCollimators",
                                {3, {.count = 4, .exists = 5, .item = 6, .name = 10}},
                                Attached<MavikCollimators>,
                                {3, 2, 4, 11, 5, 8, 9}};
// The -1 stands where the other objects list their status member. Pinholes have no such member,
// and DeviceMembers has no status row for them either.
const DeviceObject kPinholes{"MavikPinholes",
                             {5, {.count = 6, .exists = 7, .item = 8, .name = 12}},
                             Attached<MavikPinholes>,
                             {3, 5, 4, 16, 6, -1, 15}};
// The standard-member test runs over this list alone, so an object defined above but not entered
// here would not be covered by it.
const DeviceObject* const kDeviceObjects[] = {&kAmplifiers, &kServos,      &kPmts,    &kIntegrators,
                                              &kShutters,   &kCollimators, &kPinholes};

// A row reads from left to right: the object, its member, kind and arguments; then the hardware
// member, kind and arguments that must result; then the hardware's answer, the object's expected
// answer, and the default without a current item. Reading servo property 2 must become a get of
// hardware member 1; the answer 17 comes back as 17.0, and without an item the answer is 0.0.
std::vector<MemberCase> DeviceMembers() {
    // Writes use this for their last three columns because they return nothing. Name rows use it
    // as the hardware's answer and still expect "Amp1", so that text does not come from the row.
    const Variant none;
    const Variant falseValue(false);
    const Variant zero(0.0);
    // Defaults follow the type of the member's normal answer: a 32-bit zero for whole numbers such
    // as shutter and collimator values, and the double zero above for gains, voltages and
    // diameters.
    const Variant zeroLong(std::int32_t{0});
    const Variant empty("");
    const Variant yes(true);
    // A hardware 1 in 16 bits is answered in two ways: detector member 3 passes it on unchanged,
    // while members such as servo 3 and shutter 8 turn it into a Boolean true.
    const Variant i2one(std::int16_t{1});
    // The conversion rows use values that tell cutting from other roundings: 12.9 becomes 12 and
    // not 13, and -12.9 becomes -12 where rounding down would give -13. For pinhole member 8,
    // 488.9 and 520.2 become 488 and 520, while the third argument, 1.5, is passed on as it is.
    return {
        // Amplifiers
        {&kAmplifiers, 1, kGet, {}, 1, kGet, {}, Variant(0.75), Variant(0.75), zero},
        {&kAmplifiers, 1, kPut, {Variant(0.5)}, 1, kPut, {Variant(0.5)}, none, none, none},
        {&kAmplifiers, 2, kGet, {}, 2, kGet, {}, Variant(-0.25), Variant(-0.25), zero},
        {&kAmplifiers, 2, kPut, {Variant(0.1)}, 2, kPut, {Variant(0.1)}, none, none, none},
        {&kAmplifiers, 6, kCall, {}, 10, kCall, {}, none, Variant("Amp1"), empty},
        {&kAmplifiers, 7, kCall, {}, 11, kCall, {}, Variant("ok"), Variant("ok"), empty},
        {&kAmplifiers, 8, kCall, {}, 13, kCall, {}, Variant("sum"), Variant("sum"), empty},
        // Point detectors
        {&kPmts, 1, kGet, {}, 1, kGet, {}, Variant(650.0), Variant(650.0), zero},
        {&kPmts, 1, kPut, {Variant(700.0)}, 1, kPut, {Variant(700.0)}, none, none, none},
        {&kPmts, 2, kGet, {}, 2, kGet, {}, Variant(1.5), Variant(1.5), zero},
        {&kPmts, 2, kPut, {Variant(2.0)}, 2, kPut, {Variant(2.0)}, none, none, none},
        {&kPmts, 3, kGet, {}, 3, kGet, {}, i2one, i2one, Variant(std::int16_t{0})},
        {&kPmts,
         3,
         kPut,
         {Variant(std::int16_t{-1})},
         3,
         kPut,
         {Variant(std::int16_t{-1})},
         none,
         none,
         none},
        {&kPmts, 7, kCall, {}, 9, kCall, {}, none, Variant("Amp1"), empty},
        {&kPmts, 8, kCall, {}, 10, kCall, {}, Variant("ok"), Variant("ok"), empty},
        {&kPmts, 9, kCall, {}, 12, kCall, {}, Variant("sum"), Variant("sum"), empty},
        {&kPmts, 10, kCall, {}, 15, kCall, {}, Variant(1250.5), Variant(1250.5), zero},
        {&kPmts, 11, kCall, {}, 14, kCall, {}, Variant(100.25), Variant(100.25), zero},
        // Integrators
        {&kIntegrators, 4, kCall, {}, 10, kCall, {}, none, Variant("Amp1"), empty},
        {&kIntegrators, 5, kCall, {}, 13, kCall, {}, Variant("sum"), Variant("sum"), empty},
        {&kIntegrators, 6, kCall, {}, 11, kCall, {}, Variant("ok"), Variant("ok"), empty},
        // Servos: the value is a whole number, cut toward zero on the way in
        {&kServos, 1, kGet, {}, 2, kGet, {}, Variant(3.5), Variant(3.5), zero},
        {&kServos, 1, kPut, {Variant(4.25)}, 2, kPut, {Variant(4.25)}, none, none, none},
        {&kServos, 2, kGet, {}, 1, kGet, {}, Variant(std::int32_t{17}), Variant(17.0), zero},
        {&kServos,
         2,
         kPut,
         {Variant(12.9)},
         1,
         kPut,
         {Variant(std::int32_t{12})},
         none,
         none,
         none},
        {&kServos,
         2,
         kPut,
         {Variant(-12.9)},
         1,
         kPut,
         {Variant(std::int32_t{-12})},
         none,
         none,
         none},
        {&kServos, 3, kGet, {}, 20, kCall, {}, i2one, yes, falseValue},
        {&kServos, 7, kCall, {}, 11, kCall, {}, none, Variant("Amp1"), empty},
        {&kServos, 8, kCall, {}, 12, kCall, {}, Variant("ok"), Variant("ok"), empty},
        {&kServos, 9, kCall, {}, 14, kCall, {}, Variant("sum"), Variant("sum"), empty},
        {&kServos, 10, kCall, {}, 17, kCall, {}, Variant(std::int32_t{900}), Variant(900.0), zero},
        {&kServos, 11, kCall, {}, 16, kCall, {}, Variant(std::int32_t{-5}), Variant(-5.0), zero},
        {&kServos, 12, kCall, {}, 19, kCall, {}, Variant(90.5), Variant(90.5), zero},
        {&kServos, 13, kCall, {}, 18, kCall, {}, Variant(-1.5), Variant(-1.5), zero},
        // Shutters
        {&kShutters,
         1,
         kGet,
         {},
         1,
         kGet,
         {},
         Variant(std::int32_t{2}),
         Variant(std::int32_t{2}),
         zeroLong},
        {&kShutters,
         1,
         kPut,
         {Variant(std::int32_t{1})},
         1,
         kPut,
         {Variant(std::int32_t{1})},
         none,
         none,
         none},
        {&kShutters, 5, kCall, {}, 8, kCall, {}, none, Variant("Amp1"), empty},
        {&kShutters, 6, kCall, {}, 9, kCall, {}, Variant("ok"), Variant("ok"), empty},
        {&kShutters, 7, kCall, {}, 11, kCall, {}, Variant("sum"), Variant("sum"), empty},
        {&kShutters, 8, kCall, {}, 15, kCall, {}, i2one, yes, falseValue},
        {&kShutters, 9, kCall, {}, 16, kCall, {}, i2one, yes, falseValue},
        // Collimators
        {&kCollimators,
         1,
         kGet,
         {},
         1,
         kGet,
         {},
         Variant(std::int32_t{40}),
         Variant(std::int32_t{40}),
         zeroLong},
        {&kCollimators,
         1,
         kPut,
         {Variant(std::int32_t{41})},
         1,
         kPut,
         {Variant(std::int32_t{41})},
         none,
         none,
         none},
        {&kCollimators, 5, kCall, {}, 10, kCall, {}, none, Variant("Amp1"), empty},
        {&kCollimators, 8, kCall, {}, 11, kCall, {}, Variant("ok"), Variant("ok"), empty},
        {&kCollimators, 9, kCall, {}, 13, kCall, {}, Variant("sum"), Variant("sum"), empty},
        // Pinholes: wavelengths in whole nanometres
        {&kPinholes, 1, kGet, {}, 2, kGet, {}, Variant(1.25), Variant(1.25), zero},
        {&kPinholes, 1, kPut, {Variant(2.5)}, 2, kPut, {Variant(2.5)}, none, none, none},
        {&kPinholes,
         2,
         kGet,
         {},
         1,
         kGet,
         {},
         Variant(std::int32_t{300}),
         Variant(std::int32_t{300}),
         zeroLong},
        {&kPinholes,
         2,
         kPut,
         {Variant(std::int32_t{301})},
         1,
         kPut,
         {Variant(std::int32_t{301})},
         none,
         none,
         none},
        {&kPinholes, 6, kCall, {}, 12, kCall, {}, none, Variant("Amp1"), empty},
        {&kPinholes,
         7,
         kCall,
         {Variant(488.9), Variant(1.0)},
         31,
         kCall,
         {Variant(std::int32_t{488}), Variant(1.0)},
         Variant(0.9),
         Variant(0.9),
         zero},
        {&kPinholes,
         8,
         kCall,
         {Variant(488.9), Variant(520.2), Variant(1.5)},
         32,
         kCall,
         {Variant(std::int32_t{488}), Variant(std::int32_t{520}), Variant(1.5)},
         Variant(2.5),
         Variant(2.5),
         zero},
        {&kPinholes, 9, kCall, {}, 19, kCall, {}, Variant(4.5), Variant(4.5), zero},
        {&kPinholes, 10, kCall, {}, 20, kCall, {}, Variant(0.5), Variant(0.5), zero},
        {&kPinholes,
         11,
         kCall,
         {},
         17,
         kCall,
         {},
         Variant(std::int32_t{4095}),
         Variant(std::int32_t{4095}),
         zeroLong},
        {&kPinholes,
         12,
         kCall,
         {},
         18,
         kCall,
         {},
         Variant(std::int32_t{0}),
         Variant(std::int32_t{0}),
         zeroLong},
        {&kPinholes, 13, kCall, {}, 27, kCall, {}, i2one, yes, falseValue},
        {&kPinholes, 14, kCall, {}, 28, kCall, {}, i2one, yes, falseValue},
        {&kPinholes, 15, kCall, {}, 15, kCall, {}, Variant("sum"), Variant("sum"), empty},
    };
}

// This test and the next one share a single table, so a new row is checked both with a current
// item and without one.
TEST(MavikObjects, EveryItemMemberReachesItsHardwareMember) {
    ExpectEveryMemberReachesItsHardwareMember(DeviceMembers());
}

TEST(MavikObjects, WithoutACurrentItemMembersAnswerTheirDefaultWithoutACall) {
    ExpectDefaultsWithoutACurrentItem(DeviceMembers());
}

TEST(MavikObjects, StandardMembersAndNamesOfEveryClass) {
    ExpectStandardMembers(kDeviceObjects);
}

TEST(MavikObjects, ReadOnlyAndRefusedMembersFailWithoutACall) {
    FakeHardware hardware;
    hardware.AddCollection(kServos.family, {"Servo1"});
    hardware.AddCollection(kCollimators.family, {"Col1"});
    const ComPtr<IDispatch> servos = kServos.make(hardware.Driver());
    const ComPtr<IDispatch> collimators = kCollimators.make(hardware.Driver());
    // Creating the objects may already have called the hardware, so the log is emptied here.
    // Whatever it holds later comes from the calls this test expects to be refused.
    hardware.Log().clear();

    // Servo member 3 appears in the table only as a read, which becomes a method call on the
    // hardware. There is nothing to write to, so the put must fail.
    EXPECT_FALSE(platform::putProperty(servos, 3, Variant(true)).ok()) << "IsManualChangeable";
    for (DispId limit : {6, 7}) {
        SCOPED_TRACE(limit);
        EXPECT_FALSE(InvokeMember(collimators, limit, kCall, {}).ok());
    }
    EXPECT_TRUE(hardware.Log().empty());
    // A servo value beyond a 32-bit whole number is refused, not wrapped.
    EXPECT_FALSE(platform::putProperty(servos, 2, Variant(1e12)).ok());
    // The largest 32-bit whole number is 2147483647, far below 1e12. The value has to be refused
    // during conversion, before the hardware is called, so the log must still be empty.
    EXPECT_TRUE(hardware.Log().empty());
}

TEST(MavikObjects, CollimatorNameByIndexKeepsTheCurrentCollimator) {
    FakeHardware hardware;
    // The collection is kept by reference so that the test can ask it at the end which of its
    // members were called.
    auto& collection = hardware.AddCollection(kCollimators.family, {"Col1", "Col2"});
    const ComPtr<IDispatch> collimators = kCollimators.make(hardware.Driver());
    // Index 1 makes "Col2" current. The lookup that follows uses index 0, so a lookup that moved
    // the selection would show up as "Col1" in the check of member 5.
    ASSERT_TRUE(InvokeMember(collimators, 4, kCall, {Variant(std::int32_t{1})}).ok());

    EXPECT_EQ(
        Shown(InvokeMember(collimators, 10, kCall, {Variant(std::int32_t{0})}).valueOr(Variant())),
        Shown(Variant("Col1")));
    EXPECT_EQ(Shown(InvokeMember(collimators, 5, kCall, {}).valueOr(Variant())),
              Shown(Variant("Col2")));
    EXPECT_EQ(Shown(InvokeMember(collimators, 11, kCall, {}).valueOr(Variant())),
              Shown(Variant(true)));

    // The calls above fetched items properly, so the log is cleared to leave only the two lookups
    // below. With two collimators the valid indexes are 0 and 1, so 2 is the first one past the
    // end and -1 lies before the start. Id 6 in the last check is the collection's item member
    // from kCollimators.
    hardware.Log().clear();
    for (std::int32_t index : {2, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Shown(InvokeMember(collimators, 10, kCall, {Variant(index)}).valueOr(Variant())),
                  Shown(Variant("")));
    }
    EXPECT_FALSE(collection.wasCalled(6)) << "no item call for an index out of range";
}

TEST(MavikObjects, ClassTableIdsAreDistinctAndWellFormed) {
    std::vector<std::string> ids;
    for (const auto& k : kMavikObjectClasses) {
        SCOPED_TRACE(k.className);
        // Interface and class ids go into one list, so an id used once as an interface and once as
        // a class is found as a duplicate too.
        for (const char* id : {k.interfaceId, k.classId}) {
            const std::string text(id);
            // A GUID in braces has 38 characters: 32 hexadecimal digits, 4 hyphens and the 2
            // braces.
            EXPECT_EQ(text.size(), 38u);
            EXPECT_EQ(text.front(), '{');
            EXPECT_EQ(text.back(), '}');
            ids.push_back(text);
        }
    }
    // adjacent_find compares only neighbours, so the list must be sorted first to bring equal ids
    // next to each other.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

} // namespace
} // namespace kyr7vba
