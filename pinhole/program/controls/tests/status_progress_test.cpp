// The status bar's progress display.
#include <pinhole/program/controls/status_progress.h>

#include <gtest/gtest.h>

namespace irisett {
namespace {

// Runs the progress display through its life: calls before a Begin do nothing, Begin lays out the
// caption, bar and detail, Set moves the position, and End completes and hides it. Sent holds the
// positions passed to the bar by the latest step, which lets the tests see the single steps
// without a real status bar.
TEST(StatusProgress, NothingHappensBeforeABegin) {
    CXStatusBarProgress progress;
    EXPECT_EQ(progress.Set(10, "x"), 0);
    EXPECT_TRUE(progress.Sent().empty());
    EXPECT_EQ(progress.End(), 0);
    EXPECT_FALSE(progress.Visible());
}

TEST(StatusProgress, TheLayoutComesFromTheSecondPaneAndStepsAreSentOneByOne) {
    CXStatusBarProgress progress;
    ASSERT_TRUE(progress.Begin("Read Beam Paths in Registry", 100, 0, {600, 2, 900, 20}));
    // The pane's left edge, 600, is split into thirds of 200: the caption takes the first and the
    // bar the second. The detail fills the rest up to 900, with gaps of 5.
    EXPECT_EQ(progress.CaptionRect(), (PaneRect{0, 2, 195, 20}));
    EXPECT_EQ(progress.BarRect(), (PaneRect{200, 2, 400, 20}));
    EXPECT_EQ(progress.DetailRect(), (PaneRect{405, 2, 895, 20}));
    EXPECT_TRUE(progress.Visible());
    EXPECT_EQ(progress.Set(10, "first"), 10);
    EXPECT_EQ(progress.Set(40, "Path B"), 40);
    // From 10 to 40 with both ends included makes 31 positions.
    ASSERT_EQ(progress.Sent().size(), 31u);
    EXPECT_EQ(progress.Sent().front(), 10);
    EXPECT_EQ(progress.Sent().back(), 40);
    EXPECT_EQ(progress.ShownDetail(), "Path B" + std::string(kDetailPadding, ' '));
    EXPECT_EQ(progress.Set(5, ""), 5);
    EXPECT_TRUE(progress.Sent().empty()) << "going back sends nothing";
    EXPECT_EQ(progress.Position(), 5);
    EXPECT_EQ(progress.ShownDetail().substr(0, 6), "Path B") << "an empty text keeps the last";

    // A second Begin while running keeps the bar's window.
    ASSERT_TRUE(progress.Begin("again", 200, 0, {600, 2, 900, 20}));
    EXPECT_EQ(progress.WindowsMade(), 1);
    EXPECT_EQ(progress.End(), 1);
    EXPECT_EQ(progress.Sent().back(), 200) << "completed to the upper limit";
    EXPECT_FALSE(progress.Visible());
    EXPECT_EQ(progress.Position(), 0);
    EXPECT_TRUE(progress.Caption().empty());
    EXPECT_TRUE(progress.HasControl());
    ASSERT_TRUE(progress.Begin("third", 100, 0, {600, 2, 900, 20}));
    EXPECT_EQ(progress.WindowsMade(), 2) << "made anew after an end";
    ASSERT_TRUE(progress.Begin("wide", 70000, 0, {600, 2, 900, 20}));
    EXPECT_EQ(progress.Upper(), 70000);
    // The bar's range keeps the low 16 bits, 70000 - 65536 = 4464, while Upper still holds the
    // full value.
    EXPECT_EQ(progress.RangeUpper(), static_cast<std::int16_t>(70000)) << "a 16-bit range";
}

} // namespace
} // namespace irisett
