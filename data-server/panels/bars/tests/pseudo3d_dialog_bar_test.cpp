// The 2.5-D bar: the channel list against the channel count, the distance's range, and the
// lower half of the bar by drawing mode.
#include <data-server/panels/bars/pseudo3d_dialog_bar.h>
#include <data-server/panels/bars/pseudo3d_palettes.h>
#include <data-server/panels/bars/tests/bar_fakes.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

namespace P3 = Pseudo3dBarControl;

// Each SetChannelCount call is judged by its result and by what the bar then shows, so the steps
// build on one another. It returns 1 when the stored channel fits the new list, and 0 when there
// is no colour table, no channel, or a stored channel outside the list.
TEST(Pseudo3dBar, TheListHoldsTheChannelNamesAndAChannelBeyondTheCountIsKeptButNotUsed) {
    CPseudo3dDialogBar bar;
    TableImage image;
    EXPECT_EQ(bar.SetChannelCount(2), 0) << "no colour table";
    bar.ImagePipe().SetPeer(&image);
    ASSERT_TRUE(image.table.SetChannelName(1, "Ch Beta"));
    // The channel is chosen before the count is known. Index 2 is one past the end of a
    // two-channel list, whose indices are 0 and 1, so the bar has to remember it without showing
    // it.
    bar.SetChannel(2);
    EXPECT_EQ(bar.SetChannelCount(2), 0);
    EXPECT_EQ(bar.ChannelNames(), (std::vector<std::string>{"Ch1", "Ch Beta"}));
    EXPECT_EQ(bar.ListSelection(), -1);
    EXPECT_EQ(bar.StoredChannel(), 2);
    EXPECT_EQ(bar.GetChannel(), 0) << "the display never gets an index out of range";
    EXPECT_EQ(bar.SetChannelCount(3), 1);
    EXPECT_EQ(bar.GetChannel(), 2) << "a larger count brings it back";
    EXPECT_EQ(bar.ListSelection(), 2);
    // An empty list is told apart from a channel that is out of range: GetChannel gives -1 here,
    // but 0 while there are channels to fall back on. The stored 2 outlives the empty list too,
    // since the next count of 3 returns 1 again.
    EXPECT_EQ(bar.SetChannelCount(0), 0);
    EXPECT_TRUE(bar.ChannelNames().empty());
    EXPECT_EQ(bar.GetChannel(), -1);
    EXPECT_EQ(bar.SetChannelCount(3), 1);
    // Made after the calls above, so that the list's own command is the one entry expected.
    Posted posted(bar);
    bar.OnChannelSelected(1);
    EXPECT_EQ(bar.GetChannel(), 1);
    EXPECT_EQ(posted.ids, std::vector<std::int32_t>{P3::kChannelList});
}

TEST(Pseudo3dBar, TheDisplaysValuesAreShownAsTheBarAllowsThem) {
    CPseudo3dDialogBar bar;
    EXPECT_EQ(bar.Mode(), P3::kProfileMode);
    EXPECT_EQ(bar.IsChecked(PaletteButton::kMono), 1);
    EXPECT_EQ(bar.GetDistance(), 1);
    // The distance is held to 1 to 20: 25 comes back as 20 and 0 as 1, while 7 lies inside and
    // stays.
    for (const auto& [given, kept] : {std::pair{25, 20}, std::pair{0, 1}, std::pair{7, 7}}) {
        bar.SetDistance(given);
        EXPECT_EQ(bar.GetDistance(), kept) << given;
    }
    EXPECT_EQ(bar.SelectPalette(PaletteButton::kSixStep), 1);
    EXPECT_EQ(bar.IsChecked(PaletteButton::kMono), 0);
    // A mode button's id is refused as a palette, and the refused call must not check that button
    // either.
    EXPECT_EQ(bar.SelectPalette(P3::kGridMode), 0) << "not a palette";
    EXPECT_EQ(bar.IsChecked(P3::kGridMode), 0);
}

