// The coloured list's lines, extent and scrolling, and its sorted widths.
#include <pinhole/program/controls/color_list_model.h>

#include <gtest/gtest.h>

namespace irisett {
namespace {

// Drives the list model without a widget, passing line widths in as plain pixel numbers so that
// extents and positions can be worked out by hand. Adding a line puts its width into a sorted
// store whose largest entry is the extent; deleting or replacing a line takes the old width out,
// and the extent and the horizontal position follow. The constructor's scroll mode decides where a
// deletion leaves the view, and its selection kind decides whether Select has an effect.
TEST(ColorListModel, EveryLineScrollsToTheTopAndTheExtentFollowsTheWidest) {
    CXColorListModel list; // no selection, as the protocol and error lists
    EXPECT_EQ(list.AddLine("Connect to Data Server", 0x800000, 140), 0);
    EXPECT_EQ(list.TopIndex(), 0);
    EXPECT_EQ(list.Extent(), 140);
    EXPECT_EQ(list.AddLine("ok", 0x0000FF, 20), 1);
    EXPECT_EQ(list.TopIndex(), 1) << "the new line becomes the top line";
    EXPECT_EQ(list.Extent(), 140) << "a narrower line keeps the extent";
    EXPECT_EQ(list.At(1).colour, 0x0000FFu);
    list.Select(0);
    EXPECT_EQ(list.Selected(), -1) << "the list allows no selection";

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Extent(), 0);
    EXPECT_EQ(list.Widths().Capacity(), 256);
    EXPECT_EQ(list.TopIndex(), -1);
}

TEST(ColorListModel, WidthsGrowAndShrinkByTwoHundredFiftySixInDescendingOrder) {
    CXColorListModel list;
    // The widths run from 10 to 106 and repeat after 97 lines, so the store has to keep
    // duplicates; 10 + 96 is the extent expected below.
    for (int i = 0; i < 300; ++i)
        (void)list.AddLine("line " + std::to_string(i), 0, 10 + i % 97);
    const SortedWidths& widths = list.Widths();
    EXPECT_EQ(widths.Count(), 300);
    EXPECT_EQ(widths.Capacity(), 512) << "one step past 256";
    for (int i = 1; i < widths.Count(); ++i)
        ASSERT_GE(widths.At(i - 1), widths.At(i)) << i;
    EXPECT_EQ(list.Extent(), 106);
    // Going down from the last line keeps the remaining indexes valid: 200 lines go, 0 to 99 stay.
    for (int i = 299; i >= 100; --i)
        ASSERT_TRUE(list.DeleteLine(i));
    EXPECT_EQ(widths.Count(), 100);
    EXPECT_EQ(widths.Capacity(), 256) << "shrunk when 256 entries lay unused";
    EXPECT_FALSE(list.DeleteLine(100));
}

TEST(ColorListModel, DeletingTheWidestShrinksTheExtentAndScrollsAsTheModeSays) {
    for (const std::int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        CXColorListModel list(mode);
        (void)list.AddLine("short", 0, 50);
        (void)list.AddLine("the widest line", 0, 400);
        (void)list.AddLine("middle", 0, 300);
        list.SetHorizontalPosition(250, 100);
        EXPECT_EQ(list.HorizontalPosition(), 250);
        // The extent drops from 400 to 300. With 100 pixels shown, the furthest position is then
        // 300 - 100 = 200, so mode 1 pulls 250 back to 200.
        ASSERT_TRUE(list.DeleteLine(1, 100)); // 100 pixels of it shown
        EXPECT_EQ(list.Extent(), 300);
        EXPECT_EQ(list.HorizontalPosition(), mode == 0 ? 0 : 200)
            << "mode 0 scrolls fully left, mode 1 keeps what can stay visible";
        // A narrower line's deletion leaves the extent and the position.
        list.SetHorizontalPosition(150, 100);
        ASSERT_TRUE(list.DeleteLine(0, 100));
        EXPECT_EQ(list.HorizontalPosition(), 150);
    }
}

TEST(ColorListModel, ReplacingFindsByPrefixAndWritesTheLineAgainSelected) {
    CXColorListModel list(0, CXColorListModel::Selection::Single);
    (void)list.AddLine("1421  14.05.1999  120  118  ok", 0x008000, 200);
    (void)list.AddLine("2321  15.05.1999  119  134  ok", 0x008000, 210);
    EXPECT_EQ(list.ReplaceLine("2321", 40), 1);
    EXPECT_EQ(list.At(1).text, "2321");
    EXPECT_EQ(list.At(1).colour, kReplacedLineColour);
    EXPECT_EQ(list.Selected(), 1);
    // The old width 210 has left the store and 40 has entered it, so the first line's 200 is now
    // the widest.
    EXPECT_EQ(list.Extent(), 200);
    EXPECT_EQ(list.ReplaceLine("9999", 40), -1);
    list.Select(0);
    EXPECT_EQ(list.Selected(), 0) << "the history list allows one selection";
}

} // namespace
} // namespace irisett
