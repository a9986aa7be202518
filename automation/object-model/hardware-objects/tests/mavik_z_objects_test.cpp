// The focus and fine z-drive objects over a hardware program that logs its calls: every member
// reaches its hardware member with the right DISPID, kind and arguments, the moves report TRUE
// once passed on, and the focus drives share one stored z step size kept in the user's settings.
#include <automation/object-model/hardware-objects/mavik_focus.h>
#include <automation/object-model/hardware-objects/mavik_zdr.h>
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

// The second block holds the hardware ids of the focus collection, the last one member ids on the
// object's side, among them 12, the Select used further down. The factory returns an object that
// is already attached.
const DeviceObject kFocus{"MavikFocus",
                          {7, {.count = 9, .exists = 10, .item = 11, .name = 15}},
                          Attached<MavikFocus>,
                          {11, 10, 12, 13, -1, 8, 9}};
const DeviceObject kZdr{"MavikZdr",
                        {24, {.count = 4, .exists = 5, .item = 6, .name = 10}},
                        Attached<MavikZdr>,
                        {7, 6, 8, 9, -1, 4, 5}};
// Lets the shared standard cases run over both classes in one test.
const DeviceObject* const kZObjects[] = {&kFocus, &kZdr};

// Rows read as object side, hardware side, served value, answer with a current item, answer
// without one. Some members convert: focus member 4 shows a 16-bit 1 as true and writes true back
// as 1. Focus members 6 and 7 share hardware member 19 and differ in the flag they pass, 1 or 0.
std::vector<MemberCase> ZMembers() {
    const Variant none;
    const Variant zero(0.0);
    const Variant empty("");
    const Variant yes(true);
    const Variant no(false);
    // Flags are built as 16-bit values because that is the type in which the rows expect them to
    // reach the hardware.
    const Variant i2one(std::int16_t{1});
    const Variant i2zero(std::int16_t{0});
    // Two kinds of true appear. Focus members 5 to 7 and fine drive members 10, 11 and 18 answer
    // true although nothing is served, while 17 and 19 turn a served 1 into true. Focus member 15
    // is the exception among the defaults: it answers 100.0 without a drive, not 0. The fine step
    // row writes 0.0, the smallest size that is still passed on.
    return {
        // Focus
        {&kFocus, 1, kGet, {}, 1, kGet, {}, Variant(12.5), Variant(12.5), zero},
        {&kFocus, 1, kPut, {Variant(3.0)}, 1, kPut, {Variant(3.0)}, none, none, none},
        {&kFocus, 3, kGet, {}, 5, kGet, {}, Variant(1.33), Variant(1.33), zero},
        {&kFocus, 3, kPut, {Variant(1.5)}, 5, kPut, {Variant(1.5)}, none, none, none},
        {&kFocus, 4, kGet, {}, 8, kGet, {}, i2one, yes, no},
        {&kFocus, 4, kPut, {Variant(true)}, 8, kPut, {i2one}, none, none, none},
        {&kFocus, 5, kCall, {}, 21, kCall, {}, none, yes, no},
        {&kFocus, 6, kCall, {}, 19, kCall, {i2one}, none, yes, no},
        {&kFocus, 7, kCall, {}, 19, kCall, {i2zero}, none, yes, no},
        {&kFocus, 8, kCall, {}, 16, kCall, {}, Variant("ok"), Variant("ok"), empty},
        {&kFocus, 9, kCall, {}, 18, kCall, {}, Variant("sum"), Variant("sum"), empty},
        // Relative to where the drive stands: the offset and 0.
        {&kFocus, 14, kCall, {Variant(5.0)}, 20, kCall, {Variant(5.0), i2zero}, none, none, none},
        {&kFocus, 15, kCall, {}, 40, kCall, {}, Variant(0.25), Variant(0.25), Variant(100.0)},
        // Fine z-drives
        {&kZdr, 1, kGet, {}, 3, kGet, {}, Variant(40.0), Variant(40.0), zero},
        {&kZdr, 1, kPut, {Variant(41.0)}, 3, kPut, {Variant(41.0)}, none, none, none},
        {&kZdr, 2, kGet, {}, 2, kGet, {}, Variant(0.5), Variant(0.5), zero},
        {&kZdr, 2, kPut, {Variant(0.0)}, 2, kPut, {Variant(0.0)}, none, none, none},
        {&kZdr, 3, kGet, {}, 1, kGet, {}, Variant(2.0), Variant(2.0), zero},
        {&kZdr, 3, kPut, {Variant(2.5)}, 1, kPut, {Variant(2.5)}, none, none, none},
        {&kZdr, 4, kCall, {}, 11, kCall, {}, Variant("ok"), Variant("ok"), empty},
        {&kZdr, 5, kCall, {}, 13, kCall, {}, Variant("sum"), Variant("sum"), empty},
        {&kZdr,
         10,
         kCall,
         {Variant(std::int32_t{2})},
         14,
         kCall,
         {Variant(std::int32_t{2})},
         none,
         yes,
         no},
        {&kZdr, 11, kCall, {}, 15, kCall, {}, none, yes, no},
        {&kZdr, 12, kCall, {i2one}, 16, kCall, {i2one}, Variant(0.05), Variant(0.05), zero},
        {&kZdr, 13, kCall, {}, 17, kCall, {}, Variant(100.0), Variant(100.0), zero},
        {&kZdr, 14, kCall, {}, 18, kCall, {}, Variant(-100.0), Variant(-100.0), zero},
        {&kZdr, 15, kCall, {}, 20, kCall, {}, Variant(0.9), Variant(0.9), zero},
        {&kZdr, 16, kCall, {}, 19, kCall, {}, Variant(1.1), Variant(1.1), zero},
        {&kZdr, 17, kCall, {}, 21, kCall, {}, i2one, yes, no},
        {&kZdr, 18, kCall, {}, 27, kCall, {}, none, yes, no},
        {&kZdr, 19, kCall, {}, 26, kCall, {}, i2one, yes, no},
        {&kZdr, 20, kCall, {}, 28, kCall, {}, Variant(200.0), Variant(200.0), zero},
    };
}