// Sizes are given by hand instead of being measured, so each rectangle below can be worked out
// from them without a window.
class Pseudo3dLayout : public ::testing::Test {
protected:
    void SetUp() override {
        bar.SetMeasuredSizes({60, 13}, {{90, 40}, {70, 90}});
        Pseudo3dBarSizes sizes;
        sizes.channelList = {76, 22};
        sizes.slider = {100, 27};
        sizes.edit = {30, 20};
        sizes.channelLabel = {40, 13};
        sizes.paletteLabel = {40, 13};
        sizes.gridDistanceLabel = {70, 13};
        sizes.profileDistanceLabel = {80, 13};
        sizes.panel = {80, 80};
        bar.SetControlSizes(sizes);
    }
    CPseudo3dDialogBar bar;
};

TEST_F(Pseudo3dLayout, FilledShowsThePalettesAndTheOtherModesTheDistanceUnderTheirLabel) {
    // From the top: margin 4, title 13, gap 4, first strip 40, gap 4, channel label 13, list 22,
    // which makes 100.
    const int listBottom = 4 + 13 + 4 + 40 + 4 + 13 + 22;
    struct Case {
        std::int32_t mode;
        bool palettes;
        bool grid;
    };
    // A new bar is in profile mode, so profile stands last and each click is a real change of mode
    // that must lay the bar out once more.
    for (const Case c :
         {Case{P3::kFilledMode, true, false}, Case{P3::kGridMode, false, true},
          Case{P3::kShadedMode, false, true}, Case{P3::kProfileMode, false, false}}) {
        const int layouts = bar.LayoutCount();
        ASSERT_TRUE(bar.Click(c.mode));
        EXPECT_EQ(bar.LayoutCount(), layouts + 1) << "the lower half follows the mode";
        const ControlSize size = bar.CalcLayout(0, 0);
        const Pseudo3dBarLayout& l = bar.ControlLayout();
        // 30 + 4 + 100 gives 134, and a margin of 4 on both sides makes 142. Filled mode keeps
        // this width although its edit and slider are hidden, so the bar does not change width
        // with the mode.
        EXPECT_EQ(size.width, 134 + 8) << "edit, 4 and slider";
        EXPECT_EQ(l.channelList, (ControlRect{4, listBottom - 22, 138, listBottom}));
        EXPECT_EQ(bar.StripRect(1).IsEmpty(), !c.palettes) << c.mode;
        EXPECT_EQ(l.paletteLabel.IsEmpty(), !c.palettes) << c.mode;
        EXPECT_EQ(l.edit.IsEmpty(), c.palettes) << c.mode;
        EXPECT_EQ(l.slider.IsEmpty(), c.palettes) << c.mode;
        EXPECT_EQ(l.gridDistanceLabel.IsEmpty(), !c.grid) << c.mode;
        EXPECT_EQ(l.profileDistanceLabel.IsEmpty(), c.palettes || c.grid) << c.mode;
        if (c.palettes) {
            // The palette strip starts at 100 + 4 + 13 = 117. It is 90 high, so the panel follows
            // at 117 + 90 + 4 = 211.
            EXPECT_EQ(bar.StripRect(1).top, listBottom + 4 + 13);
            EXPECT_EQ(l.panel.top, listBottom + 4 + 13 + 90 + 4);
        } else {
            // The edit is 20 high beside a slider of 27, and (27 - 20) / 2 = 3 centres it, from
            // 120 to 140. The slider's height, being the larger, sets where the panel begins: 117
            // + 27 + 4 = 148.
            EXPECT_EQ(l.edit,
                      (ControlRect{4, listBottom + 4 + 13 + 3, 34, listBottom + 4 + 13 + 23}));
            EXPECT_EQ(l.slider.left, 38);
            EXPECT_EQ(l.panel.top, listBottom + 4 + 13 + 27 + 4);
        }
        EXPECT_EQ(size.height, l.panel.bottom + 4);
    }
    // A height of 0 asked for the natural size; 600 is more than the controls need, and the bottom
    // margin of 4 still stays free.
    EXPECT_EQ(bar.CalcLayout(0, 600).height, 600);
    EXPECT_EQ(bar.ControlLayout().panel.bottom, 596) << "the panel takes the rest";
}

} // namespace
} // namespace ostra
