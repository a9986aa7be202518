// The correlation window's right-hand bars: what they read from the profile, what a user's
// choice writes, and that the command reaches the frame after the setting is stored.
#include <data-server/correlation/presentation/fcs_correlation_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_print_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_table_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_view_select_dialog_bar.h>
#include <data-server/correlation/presentation/tests/fake_fcs_windows.h>

#include <data-server/core/profile.h>
#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace ostra {
namespace {

using testing::AllBarResources;

// Plays a user's and a profile's part against the bars. Most tests write profile values where they
// need them, build a bar, call FillStrips, then read the getters or replay a choice and look at
// the profile through Stored. The layout tests at the end skip the profile and FillStrips: they
// hand in measured sizes and compare the rectangles that CalcLayout works out.
class FcsBarsTest : public testing::DialogProfileTest {
protected:
    static std::string Stored(const char* section, const char* key) {
        // The text is malloc memory owned by the caller, so it is copied before it is freed; a
        // null result becomes an empty string. As the default is empty too, "" in the tests below
        // means that no value was written, which differs from a stored "0".
        char* text = GetProfileStringAlloc(section, key, "");
        std::string stored = text ? text : "";
        std::free(text);
        return stored;
    }
    AllBarResources resources;
};

// Each stored number lies outside its setting's range and has to come back as the nearest end:
// report type 7 reads as the full report, which is stored as 2, selection -3 as print all, and the
// flags 4 and 12 as 1.
TEST_F(FcsBarsTest, ProfileValuesAreClampedToTheirRanges) {
    WriteProfileStringValue("FcsPrint", "ReportType", "7");
    WriteProfileStringValue("FcsPrint", "Selection", "-3");
    WriteProfileStringValue("FcsTableColumns", "ColorSelection", "-5");
    // The upper end for a colour is 0xFFFFFF, which is 16777215, so 99999999 is cut to that and -5
    // becomes 0.
    WriteProfileStringValue("FcsTableColumns", "ColorOutliers", "99999999");
    WriteProfileStringValue("FcsTableColumns", "ColumnTime", "4");
    WriteProfileStringValue("FcsCorrelation", "LetteringCarrier", "12");
    CFcsPrintDialogBar print;
    CFcsTableDialogBar table;
    CFcsCorrelationDialogBar correlation;
    ASSERT_TRUE(print.FillStrips(resources));
    ASSERT_TRUE(table.FillStrips(resources));
    ASSERT_TRUE(correlation.FillStrips(resources));
    EXPECT_TRUE(print.IsFullReport());
    EXPECT_FALSE(print.IsStandardReport() || print.IsCompressedReport());
    EXPECT_TRUE(print.IsPrintAll());
    EXPECT_EQ(table.GetSelectionColor(), 0);
    EXPECT_EQ(table.GetOutliersColor(), 0xFFFFFF);
    EXPECT_EQ(table.IsColumnShown(FcsColumn::Time), 1);
    EXPECT_EQ(correlation.GetLetteringCarrier(), 1);
}

// Nothing is written first, so the getters show the bars' own defaults. These aren't uniform: the
// number lettering is on while the correlation type is off, and two of the three columns checked
// start hidden.
TEST_F(FcsBarsTest, DefaultsHoldWithoutStoredValues) {
    CFcsTableDialogBar table;
    CFcsCorrelationDialogBar correlation;
    ASSERT_TRUE(table.FillStrips(resources));
    ASSERT_TRUE(correlation.FillStrips(resources));
    EXPECT_EQ(table.GetSelectionColor(), 0x800000);
    EXPECT_EQ(table.GetUnsuccessfulFitColor(), 0x8080FF);
    EXPECT_EQ(table.GetFixedFitParameterColor(), 0xC0C0C0);
    EXPECT_EQ(table.IsColumnShown(FcsColumn::Date), 1);
    EXPECT_EQ(table.IsColumnShown(FcsColumn::Carrier), 0);
    EXPECT_EQ(table.IsColumnShown(FcsColumn::NumberOutliers), 0);
    EXPECT_EQ(table.IsOrderByCorrelation(), 0);
    EXPECT_EQ(correlation.GetLetteringNumber(), 1);
    EXPECT_EQ(correlation.GetLetteringCorType(), 0);
    EXPECT_TRUE(correlation.IsDiagramShown(FcsCorrelationBarControl::kCountRateDiagram));
    EXPECT_TRUE(correlation.IsDiagramShown(FcsCorrelationBarControl::kCorrelationCurve));
    EXPECT_FALSE(correlation.IsDiagramShown(FcsCorrelationBarControl::kCountRateHistogram));
}

TEST_F(FcsBarsTest, HistogramTogglesTakeTheKeyOfTheOtherPane) {
    // The key and the control are crossed: the count-rate histogram's key switches the pulse
    // density histogram. Profiles that are already stored rely on this, so pairing them by name
    // would swap the two panes for their users.
    WriteProfileLong("FcsCorrelation", "CountrateHistogram", 1);
    CFcsCorrelationDialogBar correlation;
    ASSERT_TRUE(correlation.FillStrips(resources));
    EXPECT_TRUE(correlation.IsDiagramShown(FcsCorrelationBarControl::kPulseDensityHistogram));
    EXPECT_FALSE(correlation.IsDiagramShown(FcsCorrelationBarControl::kCountRateHistogram));
}

TEST_F(FcsBarsTest, AnyLetteringBoxWritesAllFiveKeys) {
    CFcsCorrelationDialogBar correlation;
    ASSERT_TRUE(correlation.FillStrips(resources));
    correlation.OnLetteringChecks({false, false, false, false, false});
    // Reading "0" proves a write, since a key left alone reads as "". That matters for the
    // correlation type, whose default is already 0: it must be written though its value hasn't
    // changed.
    for (const char* key : {"LetteringNumber", "LetteringCarrier", "LetteringChamber",
                            "LetteringKinetics", "LetteringCorType"})
        EXPECT_EQ(Stored("FcsCorrelation", key), "0") << key;
    EXPECT_EQ(correlation.GetLetteringNumber(), 0);
}

TEST_F(FcsBarsTest, AColourChoiceRewritesAllFiveColourKeys) {
    CFcsTableDialogBar table;
    ASSERT_TRUE(table.FillStrips(resources));
    // Just the first colour is new; the other four are handed back as the bar holds them. Their
    // defaults still have to appear in the profile, written as decimal numbers: 0x8080FF is stored
    // as 8421631.
    table.OnColorsChosen(
        {0x00FF00, table.GetColor(1), table.GetColor(2), table.GetColor(3), table.GetColor(4)});
    EXPECT_EQ(Stored("FcsTableColumns", "ColorSelection"), std::to_string(0x00FF00));
    EXPECT_EQ(Stored("FcsTableColumns", "ColorUnsuccessfulFit"), std::to_string(0x8080FF));
    EXPECT_EQ(Stored("FcsTableColumns", "ColorOutliers"), std::to_string(0xFF8080));
    EXPECT_EQ(Stored("FcsTableColumns", "ColorFixedFitParameter"), std::to_string(0xC0C0C0));
    EXPECT_EQ(Stored("FcsTableColumns", "ColorAutoCutOff"), std::to_string(0x00FFFF));
}

TEST_F(FcsBarsTest, AColumnGroupWritesItsWholeGroupOnly) {
    CFcsTableDialogBar table;
    ASSERT_TRUE(table.FillStrips(resources));
    std::vector<bool> second(kFcsSecondGroupColumns, false);
    second.back() = true; // the hidden "Number Outliers" goes with its group
    table.OnColumnGroupChecks(FcsTableBarControl::kSecondGroup, second);
    EXPECT_EQ(Stored("FcsTableColumns", "CountsPerMolecule"), "0");
    EXPECT_EQ(Stored("FcsTableColumns", "ColumnNumberOutliers"), "1");
    // A column outside the second group: its key stays unwritten, so the group's write doesn't
    // spill over into the other columns' settings.
    EXPECT_EQ(Stored("FcsTableColumns", "ColumnNumber"), "");
    EXPECT_EQ(table.IsColumnShown(FcsColumn::TripletTime), 0);
    table.OnOrderCheck(true);
    EXPECT_EQ(Stored("FcsTableColumns", "OrderByCorrelation"), "1");
}

TEST_F(FcsBarsTest, ReportTypeButtonsWriteTheTypeAndTheSelectionIsNotWritten) {
    CFcsPrintDialogBar print;
    ASSERT_TRUE(print.FillStrips(resources));
    std::vector<std::pair<std::int32_t, std::string>> seen;
    // The target reads the profile while the command is being delivered, so each pair holds what
    // was stored at that moment. Were the command sent before the write, the pair would carry the
    // previous value or "".
    print.SetCommandTarget(
        [&](std::int32_t id) { seen.emplace_back(id, Stored("FcsPrint", "ReportType")); });
    struct Case {
        std::int32_t button;
        const char* stored;
    };
    for (const Case& c : {Case{FcsPrintButton::kStandard, "1"}, Case{FcsPrintButton::kFull, "2"},
                          Case{FcsPrintButton::kCompressed, "0"}}) {
        ASSERT_TRUE(print.Click(c.button));
        // The command goes on only once the setting is stored.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), std::make_pair(c.button, std::string(c.stored)));
    }
    // The choice of pages changes the bar's state only. The key still reads as "", so the choice
    // isn't carried over through the profile.
    ASSERT_TRUE(print.Click(FcsPrintButton::kCurrent));
    EXPECT_TRUE(print.IsPrintCurrent());
    EXPECT_EQ(Stored("FcsPrint", "Selection"), "");
}

TEST_F(FcsBarsTest, OrientationButtonsFollowThePreview) {
    CFcsPrintDialogBar print;
    ASSERT_TRUE(print.FillStrips(resources));
    print.SetLandscape(true);
    EXPECT_TRUE(print.IsLandscape());
    print.SetLandscape(false);
    EXPECT_FALSE(print.IsLandscape());
    print.SetLandscape(true);
    // The landscape button was switched on just before, yet disabling is enough to make the query
    // answer false. A disabled button also refuses a click, and Click reports that by returning
    // false.
    print.EnableOrientation(false);
    EXPECT_FALSE(print.IsLandscape()); // "on" means usable too
    EXPECT_FALSE(print.Click(FcsPrintButton::kPortrait));
}

TEST_F(FcsBarsTest, ViewSelectRadioGroupAndColumnsToggle) {
    CFcsViewSelectDialogBar bar;
    ASSERT_TRUE(bar.FillStrips(resources));
    for (std::int32_t id : {1361, 1362, 1487, 1371})
        (void)bar.EnableButton(id, true);
    // Both checks succeed, but the second releases the first: afterwards the fit button reads 0,
    // as one button of a radio group should.
    EXPECT_EQ(bar.CheckButton(FcsViewSelectButton::kFit), 1);
    EXPECT_EQ(bar.CheckButton(FcsViewSelectButton::kCoincidence), 1);
    EXPECT_EQ(bar.IsChecked(FcsViewSelectButton::kFit), 0);
    EXPECT_FALSE(bar.IsColumnsOn());
    ASSERT_TRUE(bar.Click(FcsViewSelectButton::kColumns));
    EXPECT_TRUE(bar.IsColumnsOn());
    (void)bar.ShowButton(FcsViewSelectButton::kColumns, false);
    // The columns button was on and nobody clicked it again; hiding it alone turns the answer to
    // false.
    EXPECT_FALSE(bar.IsColumnsOn());
}

TEST_F(FcsBarsTest, AMissingPictureStopsTheBarBeingPrepared) {
    class NoPictures final : public IBarResources {
    public:
        // One absent bitmap among those the bar asks for is enough to fail the whole preparation,
        // even with every text present.
        bool HasBitmap(std::int32_t id) const override { return id != 6209; }
        bool HasText(std::int32_t) const override { return true; }
    } missing;
    CFcsCorrelationDialogBar correlation;
    EXPECT_FALSE(correlation.FillStrips(missing));
}

TEST_F(FcsBarsTest, ViewSelectStripStretchesToTheBarsFoot) {
    CFcsViewSelectDialogBar bar;
    bar.SetMeasuredSizes({40, 14}, {{60, 400}});
    const ControlSize natural = bar.CalcLayout(0, 0);
    // The width is the strip's 60 with 4 on either side. The height stacks a margin of 4, the
    // label's 14, a gap of 4, the strip's 400 and a margin of 4, which makes 426.
    EXPECT_EQ(natural, (ControlSize{68, 4 + 14 + 4 + 400 + 4}));
    const ControlSize tall = bar.CalcLayout(0, 600);
    EXPECT_EQ(tall.height, 600);
    // The extra height goes to the strip: its top stays at 4 + 14 + 4 = 22 and its bottom moves to
    // 600 - 4.
    EXPECT_EQ(bar.StripRect(0).bottom, 596);
    EXPECT_EQ(bar.StripRect(0).top, 22);
}

TEST_F(FcsBarsTest, CorrelationBarLaysOutItsColumn) {
    CFcsCorrelationDialogBar bar;
    bar.SetMeasuredSizes({}, {{50, 40}});
    bar.SetMeasures({{ControlSize{70, 14}, ControlSize{48, 14}, ControlSize{90, 14}}, {80, 16}});
    const ControlSize size = bar.CalcLayout(120, 0);
    const FcsCorrelationBarLayout& l = bar.Layout();
    EXPECT_EQ(size.width, 120); // wider than 90 + 8
    // The widest label, 90, is centred in the bar: (120 - 90) / 2 = 15, and the strip below takes
    // the same left and right edges.
    EXPECT_EQ(l.labels[0], (ControlRect{15, 4, 105, 18}));
    EXPECT_EQ(l.labels[1].top, 22);
    EXPECT_EQ(l.strip, (ControlRect{15, 36, 105, 76}));
    // The strip ends at 76 and the label follows 12 lower. The first check box comes 1 below that
    // label's foot, 88 + 14 + 1 = 103, and the rest follow at 18, their height of 16 plus 2.
    EXPECT_EQ(l.labels[2].top, 88);
    EXPECT_EQ(l.checks[0].top, 103);
    EXPECT_EQ(l.checks[4].top, 103 + 4 * 18);
    // Comes to 196: the last check box ends at 175 + 16 = 191, and 5 remain below it.
    EXPECT_EQ(size.height, 102 + 5 * 16 + 14);
}

TEST_F(FcsBarsTest, TableBarPlacesTwentyTwoColumnsAndHidesTheLast) {
    CFcsTableDialogBar bar;
    FcsTableBarMeasures m;
    m.strip = {30, 20};
    m.colorLabel = {90, 14};
    m.colorLabels.fill({60, 14});
    m.checkBox = {120, 16};
    m.titles = {ControlSize{40, 14}, ControlSize{50, 14}, ControlSize{45, 14}};
    bar.SetMeasures(m);
    const ControlSize size = bar.CalcLayout(0, 0);
    const FcsTableBarLayout& l = bar.Layout();
    EXPECT_EQ(size.width, 132);
    // "Table" at 4, "Columns" 4 below it, the check boxes right under "Columns".
    EXPECT_EQ(l.titles[1].top, 22);
    EXPECT_EQ(l.columns[0].top, 36);
    // The first group has 8 rows of 16, then a gap of 4 sets off the second group, so this column
    // starts at 168.
    EXPECT_EQ(l.columns[8].top, 36 + 8 * 16 + 4);
    EXPECT_TRUE(l.columns[22].IsEmpty());
    // Another 14 rows and a gap of 8 give 400. Together the groups show 22 columns; the one of
    // index 22 gets an empty rectangle and adds no height.
    const int colorsTop = 36 + 8 * 16 + 4 + 14 * 16 + 8;
    EXPECT_EQ(l.titles[2].top, colorsTop);
    EXPECT_EQ(l.pickers[0].top, colorsTop + 14 + 4 + 1); // centred in a row of 22
    EXPECT_EQ(l.colorLabels[0].left, l.pickers[0].right + 4);
    // Five colour rows of 22 under the title, then a gap of 8: 400 + 14 + 4 + 110 + 8 = 536, so
    // the bar's height comes to 556.
    EXPECT_EQ(l.order.top, colorsTop + 14 + 4 + 5 * 22 + 8);
    EXPECT_EQ(size.height, l.order.top + 16 + 4);
}

} // namespace
} // namespace ostra
