// The scan mean-of-regions display's rules: region bookkeeping, diagram counts, the time window
// of a growing series and its scroll bar; and the mean-of-ROIs styles, legends and titles it
// shares.
#include <data-server/analysis/mean_of_roi_rules.h>
#include <data-server/analysis/scan_mean_of_roi_rules.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using A = ScanMeanOfRoiArrangement;
using W = ScanTimeWindow;

TEST(ScanMeanOfRoiRules, RegionBookkeeping) {
    // UseROIs without an enabled element: one region, available and plotted without the bar.
    const ScanRoiSet none{true, {false, false, false}, true, std::nullopt};
    EXPECT_EQ(none.Count(), 1);
    EXPECT_TRUE(none.IsAvailable(0));
    EXPECT_TRUE(none.IsPlotted(0));
    EXPECT_EQ(none.Plane(0), 0);
    // Without UseROIs the planes are one region at plane 0; without planes there is none.
    const ScanRoiSet planes{false, {}, true, std::nullopt};
    EXPECT_EQ(planes.Count(), 1);
    EXPECT_TRUE(planes.IsPlotted(0));
    EXPECT_EQ(planes.Plane(0), 0);
    EXPECT_EQ((ScanRoiSet{false, {}, false, std::nullopt}.Count()), 0);

    // Elements 0 and 2 disabled: region 3 is in plane 1; an unchecked region is available but
    // not plotted, the others keep their planes.
    const ScanRoiSet set{true,
                         {false, true, false, true, true},
                         true,
                         std::vector<bool>{true, true, true, true, false}};
    EXPECT_EQ(set.Count(), 5);
    EXPECT_EQ(set.Plane(3), 1);
    EXPECT_EQ(set.Plane(4), 2);
    EXPECT_FALSE(set.IsAvailable(0));
    EXPECT_TRUE(set.IsAvailable(4));
    EXPECT_FALSE(set.IsPlotted(4));
    EXPECT_EQ(set.CountAvailable(), 3);
    EXPECT_EQ(set.CountPlotted(), 2);
    EXPECT_EQ(set.AvailableAt(1), 3);
    EXPECT_FALSE(set.AvailableAt(3).has_value());
    // Enabled elements without the bar are not plotted.
    EXPECT_FALSE((ScanRoiSet{true, {true}, true, std::nullopt}.IsPlotted(0)));
}

