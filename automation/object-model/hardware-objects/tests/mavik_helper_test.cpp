// The binding helper of a device collection: attaching, counting and selecting, and which
// selections reach the hardware program at all.
#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/tests/fake_hardware.h>

#include <gtest/gtest.h>

#include <functional>

namespace kyr7vba {
namespace {

using platform::Variant;
using test_support::FakeFamily;
using test_support::FakeHardware;

// IHardware.pAmplifiers (19); IAmplifier lCount 4, bExists 5, pItem 6, strName 10.
constexpr FakeFamily kHardwareAmplifiers{19, {.count = 4, .exists = 5, .item = 6, .name = 10}};
// Has to stay equal to the .item number of kHardwareAmplifiers above: wasCalled(kItemId) is how
// the table below tells a selection refused by the helper from one refused by the hardware
// program.
constexpr platform::DispId kItemId = 6;

// Two amplifiers are served, so 0 and 1 are the valid positions. Index 2 and -1 are refused
// without an item call, and so is an unknown name given to SelectByName. Select passes the same
// name on to the item member and fails only on the answer.
TEST(MavikHelper, SelectionsAndWhatReachesTheHardwareProgram) {
    const struct {
        const char* what;
        std::function<bool(CMavikAmplifiers&)> select;
        bool selected;
        // Kept apart from selected because a selection can reach the item member and still fail,
        // as the double and the name "Pmt1" do in Select.
        bool itemCalled;
        const char* name; // of the current item afterwards
    } cases[] = {
        {"index = count", [](CMavikAmplifiers& h) { return h.SelectByIndex(2); }, false, false, ""},
        {"index -1", [](CMavikAmplifiers& h) { return h.SelectByIndex(-1); }, false, false, ""},
        {"last index", [](CMavikAmplifiers& h) { return h.SelectByIndex(1); }, true, true,
         "Amplifier2"},
        {"a double", [](CMavikAmplifiers& h) { return h.Select(Variant(1.0)); }, false, true, ""},
        {"a 16-bit position",
         [](CMavikAmplifiers& h) { return h.Select(Variant(std::int16_t{1})); }, true, true,
         "Amplifier2"},
        {"a 32-bit position",
         [](CMavikAmplifiers& h) { return h.Select(Variant(std::int32_t{1})); }, true, true,
         "Amplifier2"},
        {"a name", [](CMavikAmplifiers& h) { return h.Select(Variant("Amplifier2")); }, true, true,
         "Amplifier2"},
        {"a name no item bears", [](CMavikAmplifiers& h) { return h.Select(Variant("Pmt1")); },
         false, true, ""},
        {"by a name no item bears", [](CMavikAmplifiers& h) { return h.SelectByName("Pmt1"); },
         false, false, ""},
        {"by name", [](CMavikAmplifiers& h) { return h.SelectByName("Amplifier2"); }, true, true,
         "Amplifier2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each row, so neither the current item nor the log of one selection can
        // affect the next.
        FakeHardware hardware;
        auto& collection =
            hardware.AddCollection(kHardwareAmplifiers, {"Amplifier1", "Amplifier2"});
        CMavikAmplifiers helper;
        ASSERT_TRUE(helper.Attach(&hardware.Driver()));
        // Attach has already made the first amplifier current. A row that expects "" therefore
        // also proves that a failed selection drops the item held before.
        ASSERT_EQ(helper.Item<mavik::FamilyCommonRows<mavik::kAmplifierIds>::strName>(),
                  "Amplifier1");
        // Without this, item calls made while attaching would count in wasCalled below.
        hardware.Log().clear();

        EXPECT_EQ(c.select(helper), c.selected);
        EXPECT_EQ(helper.HasCurrentItem(), c.selected);
        EXPECT_EQ(collection.wasCalled(kItemId), c.itemCalled);
        EXPECT_EQ(helper.Item<mavik::FamilyCommonRows<mavik::kAmplifierIds>::strName>(), c.name);
    }
}

TEST(MavikHelper, AttachingToEmptyMissingAndAbsentCollections) {
    {
        FakeHardware hardware;
        hardware.AddCollection(kHardwareAmplifiers, {});
        CMavikAmplifiers helper;
        EXPECT_TRUE(helper.Attach(&hardware.Driver())) << "an empty collection is still bound";
        EXPECT_EQ(helper.GetCount(), 0);
        EXPECT_FALSE(helper.HasCurrentItem());
        // With a count of 0, even the first index is out of range.
        EXPECT_FALSE(helper.SelectByIndex(0));
    }
    {
        FakeHardware hardware; // the program has no amplifier collection
        CMavikAmplifiers helper;
        EXPECT_FALSE(helper.Attach(&hardware.Driver()));
        // Attach may log calls while it looks for the collection; the empty log expected below is
        // about the calls after it.
        hardware.Log().clear();
        EXPECT_EQ(helper.GetCount(), 0);
        EXPECT_FALSE(helper.Exists("Amplifier1"));
        EXPECT_FALSE(helper.Select(Variant(std::int16_t{0})));
        EXPECT_TRUE(hardware.Log().empty());
    }
    CMavikAmplifiers helper;
    EXPECT_FALSE(helper.Attach(nullptr));
    // The class name is answered although the helper was never bound.
    EXPECT_EQ(helper.GetName(), "CMavikAmplifiers");
}

TEST(MavikHelper, ReleaseForgetsCollectionAndItem) {
    FakeHardware hardware;
    hardware.AddCollection(kHardwareAmplifiers, {"Amplifier1"});
    CMavikAmplifiers helper;
    ASSERT_TRUE(helper.Attach(&hardware.Driver()));
    // Attach had selected "Amplifier1", so there are both a collection and an item to forget. The
    // count then reads 0 although the collection still holds one item.
    helper.Release();
    hardware.Log().clear();
    EXPECT_FALSE(helper.HasCurrentItem());
    EXPECT_EQ(helper.GetCount(), 0);
    EXPECT_TRUE(hardware.Log().empty());
}

TEST(MavikHelper, FilterSetsTakeAPositionAsA16BitIntegerAndRebootTheWholeCollection) {
    // IHardware.pFilterSets (1); IFiltersets lCount 1, bExists 2, pItem 3, bRebootAll 4.
    constexpr FakeFamily kFilterSets{1, {.count = 1, .exists = 2, .item = 3}};
    FakeHardware hardware;
    auto& collection = hardware.AddCollection(kFilterSets, {"FS1", "FS2", "FS3"});
    // RebootAll turns this 16-bit 1 into the true expected further down.
    collection.values[4] = Variant(std::int16_t{1});
    CMavikFilterSets helper;
    ASSERT_TRUE(helper.Attach(&hardware.Driver()));
    hardware.Log().clear();

    EXPECT_TRUE(helper.Select(Variant(std::int32_t{2})));
    auto calls = collection.callsTo();
    ASSERT_EQ(calls.back().id, 3);
    // The type is checked by itself, since toI4 would give 2 for a 32-bit argument as well.
    EXPECT_EQ(calls.back().args[0].type(), platform::VarType::I2);
    EXPECT_EQ(calls.back().args[0].toI4().valueOr(-1), 2);

    hardware.Log().clear();
    // 70000 lies above 32767, and cutting it to 16 bits would give 4464, so the helper refuses it
    // before the item member is called.
    EXPECT_FALSE(helper.Select(Variant(std::int32_t{70000}))) << "no 16-bit position";
    EXPECT_FALSE(collection.wasCalled(3));

    // Follows a failed selection: the reboot needs the bound collection, not a successful Select
    // before it.
    EXPECT_TRUE(helper.RebootAll());
    EXPECT_TRUE(collection.wasCalled(4));
    helper.Release();
    hardware.Log().clear();
    EXPECT_FALSE(helper.RebootAll());
    EXPECT_TRUE(hardware.Log().empty());
}

} // namespace
} // namespace kyr7vba
