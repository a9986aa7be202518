// Making the device objects by class name: every class of the table, in any case, attached to
// the tree it is given; an object also when its collection is missing; nothing for other names.
#include <automation/object-model/hardware-objects/mavik_object_factory.h>
#include <automation/object-model/hardware-objects/tests/device_object_cases.h>

#include <gtest/gtest.h>

#include <string>

namespace kyr7vba {
namespace {

using namespace test_support;

TEST(MavikObjectFactory, EveryDeviceClassIsMadeByItsNameInAnyCase) {
    FakeHardware hardware;
    for (const MavikObjectClass& cls : kMavikObjectClasses) {
        SCOPED_TRACE(cls.className);
        std::string lower = cls.className;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const ComPtr<IDispatch> object = CreateMavikObject(lower, hardware.Driver());
        ASSERT_TRUE(object) << "also without its collection in the tree";
        EXPECT_EQ(object->GetTypeInfo()->interfaceName(), cls.interfaceName);
        EXPECT_NE(CreateMavikObject(cls.className, hardware.Driver()), object) << "a new one";
    }
    EXPECT_FALSE(CreateMavikObject("Tools", hardware.Driver()));
    EXPECT_FALSE(CreateMavikObject("", hardware.Driver()));
}

TEST(MavikObjectFactory, TheObjectIsAttachedToTheTreeItIsGiven) {
    FakeHardware hardware;
    hardware.AddCollection({12, {.count = 7, .exists = 8, .item = 9, .name = 13}}, {"Argon"});
    const ComPtr<IDispatch> lasers = CreateMavikObject("MavikLasers", hardware.Driver());
    ASSERT_TRUE(lasers);
    EXPECT_EQ(Shown(InvokeMember(lasers, 3, kCall, {}).valueOr(Variant())),
              Shown(Variant(std::int32_t{1})));
    EXPECT_EQ(Shown(InvokeMember(lasers, 5, kCall, {}).valueOr(Variant())),
              Shown(Variant("Argon")));
}

} // namespace
} // namespace kyr7vba