TEST(MavikZObjects, EveryItemMemberReachesItsHardwareMember) {
    ExpectEveryMemberReachesItsHardwareMember(ZMembers());
}

TEST(MavikZObjects, WithoutACurrentItemMembersAnswerTheirDefaultWithoutACall) {
    // Compares with the last column, and expects no call to the hardware.
    ExpectDefaultsWithoutACurrentItem(ZMembers());
}

TEST(MavikZObjects, StandardMembersAndNamesOfEveryClass) {
    ExpectStandardMembers(kZObjects);
}

// The lower limit of the fine step: 0.0 is passed on in the table above, while -0.5 is dropped.
TEST(MavikZObjects, FineZStepIsNeverNegative) {
    FakeHardware hardware;
    auto& collection = hardware.AddCollection(kZdr.family, {"Zdr1"});
    const ComPtr<IDispatch> drives = kZdr.make(hardware.Driver());
    hardware.Log().clear();
    // The put answers ok, so a macro gets no error although nothing was changed.
    EXPECT_TRUE(platform::putProperty(drives, 2, -0.5).ok());
    EXPECT_TRUE(hardware.Log().empty());
    EXPECT_FALSE(collection.items[0]->wasCalled(2));
}

// Works on the helper class directly, without IDispatch. Before Attach the read answers 0;
// afterwards read and write both use hardware member 6 of the current drive.
TEST(MavikZObjects, FocusManualSwitchGoesToTheCurrentDrive) {
    FakeHardware hardware;
    auto& collection = hardware.AddCollection(kFocus.family, {"Focus1"});
    collection.items[0]->values[6] = Variant(std::int16_t{1});
    CMavikFocus focus;
    EXPECT_EQ(GetSwitchOnManual(focus), 0);
    ASSERT_TRUE(focus.Attach(&hardware.Driver()));
    EXPECT_EQ(GetSwitchOnManual(focus), 1);
    SetSwitchOnManual(focus, 0);
    // Lists calls to this drive alone, so the calls made while attaching do not count: the first
    // entry is the read and the second the write.
    const auto calls = collection.items[0]->callsTo();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].id, 6);
    EXPECT_EQ(calls[1].kind, kPut);
}

