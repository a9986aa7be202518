// The Hardware object over a root double: each member hands out a new device object of its
// class, bound to the tree of the current login (also a login made after the Hardware object).
#include <automation/object-model/system-objects/hardware_object.h>
#include <automation/object-model/system-objects/tests/fake_root.h>

#include <automation/object-model/hardware-objects/tests/device_object_cases.h>

#include <gtest/gtest.h>

#include <string>

namespace kyr7vba {
namespace {

using namespace test_support;

// Calls the Hardware object through its dispatch interface, as a macro would, on top of a
// `FakeRoot`. `SetUp` binds the object to the root without a login. A test that needs devices
// fills a `FakeHardware`, logs the root in, takes device objects with `HandOut` and calls their
// members by number. The hardware log shows whether a call reached the instrument or was answered
// before it.
class HardwareObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto hardware = platform::makeCom<Hardware>();
        ASSERT_TRUE(hardware->SetRoot(root));
        object = ComPtr<IDispatch>(hardware);
    }
    ComPtr<IDispatch> HandOut(DispId id) {
        // A failed call and a result that is no object both end as null, so callers assert on the
        // pointer before using it.
        return InvokeMember(object, id, kCall, {}).valueOr(Variant()).toDispatch().valueOr(nullptr);
    }

    std::shared_ptr<FakeRoot> root = std::make_shared<FakeRoot>();
    ComPtr<IDispatch> object;
};

TEST_F(HardwareObjectTest, EachMemberHandsOutItsDeviceClassAlsoBeforeLogin) {
    const std::pair<DispId, const char*> members[] = {
        {1, "IMavikFilterSets"},  {2, "IMavikObjectiveRevolver"},
        {3, "IMavikAmplifiers"},  {4, "IMavikPinholes"},
        {5, "IMavikScancontrol"}, {6, "IMavikFocus"},
        {7, "IMavikCollimators"}, {8, "IMavikLamps"},
        {9, "IMavikLasers"},      {10, "IMavikPmts"},
        {11, "IMavikServos"},     {12, "IMavikShutters"},
        {13, "IMavikStages"},     {14, "IMavikIntegrators"},
        {15, "IMavikLaserLines"}, {16, "IMavikTriggers"},
        {17, "IMavikZdr"},        {18, "IMavikAomDrv"},
    };
    ASSERT_TRUE(object->GetTypeInfo()->validate().ok());
    EXPECT_EQ(object->GetTypeInfo()->interfaceName(), "IKyr7Hardware");
    for (const auto& [id, interfaceName] : members) {
        SCOPED_TRACE(interfaceName);
        // No login has taken place in this test, so the device objects have to be created without
        // an instrument behind them.
        const ComPtr<IDispatch> device = HandOut(id);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->GetTypeInfo()->interfaceName(), interfaceName);
    }
    // Names are found regardless of case: the table's member 18 answers to an all-lowercase
    // spelling.
    EXPECT_EQ(object->GetIDsOfNames("aomdrv").valueOr(-1), 18);
    EXPECT_EQ(Shown(platform::callByName(object, "InterfaceName").valueOr(Variant())),
              Shown(Variant("Hardware")));
}

TEST_F(HardwareObjectTest, TwoCallsGiveTwoObjectsOnTheCollectionOfTheLaterLogin) {
    FakeHardware hardware;
    hardware.AddCollection({12, {.count = 7, .exists = 8, .item = 9, .name = 13}},
                           {"Argon", "HeNe"});
    root->LogIn(hardware);
    const ComPtr<IDispatch> first = HandOut(9);
    const ComPtr<IDispatch> second = HandOut(9);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Both objects count the same two lasers, Argon and HeNe, so both reached the collection of
    // the login made after the Hardware object was set up.
    for (const ComPtr<IDispatch>& lasers : {first, second})
        EXPECT_EQ(Shown(InvokeMember(lasers, 3, kCall, {}).valueOr(Variant())),
                  Shown(Variant(std::int32_t{2})));
    // Selecting HeNe on the first object must not move the second, which still reports Argon, the
    // first in the collection.
    ASSERT_TRUE(InvokeMember(first, 14, kCall, {Variant("HeNe")}).ok());
    EXPECT_EQ(Shown(InvokeMember(second, 5, kCall, {}).valueOr(Variant())), Shown(Variant("Argon")))
        << "each keeps its own current laser";

    root->LogOut();
    // After logout a device object is still handed out. It counts 0 lasers instead of failing or
    // showing the 2 of the ended login.
    const ComPtr<IDispatch> afterLogout = HandOut(9);
    ASSERT_TRUE(afterLogout);
    EXPECT_EQ(Shown(InvokeMember(afterLogout, 3, kCall, {}).valueOr(Variant())),
              Shown(Variant(std::int32_t{0})));
}

TEST_F(HardwareObjectTest, ScanControlChecksTrackIndexesAgainstTheCurrentRecording) {
    // IHardware pScanController 11; IScanController ScanSpeed 43; MavikScancontrol ScanSpeed 5.
    FakeHardware hardware;
    FakeServerObject& controller = hardware.AddCollection({11, {}}, {});
    controller.values[43] = Variant(std::int32_t{6});
    root->LogIn(hardware);
    root->trackCount = 2;
    const ComPtr<IDispatch> scan = HandOut(5);
    ASSERT_TRUE(scan);
    // Drops whatever logging in and handing out may have logged, so the empty log below speaks for
    // the speed call alone.
    hardware.Log().clear();
    // With 2 tracks, index 2 is out of range: the answer is 0 and the controller is not asked.
    // Index 1 is valid and brings back the controller's 6. The limit comes from the root's track
    // count, not from the hardware.
    EXPECT_EQ(Shown(InvokeMember(scan, 5, kCall, {Variant(1.0), Variant(std::int32_t{2})})
                        .valueOr(Variant())),
              Shown(Variant(std::int32_t{0})));
    EXPECT_TRUE(hardware.Log().empty());
    EXPECT_EQ(Shown(InvokeMember(scan, 5, kCall, {Variant(1.0), Variant(std::int32_t{1})})
                        .valueOr(Variant())),
              Shown(Variant(std::int32_t{6})));
    EXPECT_TRUE(controller.wasCalled(43));
}

TEST(HardwareObject, ANullRootIsRefused) {
    auto hardware = platform::makeCom<Hardware>();
    EXPECT_FALSE(hardware->SetRoot(nullptr));
    // The refused root leaves the object usable: it still creates device objects, just without a
    // root behind them.
    EXPECT_TRUE(hardware->HandOut("MavikLasers")) << "an unbound object";
}

} // namespace
} // namespace kyr7vba
