// What the correlation window's diagram panes draw, on small containers: which curves in which
// colours, the leading zero lags and the non-finite points left out, the repeats with their
// average, the current curve without a selection, the swapped histograms, the fit markers and
// the fit range they store, and the rows that number the legend.
#include <data-server/correlation/presentation/fcs_correlation_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_diagram_model.h>
#include <data-server/correlation/presentation/tests/fake_fcs_windows.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace ostra {
namespace fuzz {
// Declared by hand, without a header, so the signature has to match the definition in the fuzz
// source or the test does not link.
int FcsDiagramCurvesOneInput(const std::uint8_t* data, std::size_t size);
}
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Red sits in the lowest byte: Rgb(192, 0, 0) is 0xC0 and Rgb(0, 0, 192) is 0xC00000.
std::uint32_t Rgb(int r, int g, int b) {
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
}

// Gives each test a fresh container, a filled dialog bar and a correlation pane over its own
// chart. Tests add a set, store curves, select some of them and then call Rebuild; nothing is
// drawn before that.
class FcsDiagramModelTest : public ::testing::Test {
protected:
    // Appends a set. A second call continues the running correlation index, so after a set of two
    // the next set starts at index 2. A failed ASSERT in these helpers leaves only the helper: the
    // failure is recorded, but the test body goes on.
    void Make(const std::vector<std::pair<int, int>>& correlations, int repeats, int channels = 2) {
        ASSERT_TRUE(curves.AddSet(correlations, repeats, channels));
    }
    void Curve(int correlation, int repeat, double level, int n = 8) {
        ASSERT_TRUE(curves.Curve(correlation, repeat, level, n));
    }
    void Store(int correlation, int repeat, const std::vector<double>& lags,
               const std::vector<double>& values) {
        ASSERT_TRUE(curves.Store(correlation, repeat, lags, values));
    }
    // gi is the running correlation index over all sets; repeat -1 stands for the average.
    void Select(int gi, int repeat) { ASSERT_TRUE(container->SetSelected(gi, repeat, 1)); }
    std::vector<std::uint32_t> Colors(const CFcsDiagramModel& model) {
        std::vector<std::uint32_t> colors;
        for (const FcsDiagramCurve& curve : model.Curves())
            colors.push_back(curve.color);
        return colors;
    }
    // Only the bar is filled in; the other context fields keep their defaults unless a test sets
    // them.
    void SetUp() override {
        ASSERT_TRUE(bar.FillStrips(resources));
        context.bar = &bar;
    }
    void TearDown() override { container->Release(); }

    // The member order matters, because the initialisers run from top to bottom: curves needs the
    // container, and correlation needs chart.
    CFcsDataContainer* container = new CFcsDataContainer;
    testing::FcsCurveFixture curves{*container};
    testing::AllBarResources resources;
    CFcsCorrelationDialogBar bar;
    FcsDiagramContext context;
    CDiagramWithText chart;
    CFcsDiagramModel correlation{FcsDiagramKind::Correlation, chart};
};

TEST_F(FcsDiagramModelTest, CurveColoursFollowTheirKindAndRunningNumber) {
    // Five auto-correlations of channel 1, one cross-correlation, one auto of channel 2.
    Make({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}, {2, 0}}, 1);
    for (int c = 0; c < 7; ++c) {
        Curve(c, 0, 0.1 * c);
        Select(c, 0);
    }
    ASSERT_TRUE(correlation.Rebuild(*container, context));
    // The running number counts within a colour family, not over the whole list. The fifth
    // auto-correlation of channel 1 wraps round to the first red, while the cross-correlation and
    // the channel 2 curve each start their own family at its first colour.
    const std::vector<std::uint32_t> expected{Rgb(192, 0, 0), Rgb(192, 192, 0), Rgb(127, 255, 0),
                                              Rgb(127, 0, 0), Rgb(192, 0, 0),   Rgb(0, 0, 0),
                                              Rgb(0, 0, 192)};
    EXPECT_EQ(Colors(correlation), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Chart vector i belongs to entry i of Curves().
        const CDiagramData& y = *chart.YData[i];
        EXPECT_EQ(y.Color, expected[i]) << i;
        EXPECT_EQ(y.SymbolKind, kSymbolNone);
        EXPECT_EQ(y.LineWidth, 1);
        EXPECT_TRUE(y.ConnectLine);
    }
    // The table as a whole, beyond what the container gave.
    EXPECT_EQ(FcsCurveColor(1, 3), Rgb(0, 0, 127));
    EXPECT_EQ(FcsCurveColor(2, 6), Rgb(64, 64, 64));
    EXPECT_EQ(FcsCurveColor(3, 2), Rgb(0, 128, 0));
    // Without a bar, the family and the number no longer matter.
    EXPECT_EQ(FcsCurveColor(0, 1, false), 0u) << "without a bar every curve is black";
}

