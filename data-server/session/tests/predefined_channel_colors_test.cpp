// The session's predefined channel colours: the fixed and the user's colours, what the profile
// holds after adding and removing, the automation object by its DISPIDs, and the object held
// after its table went.
#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/session/ole_predefined_channel_colors.h>
#include <data-server/session/predefined_channel_color_table.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;

// The members' DISPIDs as clients know them.
constexpr platform::DispId kCount = 1;
// A property that takes the position as its index, unlike the count, which is called as a method.
constexpr platform::DispId kValue = 2;
constexpr platform::DispId kAddNew = 3;
constexpr platform::DispId kRemove = 4;
constexpr platform::DispId kColorDialogBox = 5;

// Each test gets a registry store in a temporary folder of its own, so the profile starts empty
// and nothing carries over between tests. Tests that need stored colours write them before they
// construct the table.
class PredefinedChannelColorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path().string()));
    }
    // The store is taken away here because the folder below it is a member and goes later, with
    // the fixture's destructor.
    void TearDown() override { SetProfileStore(nullptr); }

    // Keys count from 1 while positions in the list count from 0 behind the five fixed colours, so
    // "Color1" shows up at position 5 and "Color3" at position 7.
    static void StoreUserColors(const std::vector<std::int32_t>& colors) {
        WriteProfileLong("ChannelColors", "Count", static_cast<std::int32_t>(colors.size()));
        for (std::size_t n = 0; n < colors.size(); ++n)
            WriteProfileLong("ChannelColors", ("Color" + std::to_string(n + 1)).c_str(), colors[n]);
    }
    // A missing key reads as -7, which no colour or count has, so a test can tell "not stored"
    // from a stored 0 (black).
    static std::int32_t Stored(const char* key) {
        return GetProfileLong("ChannelColors", key, -7, -100, 0x7FFFFFFF);
    }
    // Uses EXPECT because a function that returns a value cannot use ASSERT; after a failure the
    // caller gets an empty pointer. A second call on the same table gives the same object again.
    static ComPtr<IDispatch> ObjectOf(CPredefinedChannelColorTable& table) {
        COlePredefinedChannelColors* colors = nullptr;
        EXPECT_TRUE(table.GetPredefinedChannelColors(colors));
        return ComPtr<IDispatch>(colors);
    }
    // The fallback -99 stands for a result that is not a number and cannot be mistaken for a
    // count.
    static std::int32_t Count(const ComPtr<IDispatch>& object) {
        return platform::callMethod(object, kCount)->toI4().valueOr(-99);
    }
    // The fallback differs from 0 on purpose: 0 is what the object itself answers for a position
    // outside the list.
    static std::int32_t Value(const ComPtr<IDispatch>& object, std::int32_t index) {
        return platform::getProperty(object, kValue, index)->toI4().valueOr(-99);
    }

    testing::TempFolder m_folder;
};

