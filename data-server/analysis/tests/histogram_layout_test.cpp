// The histogram display's rules apart from its windows: which panes are shown in which colours,
// how a print page is shared among them and which pane answers each print part, the size the
// display asks for, how it follows a scan's reports (the last plane recomputed at the end), and
// the scaling kept in the profile.
#include <data-server/analysis/histogram_panes.h>
#include <data-server/analysis/histogram_print_layout.h>
#include <data-server/analysis/histogram_scaling.h>
#include <data-server/analysis/histogram_scan_follow.h>

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ostra {
namespace {

TEST(HistogramPanes, ShownDiagramsTableAndColumnsFollowTheColoursAndTheBar) {
    const std::vector<std::int32_t> none{0, 0};
    const std::vector<std::int32_t> second{0, 0x00FF00};
    struct Case {
        const std::vector<std::int32_t>* colours;
        HistogramPaneSwitches switches;
        std::vector<std::uint32_t> barColours;
        std::vector<bool> diagrams;
        bool table, scatter, area;
    } cases[] = {
        // No coloured channel: one grey diagram of channel 0.
        {&none, {}, {kHistogramGrey, 0}, {true, false}, false, false, false},
        {&second, {true}, {0, 0x00FF00}, {false, true}, true, false, false},
        // Scatter mode hides column 0 with the table, even when the table is on.
        {&second, {true, true}, {0, 0x00FF00}, {false, false}, false, true, false},
        {&none, {false, true, true}, {kHistogramGrey, 0}, {false, false}, false, true, true},
        {&second, {false, false, true}, {0, 0x00FF00}, {false, true}, false, false, true},
    };
    for (const Case& c : cases) {
        const HistogramPaneVisibility v = DecideHistogramPanes(*c.colours, c.switches);
        EXPECT_EQ(v.colours, c.barColours);
        EXPECT_EQ(v.diagrams, c.diagrams);
        EXPECT_EQ(v.table, c.table);
        EXPECT_EQ(v.scatter, c.scatter);
        EXPECT_EQ(v.area, c.area);
    }
}

TEST(HistogramPrintPage, TheGroupsShareThePageAlongItsLongerSide) {
    // Portrait: two diagrams, the scatter and the area pane are three groups, one below the other.
    const HistogramPrintPanes all{2, true, true};
    const HistogramPrintRects portrait = LayoutHistogramPrintPage({0, 0, 2100, 2970}, all);
    ASSERT_EQ(portrait.diagrams.size(), 2u);
    EXPECT_EQ(portrait.diagrams[0], (ClipRect{0, 0, 2100, 495})) << "a sixth";
    EXPECT_EQ(portrait.diagrams[1], (ClipRect{0, 495, 2100, 990}));
    EXPECT_EQ(*portrait.scatter, (ClipRect{0, 990, 2100, 1980}));
    EXPECT_EQ(*portrait.area, (ClipRect{0, 1980, 2100, 2970}));

    // Landscape: side by side from the left, the diagrams stacked in the left third.
    const HistogramPrintRects landscape = LayoutHistogramPrintPage({100, 50, 3070, 2150}, all);
    EXPECT_EQ(landscape.diagrams[0], (ClipRect{100, 50, 1090, 1100}));
    EXPECT_EQ(landscape.diagrams[1], (ClipRect{100, 1100, 1090, 2150}));
    EXPECT_EQ(*landscape.scatter, (ClipRect{1090, 50, 2080, 2150}));
    EXPECT_EQ(*landscape.area, (ClipRect{2080, 50, 3070, 2150}));

    // Diagrams and area only: halves; the area alone: the whole page.
    const HistogramPrintRects two = LayoutHistogramPrintPage({0, 0, 2100, 2971}, {1, false, true});
    EXPECT_EQ(two.diagrams[0], (ClipRect{0, 0, 2100, 1485}));
    EXPECT_FALSE(two.scatter);
    EXPECT_EQ(*two.area, (ClipRect{0, 1485, 2100, 2971})) << "the rest";
    const HistogramPrintRects area = LayoutHistogramPrintPage({0, 0, 2100, 2970}, {0, false, true});
    EXPECT_TRUE(area.diagrams.empty());
    EXPECT_EQ(*area.area, (ClipRect{0, 0, 2100, 2970}));
    EXPECT_FALSE(LayoutHistogramPrintPage({0, 0, 2100, 2970}, {}).area);
}

TEST(HistogramPrintPage, TheAreaPaneAnswersThePartsAfterTheDiagramsAndTheScatter) {
    using Pane = HistogramPrintPart::Pane;
    struct Case {
        std::int32_t k;
        HistogramPrintPanes panes;
        std::optional<Pane> pane;
        std::int32_t index;
    } cases[] = {
        {0, {2, true, true}, Pane::Diagram, 0},  {1, {2, true, true}, Pane::Diagram, 1},
        {2, {2, true, true}, Pane::Scatter, 0},  {3, {2, true, true}, Pane::Area, 0},
        {4, {2, true, true}, Pane::Area, 1},     {2, {2, false, true}, Pane::Area, 0},
        {2, {2, true, false}, Pane::Scatter, 0}, {3, {2, true, false}, std::nullopt, 0},
        {0, {0, false, false}, std::nullopt, 0}, {-1, {2, true, true}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const std::optional<HistogramPrintPart> part = HistogramPrintPartAt(c.k, c.panes);
        ASSERT_EQ(part.has_value(), c.pane.has_value()) << c.k;
        if (!part)
            continue;
        EXPECT_EQ(part->pane, *c.pane) << c.k;
        EXPECT_EQ(part->index, c.index) << c.k;
    }
}

TEST(HistogramPreferredSize, ShownPanesStackInColumnZeroBesideTheAreaPane) {
    HistogramSizeInput in;
    in.diagrams = {{400, 200}, {380, 210}, {300, 190}};
    in.diagramShown = {true, false, true};
    in.table = {250, 60};
    in.tableShown = true;
    in.scatter = {300, 320};
    in.area = {512, 512};
    in.splitter = 8;
    HistogramSize size = PreferredHistogramSize(in);
    EXPECT_EQ(size.rowWeights, (std::vector<double>{200, 210, 190, 60}));
    EXPECT_EQ(size.client.width, 400);
    EXPECT_EQ(size.client.height, 200 + 8 + 190 + 8 + 60 + 8);

    in.areaShown = true;
    size = PreferredHistogramSize(in);
    EXPECT_EQ(size.client.width, 400 + 8 + 512);
    EXPECT_EQ(size.client.height, 512) << "the taller column";
    EXPECT_EQ(size.columnWeights[0], 400);
    EXPECT_EQ(size.columnWeights[2], 512);

    in.scatterShown = true; // in place of column 0
    size = PreferredHistogramSize(in);
    EXPECT_EQ(size.client.width, 300 + 8 + 512);
    EXPECT_EQ(size.client.height, 512);
}

TEST(HistogramScanFollow, EachReportRecomputesThePositionOfTheOneBeforeAndTheEndTheLast) {
    CHistogramScanFollower follow;
    follow.SetPosition(4, 1); // the slice bar's
    // The first report has the values of no scan: nothing new yet.
    EXPECT_FALSE(follow.OnReport({0, 0, 0}));
    std::optional<HistogramRecompute> at = follow.OnReport({1, 0, 0});
    ASSERT_TRUE(at);
    EXPECT_EQ(at->plane, 4);
    EXPECT_EQ(at->time, 1);
    EXPECT_FALSE(follow.OnReport({1, 0, 0})) << "a repeat";
    at = follow.OnReport({2, 0, 0});
    ASSERT_TRUE(at);
    EXPECT_EQ(at->plane, 1) << "the previous report's plane";
    at = follow.OnReport({0, 3, 1});
    ASSERT_TRUE(at);
    EXPECT_EQ(at->plane, 2);

    // The end: once at the last report's position, then nothing until the next scan reports.
    at = follow.OnEnd();
    ASSERT_TRUE(at);
    EXPECT_EQ(at->plane, 0);
    EXPECT_EQ(at->time, 3);
    EXPECT_EQ(follow.Remembered(), (HistogramScanPosition{}));
    EXPECT_FALSE(follow.OnEnd());
    follow.SetPosition(0, 0);
    EXPECT_FALSE(follow.OnEnd()) << "no scan ran";
    EXPECT_FALSE(follow.OnReport({0, 0, 0}));
    EXPECT_TRUE(follow.OnEnd()) << "a scan that reported only its start";
}

TEST(HistogramScalingProfile, TheModeIsClampedAndTheMaximumStoredWithoutDecimals) {
    const platform::testing::TempFolder folder;
    SetProfileStore(std::make_shared<platform::RegistryStore>(folder.path()));
    using namespace HistogramScalingKey;
    HistogramScaling read = ReadHistogramScaling();
    EXPECT_EQ(read.mode, HistogramScalingMode::kAuto) << "defaults";
    EXPECT_EQ(read.maximum, 1000.0);

    ASSERT_TRUE(WriteHistogramScaling({HistogramScalingMode::kFixed, 1234.7}));
    CSafeString stored;
    ASSERT_TRUE(GetProfileStringValue(stored, kSection, kMaximum));
    EXPECT_EQ(std::string(stored.GetString()), "1235");
    ASSERT_TRUE(GetProfileStringValue(stored, kSection, kMode));
    EXPECT_EQ(std::string(stored.GetString()), "2");
    read = ReadHistogramScaling();
    EXPECT_EQ(read.mode, 2);
    EXPECT_EQ(read.maximum, 1235.0);

    for (const auto& [mode, maximum, expectedMode, expectedMaximum] :
         {std::tuple{"7", "-5", 3, 0.0}, std::tuple{"-2", "1e12", 0, 1e10},
          std::tuple{"x", "y", 0, 1000.0}}) {
        ASSERT_TRUE(WriteProfileStringValue(kSection, kMode, mode));
        ASSERT_TRUE(WriteProfileStringValue(kSection, kMaximum, maximum));
        read = ReadHistogramScaling();
        EXPECT_EQ(read.mode, expectedMode) << mode;
        EXPECT_EQ(read.maximum, expectedMaximum) << maximum;
    }
    SetProfileStore(nullptr);
}

} // namespace
} // namespace ostra
