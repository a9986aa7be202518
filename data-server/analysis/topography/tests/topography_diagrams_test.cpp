// The topography's statistics diagrams: merging, the tp curve, the axes and curves they get, the
// fill-level marker and the parameter lines.
#include <data-server/analysis/topography/topography_diagrams.h>

#include <data-server/printing/chart/diagram_with_text.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace ostra {
namespace {

// Follows a histogram of 256 height levels to the finished diagrams: MergeHeightHistogram joins
// levels into bins, the Make functions turn bins or a tp curve into axes and data, and the marker
// and range functions then change a finished diagram. Two conventions run through the numbers.
// Level 0 means no surface and is not plotted, so a curve has 255 points and index i stands for
// level i + 1. Heights per plane are fixed-point with 65536 as 1.0. No image is needed, as the
// histograms are written by hand.
constexpr double kDz = 4e-8;

// With one count in each level, the value of a merged bin is the number of levels that went into
// it.
std::vector<std::int32_t> Ones() {
    return std::vector<std::int32_t>(256, 1);
}

TEST(TopographyHistogramMerge, ElevenPlanesMergeTwentyFiveOrTwentySixLevelsPerBin) {
    // 0xFE0000 / 10: 25.4 levels per plane step.
    const std::optional<MergedHistogram> m = MergeHeightHistogram(Ones(), 1664614);
    // The optional must hold a value before it is dereferenced below, so this check ends the test
    // on failure.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->merged, 12); // ten plane steps and level 255 beyond the last
    std::int32_t levels = 0;
    for (std::int32_t j = 1; j < m->merged; ++j) {
        levels += m->bins[std::size_t(j)];
        // The last bin takes what is left beyond the ten plane steps, so only the bins before it
        // must hold 25 or 26 levels.
        if (j + 1 < m->merged) {
            EXPECT_TRUE(m->bins[std::size_t(j)] == 25 || m->bins[std::size_t(j)] == 26) << j;
        }
    }
    EXPECT_EQ(levels, 255) << "every level above 0 lands in one bin";
    EXPECT_EQ(m->bins[0], 1) << "bin 0 is never merged";
    EXPECT_EQ(m->largest, 26);
}

TEST(TopographyHistogramMerge, LessThanOneLevelPerPlaneMergesNothing) {
    std::vector<std::int32_t> bins = Ones();
    // One larger count shows that the largest value is found and that the bins come back
    // unchanged.
    bins[7] = 9;
    // In fixed point these are 0, about 0.015 and exactly 1.0 levels per plane; 1.0 is the upper
    // end of the range that merges nothing.
    for (const std::int32_t s : {0, 1000, 65536}) {
        const std::optional<MergedHistogram> m = MergeHeightHistogram(bins, s);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->merged, 256) << s;
        EXPECT_EQ(m->bins, bins) << s;
        EXPECT_EQ(m->largest, 9) << s;
    }
    // A histogram of a single bin is refused.
    EXPECT_FALSE(MergeHeightHistogram({5}, 65536));
}

TEST(TopographyHistogramMerge, HostileHeightsPerPlaneWordsStayInsideTheBins) {
    // A stored word from a file: negative counts as 1.0; the largest puts every level in bin 1.
    const std::optional<MergedHistogram> negative = MergeHeightHistogram(Ones(), -5);
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->merged, 256);
    // The largest word is just under 32768 levels per plane, far more than the 255 levels there
    // are, so bin 0 and one other bin remain.
    const std::optional<MergedHistogram> huge =
        MergeHeightHistogram(Ones(), std::numeric_limits<std::int32_t>::max());
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->merged, 2);
    EXPECT_EQ(huge->bins[1], 255);
}

