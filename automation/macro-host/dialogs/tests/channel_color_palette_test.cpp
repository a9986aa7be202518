// The channel-colour palette's buttons over the data server's table, the colour dialog and the
// palette kept on the screen.
#include <automation/macro-host/dialogs/channel_color_palette.h>
#include <automation/macro-host/dialogs/tests/fake_channel_colors.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace kyr7vba {
namespace {

using test_support::FakeChannelColors;

class ChannelColorPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        table->colors = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
        ASSERT_TRUE(palette.Bind(table));
        palette.Refresh();
    }
    platform::ComPtr<FakeChannelColors> table = platform::makeCom<FakeChannelColors>();
    CChannelColorPalette palette;
};

TEST_F(ChannelColorPaletteTest, EntriesBecomeDiscsAndTheRestGreyDisabledButtons) {
    EXPECT_EQ(palette.Count(), 5);
    for (int i = 0; i < kPaletteButtonCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(palette.Button(i).enabled, i < 5);
        if (i >= 5) {
            EXPECT_EQ(palette.Button(i).drawColor, kPaletteGrey);
        }
    }
    // Black would vanish in the disc's black rim: it is drawn grey, and chosen as black.
    EXPECT_EQ(palette.Button(0).drawColor, kPaletteGrey);
    EXPECT_EQ(palette.Button(1).drawColor, 0x0000FFu);
    EXPECT_EQ(palette.Choose(0), 0);
    EXPECT_EQ(palette.Choose(3), 0xFF0000);
}

TEST_F(ChannelColorPaletteTest, AButtonPastTheTableChoosesNothingAndNeverAsksTheTable) {
    table->asked.clear();
    EXPECT_EQ(palette.Choose(5), std::nullopt);
    EXPECT_EQ(palette.Choose(22), std::nullopt);
    EXPECT_EQ(palette.Choose(23), std::nullopt);
    EXPECT_EQ(palette.Choose(-1), std::nullopt);
    EXPECT_TRUE(table->asked.empty());
    palette.Refresh();
    EXPECT_TRUE(std::all_of(table->asked.begin(), table->asked.end(),
                            [](std::int32_t i) { return i < 5; }));
}

TEST_F(ChannelColorPaletteTest, DefineRunsTheColourDialogOnceAndShowsTheChangedTable) {
    CChannelColorPalette nested;
    ASSERT_TRUE(nested.Bind(table));
    bool nestedRan = true;
    table->onColorDialog = [&] {
        table->colors[1] = 0x123456;
        table->colors.push_back(0x00FF80);
        nestedRan = nested.Define(); // a second click while the dialog is open
    };
    EXPECT_TRUE(palette.Define());
    EXPECT_FALSE(nestedRan);
    EXPECT_EQ(table->dialogRuns, 1);
    EXPECT_EQ(palette.Count(), 6);
    EXPECT_EQ(palette.Button(1).drawColor, 0x123456u);
    EXPECT_TRUE(palette.Button(5).enabled);
    // The guard is let go when the dialog ends.
    table->onColorDialog = nullptr;
    EXPECT_TRUE(palette.Define());
}

TEST(ChannelColorPalette, WithoutATableNothingIsShownOrChosen) {
    CChannelColorPalette palette;
    EXPECT_FALSE(palette.Bind(nullptr));
    palette.Refresh();
    EXPECT_EQ(palette.Count(), 0);
    EXPECT_FALSE(palette.Button(0).enabled);
    EXPECT_EQ(palette.Choose(0), std::nullopt);
    EXPECT_FALSE(palette.Define());
}

TEST(ChannelColorPalette, APositionPastTheScreenEdgeMovesBackOntoIt) {
    struct Row {
        PalettePosition requested;
        PalettePosition expected;
    };
    const Row rows[] = {
        {{100, 100}, {100, 100}},                                  // fits
        {{1200, 100}, {1024, 100}},                                // right edge: 1280 - 256
        {{100, 900}, {100, 824}},                                  // bottom edge: 1024 - 200
        {{1280, 1024}, {1024, 824}}, {{2147483600, 5}, {1024, 5}}, // no wrap near the limit
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.requested.x);
        const PalettePosition at =
            CChannelColorPalette::KeepOnScreen(row.requested, 256, 200, 1280, 1024);
        EXPECT_EQ(at.x, row.expected.x);
        EXPECT_EQ(at.y, row.expected.y);
    }
}

} // namespace
} // namespace kyr7vba