// The stored z step size against settings in a temporary folder.
class StoredStepSizeTest : public ::testing::Test {
protected:
    // The settings are shared by all focus objects, so they are set before each test and cleared
    // after it; otherwise a later test would work on this fixture's folder.
    void SetUp() override { SetStepSizeSettings(m_tools); }
    void TearDown() override { SetStepSizeSettings(nullptr); }

    // Makes a new object on each call, which lets a test compare two of them on the same hardware.
    ComPtr<IDispatch> Focus(FakeHardware& hardware) { return kFocus.make(hardware.Driver()); }
    std::string StepSize(const ComPtr<IDispatch>& focus) {
        return Shown(platform::getProperty(focus, 2).valueOr(Variant()));
    }

    // Must stay above m_tools, whose initializer uses the folder's path; members are initialized
    // in the order they are declared.
    platform::testing::TempFolder m_folder;
    std::shared_ptr<CTools> m_tools =
        std::make_shared<CTools>(std::make_shared<platform::RegistryStore>(m_folder.path()));
};

// The collection is present but has no drives, which is enough for the step size: it belongs to
// the settings and not to a drive.
TEST_F(StoredStepSizeTest, AMissingValueLoadsZeroAndAChangeIsSharedAndSaved) {
    FakeHardware hardware;
    hardware.AddCollection(kFocus.family, {});
    CMavikFocus dialogHelper;
    EXPECT_EQ(dialogHelper.GetStepSize(), 0.0) << "unbound";
    const ComPtr<IDispatch> first = Focus(hardware);
    EXPECT_EQ(StepSize(first), Shown(Variant(0.0))) << "bound, no value stored: not 10.0";
    hardware.Log().clear();

    ASSERT_TRUE(platform::putProperty(first, 2, 2.5).ok());
    // The log was cleared just before the write, so an empty log shows that the size went to the
    // settings alone.
    EXPECT_TRUE(hardware.Log().empty()) << "the hardware program does not hold it";
    EXPECT_EQ(m_tools->GetString("Kyr7Vba\\Settings", "LastZStepSize"), "2.500000e+00");
    const ComPtr<IDispatch> second = Focus(hardware);
    EXPECT_EQ(StepSize(second), Shown(Variant(2.5)));
    // The helper answered 0.0 while unbound and reads the shared 2.5 as soon as it is attached.
    ASSERT_TRUE(dialogHelper.Attach(&hardware.Driver()));
    EXPECT_EQ(dialogHelper.GetStepSize(), 2.5);

    // A negative size changes nothing and writes nothing.
    ASSERT_TRUE(platform::putProperty(first, 2, -1.0).ok());
    EXPECT_EQ(StepSize(second), Shown(Variant(2.5)));
    EXPECT_EQ(m_tools->GetString("Kyr7Vba\\Settings", "LastZStepSize"), "2.500000e+00");
}

TEST_F(StoredStepSizeTest, ReadableWithoutACurrentDriveButNotWithoutTheCollection) {
    // Stored before a focus object exists, so 7.0 can reach the object only by being loaded from
    // the settings.
    ASSERT_TRUE(m_tools->SetDouble("Kyr7Vba\\Settings", "LastZStepSize", 7.0));
    FakeHardware hardware;
    hardware.AddCollection(kFocus.family, {"Focus1"});
    const ComPtr<IDispatch> focus = Focus(hardware);
    // Selecting an unknown name leaves no current drive, yet the collection is still bound and the
    // stored size stays readable.
    ASSERT_TRUE(platform::callMethod(focus, 12, Variant("none")).ok());
    EXPECT_EQ(StepSize(focus), Shown(Variant(7.0))) << "after a failed Select";

    FakeHardware without; // no focus collection at all
    const ComPtr<IDispatch> unbound = Focus(without);
    // Without a collection the stored 7.0 is not shown; the object answers 0.0.
    EXPECT_EQ(StepSize(unbound), Shown(Variant(0.0)));
    // The put reports success but is dropped, so the settings still hold 7.0 and not 4.0.
    ASSERT_TRUE(platform::putProperty(unbound, 2, 4.0).ok());
    EXPECT_EQ(m_tools->GetString("Kyr7Vba\\Settings", "LastZStepSize"), "7.000000e+00");
}

} // namespace
} // namespace kyr7vba