TEST(TopographyDiagrams, ZHistogramDrawsRedBarsOfTheLevelsAboveZero) {
    // Different counts at levels 0, 1 and 255 reveal a shift by one at either end of the plotted
    // range.
    std::vector<std::int32_t> bins(256, 0);
    bins[0] = 1000; // no surface: never plotted
    bins[1] = 3;
    bins[255] = 5;
    const std::optional<MergedHistogram> m = MergeHeightHistogram(bins, 65536);
    ASSERT_TRUE(m);
    const std::unique_ptr<CDiagramWithText> d = MakeZHistogramDiagram(*m, kDz);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->YData.size(), 1u);
    const CDiagramData& y = *d->YData[0];
    EXPECT_EQ(y.Count, 255);
    // Index 0 of the data is level 1, and index 254 is level 255.
    EXPECT_EQ(y.GetValue(0), 3);
    EXPECT_EQ(y.GetValue(254), 5);
    EXPECT_EQ(y.SymbolKind, kSymbolBars);
    // Red is in the low byte of a colour, so 0x0000FF is red.
    EXPECT_EQ(y.FillColor, 0x0000FFu);
    EXPECT_EQ(y.Color, 0u);
    const CDiagramData& x = *d->XData[0];
    // The range is 1.02e-5, where neighbouring doubles lie about 1.7e-21 apart, so the tolerance
    // allows a few rounding steps and no more.
    EXPECT_NEAR(x.Step * x.Count, 255 * kDz, 1e-20) << "the bars fill 0 .. 255 dz exactly";
    EXPECT_NEAR(d->XAxis->FullMax, 255 * kDz, 1e-20);
    EXPECT_EQ(d->YAxis->FullMin, 0.0);
    EXPECT_GE(d->YAxis->FullMax, 5.0);
    EXPECT_EQ(d->GridColor, 0xD0D0D0u);
    EXPECT_EQ(d->XAxis->LabelFontSize, 9);
    EXPECT_EQ(std::string(d->XAxis->Title.GetString()), "z");
    EXPECT_EQ(std::string(d->YAxis->Title.GetString()), "Absolute Frequency");
}

TEST(TopographyDiagrams, TpFallsFrom100PercentAtTheLowestLevel) {
    std::vector<std::int32_t> bins(256, 0);
    bins[0] = 50;
    bins[10] = 2;
    bins[20] = 6;
    bins[200] = 2;
    const std::optional<std::vector<double>> tp = BearingRatioCurve(bins);
    // The total is 2 + 6 + 2 = 10; the 50 counts of level 0 are left out. Each point is the share
    // of counts at its level or above, so level 11 has 6 + 2 = 8 of 10.
    ASSERT_TRUE(tp);
    ASSERT_EQ(tp->size(), 255u);
    EXPECT_DOUBLE_EQ((*tp)[0], 100.0);  // level 1
    EXPECT_DOUBLE_EQ((*tp)[9], 100.0);  // level 10
    EXPECT_DOUBLE_EQ((*tp)[10], 80.0);  // level 11: 8 of 10
    EXPECT_DOUBLE_EQ((*tp)[199], 20.0); // level 200
    EXPECT_DOUBLE_EQ((*tp)[200], 0.0);
    // Sorted when read backwards means that the curve never rises from one level to the next.
    EXPECT_TRUE(std::is_sorted(tp->rbegin(), tp->rend()));

    // Without any surface the total is 0, and the curve must be all zeros. A division of 0 by 0
    // would give NaN, which fails the comparison too.
    const std::optional<std::vector<double>> none =
        BearingRatioCurve(std::vector<std::int32_t>(256, 0));
    ASSERT_TRUE(none);
    EXPECT_EQ(std::accumulate(none->begin(), none->end(), 0.0), 0.0);

    const std::unique_ptr<CDiagramWithText> d = MakeCurveOfTpDiagram(*tp, kDz);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->YData[0]->SymbolKind, kSymbolNone);
    EXPECT_EQ(d->YAxis->FullMax, 100.0);
    EXPECT_EQ(std::string(d->YAxis->Title.GetString()), "tp");
    EXPECT_EQ(d->YAxis->GetUnitName(true), std::optional<std::string>("%"));
}

TEST(TopographyDiagrams, FillLevelMarker) {
    // The curve starts at level 1, so the marker's index is one below the level: 255 gives 254 and
    // 128 gives 127. Level 0 would give -1 and is held at 0.
    EXPECT_EQ(FillLevelIndex(250, 255), 254);
    EXPECT_EQ(FillLevelIndex(0, 128), 127);
    EXPECT_EQ(FillLevelIndex(0, 0), 0);
    const std::unique_ptr<CDiagramWithText> d =
        MakeCurveOfTpDiagram(std::vector<double>(255, 1.0), kDz);
    ASSERT_TRUE(d);
    ShowFillLevelMarker(*d, 254);
    EXPECT_EQ(d->LeftMarkerShown, 1);
    EXPECT_EQ(d->LeftMarker, 254);
    const std::int32_t right = d->RightMarker;
    // Index 0 hides the left marker instead of drawing it at the first point.
    ShowFillLevelMarker(*d, 0);
    EXPECT_EQ(d->LeftMarkerShown, 0);
    EXPECT_EQ(d->RightMarker, right) << "the right marker is not the pane's";
}

