// The print bar: its fresh state, the enlargement's range and the layout that stretches the
// slider.
#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>

#include <gtest/gtest.h>

#include <limits>

namespace ostra {
namespace {

namespace Prn = PrintBarControl;

TEST(PrintBar, ANewBarHasInfoOffAndTheEnlargementOneButLocked) {
    CPrintDialogBar bar;
    EXPECT_EQ(bar.IsInfoChecked(), 0);
    EXPECT_EQ(bar.GetEnlargement(), 1.0);
    // The value is there from the start, but the user cannot change it yet.
    EXPECT_FALSE(bar.IsEnlargementEnabled());
    Posted posted(bar);
    EXPECT_TRUE(bar.Click(Prn::kInfo));
    EXPECT_EQ(bar.IsInfoChecked(), 1);
    // Setting the state from code posts nothing, so the list below holds the info command just
    // once, from the click.
    bar.SetInfo(false);
    EXPECT_EQ(bar.IsInfoChecked(), 0);
    for (std::int32_t id : {Prn::kPrint, Prn::kSetup, Prn::kArrange})
        EXPECT_TRUE(bar.Click(id));
    EXPECT_EQ(posted.ids,
              (std::vector<std::int32_t>{Prn::kInfo, Prn::kPrint, Prn::kSetup, Prn::kArrange}));
}

TEST(PrintBar, TheEnlargementStaysWithinAQuarterAndTen) {
    CPrintDialogBar bar;
    for (const auto& [given, kept] :
         {std::pair{12.0, 10.0}, std::pair{0.1, 0.25}, std::pair{2.5, 2.5}, std::pair{-3.0, 0.25},
          std::pair{std::numeric_limits<double>::quiet_NaN(), 0.25}}) {
        // The setter works although the field is locked. NaN fails every comparison, so it needs
        // care: a clamp that only tests "too small" and "too large" would let it through.
        bar.SetEnlargement(given);
        EXPECT_EQ(bar.GetEnlargement(), kept) << given;
    }
}

TEST(PrintBar, ATallBarPutsTheFieldAtTheFootAndStretchesTheSlider) {
    CPrintDialogBar bar;
    // The strip's 56 is the widest part and sets the bar's width: 56 plus a border of 4 on each
    // side is 64.
    bar.SetMeasuredSizes({30, 13}, {{56, 160}});
    bar.SetControlSizes({{27, 100}, {40, 20}});
    EXPECT_EQ(bar.CalcLayout(0, 0), (ControlSize{64, 4 + 13 + 4 + 160 + 4 + 100 + 4 + 20 + 4}));
    // Slider and field are centred in the column: (56 - 27) / 2 is cut to 14, so the slider starts
    // at 18. Its top, 185, is the strip's end at 181 plus 4.
    EXPECT_EQ(bar.ControlLayout().slider, (ControlRect{18, 185, 45, 285}));
    EXPECT_EQ(bar.ControlLayout().field, (ControlRect{12, 289, 52, 309}));
    EXPECT_EQ(bar.CalcLayout(0, 500), (ControlSize{64, 500}));
    EXPECT_EQ(bar.ControlLayout().field, (ControlRect{12, 476, 52, 496}));
    // The natural height is 313, so all the spare 187 goes into the slider, which grows from 100
    // to 287 and ends 4 above the field.
    EXPECT_EQ(bar.ControlLayout().slider, (ControlRect{18, 185, 45, 472}));
}

} // namespace
} // namespace ostra
