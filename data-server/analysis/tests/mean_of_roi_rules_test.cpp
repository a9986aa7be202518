// The mean-of-ROIs display's rules: panes wanted and shown, curve styles, legends, table titles
// and print parts.
#include <data-server/analysis/mean_of_roi_rules.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using L = MeanOfRoiArrangement;

MeanOfRoiSelection Select(L layout, std::vector<bool> channels, std::vector<bool> regions) {
    return {layout, std::move(channels), std::move(regions)};
}

TEST(MeanOfRoiRules, PanesWantedAndShown) {
    // Three channels, the second black; three regions, the last disabled.
    const std::vector<bool> channels{true, false, true};
    const std::vector<bool> regions{true, true, false};
    EXPECT_EQ(MeanOfRoiWantedDiagrams(Select(L::AllInOne, channels, regions)), 1);
    EXPECT_EQ(MeanOfRoiWantedDiagrams(Select(L::PerChannel, channels, regions)), 3);
    EXPECT_EQ(MeanOfRoiWantedDiagrams(Select(L::PerRegion, channels, regions)), 3);
    EXPECT_EQ(MeanOfRoiWantedDiagrams(Select(L::None, channels, regions)), 0);
    EXPECT_EQ(MeanOfRoiWantedDiagrams(Select(L::AllInOne, channels, {})), 0);

    const auto perChannel = Select(L::PerChannel, channels, regions);
    EXPECT_TRUE(MeanOfRoiDiagramVisible(perChannel, 0));
    EXPECT_FALSE(MeanOfRoiDiagramVisible(perChannel, 1)) << "a black channel keeps a hidden pane";
    EXPECT_TRUE(MeanOfRoiDiagramVisible(perChannel, 2));
    const auto perRegion = Select(L::PerRegion, channels, regions);
    EXPECT_TRUE(MeanOfRoiDiagramVisible(perRegion, 1));
    EXPECT_FALSE(MeanOfRoiDiagramVisible(perRegion, 2));

    // Nothing enabled, or nothing shown: every pane and the table hidden, nothing to compute.
    for (const auto& none : {Select(L::PerChannel, channels, {false, false, false}),
                             Select(L::PerRegion, {false, false, false}, regions)}) {
        EXPECT_FALSE(none.Computable());
        for (std::int32_t j = 0; j < 3; ++j)
            EXPECT_FALSE(MeanOfRoiDiagramVisible(none, j));
        EXPECT_FALSE(MeanOfRoiTableVisible(none, true));
    }
    EXPECT_TRUE(MeanOfRoiTableVisible(perChannel, true));
    EXPECT_FALSE(MeanOfRoiTableVisible(perChannel, false));
}