TEST_F(PredefinedChannelColorsTest, AnEmptyProfileGivesTheFiveFixedColours) {
    CPredefinedChannelColorTable table;
    ComPtr<IDispatch> colors = ObjectOf(table);
    EXPECT_EQ(Count(colors), 5);
    const std::int32_t fixed[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    for (std::int32_t index = 0; index < 5; ++index)
        EXPECT_EQ(Value(colors, index), fixed[index]) << index;
    EXPECT_EQ(Value(colors, 5), 0);  // beyond the list
    EXPECT_EQ(Value(colors, -1), 0); // before it
    // Position 4 is the last fixed colour. Position 5 would be the first user colour, but with an
    // empty profile there is none, so lying behind the fixed ones is not enough.
    EXPECT_FALSE(table.IsUserColor(4));
    EXPECT_FALSE(table.IsUserColor(5));
}

TEST_F(PredefinedChannelColorsTest, StoredColoursAreReadWithinTheirRanges) {
    WriteProfileLong("ChannelColors", "Count", 3);
    WriteProfileLong("ChannelColors", "Color1", 0x123456);
    // Too large a value is cut to the upper limit and not replaced by black, as position 6 shows
    // below.
    WriteProfileLong("ChannelColors", "Color2", 0x7FFFFFFF); // above 0xFFFFFF
    WriteProfileStringValue("ChannelColors", "Color3", "garbage");
    CPredefinedChannelColorTable table;
    ComPtr<IDispatch> colors = ObjectOf(table);
    // Three entries count although one is text: 5 fixed + 3 stored = 8. The unreadable one keeps
    // its place as black, so the colours behind it would not shift.
    EXPECT_EQ(Count(colors), 8);
    EXPECT_EQ(Value(colors, 5), 0x123456);
    EXPECT_EQ(Value(colors, 6), 0xFFFFFF);
    EXPECT_EQ(Value(colors, 7), 0);
    EXPECT_TRUE(table.IsUserColor(7));
    EXPECT_FALSE(table.IsUserColor(8));
}

TEST_F(PredefinedChannelColorsTest, AddNewAppendsAndStoresTheNewPosition) {
    StoreUserColors({0x111111, 0x222222});
    CPredefinedChannelColorTable table;
    ComPtr<IDispatch> colors = ObjectOf(table);
    ASSERT_EQ(Count(colors), 7);
    // The result is the position in the whole list: 5 fixed and 2 stored colours fill 0 to 6, so
    // the new one gets 7 and is stored as "Color3".
    EXPECT_EQ(platform::callMethod(colors, kAddNew, std::int32_t{0x00ABCD})->toI4().valueOr(-99),
              7);
    EXPECT_EQ(Count(colors), 8);
    EXPECT_EQ(Value(colors, 7), 0x00ABCD);
    EXPECT_EQ(Stored("Color3"), 0x00ABCD);
    // The count has to be stored together with the colour, since a table made later reads as many
    // entries as "Count" says.
    EXPECT_EQ(Stored("Count"), 3);
}

TEST_F(PredefinedChannelColorsTest, RemovingMovesTheFollowingColoursDownAndRewritesThem) {
    StoreUserColors({0x111111, 0x222222, 0x333333});
    CPredefinedChannelColorTable table;
    ComPtr<IDispatch> colors = ObjectOf(table);
    // Position 5 is the first user colour. The result is an automation boolean, where true is -1,
    // so the fallback here is 0.
    EXPECT_EQ(platform::callMethod(colors, kRemove, std::int32_t{5})->toI2().valueOr(0), -1);
    EXPECT_EQ(Stored("Count"), 2);
    EXPECT_EQ(Stored("Color1"), 0x222222);
    EXPECT_EQ(Stored("Color2"), 0x333333);
    EXPECT_EQ(Stored("Color3"), 0x333333); // left behind, beyond "Count"
    // The object answers from the same shortened list: 5 fixed + 2 left, with the former "Color2"
    // now at position 5.
    EXPECT_EQ(Count(colors), 7);
    EXPECT_EQ(Value(colors, 5), 0x222222);

    // Fixed colours and positions beyond the list are not removed.
    for (std::int32_t index : {-1, 0, 4, 7}) {
        // Here 0 is the expected refusal, so the fallback must be another value. After the removal
        // the list ends at 6, which makes 7 the first position beyond it.
        EXPECT_EQ(platform::callMethod(colors, kRemove, index)->toI2().valueOr(-99), 0) << index;
    }
    EXPECT_EQ(Count(colors), 7);
}

TEST_F(PredefinedChannelColorsTest, PutsChangeOnlyUserColoursAndOnlyInMemory) {
    StoreUserColors({0x111111});
    CPredefinedChannelColorTable table;
    ComPtr<IDispatch> colors = ObjectOf(table);
    // Changing a fixed colour reports success and does nothing; a client notices it by reading the
    // value back.
    EXPECT_TRUE(platform::putProperty(colors, kValue, std::int32_t{2}, std::int32_t{0x123}).ok());
    EXPECT_EQ(Value(colors, 2), 0x00FF00);
    // Position 9 lies beyond the six colours. The put succeeds as well, and the list does not grow
    // to reach it.
    EXPECT_TRUE(platform::putProperty(colors, kValue, std::int32_t{9}, std::int32_t{0x123}).ok());
    EXPECT_EQ(Count(colors), 6);
    EXPECT_TRUE(platform::putProperty(colors, kValue, std::int32_t{5}, std::int32_t{0x456}).ok());
    EXPECT_EQ(Value(colors, 5), 0x456);
    // The put changed the table alone: it answers 0x456 while the profile still holds the old
    // colour.
    EXPECT_EQ(Stored("Color1"), 0x111111);
}

TEST_F(PredefinedChannelColorsTest, ColoursTheProfileCannotKeepAreRefused) {
    WriteProfileLong("ChannelColors", "Count", 999); // entries not written read as black
    WriteProfileLong("ChannelColors", "Color1", 0x111111);
    CPredefinedChannelColorTable table;
    ComPtr<IDispatch> colors = ObjectOf(table);
    // 5 fixed + 999 stored colours, one short of the 1000 user colours that the profile keeps.
    ASSERT_EQ(Count(colors), 1004);
    const auto addNew = [&](std::int32_t color) {
        return platform::callMethod(colors, kAddNew, color)->toI4().valueOr(-99);
    };
    // Above 0xFFFFFF, a negative value among them.
    for (const std::int32_t color : {0x1000000, -1, 0x7FFFFFFF})
        EXPECT_EQ(addNew(color), -1) << color;
    // As with fixed colours, a put that is refused still reports success and leaves the old value.
    EXPECT_TRUE(platform::putProperty(colors, kValue, std::int32_t{5}, std::int32_t{-1}).ok());
    EXPECT_EQ(Value(colors, 5), 0x111111);
    // The 1000th user colour follows positions 0 to 1003 and so gets 1004. The next one is refused
    // for the length of the list, as its value is in range.
    EXPECT_EQ(addNew(0xFFFFFF), 1004) << "the 1000th";
    EXPECT_EQ(addNew(0x010101), -1) << "the 1001st";
    EXPECT_EQ(Count(colors), 1005);
    EXPECT_EQ(Stored("Count"), 1000);
    EXPECT_EQ(Stored("Color1001"), -7) << "nothing stored beyond";
}

TEST_F(PredefinedChannelColorsTest, TheDialogMemberShowsTheEditorOnTheTable) {
    int shown = 0;
    // The callback may name the table that is still being constructed, because it runs later, when
    // the dialog member is called.
    CPredefinedChannelColorTable table([&](CPredefinedChannelColorTable& edited) {
        EXPECT_EQ(&edited, &table);
        ++shown;
    });
    ComPtr<IDispatch> colors = ObjectOf(table);
    EXPECT_TRUE(platform::callMethod(colors, kColorDialogBox).ok());
    // The editor has run by the time the call returns; nothing needs to be pumped first.
    EXPECT_EQ(shown, 1);
}

TEST_F(PredefinedChannelColorsTest, TheObjectIsMadeOnceAndFailsCleanlyOnceItsTableIsGone) {
    // Held by pointer so that the table can be destroyed in the middle of the test while the
    // object is still referenced.
    auto table = std::make_unique<CPredefinedChannelColorTable>();
    ComPtr<IDispatch> colors = ObjectOf(*table);
    EXPECT_EQ(ObjectOf(*table).get(), colors.get());
    CChannelColorPipe view; // a window's pipe whose chain ends at the table
    view.SetPeer(table.get());
    std::int32_t count = 0;
    EXPECT_TRUE(view.GetColorCount(count));
    EXPECT_EQ(count, 5);

    table.reset(); // a client keeps the object
    for (platform::DispId id : {kCount, kAddNew, kRemove, kColorDialogBox}) {
        // Members that take an argument get one, so that the missing table is the reason for the
        // error and not a wrong number of arguments.
        auto result = id == kCount || id == kColorDialogBox
                          ? platform::callMethod(colors, id)
                          : platform::callMethod(colors, id, std::int32_t{5});
        ASSERT_FALSE(result.ok()) << id;
        EXPECT_EQ(result.error().code, platform::CO_E_OBJNOTCONNECTED) << id;
    }
    EXPECT_EQ(platform::getProperty(colors, kValue, std::int32_t{1}).error().code,
              platform::CO_E_OBJNOTCONNECTED);
}

} // namespace
} // namespace ostra
