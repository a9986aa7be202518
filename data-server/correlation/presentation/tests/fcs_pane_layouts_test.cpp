// The pane trees of the correlation and fit views: stored shares read within 0..1000, the eight
// written after a drag, the fit view's fixed start, and the table alone once every diagram is off.
#include <data-server/correlation/presentation/fcs_correlation_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_pane_layouts.h>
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

using namespace FcsCorrelationBarControl;

// Records the last visibility and rectangle the layout gave it. A hidden pane can still hold the
// rectangle of an earlier layout, so at means something only while shown is true.
class Pane final : public IPaneWindow {
public:
    void ShowPane(bool show) override { shown = show; }
    void MovePane(const ClipRect& rect) override { at = rect; }
    bool HasPaneWindow() const override { return true; }
    void DestroyPane() override {}
    bool shown = false;
    ClipRect at{};
};

class FcsPaneLayouts : public testing::DialogProfileTest {
protected:
    // This override replaces the profile fixture's SetUp, so it has to call that one itself. The
    // strips are filled before a test sets diagram toggles on the bar.
    void SetUp() override {
        DialogProfileTest::SetUp();
        ASSERT_TRUE(bar.FillStrips(resources));
    }
    // The order is the left column from top to bottom, then the right column, then the table. The
    // layout gets pointers to the fixture's own panes, so the tests can read from them what it
    // did.
    FcsCorrelationPanes Panes() {
        return {&countRate, &correlation, &pulseDensity, &countRateHistogram, &table};
    }
    // -99 lies outside the range 0..1000 of a share, so if GetShare fails, the caller's comparison
    // fails too. The fit view's shares may have no key, hence the substitute name in the message.
    double Share(const FcsPaneShare& node) {
        double share = -99;
        EXPECT_TRUE(GetShare(layout, node, share)) << (node.key ? node.key : "fit");
        return share;
    }
    // Every diagram toggle of the bar on or off.
    void ShowAll(CFcsCorrelationDialogBar& bar, bool on) {
        for (const std::int32_t toggle :
             {kCountRateDiagram, kCorrelationCurve, kPulseDensityHistogram, kCountRateHistogram})
            bar.SetDiagramShown(toggle, on);
    }
    // The profile returns an allocated string that the caller has to free, so it is copied first.
    // A missing value comes back as an empty string.
    std::string Stored(const char* key) {
        char* text = GetProfileStringAlloc(kFcsDiagramFlagsSection, key, "");
        std::string stored = text ? text : "";
        std::free(text);
        return stored;
    }

    testing::AllBarResources resources;
    CFcsCorrelationDialogBar bar;
    CPaneLayout layout;
    Pane countRate, correlation, pulseDensity, countRateHistogram, table;
};