TEST_F(FcsDiagramModelTest, ZeroLagsAndNonFinitePointsNeverReachTheChart) {
    Make({{1, 0}, {1, 0}, {1, 0}}, 1);
    // The zero lags carry the value 9, so a point that slipped through would show up in the Y
    // range checked below.
    Store(0, 0, {0.0, 0.0, 2e-6, 4e-6}, {9.0, 9.0, 1.5, 1.2});
    // This curve loses all its points but keeps its place in Curves(), so the chart vectors and
    // the curve list stay aligned by index.
    Store(1, 0, {0.0, 0.0, 0.0}, {7.0, 7.0, 7.0});
    // The second point falls out for its lag and the third for its value, although its own lag is
    // fine. What remains is 1e-6 and 5e-6 with the values 1.1 and 1.3.
    Store(2, 0, {1e-6, kInf, 3e-6, 5e-6}, {1.1, 1.0, kNaN, 1.3});
    Select(0, 0);
    Select(1, 0);
    Select(2, 0);
    ASSERT_TRUE(correlation.Rebuild(*container, context));
    ASSERT_EQ(correlation.Curves().size(), 3u);
    const CDiagramData& first = *chart.XData[0];
    ASSERT_EQ(first.Count, 2);
    EXPECT_DOUBLE_EQ(first.GetValue(0), 2e-6) << "drawn from the first positive lag";
    EXPECT_FALSE(chart.YData[1]->Valid) << "a curve of zero lags only is not drawn";
    EXPECT_EQ(chart.XData[2]->Count, 2) << "the infinite lag and the NaN value left out";
    // The ranges cover the surviving points of the drawn curves together: Y runs over 1.5, 1.2,
    // 1.1 and 1.3, and X over 2e-6, 4e-6, 1e-6 and 5e-6.
    EXPECT_DOUBLE_EQ(chart.YAxis->FullMax, 1.5) << "the zero-lag points did not widen the range";
    EXPECT_DOUBLE_EQ(chart.YAxis->FullMin, 1.1);
    EXPECT_DOUBLE_EQ(chart.XAxis->FullMin, 1e-6);
    EXPECT_DOUBLE_EQ(chart.XAxis->FullMax, 5e-6);
    EXPECT_TRUE(std::isfinite(chart.XAxis->FullMax) && std::isfinite(chart.YAxis->FullMin));
}

TEST_F(FcsDiagramModelTest, RepeatsAreDrawnWithTheirAverage) {
    Make({{1, 0}}, 3, 1);
    for (int r = 0; r < 3; ++r)
        Curve(0, r, 0.1 * r);
    // The average is selected first here, yet it is expected last: the drawing order does not
    // follow the order of selection.
    for (int r = -1; r < 3; ++r)
        Select(0, r);
    ASSERT_TRUE(correlation.Rebuild(*container, context));
    std::vector<std::int32_t> repeats;
    for (const FcsDiagramCurve& curve : correlation.Curves())
        repeats.push_back(curve.address.repeat);
    EXPECT_EQ(repeats, (std::vector<std::int32_t>{0, 1, 2, -1}));

    // A later rebuild with fewer curves leaves the extra vectors undrawn.
    ASSERT_TRUE(container->SetSelected(0, 1, 0));
    ASSERT_TRUE(container->SetSelected(0, -1, 0));
    // Repeats 0 and 2 are left and move up into vectors 0 and 1, while the chart still holds four
    // vectors.
    ASSERT_TRUE(correlation.Rebuild(*container, context));
    ASSERT_EQ(correlation.Curves().size(), 2u);
    EXPECT_FALSE(chart.YData[2]->Valid);
    EXPECT_FALSE(chart.YData[3]->Valid);
}

