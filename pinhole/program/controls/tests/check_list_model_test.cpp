// The check list's extent, tab stops, checks and colours.
#include <pinhole/program/controls/check_list_model.h>

#include <gtest/gtest.h>

namespace irisett {
namespace {

// The expected extents are each the given width plus 25: 400 gives 425, 100 gives 125 and 60 gives
// 85.
TEST(CheckListModel, TheFirstItemStartsTheExtentAfresh) {
    CXCheckListModel list;
    (void)list.AddItem("A very long beam path name\tunknown", 0xC0FFC0, 400);
    EXPECT_EQ(list.WidestExtent(), 425);
    (void)list.AddItem("Short\tunknown", 0xC0FFC0, 100);
    // The shorter item leaves the extent at the widest one.
    EXPECT_EQ(list.WidestExtent(), 425);
    // Deleted from the back, so that index 0 still names the first item for the second call.
    ASSERT_TRUE(list.DeleteItem(1));
    ASSERT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.AddItem("Short\tunknown", 0xC0C0FF, 100), 0);
    EXPECT_EQ(list.WidestExtent(), 125) << "an empty list's first item resets it";
    EXPECT_TRUE(list.ReplaceItem("Other", 0xC0FFC0, 0, 60));
    // Replacing the only item with a narrower one lowers the extent as well.
    EXPECT_EQ(list.WidestExtent(), 85);
    EXPECT_FALSE(list.ReplaceItem("Other", 0xC0FFC0, 3, 60));
}

// A stop in pixels is its units times the average width, divided by 4: 40 units at a width of 6
// give 60, and 100 give 150. With a width of 0 the last argument, 8, takes its place, so 100 units
// give 200.
TEST(CheckListModel, TabStopsAreDialogUnitsOfTheAverageWidthAndMustRise) {
    CXCheckListModel list;
    const std::int32_t hundred[] = {100};
    EXPECT_TRUE(list.SetTabStops(hundred, 0, 8)) << "a font of no width: the base unit";
    EXPECT_EQ(list.TabStops(), std::vector<std::int32_t>{200});
    const std::int32_t two[] = {40, 100};
    EXPECT_TRUE(list.SetTabStops(two, 6, 8));
    EXPECT_EQ(list.TabStops(), (std::vector<std::int32_t>{60, 150}));
    const std::int32_t falling[] = {100, 40};
    EXPECT_FALSE(list.SetTabStops(falling, 6, 8));
    EXPECT_EQ(list.TabStops(), (std::vector<std::int32_t>{60, 150})) << "kept as they were";
    list.SetTabStops(6, 8);
    EXPECT_EQ(list.TabStops(), std::vector<std::int32_t>{3});
    // A refused single stop must not disturb the next call, which replaces the whole set with one
    // stop: 20 * 6 / 4 = 30.
    EXPECT_FALSE(list.SetTabStop(-1, 6, 8));
    EXPECT_TRUE(list.SetTabStop(20, 6, 8));
    EXPECT_EQ(list.TabStops(), std::vector<std::int32_t>{30});
}

TEST(CheckListModel, ItemColoursFollowSelectionAndTheListsState) {
    const ItemColours highlight{0xFFFFFF, 0xD77800};
    struct Row {
        bool selected, listEnabled, itemEnabled;
        ItemColours colours;
    };
    // Either flag being off is enough to replace the highlight of a selected item with its own
    // colour darkened, under white text.
    const Row rows[] = {
        {false, true, true, {0x000000, 0xC0FFC0}},
        {true, true, true, highlight},
        // Each byte less 150: 0xC0 -> 42, 0xFF -> 105.
        {true, false, true, {0xFFFFFF, ColorRefOf(42, 105, 42)}},
        {true, true, false, {0xFFFFFF, ColorRefOf(42, 105, 42)}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CXCheckListModel::Colours(0xC0FFC0, row.selected, row.listEnabled,
                                            row.itemEnabled, highlight),
                  row.colours);
    // Half of 20 - 13 is cut to 3; 10 - 13 is negative and gives 0 rather than -1.
    EXPECT_EQ(CXCheckListModel::TextOffset(20, 13), 3);
    EXPECT_EQ(CXCheckListModel::TextOffset(10, 13), 0);
}

TEST(CheckListModel, ChecksToggleAndStayInTheList) {
    CXCheckListModel list;
    (void)list.AddItem("A", 0, 10);
    // That the first toggle sets the check also shows that a new item starts unchecked.
    list.ToggleChecked(0);
    EXPECT_TRUE(list.At(0).checked);
    list.ToggleChecked(0);
    EXPECT_FALSE(list.At(0).checked);
    list.SetChecked(5, true); // outside: nothing
    EXPECT_EQ(list.Count(), 1);
}

} // namespace
} // namespace irisett