// Values outside the range are moved to its nearest end instead of being replaced by the default:
// 5000 reads as 1000 and -1 as 0. They are written before BuildCorrelationLayout, which reads
// them.
TEST_F(FcsPaneLayouts, StoredSharesAreReadWithinTheirRange) {
    WriteProfileStringValue(kFcsDiagramFlagsSection, "Ratio200", "5000");
    WriteProfileStringValue(kFcsDiagramFlagsSection, "Ratio001", "-1");
    WriteProfileStringValue(kFcsDiagramFlagsSection, "Ratio11", "0.25");
    ASSERT_TRUE(BuildCorrelationLayout(layout, Panes()));
    const auto& shares = CorrelationPaneShares();
    const struct {
        std::size_t node;
        double expected;
    } cases[] = {{0, 3.0}, {1, 0.25}, {2, 1000.0}, {3, 1.0}, {4, 1.0}, {5, 0.0}, {6, 1.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Share(shares[c.node]), c.expected) << shares[c.node].key;
}

TEST_F(FcsPaneLayouts, PanesSitWhereTheirTogglesSayAndTheTableAlwaysShows) {
    ASSERT_TRUE(BuildCorrelationLayout(layout, Panes()));
    ShowAll(bar, true);
    bar.SetDiagramShown(kPulseDensityHistogram, false);
    // A toggle on the bar has no effect on the panes by itself. ApplyCorrelationVisibility carries
    // it into the layout, and ShowWindows then shows, hides and moves the panes.
    ASSERT_TRUE(ApplyCorrelationVisibility(layout, bar));
    const ClipRect area{0, 0, 800, 600};
    layout.ShowWindows(area, true);
    EXPECT_TRUE(countRate.shown && correlation.shown && countRateHistogram.shown && table.shown);
    EXPECT_FALSE(pulseDensity.shown) << "toggle 1376 governs the pulse-density pane";
    EXPECT_LT(countRate.at.right, countRateHistogram.at.left) << "left column, right column";
    EXPECT_LT(countRate.at.bottom, correlation.at.top) << "count rate above the curves";

    ShowAll(bar, false);
    ASSERT_TRUE(ApplyCorrelationVisibility(layout, bar));
    layout.ShowWindows(area, true);
    EXPECT_FALSE(countRate.shown || correlation.shown || countRateHistogram.shown);
    ASSERT_TRUE(table.shown);
    EXPECT_EQ(table.at.top, 0) << "the table takes the whole view";
    EXPECT_EQ(table.at.bottom, 600);
}

TEST_F(FcsPaneLayouts, TheLayoutSizeIsTheLeastThatGivesEveryShownDiagramItsRoom) {
    ASSERT_TRUE(BuildCorrelationLayout(layout, Panes()));
    // The table's entry is empty: it asks for no room, so the size depends on the diagrams.
    const FcsCorrelationPaneSizes wanted{{300, 150}, {260, 200}, {240, 180}, {250, 170}, {}};
    const struct {
        const char* name;
        std::vector<std::int32_t> hidden;
    } cases[] = {
        {"all four", {}},
        {"the right column off", {kPulseDensityHistogram, kCountRateHistogram}},
        {"the curves alone", {kCountRateDiagram, kPulseDensityHistogram, kCountRateHistogram}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Turns on again what the case before had hidden.
        ShowAll(bar, true);
        for (const std::int32_t toggle : c.hidden)
            bar.SetDiagramShown(toggle, false);
        ASSERT_TRUE(ApplyCorrelationVisibility(layout, bar));
        const ControlSize size = CorrelationLayoutSize(layout, wanted);
        // Lays the panes out in the given size and tells separately whether every shown pane is
        // wide enough and high enough. The checks below shrink one direction at a time and look at
        // that direction's answer. Hidden panes are passed over, because their rectangles may be
        // from an earlier layout.
        const auto fits = [&](std::int32_t width, std::int32_t height) {
            layout.ShowWindows({0, 0, width, height}, true);
            const std::pair<const Pane*, ControlSize> panes[] = {
                {&countRate, wanted.countRate},
                {&correlation, wanted.correlation},
                {&pulseDensity, wanted.pulseDensityHistogram},
                {&countRateHistogram, wanted.countRateHistogram}};
            bool wide = true, high = true;
            for (const auto& [pane, want] : panes) {
                if (!pane->shown)
                    continue;
                wide = wide && pane->at.right - pane->at.left >= want.width;
                high = high && pane->at.bottom - pane->at.top >= want.height;
            }
            return std::pair{wide, high};
        };
        EXPECT_EQ(fits(size.width, size.height), std::pair(true, true));
        // The layout rounds its shares to whole pixels: a few pixels less may still do.
        EXPECT_FALSE(fits(size.width - 5, size.height).first) << "no narrower view would do";
        EXPECT_FALSE(fits(size.width, size.height - 5).second) << "no lower view would do";
    }
}

TEST_F(FcsPaneLayouts, ADraggedSplitterStoresAllEightShares) {
    ASSERT_TRUE(BuildCorrelationLayout(layout, Panes()));
    ShowAll(bar, true);
    ASSERT_TRUE(ApplyCorrelationVisibility(layout, bar));
    const ClipRect area{0, 0, 800, 600};
    // The windows must be laid out before the drag, since the point on the bar is taken from the
    // table's actual top edge.
    layout.ShowWindows(area, true);
    // The bar between the diagrams and the table, dragged up to the middle.
    const PanePoint onBar{400, table.at.top - 4};
    CPaneLayout* splitter = layout.HitTestSplitter(onBar, area);
    ASSERT_NE(splitter, nullptr);
    ASSERT_TRUE(layout.MoveSplitter(splitter, {400, 300}, area));
    SaveCorrelationShares(layout);
    for (const FcsPaneShare& node : CorrelationPaneShares())
        EXPECT_FALSE(Stored(node.key).empty()) << node.key;
    // Shares are weights, so their quotient is what counts. A bar at 300 of 600 pixels gives each
    // side about half, and the tolerance of 0.02 leaves 12 pixels for the thickness of the bar and
    // rounding.
    const double diagrams = std::stod(Stored("Ratio10"));
    const double rows = std::stod(Stored("Ratio11"));
    EXPECT_NEAR(diagrams / (diagrams + rows), 0.5, 0.02);
    // The point and five digits make 6 characters: in a text such as "1.00000" the point is at 1
    // and the length is 7.
    EXPECT_EQ(Stored("Ratio000").find('.') + 6, Stored("Ratio000").size()) << "5 decimals";
}

TEST_F(FcsPaneLayouts, TheFitViewStartsFromFixedSharesAndKeepsTheParametersSize) {
    Pane fit, deviation, parameters, fitTable;
    // Stored for the correlation view under the same section. The fit view must not read it: its
    // first share stays 3.0.
    WriteProfileStringValue(kFcsDiagramFlagsSection, "Ratio10", "7");
    ASSERT_TRUE(BuildFitLayout(layout, {&fit, &deviation, &parameters, &fitTable, 150, 200}));
    // Needs an entry for each of FitPaneShares, because the loop uses one index for both.
    const double expected[] = {3.0, 1.0, 2.0, 1.0, 2.0, 1.0};
    for (std::size_t i = 0; i < FitPaneShares().size(); ++i)
        EXPECT_DOUBLE_EQ(Share(FitPaneShares()[i]), expected[i]) << i;
    ASSERT_TRUE(ApplyFitVisibility(layout));
    layout.ShowWindows({0, 0, 900, 600}, true);
    EXPECT_TRUE(fit.shown && deviation.shown && parameters.shown && fitTable.shown);
    // The width of 150 passed to BuildFitLayout holds although the view is 900 wide: this pane
    // does not grow with its share.
    EXPECT_EQ(parameters.at.right - parameters.at.left, 150);
}

// The build fails as a whole. No child stays behind, so a half-built tree cannot be shown.
TEST_F(FcsPaneLayouts, AMissingPaneLeavesTheLayoutEmpty) {
    FcsCorrelationPanes panes = Panes();
    panes.table = nullptr;
    EXPECT_FALSE(BuildCorrelationLayout(layout, panes));
    EXPECT_EQ(layout.ChildCount(), 0);
}

} // namespace
} // namespace ostra