TEST_F(FcsDiagramModelTest, WithoutASelectionTheCurrentCurveAloneAndWithoutOneNoChart) {
    Make({{1, 0}, {1, 2}}, 1);
    Curve(0, 0, 0.0);
    Curve(1, 0, 0.5);
    // Nothing is selected in this test, so the current pair alone decides what is drawn.
    ASSERT_TRUE(container->SetContainerPair(1, 0));
    ASSERT_TRUE(correlation.Rebuild(*container, context));
    ASSERT_EQ(correlation.Curves().size(), 1u);
    EXPECT_EQ(correlation.Curves()[0].address.index, 1);
    EXPECT_EQ(correlation.Curves()[0].color, Rgb(0, 0, 0)) << "a cross-correlation";

    // Index -1 means that there is no current curve. Rebuild then reports false and also drops the
    // chart of the earlier rebuild.
    ASSERT_TRUE(container->SetContainerPair(-1, 0));
    EXPECT_FALSE(correlation.Rebuild(*container, context));
    EXPECT_FALSE(correlation.HasChart()) << "the pane paints white";

    FcsDiagramContext noBar;
    // A current curve is set again, so the missing bar is the only reason left for the rebuild to
    // fail.
    ASSERT_TRUE(container->SetContainerPair(0, 0));
    EXPECT_FALSE(correlation.Rebuild(*container, noBar));
}

TEST_F(FcsDiagramModelTest, ChannelPanesDrawEachChannelOfASelectedMeasurementOnce) {
    Make({{1, 0}, {2, 0}, {1, 2}}, 1);
    const std::vector<double> times{0.1, 0.2, 0.3};
    const std::vector<double> one{1000, 1100, 1200}, two{3000, 3100, 3200};
    // The setter returns the number of points it stored. Channels are counted from 0 here, so
    // channel 0 holds the data of channel 1 in the correlation list.
    ASSERT_EQ(container->SetCountRateArray(0, 0, 0, 0, 0, times.data(), one.data(), 3), 3);
    ASSERT_EQ(container->SetCountRateArray(0, 0, 0, 0, 1, times.data(), two.data(), 3), 3);
    // Correlation 0 uses channel 1, and correlation 2 uses channels 1 and 2. Three uses thus come
    // down to two curves.
    Select(0, 0);
    Select(2, 0);
    CFcsDiagramModel countRate(FcsDiagramKind::CountRate, chart);
    ASSERT_TRUE(countRate.Rebuild(*container, context));
    ASSERT_EQ(countRate.Curves().size(), 2u) << "channel 0 once, although two correlations use it";
    EXPECT_EQ(countRate.Curves()[0].address.channel, 0);
    EXPECT_EQ(countRate.Curves()[1].address.channel, 1);
    EXPECT_EQ(countRate.Curves()[0].color, Rgb(192, 0, 0));
    EXPECT_EQ(countRate.Curves()[1].color, Rgb(0, 0, 192)) << "channel 2's auto colour family";
    // The Y range spans both channels, so it ends at the larger one's last value.
    EXPECT_DOUBLE_EQ(chart.YAxis->FullMax, 3200);
}