TEST(MeanOfRoiRules, CurveStylesOfTheThreeLayouts) {
    constexpr std::uint32_t kRegion = 0x00FF8040, kChannel = 0x002040FE;
    constexpr std::uint32_t kRegionHalf = 0x007F4020, kChannelHalf = 0x0010207F;
    // Two shown channels (0, 2) of three, ten regions with region 1 disabled.
    std::vector<bool> regions(10, true);
    regions[1] = false;
    const std::vector<bool> two{true, false, true};
    const std::vector<bool> one{true, false, false};
    struct Case {
        L layout;
        std::vector<bool> channels;
        bool symbols;
        MeanOfRoiCurve curve;
        MeanOfRoiCurveStyle style;
    } const cases[] = {
        // All in one with symbols: q = enabled regions below · c + shown channels below.
        {L::AllInOne, two, true, {2, 3}, {0, 7, 1}}, // q = 2 · 2 + 1 = 5
        {L::AllInOne, two, true, {2, 9}, {0, 2, 3}}, // q = 8 · 2 + 1 = 17
        // All in one without symbols: two channels give a symbol per region, in channel colour.
        {L::AllInOne, two, false, {2, 3}, {kChannelHalf, 3, 1}}, // q = 2
        {L::AllInOne, one, false, {0, 3}, {kRegionHalf, kMeanOfRoiNoSymbol, 1}},
        {L::PerChannel, two, true, {0, 9}, {0, 1, 2}}, // q = 8
        {L::PerChannel, two, false, {0, 9}, {kRegionHalf, kMeanOfRoiNoSymbol, 1}},
        {L::PerRegion, two, true, {2, 4}, {0, 2, 1}}, // q = 1
        {L::PerRegion, two, false, {2, 4}, {kChannelHalf, kMeanOfRoiNoSymbol, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.layout) << " symbols " << c.symbols << " ch "
                                          << c.curve.channel << " roi " << c.curve.region);
        const auto style = MeanOfRoiStyle(Select(c.layout, c.channels, regions), c.symbols, c.curve,
                                          kRegion, kChannel);
        EXPECT_EQ(style.colour, c.style.colour);
        EXPECT_EQ(style.symbol, c.style.symbol);
        EXPECT_EQ(style.lineWidth, c.style.lineWidth);
    }
    // The kind table over q = 0 .. 8 (one per channel, enabled regions below k).
    const std::int32_t kinds[] = {1, 2, 3, 5, 6, 7, 8, 9, 1};
    const auto all = Select(L::PerChannel, two, std::vector<bool>(9, true));
    for (std::int32_t q = 0; q < 9; ++q)
        EXPECT_EQ(MeanOfRoiStyle(all, true, {0, q}, kRegion, kChannel).symbol, kinds[q]) << q;
}

TEST(MeanOfRoiRules, LegendLayouts) {
    const std::vector<std::string> names{"Ch1", "Ch2", "Ch3"};
    // 2 x 2: one column per channel, one row per region.
    auto legend = MeanOfRoiLegend(Select(L::AllInOne, {true, true}, {true, true}), 0, names);
    ASSERT_EQ(legend.size(), 4u);
    EXPECT_EQ(legend[1].label, "  Ch1 ROI 2 : ");
    EXPECT_EQ(legend[1].column, 0);
    EXPECT_EQ(legend[1].row, 1);
    EXPECT_EQ(legend[2].column, 1);
    EXPECT_EQ(legend[2].row, 0);

    // Six regions of one channel: five in the first row, one in the second.
    legend = MeanOfRoiLegend(Select(L::PerChannel, {true}, std::vector<bool>(6, true)), 0, names);
    ASSERT_EQ(legend.size(), 6u);
    EXPECT_EQ(legend[4].row, 0);
    EXPECT_EQ(legend[4].column, 4);
    EXPECT_EQ(legend[5].row, 1);
    EXPECT_EQ(legend[5].column, 0);
    EXPECT_EQ(legend[5].label, "  ROI 6 : ");

    // Channels only: one row of channel names.
    for (const auto& selection : {Select(L::PerRegion, {true, false, true}, {true}),
                                  Select(L::AllInOne, {true, false, true}, {false, true})}) {
        legend = MeanOfRoiLegend(selection, 0, names);
        ASSERT_EQ(legend.size(), 2u);
        EXPECT_EQ(legend[1].label, "  Ch3 : ");
        EXPECT_EQ(legend[1].row, 0);
        EXPECT_EQ(legend[1].column, 1);
    }
    EXPECT_TRUE(MeanOfRoiLegend(Select(L::AllInOne, {true}, {true}), 0, names).empty());
}