TEST(TopographyDiagrams, GradientAxisRunsToTheSteepestSlope) {
    const double dx = 3e-7, dy = 4e-7; // G = 5e-7
    // Two levels per bin make fewer and wider bars, yet Step times Count must still span the full
    // range.
    const std::optional<MergedHistogram> m = MergeHeightHistogram(Ones(), 65536 * 2);
    ASSERT_TRUE(m);
    const std::unique_ptr<CDiagramWithText> d =
        MakeGradientDiagram(*m, kDz, std::sqrt(dx * dx + dy * dy));
    ASSERT_TRUE(d);
    // The steepest slope is the full height over one pixel diagonal: 255 * 4e-8 / 5e-7 = 20.4.
    EXPECT_NEAR(d->XAxis->FullMax, 255 * kDz / 5e-7, 1e-9);
    const CDiagramData& x = *d->XData[0];
    EXPECT_NEAR(x.Step * x.Count, 255 * kDz / 5e-7, 1e-9);
    EXPECT_EQ(d->YData[0]->FillColor, 0x00FF00u);
    EXPECT_EQ(std::string(d->XAxis->Title.GetString()), "Gradient");
    // A pixel distance of 0 gives no slope scale, so no diagram is made.
    EXPECT_FALSE(MakeGradientDiagram(*m, kDz, 0.0));
}

TEST(TopographyDiagrams, ZoomRangesSurviveARebuild) {
    const std::optional<MergedHistogram> m = MergeHeightHistogram(Ones(), 65536);
    std::unique_ptr<CDiagramWithText> d = MakeZHistogramDiagram(*m, kDz);
    d->XAxis->DisplayMin = 10 * kDz;
    d->XAxis->DisplayMax = 20 * kDz;
    // The ranges must be taken before the rebuild, because assigning the new diagram destroys the
    // old one.
    const std::optional<DiagramRanges> kept = DisplayedRanges(*d);
    ASSERT_TRUE(kept);
    d = MakeZHistogramDiagram(*m, kDz);
    // The new diagram starts with its full range, which shows that the zoom checked below comes
    // from RestoreRanges.
    EXPECT_NEAR(d->XAxis->DisplayMax, 255 * kDz, 1e-20);
    RestoreRanges(*d, *kept);
    EXPECT_NEAR(d->XAxis->GetDisplayMin(), 10 * kDz, 1e-20);
    EXPECT_NEAR(d->XAxis->GetDisplayMax(), 20 * kDz, 1e-20);
}

TEST(TopographyParameterLines, CellsAndCopiedText) {
    // The second parameter repeats the first one's cells four places on: labels at 1 and 5, values
    // at 2 and 6. Values are rounded to three decimals, so -0.1234 becomes -0.123.
    const std::vector<ParameterCell> z = ZHistogramParameterCells(-0.1234, 2.5);
    ASSERT_EQ(z.size(), 9u);
    EXPECT_EQ(z[1].text, "Rsk :");
    EXPECT_EQ(z[2].text, " -0.123 ");
    EXPECT_TRUE(z[2].value);
    EXPECT_EQ(z[5].text, "Rku :");
    EXPECT_EQ(z[6].text, " 2.500 ");
    EXPECT_EQ(z[0].extraWidth, 1);
    EXPECT_EQ(z[4].extraWidth, 3);
    EXPECT_TRUE(z[8].filler);
    // In the copied text a tab follows each label and each value, and each parameter ends its own
    // line with a carriage return and line feed.
    EXPECT_EQ(ZHistogramParameterText(-0.1234, 2.5), "Rsk :\t -0.123 \t \r\nRku :\t 2.500 \t \r\n");

    const std::vector<ParameterCell> g = GradientParameterCells(0.5);
    ASSERT_EQ(g.size(), 5u);
    EXPECT_EQ(g[1].text, "Rdq :");
    EXPECT_EQ(g[4].extraWidth, 3);
    EXPECT_EQ(GradientParameterText(0.5), "Rdq :\t 0.500 \t \r\n");
}

} // namespace
} // namespace ostra