TEST_F(FcsDiagramModelTest, TheHistogramPanesDrawTheSwappedBuffers) {
    Make({{1, 0}}, 1, 1);
    // The two stores get different numbers, so a drawn value tells which one it came from.
    const std::vector<double> classes{1e-6, 2e-6}, stored{5, 6};
    const std::vector<double> rates{1000, 2000}, pulses{7, 8};
    ASSERT_EQ(
        container->SetCountRateHistogramArray(0, 0, 0, 0, 0, classes.data(), stored.data(), 2), 2);
    ASSERT_EQ(
        container->SetPulseDensityHistogramArray(0, 0, 0, 0, 0, rates.data(), pulses.data(), 2), 2);
    // No curve is selected, so both panes draw the current one.
    ASSERT_TRUE(container->SetContainerPair(0, 0));
    // One chart per pane, as both are rebuilt before either is checked.
    CDiagramWithText density, rateHistogram;
    CFcsDiagramModel pulseDensity(FcsDiagramKind::PulseDensity, density);
    CFcsDiagramModel countRateHistogram(FcsDiagramKind::CountRateHistogram, rateHistogram);
    ASSERT_TRUE(pulseDensity.Rebuild(*container, context));
    ASSERT_TRUE(countRateHistogram.Rebuild(*container, context));
    EXPECT_DOUBLE_EQ(density.YData[0]->GetValue(1), 6) << "\"Pulse Density\" shows the CR store";
    EXPECT_TRUE(density.XAxis->Logarithmic);
    // The second value of the pulse density store, drawn over the rates on a linear axis. The
    // other pane has its time classes on a logarithmic one.
    EXPECT_DOUBLE_EQ(rateHistogram.YData[0]->GetValue(1), 8);
    EXPECT_FALSE(rateHistogram.XAxis->Logarithmic);
}

// Adds one current curve of 12 points with a usable design: one component, no triplet, 2 points
// skipped at the start and 3 at the end, and fit state 1. The fit pane and the deviation pane draw
// into separate charts, so a test can rebuild both.
class FcsFitDiagramTest : public FcsDiagramModelTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since it fills the bar and the context that the
        // rebuilds need.
        FcsDiagramModelTest::SetUp();
        Make({{1, 0}}, 1, 1);
        Curve(0, 0, 0.2, 12);
        ASSERT_TRUE(container->SetContainerPair(0, 0));
        container->SetDesignFitNumberComponents(0, 0, 1);
        container->SetDesignUseTriplet(0, 0, 0);
        container->SetDesignFitNumberParticles(0, 0, 2.0);
        container->SetDesignFitStructureParam(0, 0, 5.0);
        container->SetDesignFitFraction1(0, 0, 1.0);
        container->SetDesignFitDiffusionTime1(0, 0, 5e-6);
        container->SetDesignSkipStart(0, 0, 2);
        container->SetDesignSkipEnd(0, 0, 3);
        container->SetDesignFitState(0, 0, 1);
    }
    CDiagramWithText fitChart, deviationChart;
    CFcsDiagramModel fit{FcsDiagramKind::Fit, fitChart};
    CFcsDiagramModel deviation{FcsDiagramKind::FitDeviation, deviationChart};
};

TEST_F(FcsFitDiagramTest, TheMarkersShowTheDesignRangeAndStoreWhereTheyAreMoved) {
    ASSERT_TRUE(fit.Rebuild(*container, context));
    // The measured curve comes first, the model curve second.
    ASSERT_EQ(fit.Curves().size(), 2u);
    EXPECT_EQ(fit.Curves()[1].color, Rgb(0, 128, 0));
    EXPECT_EQ(fitChart.XData[1]->Count, 12 - 2 - 3) << "the model over the fitted range";
    EXPECT_EQ(fitChart.LeftMarker, 2);
    // The markers are point indexes and both ends belong to the range: 2 to 8 covers the 7 fitted
    // points.
    EXPECT_EQ(fitChart.RightMarker, 12 - 3 - 1);
    EXPECT_EQ(fitChart.MouseMode, CDiagram::kMouseLeftMarker);

    // The left marker is the start skip itself; the end skip is 12 - 1 - right. With the right
    // marker on 9 that leaves out 2 points, with it on 5 it leaves out 6.
    const struct {
        std::int32_t left, right, skipStart, skipEnd;
    } moves[] = {{0, 11, 0, 0}, {4, 9, 4, 2}, {0, 5, 0, 6}};
    for (const auto& move : moves) {
        fitChart.SetLeftMarker(move.left);
        fitChart.SetRightMarker(move.right);
        EXPECT_TRUE(fit.StoreFitRange(*container));
        EXPECT_EQ(container->GetDesignSkipStart(0, 0), move.skipStart);
        EXPECT_EQ(container->GetDesignSkipEnd(0, 0), move.skipEnd);
        // Moving the markers changes only the design record. The skip that belongs to the stored
        // fit result is a separate field.
        EXPECT_EQ(container->GetSkipEnd(0, 0), 0) << "the fit result stays";
    }
    // The markers still stand where the last move stored them.
    EXPECT_FALSE(fit.StoreFitRange(*container)) << "unchanged: no new fit range";

    // The opposite direction: a design changed in the container reaches the markers without a
    // rebuild.
    container->SetDesignSkipStart(0, 0, 1);
    ASSERT_TRUE(fit.UpdateFitRangeMarkers(*container));
    EXPECT_EQ(fitChart.LeftMarker, 1);
}

