// The aspect-ratio bars' slider table and its midpoint mapping, their layout with and without a
// title, and the line-scan bars: the table buttons' rule, the line width's limits and the
// profile's width and colour, including values outside their range or the drop-down's colours.
#include <data-server/panels/bars/axis_ratio_dialog_bars.h>
#include <data-server/panels/bars/linscan_diagram_dialog_bar.h>
#include <data-server/panels/bars/linscan_xy_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <limits>

namespace ostra {
namespace {

// The id is an argument because both mapping functions convert values for the slider only; for
// another control's id they hand the number back as it came.
constexpr std::int32_t kRatioSlider = AspectBarControl::kSlider;

// Positions run from 0 to 40 and stand for a ratio times 100, in uneven steps: 4 gives 8 (0.08),
// 14 gives 100 (1.0) and 40 gives 1000 (10.0). A position off either end takes the end entry, so
// -3 reads as 0 and 57 as 40.
TEST(AspectRatioMapping, SliderPositionsStandForTheTableInHundredths) {
    struct Case {
        double position;
        double hundredths;
    };
    for (const Case c :
         {Case{0, 1}, Case{14, 100}, Case{40, 1000}, Case{-3, 1}, Case{57, 1000}, Case{4, 8}}) {
        EXPECT_DOUBLE_EQ(CAspectRatioDialogBar::PositionToRatio(kRatioSlider, c.position),
                         c.hundredths)
            << c.position;
    }
    EXPECT_EQ(CAspectRatioDialogBar::PositionToRatio(1192, 7), 7) << "other controls unmapped";
}

TEST(AspectRatioMapping, ATypedRatioGoesToTheNearestEntryAndAMidpointToTheLowerOne) {
    struct Case {
        double ratio;
        double position;
    };
    for (const Case c : {Case{0.045, 3}, Case{0.035, 2}, Case{7.3, 35}, Case{1.0, 14},
                         Case{0.04, 2}, Case{7.25, 34}, Case{10.0, 40}, Case{0.01, 0}}) {
        // The function takes hundredths, hence the factor of 100. The two midpoint cases come out
        // as exactly 4 and 725 in a double, so they test the tie itself and not a value slightly
        // to one side of it.
        EXPECT_EQ(CAspectRatioDialogBar::RatioToPosition(kRatioSlider, c.ratio * 100), c.position)
            << c.ratio;
    }
    EXPECT_EQ(CAspectRatioDialogBar::RatioToPosition(1192, 250), 250);
}

// Both bars get the same measurements, title size included, so the differences checked below come
// from the bars themselves.
TEST(AspectRatioLayout, TheCaptionSits12BelowATitleOrAtTheTopWithoutOne) {
    CAspectRatioDialogBarXZ xz;
    CAspectRatioDialogBarXT xt;
    for (CAspectRatioDialogBar* bar :
         {static_cast<CAspectRatioDialogBar*>(&xz), static_cast<CAspectRatioDialogBar*>(&xt)}) {
        bar->SetMeasuredSizes({40, 13}, {{36, 22}});
        bar->SetControlSizes({{27, 100}, {44, 21}, {38, 26}});
        (void)bar->CalcLayout(0, 0);
    }
    EXPECT_EQ(xz.TitleRect().top, 4);
    EXPECT_EQ(xz.ControlLayout().caption.top, 4 + 13 + 12);
    // The measured 40 by 13 title is ignored here: its rectangle is empty and the caption moves up
    // to the 4 pixel margin instead of starting at 29.
    EXPECT_TRUE(xt.TitleRect().IsEmpty());
    EXPECT_EQ(xt.ControlLayout().caption.top, 4);
    const AspectBarLayout& c = xt.ControlLayout();
    // 44 is the largest width passed in, so the slider is widened to the column and does not keep
    // a narrower width of its own.
    EXPECT_EQ(c.slider.Width(), 44) << "the column of slider, strip and field";
    EXPECT_EQ(xt.StripRect(0).top, c.slider.bottom + 4);
    EXPECT_EQ(c.field.top, xt.StripRect(0).bottom + 4);
    // With spare height the field is held 4 above the foot (400 - 4 = 396) and the strip stays 4
    // above the field, which leaves the slider to take up the extra space.
    const ControlSize tall = xt.CalcLayout(0, 400);
    EXPECT_EQ(tall.height, 400);
    EXPECT_EQ(xt.ControlLayout().field.bottom, 396);
    EXPECT_EQ(xt.ControlLayout().slider.bottom, xt.StripRect(0).top - 4) << "the slider stretches";
}

// Copy and save depend on two independent conditions: the show-table button is checked and the
// table is allowed. The test takes each one away in turn.
TEST(LinscanDiagramBar, CopyAndSaveNeedTheTableShownAndAllowed) {
    namespace Dia = LinscanDiagramButton;
    CLinscanDiagramDialogBar bar;
    EXPECT_EQ(bar.IsChecked(Dia::kDiagramZoom), 1) << "zoom mode at start";
    EXPECT_EQ(bar.IsMarkerMode(), 0);
    ASSERT_TRUE(bar.Click(Dia::kShowTable));
    EXPECT_EQ(bar.IsEnabled(Dia::kCopyTable), 1);
    // Withdrawing permission must not touch the check, so that granting it again brings the
    // buttons back without another click.
    bar.SetTableAllowed(false);
    EXPECT_EQ(bar.IsShowTableChecked(), 1);
    EXPECT_EQ(bar.IsEnabled(Dia::kCopyTable), 0);
    EXPECT_EQ(bar.IsEnabled(Dia::kSaveTable), 0);
    bar.SetTableAllowed(true);
    EXPECT_EQ(bar.IsEnabled(Dia::kSaveTable), 1);
    ASSERT_TRUE(bar.Click(Dia::kShowTable));
    EXPECT_EQ(bar.IsEnabled(Dia::kCopyTable), 0) << "unchecked, whatever the flag";
    // Choosing a marker releases the zoom button, as the two modes exclude each other.
    EXPECT_EQ(bar.SelectMarker2(), 1);
    EXPECT_EQ(bar.IsMarkerMode(), 1);
    EXPECT_EQ(bar.GetCheck(Dia::kDiagramZoom), 0);
}

// The widest strip is 75, which is rounded up to 76 before the two 4 pixel margins are added,
// giving 84. Both strips then take the full 76, the 50 wide one included.
TEST(LinscanDiagramBar, TheColumnIsEvenAndTheTableStripSitsAtTheFoot) {
    CLinscanDiagramDialogBar bar;
    bar.SetMeasuredSizes({40, 13}, {{50, 44}, {75, 66}});
    EXPECT_EQ(bar.CalcLayout(0, 0), (ControlSize{76 + 8, 4 + 13 + 4 + 44 + 4 + 66 + 4}));
    EXPECT_EQ(bar.StripRect(0).Width(), 76);
    EXPECT_EQ(bar.StripRect(1).Width(), 76);
    (void)bar.CalcLayout(0, 300);
    // The table strip ends at 300 - 4 = 296, while the mode strip keeps its place at 4 + 13 + 4 =
    // 21; the spare height goes between them.
    EXPECT_EQ(bar.StripRect(1).bottom, 296);
    EXPECT_EQ(bar.StripRect(0).top, 21) << "the mode strip stays under the title";
}

// Points the profile at a registry store in a temporary folder. GoogleTest builds a new fixture
// for each test, so values stored by one test do not reach the next.
class LinscanXyBar : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    // Runs before m_folder is destroyed, so the profile lets go of the store while its folder
    // still exists.
    void TearDown() override { SetProfileStore(nullptr); }
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it; the test would
    // carry on and fail at its own checks.
    static void Store(const char* key, std::int32_t value) {
        ASSERT_TRUE(WriteProfileLong(LinscanXyProfile::kSection, key, value));
    }
    // The limits span the whole type so that no stored value is replaced for being out of range.
    // -7 therefore means that the key is missing, as no test here stores it.
    static std::int32_t Stored(const char* key) {
        return GetProfileLong(LinscanXyProfile::kSection, key, -7,
                              std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max());
    }
    testing::TempFolder m_folder;
};

TEST_F(LinscanXyBar, AFreshProfileGivesWidthFourInRedAndTheWidthIsKeptWithinOneToSix) {
    CLinscanXyDialogBar bar;
    ASSERT_TRUE(bar.FillStrips(EveryBarResource()));
    EXPECT_EQ(bar.GetLineWidth(), 4);
    // Red is in the lowest byte of the colour value, so 0x0000FF is red and 0xFF0000 is blue.
    EXPECT_EQ(bar.GetLineColor(), 0x0000FFU);
    EXPECT_EQ(bar.ColorIndex(), 5) << "red is the sixth swatch";
    // The setter clamps to the nearest limit: 0 becomes 1 and 9 becomes 6. Stored values are
    // treated differently, as the next test shows.
    for (const auto& [given, kept] : {std::pair{0, 1}, std::pair{9, 6}, std::pair{3, 3}}) {
        bar.SetLineWidth(given);
        EXPECT_EQ(bar.GetLineWidth(), kept) << given;
    }
    EXPECT_EQ(bar.IsSplineMode(), 0) << "no mouse mode until the display picks one";
    EXPECT_EQ(bar.SelectMoveLineMode(), 1);
    EXPECT_EQ(bar.IsChecked(LinscanXyButton::kMoveLine), 1);
}

// The profile holds the 0-based width item, so 6 would mean width 7 and is one too many; 0x1000000
// is one above the largest 24-bit colour. Both are dropped for the default, not clamped.
TEST_F(LinscanXyBar, StoredValuesOutsideTheirRangeReadAsTheDefaults) {
    Store(LinscanXyProfile::kLineWidth, 6);
    Store(LinscanXyProfile::kColor, 0x1000000);
    CLinscanXyDialogBar bar;
    ASSERT_TRUE(bar.FillStrips(EveryBarResource()));
    EXPECT_EQ(bar.GetLineWidth(), 4) << "not the nearest width 6";
    EXPECT_EQ(bar.GetLineColor(), 0x0000FFU);
}

// 0x123456 is a valid colour that no swatch offers, so the index is -1 but the colour survives.
// Item 0 is the lowest valid width item and reads as width 1.
TEST_F(LinscanXyBar, AStoredColourOutsideTheSwatchesSelectsNoneAndIsStillTheLineColour) {
    Store(LinscanXyProfile::kColor, 0x123456);
    Store(LinscanXyProfile::kLineWidth, 0);
    CLinscanXyDialogBar bar;
    ASSERT_TRUE(bar.FillStrips(EveryBarResource()));
    EXPECT_EQ(bar.ColorIndex(), -1);
    EXPECT_EQ(bar.GetLineColor(), 0x123456U);
    EXPECT_EQ(bar.GetLineWidth(), 1);
    // Both handlers take a drop-down index, not a colour or a width, and write the choice to the
    // profile at once. Item 5 is stored as 5 and used as width 6.
    bar.OnLineColorChosen(12);
    bar.OnLineWidthChosen(5);
    EXPECT_EQ(bar.GetLineColor(), 0xFF0000U);
    EXPECT_EQ(Stored(LinscanXyProfile::kColor), 0xFF0000);
    EXPECT_EQ(Stored(LinscanXyProfile::kLineWidth), 5) << "the 0-based item";
    EXPECT_EQ(bar.GetLineWidth(), 6);
}

TEST_F(LinscanXyBar, AMissingWidthPictureFailsTheStrips) {
    // Every other picture and text is present, so a false result can only come from bitmap 6021.
    class NoWidthFive final : public IBarResources {
    public:
        bool HasBitmap(std::int32_t id) const override { return id != 6021; }
        bool HasText(std::int32_t) const override { return true; }
    };
    CLinscanXyDialogBar bar;
    EXPECT_FALSE(bar.FillStrips(NoWidthFive()));
}

} // namespace
} // namespace ostra