TEST(MeanOfRoiRules, TableColumnsAndTitles) {
    const auto selection = Select(L::AllInOne, {true, true}, {true, false, true});
    const auto columns = MeanOfRoiTableColumns(selection);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[1].channel, 1); // region outer, channel inner
    EXPECT_EQ(columns[1].region, 0);
    EXPECT_EQ(columns[2].region, 2);
    const auto perChannel =
        MeanOfRoiTableColumns(Select(L::PerChannel, {true, true}, {true, true}));
    EXPECT_EQ(perChannel[1].channel, 0);
    EXPECT_EQ(perChannel[1].region, 1);

    struct Case {
        L layout;
        bool area;
        std::int32_t channels, regions;
        const char* title;
    } const cases[] = {
        {L::AllInOne, false, 2, 3, "Intensity\nROI 2\nCh1"},
        {L::PerChannel, false, 2, 3, "Intensity\nCh1\nROI 2"},
        {L::PerRegion, true, 1, 3, "Area\nROI 2"},
        {L::AllInOne, false, 1, 1, "Intensity"},
        {L::PerChannel, true, 2, 1, "Area\nCh1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeanOfRoiColumnTitle(c.layout, c.area, {0, 1}, c.channels, c.regions, "Ch1"),
                  c.title);

    EXPECT_EQ(MeanOfRoiAreaDecimals(1e12, 2.5e-10), 1); // 4 - log10(250) = 1.6
    EXPECT_EQ(MeanOfRoiAreaDecimals(1e12, 2.5e-6), 0);  // negative
    EXPECT_EQ(MeanOfRoiAreaDecimals(1e12, 1e-13), 0);   // below 1e-12
}

TEST(MeanOfRoiRules, ValueRangesAndShortSeries) {
    const std::vector<std::vector<double>> areas{{2e-11, 5e-11}, {1e-11, 3e-11, 4e-11}};
    auto range = MeanOfRoiYRange(true, false, areas);
    EXPECT_EQ(range.minimum, 1e-11);
    EXPECT_EQ(range.maximum, 5e-11);
    range = MeanOfRoiYRange(true, false, {{0, 0}, {0}});
    EXPECT_EQ(range.minimum, 0);
    EXPECT_EQ(range.maximum, 1e-20);
    EXPECT_EQ(MeanOfRoiYRange(false, true, areas).maximum, 256);
    EXPECT_EQ(MeanOfRoiYRange(false, false, areas).maximum, 4096);

    // A series of 10 values in a table of 12 stacks: the last two cells stay empty.
    const std::vector<double> series(10, 7.0);
    EXPECT_EQ(MeanOfRoiCell(series, 9), 7.0);
    EXPECT_FALSE(MeanOfRoiCell(series, 10));
    EXPECT_FALSE(MeanOfRoiCell(series, 11));
}

TEST(MeanOfRoiRules, PrintParts) {
    // Landscape 0..1000 x 0..600 with two diagrams: x = 700.
    const ClipRect landscape{0, 0, 1000, 600};
    EXPECT_EQ(MeanOfRoiPrintPartRect(0, landscape, 2), (ClipRect{700, 0, 1000, 600}));
    EXPECT_EQ(MeanOfRoiPrintPartRect(2, landscape, 2), (ClipRect{0, 300, 700, 600}));
    EXPECT_EQ(MeanOfRoiPrintPartRect(0, ClipRect{100, 0, 1100, 600}, 1)->left, 800);
    EXPECT_FALSE(MeanOfRoiPrintPartRect(3, landscape, 2));
    // Portrait with two diagrams: three bands, the image on top.
    const ClipRect portrait{0, 0, 600, 900};
    EXPECT_EQ(MeanOfRoiPrintPartRect(0, portrait, 2), (ClipRect{0, 0, 600, 300}));
    EXPECT_EQ(MeanOfRoiPrintPartRect(2, portrait, 2), (ClipRect{0, 600, 600, 900}));
    EXPECT_EQ(MeanOfRoiPrintPartRect(0, portrait, 0), portrait);
    // Without an image the diagrams alone share the page in bands, landscape or not.
    EXPECT_EQ(MeanOfRoiPrintPartRect(0, landscape, 2, false), (ClipRect{0, 0, 1000, 300}));
    EXPECT_EQ(MeanOfRoiPrintPartRect(1, landscape, 2, false), (ClipRect{0, 300, 1000, 600}));
    EXPECT_FALSE(MeanOfRoiPrintPartRect(2, landscape, 2, false));
    EXPECT_FALSE(MeanOfRoiPrintPartRect(0, portrait, 0, false)) << "no diagram, no part";
}

} // namespace
} // namespace ostra