TEST_F(FcsFitDiagramTest, AnUnusableDesignShowsTheMeasuredCurveAloneAndNoResiduals) {
    // State 1 from the set-up is still in force, so the deviation has something to draw.
    ASSERT_TRUE(deviation.Rebuild(*container, context));
    ASSERT_TRUE(deviation.HasChart());
    EXPECT_EQ(deviationChart.YAxis->Title.GetString(), std::string("G ( t ) - Fit deviation"));
    // The design skips the first two points, yet the axis starts at the first measured lag, so it
    // does not shrink to the fitted range.
    EXPECT_DOUBLE_EQ(deviationChart.XAxis->FullMin, 1e-6) << "spans the whole measured range";

    // State 2 makes the design unusable. The fit pane still has the measured curve to show.
    container->SetDesignFitState(0, 0, 2);
    ASSERT_TRUE(fit.Rebuild(*container, context));
    EXPECT_EQ(fit.Curves().size(), 1u);
    // The rebuild succeeds without producing a chart, so the return value and HasChart() must be
    // read separately. Without a current curve, as below, the rebuild itself returns false.
    ASSERT_TRUE(deviation.Rebuild(*container, context));
    EXPECT_FALSE(deviation.HasChart()) << "the deviation pane stays white";

    ASSERT_TRUE(container->SetContainerPair(-1, 0));
    EXPECT_FALSE(fit.Rebuild(*container, context));
    EXPECT_FALSE(fit.HasChart());
}