TEST(ScanMeanOfRoiRules, DiagramCountsByArrangementAtLeastOne) {
    struct Case {
        std::optional<A> arrangement;
        std::int32_t channels, planes, count;
    } const cases[] = {
        {A::AllInOne, 3, 4, 1},  {A::PerChannel, 3, 4, 3}, {A::PerRegion, 3, 4, 4},
        {A::PerRegion, 3, 0, 1}, {A::PerChannel, 0, 4, 1}, {std::nullopt, 3, 4, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanMeanOfRoiDiagramCount(c.arrangement, c.channels, c.planes), c.count)
            << c.channels << " " << c.planes;
}

std::vector<double> Seconds(int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(i);
    return times;
}

// The old window of a diagram that showed `window` of the first `shown` time points.
ScanOldWindow Old(W window, int shown) {
    return {window, double(shown - 1)};
}

TEST(ScanMeanOfRoiRules, TimeWindowsFollowTheNewestPointsUnlessScrolledBack) {
    const ScanAbscissaSettings range{ScanAbscissa::TimeRange, 10, 2};
    const ScanAbscissaSettings cycles{ScanAbscissa::Cycles, 10, 10};
    const ScanAbscissaSettings automatic{ScanAbscissa::Automatic, 10, 10};
    const std::vector<double> t100 = Seconds(100), t101 = Seconds(101);
    // Time range at the end, then one point more: the window slides.
    const W atEnd = ScanRebuiltWindow(range, t100, Old({0, 99}, 100));
    EXPECT_EQ(atEnd, (W{89, 99}));
    EXPECT_EQ(ScanRebuiltWindow(range, t101, Old(atEnd, 100)), (W{90, 100}));
    // Scrolled back, it stays.
    EXPECT_EQ(ScanRebuiltWindow(range, t101, Old({20, 30}, 100)), (W{20, 30}));
    // No old diagram: from 0.
    EXPECT_EQ(ScanRebuiltWindow(range, t100, std::nullopt), (W{0, 10}));
    // Cycles at the end; C >= T the full range; automatic always the full range.
    EXPECT_EQ(ScanRebuiltWindow(cycles, t100, Old({80, 99}, 100)), (W{89, 99}));
    EXPECT_EQ(ScanRebuiltWindow(cycles, Seconds(8), Old({0, 5}, 6)), (W{0, 7}));
    EXPECT_EQ(ScanRebuiltWindow(cycles, t100, Old({20, 30}, 100)), (W{20, 30}));
    EXPECT_EQ(ScanRebuiltWindow(automatic, t100, Old({20, 30}, 100)), (W{0, 99}));
    // Cycles below 2 count as 2.
    EXPECT_EQ(ScanRebuiltWindow({ScanAbscissa::Cycles, 10, 0}, t100, Old({0, 99}, 100)),
              (W{97, 99}));
    // Applying cycles to a scrolled window keeps its first time point.
    EXPECT_EQ(ScanAppliedWindow(cycles, t100, Old({20, 30}, 100)), (W{20, 30}));
    EXPECT_EQ(ScanAppliedWindow(cycles, t100, Old({95, 99}, 100)), (W{89, 99}));
}

TEST(ScanMeanOfRoiRules, ScrollBarOfTheTimeWindow) {
    const std::vector<double> t100 = Seconds(100);
    const ScanAbscissaSettings range{ScanAbscissa::TimeRange, 10, 2};
    // E = 99 s, R = 10: page 1010, position W0 × 10000 / E.
    EXPECT_EQ(ScanTimeScrollBar(range, t100, 20.0, true), (ScanScrollBar{0, 10000, 1010, 2020}));
    EXPECT_FALSE(ScanTimeScrollBar(range, t100, 20.0, false)) << "only the last pane";
    EXPECT_FALSE(ScanTimeScrollBar(range, Seconds(5), 0.0, true)) << "the data fit the range";
    EXPECT_FALSE(ScanTimeScrollBar({ScanAbscissa::Automatic, 10, 2}, t100, 0.0, true));
    // A range below 1 ms counts as 1 ms.
    EXPECT_EQ(ScanTimeScrollBar({ScanAbscissa::TimeRange, 1e-9, 2}, t100, 0.0, true)->page,
              std::int32_t(0.001 * 10000 / 99));
    // Cycles: range 0 … T, page C, the window's first time point.
    const ScanAbscissaSettings cycles{ScanAbscissa::Cycles, 10, 10};
    EXPECT_EQ(ScanTimeScrollBar(cycles, t100, 20.5, true), (ScanScrollBar{0, 100, 10, 21}));
    EXPECT_FALSE(ScanTimeScrollBar(cycles, Seconds(10), 0.0, true));
    // The thumb's position as every pane's window.
    EXPECT_EQ(ScanScrolledWindow(range, t100, {0, 10000, 1010, 5000}, 0, 99), (W{49.5, 59.5}));
    EXPECT_EQ(ScanScrolledWindow(cycles, t100, {0, 100, 10, 30}, 0, 99), (W{30, 40}));
    EXPECT_EQ(ScanScrolledWindow(cycles, t100, {0, 100, 10, 95}, 0, 99), (W{95, 99}));
    EXPECT_FALSE(ScanScrolledWindow({ScanAbscissa::Automatic, 10, 2}, t100, {}, 0, 99));
}

TEST(ScanMeanOfRoiRules, SharedStylesLegendsAndTitlesWithTheAvailableRegions) {
    // Six plotted regions of one channel in the per-channel arrangement: 5 + 1 legend entries.
    const MeanOfRoiSelection six{
        MeanOfRoiArrangement::PerChannel, {true}, std::vector<bool>(6, true)};
    const std::vector<MeanOfRoiLegendEntry> legend = MeanOfRoiLegend(six, 0, {"Ch1"});
    ASSERT_EQ(legend.size(), 6u);
    EXPECT_EQ(legend[4].column, 4);
    EXPECT_EQ(legend[5].row, 1);
    EXPECT_EQ(legend[5].column, 0);
    EXPECT_EQ(legend[5].label, "  ROI 6 : ");
    // The per-channel and the other titles.
    EXPECT_EQ(MeanOfRoiColumnTitle(MeanOfRoiArrangement::PerChannel, false, {0, 1}, 2, 2, "Ch1"),
              "Intensity\nCh1\nROI 2");
    EXPECT_EQ(MeanOfRoiColumnTitle(MeanOfRoiArrangement::AllInOne, false, {0, 1}, 2, 2, "Ch1"),
              "Intensity\nROI 2\nCh1");
    // All in one, two shown channels, mono: black, symbol of (a · n + c).
    const MeanOfRoiSelection two{MeanOfRoiArrangement::AllInOne, {true, true}, {true, true, true}};
    const MeanOfRoiCurveStyle mono = MeanOfRoiStyle(two, true, {1, 2}, 0x0000FF, 0x00FF00);
    EXPECT_EQ(mono.colour, 0u);
    EXPECT_EQ(mono.symbol, 7); // table[2 · 2 + 1] = table[5]
    EXPECT_EQ(mono.lineWidth, 1);
    const MeanOfRoiCurveStyle colour = MeanOfRoiStyle(two, false, {1, 2}, 0x0000FF, 0x00FF00);
    EXPECT_EQ(colour.colour, 0x007F00u);
    EXPECT_EQ(colour.symbol, 3); // table[2]
}

} // namespace
} // namespace ostra