TEST_F(FcsDiagramModelTest, ResultRowsFollowTheTablesOrder) {
    // Two correlations with three repeats, then a set of two correlations with one repeat.
    Make({{1, 0}, {2, 0}}, 3);
    Make({{1, 0}, {2, 0}}, 1);
    // By repeat, a row is repeat * correlations + index, with the average after the last repeat:
    // correlation 0, repeat 1 gives 2 and its average 3 * 2 = 6. By correlation, each one takes
    // its repeats plus the average, so correlation 1 starts at row 4. The first set fills 2 * 4 =
    // 8 rows. A set with a single repeat has no average row of its own, so repeat -1 finds the row
    // of repeat 0. A repeat or correlation that does not exist gives -1.
    const struct {
        std::int32_t gi, repeat;
        bool byCorrelation;
        std::int32_t row;
    } cases[] = {
        {0, 0, false, 0},  {1, 0, false, 1}, {0, 1, false, 2},  {1, 2, false, 5}, {0, -1, false, 6},
        {1, -1, false, 7}, {2, 0, false, 8}, {3, -1, false, 9}, {0, 0, true, 0},  {0, -1, true, 3},
        {1, 0, true, 4},   {1, -1, true, 7}, {3, 0, true, 9},   {3, 1, true, -1}, {4, 0, true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindResultRow(*container, c.gi, c.repeat, c.byCorrelation), c.row)
            << c.gi << "/" << c.repeat << (c.byCorrelation ? " by correlation" : " by repeat");
}

TEST_F(FcsDiagramModelTest, LegendTextsSayWhatTheLetteringAsks) {
    Make({{1, 0}, {1, 2}}, 1);
    Curve(0, 0, 0.0);
    Curve(1, 0, 0.3);
    Select(0, 0);
    Select(1, 0);
    ASSERT_TRUE(correlation.Rebuild(*container, context));
    context.hasTable = true;
    // The five flags switch the parts of the text; all are off here.
    bar.OnLetteringChecks({false, false, false, false, false});
    auto texts = correlation.BuildLegendTexts(*container, context);
    ASSERT_TRUE(texts);
    EXPECT_EQ(*texts, (std::vector<std::string>{"Number 1", "Number 2"}))
        << "with every flag off the legend still numbers the rows";
    // The second, fourth and fifth flags are on, and the chosen parts are joined with commas.
    bar.OnLetteringChecks({false, true, false, true, true});
    texts = correlation.BuildLegendTexts(*container, context);
    ASSERT_TRUE(texts);
    EXPECT_EQ((*texts)[1], "Carrier 1, Kinetics 1, Cross correlation");
}

// Hostile curves as the fuzz entry builds them: all NaN, all infinite, huge, zero lags, and
// bytes of a fixed random stream.
TEST(FcsDiagramCurvesFuzz, HostileCurvesReplay) {
    std::vector<std::vector<std::uint8_t>> inputs;
    // The head byte 2 gives 1 + 2 % 3 = 3 repeats, and 23 gives the first curve its full 23
    // points. That curve holds v in each lag and value; the selection and count bytes that follow
    // shift the later reads, so further curves see other cuts of the same bytes. 600 values are
    // more than a run can use up.
    const auto doubles = [](double v, std::size_t count) {
        std::vector<std::uint8_t> bytes{2, 23};
        for (std::size_t i = 0; i < count; ++i) {
            std::uint8_t raw[sizeof v];
            std::memcpy(raw, &v, sizeof v);
            bytes.insert(bytes.end(), raw, raw + sizeof v);
        }
        return bytes;
    };
    // 1e-30 is positive but below the 1e-20 limit, so it has to be treated like a zero lag.
    for (const double v : {kNaN, kInf, -kInf, 1e308, -1e308, 0.0, 1e-30})
        inputs.push_back(doubles(v, 600));
    // An infinite lag before a negative one: the first finite lag is not above 1e-20.
    inputs.push_back({0x3a, 0x2d, 0xff, 0xff, 0xff, 0x3a, 0x2d, 0xdf, 0xff, 0x7a,
                      0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x12});
    // A linear congruential generator with a fixed start gives the same bytes on every run. The
    // state carries on from one input to the next, so the 20 inputs differ.
    std::uint32_t state = 12345;
    for (int n = 0; n < 20; ++n) {
        std::vector<std::uint8_t> bytes(2000);
        for (std::uint8_t& b : bytes) {
            state = state * 1103515245u + 12345u;
            // Taken from the upper half of the state, because the low bits of such a generator
            // repeat after short periods.
            b = std::uint8_t(state >> 16);
        }
        inputs.push_back(bytes);
    }
    // The entry returns 0 on every path, so the real checks are the FUZZ_CHECK lines inside it.
    for (const auto& input : inputs)
        EXPECT_EQ(fuzz::FcsDiagramCurvesOneInput(input.data(), input.size()), 0);
}

TEST(FcsChamberLegend, RowsFromTwentySixOnAreNumbers) {
    // All indexes count from 0 and the text from 1, except that rows 0 to 25 become letters: row
    // 25 is Z and row 26 is the number 27. A cell of -1 leaves the chamber out even when a row and
    // a column are given, and the position is used instead. With everything at -1 the text is
    // empty.
    const struct {
        std::int32_t cell, row, column, position;
        const char* text;
    } cases[] = {
        {0, 0, 0, 4, "Chamber A/1"}, {3, 25, 9, 0, "Chamber Z/10"}, {3, 26, 2, 0, "Chamber 27/3"},
        {-1, 3, 2, 6, "Position 7"}, {-1, -1, -1, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatChamberPiece(c.cell, c.row, c.column, c.position), c.text) << c.text;
}

} // namespace
} // namespace ostra
