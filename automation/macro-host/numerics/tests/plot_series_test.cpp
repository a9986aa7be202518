// The plot series: its extremes and capacity rules, the copy quirk, the power and phase spectra
// on signals whose spectra are known, and the drawing on a recording canvas.
#include <automation/macro-host/numerics/plot_series.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace kyr7vba {
namespace {

using ::testing::ElementsAre;

// Drives a plot series through filling, copying, spectra and drawing, and compares the points it
// then holds, or the lines it draws, with values worked out by hand. Its operations return 1 when
// done and 0 when refused, and the refusal tests also check what is left in the series. A spectrum
// replaces the series' own points, so a test refills the series before it computes the next one.
// Failure paths are reached by constructing the series with an allocator that returns null, and
// drawing is observed through a canvas that records each polyline.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Both vectors grow by one entry per call, so lines[i] and colors[i] belong to the same polyline.
struct RecordingCanvas : PlotCanvas {
    void DrawPolyline(std::span<const PlotPoint> points, PlotColor color) override {
        // The points are copied because a span does not own them and the caller may reuse its
        // buffer after the call.
        lines.emplace_back(points.begin(), points.end());
        colors.push_back(color);
    }
    std::size_t Vertices() const {
        std::size_t count = 0;
        for (const auto& line : lines)
            count += line.size();
        return count;
    }
    std::vector<std::vector<PlotPoint>> lines;
    std::vector<PlotColor> colors;
};

// Fills a series of n points x = i with y = f(i).
template <class F>
void Fill(CPlotSeries& series, int n, F f) {
    // A failed ASSERT leaves Fill but not the calling test. Allocate has to empty a used series,
    // since several tests refill the same one, and it makes the capacity exactly n.
    ASSERT_EQ(series.Allocate(n), 1);
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(series.Add(i, f(i)), 1);
}

std::vector<double> Ys(const CPlotSeries& s) {
    // Takes Count values, not Capacity. An unallocated series has a null pointer and Count 0,
    // which gives an empty vector.
    return {s.Y.get(), s.Y.get() + s.Count};
}
std::vector<double> Xs(const CPlotSeries& s) {
    return {s.X.get(), s.X.get() + s.Count};
}

void ExpectEmptyExtremes(const CPlotSeries& s) {
    // The empty maxima are tiny positive numbers, not large negative ones, so comparison alone
    // would never lower them to a negative first point.
    EXPECT_EQ(s.XMax, 2.2250738585072014e-308);
    EXPECT_EQ(s.XMin, 1.7976931348623157e+308);
    EXPECT_EQ(s.YMax, 2.2250738585072014e-308);
    EXPECT_EQ(s.YMin, 1.7976931348623157e+308);
}

TEST(PlotSeries, StartsAndResetsEmptyAndTheFirstPointSetsAllExtremes) {
    CPlotSeries s;
    ExpectEmptyExtremes(s);
    EXPECT_EQ(s.Capacity, 0);
    EXPECT_EQ(s.Count, 0);
    EXPECT_EQ(s.X, nullptr);

    ASSERT_EQ(s.Allocate(4), 1);
    EXPECT_EQ(s.Add(-1.0, -2.0), 1); // below both empty maxima: the first point sets them
    EXPECT_EQ(s.XMax, -1.0);
    EXPECT_EQ(s.YMin, -2.0);
    EXPECT_EQ(s.Add(3.0, -5.0), 1);
    EXPECT_EQ(s.SetAt(0, 0.5, 9.0), 1); // overwritten: the old point's contribution stays
    EXPECT_EQ(s.XMin, -1.0);
    EXPECT_EQ(s.XMax, 3.0);
    EXPECT_EQ(s.YMin, -5.0);
    EXPECT_EQ(s.YMax, 9.0);
    // The mean comes from the points now held, (9 − 5) / 2 = 2, while the extremes above still
    // remember the overwritten point.
    EXPECT_DOUBLE_EQ(s.MeanY(), 2.0);

    s.Reset();
    ExpectEmptyExtremes(s);
    EXPECT_EQ(s.Count, 0);
    EXPECT_EQ(s.Capacity, 4);
    // With no points the mean is 0, not the NaN of 0/0.
    EXPECT_EQ(s.MeanY(), 0.0);
}

TEST(PlotSeries, RefusesWhatItCannotHoldAndChangesNothing) {
    CPlotSeries s;
    Fill(s, 2, [](int i) { return 10.0 * i; });
    EXPECT_EQ(s.Add(7.0, 7.0), 0);
    EXPECT_EQ(s.SetAt(2, 7.0, 7.0), 0);
    EXPECT_EQ(s.SetAt(-1, 7.0, 7.0), 0);
    double x = 42.0;
    double y = 42.0;
    EXPECT_EQ(s.GetAt(2, x, y), 0);
    EXPECT_EQ(s.GetAt(-1, x, y), 0);
    EXPECT_EQ(x, 42.0);
    EXPECT_EQ(s.Count, 2);
    EXPECT_THAT(Ys(s), ElementsAre(0.0, 10.0));
    // The refused points had x = 7, so a maximum still at 1 shows that the bounds are checked
    // before the extremes are updated.
    EXPECT_EQ(s.XMax, 1.0);
    EXPECT_EQ(s.YMax, 10.0);
    EXPECT_EQ(s.GetAt(1, x, y), 1);
    EXPECT_EQ(y, 10.0);
}

TEST(PlotSeries, SetAtBeyondCountRaisesIt) {
    CPlotSeries s;
    ASSERT_EQ(s.Allocate(5), 1);
    EXPECT_EQ(s.SetAt(3, 2.0, 4.0), 1);
    EXPECT_EQ(s.Count, 4);
    EXPECT_EQ(s.XMin, 2.0); // a first point
    // An index below Count overwrites without lowering it: Count becomes the larger of its old
    // value and index + 1.
    EXPECT_EQ(s.SetAt(1, 1.0, 1.0), 1);
    EXPECT_EQ(s.Count, 4);
}

std::unique_ptr<double[]> NoMemory(std::size_t) {
    return nullptr;
}

TEST(PlotSeries, AllocateRefusesHostileSizesAndFailuresWithAnEmptySeries) {
    for (const std::int32_t n : {-1, std::numeric_limits<std::int32_t>::min(), kMaxPlotPoints + 1,
                                 std::numeric_limits<std::int32_t>::max()}) {
        CPlotSeries s;
        // Filled first, so that the checks below show a refused Allocate dropping the old points
        // too.
        Fill(s, 3, [](int i) { return i; });
        EXPECT_EQ(s.Allocate(n), 0) << n;
        EXPECT_EQ(s.Capacity, 0);
        EXPECT_EQ(s.Count, 0);
        EXPECT_EQ(s.X, nullptr);
        EXPECT_EQ(s.Add(1.0, 1.0), 0);
    }
    CPlotSeries failing(&NoMemory);
    EXPECT_EQ(failing.Allocate(10), 0);
    EXPECT_EQ(failing.Capacity, 0);
    EXPECT_EQ(failing.Y, nullptr);
}

TEST(PlotSeries, CopyFromWithLastZeroCopiesTheWholeSource) {
    CPlotSeries source;
    Fill(source, 8, [](int i) { return i * i; });
    CPlotSeries copy;
    ASSERT_EQ(copy.Allocate(8), 1);
    // A last index of 0 overrides the first index: all 8 points are copied, not those from 5 on.
    EXPECT_EQ(copy.CopyFrom(source, 5, 0), 1);
    EXPECT_EQ(Ys(copy), Ys(source));

    EXPECT_EQ(copy.CopyFrom(source, 2, 4), 1);
    EXPECT_THAT(Ys(copy), ElementsAre(4.0, 9.0, 16.0));
    // Both ends are inclusive, so 2..4 gives three points. The minimum is 2, not the 0 of the
    // earlier copy, so the extremes start afresh with each copy.
    EXPECT_EQ(copy.XMin, 2.0);

    CPlotSeries small;
    ASSERT_EQ(small.Allocate(4), 1);
    EXPECT_EQ(small.CopyFrom(source, 0, 0), 0); // last 7 beyond the capacity
    EXPECT_EQ(copy.CopyFrom(source, 0, 8), 0);  // beyond the source
    EXPECT_EQ(copy.CopyFrom(source, -1, 3), 0);
    EXPECT_THAT(Ys(copy), ElementsAre(4.0, 9.0, 16.0));

    // Source and target share their arrays here. Points 3..5 move down to 0..2, which fails if the
    // target is emptied before the source's bounds are read.
    EXPECT_EQ(source.CopyFrom(source, 3, 5), 1); // from itself
    EXPECT_THAT(Ys(source), ElementsAre(9.0, 16.0, 25.0));
}

TEST(PlotSeries, PowerSpectrumRefusalsLeaveTheSeriesAsItWas) {
    struct Case {
        const char* what;
        int points;
        double reference;
        bool sameFirstX;
        int phaseResult; // the phase spectrum knows no reference
    };
    // NaN compares false with everything, so a plain test for "below 1" would let it through.
    // Equal first abscissae leave no sample rate, since 1/(X1 − X0) would divide by zero.
    const Case cases[] = {
        {"reference below 1", 8, 0.5, false, 1},
        {"reference NaN", 8, std::numeric_limits<double>::quiet_NaN(), false, 1},
        {"one point", 1, 1.0, false, 0},
        {"equal first abscissae", 8, 1.0, true, 0},
        {"length with the prime 41", 41, 1.0, false, 0},
    };
    for (const Case& c : cases) {
        CPlotSeries s;
        Fill(s, c.points, [](int i) { return 1.0 + i; });
        if (c.sameFirstX) {
            ASSERT_EQ(s.SetAt(1, 0.0, 2.0), 1);
        }
        const std::vector<double> before = Ys(s);
        EXPECT_EQ(s.PowerSpectrum(c.reference, 0, 0.0, CPlotSeries::kPower), 0) << c.what;
        EXPECT_EQ(Ys(s), before) << c.what;
        // Runs after the comparison with the old values, because a phase spectrum that succeeds
        // replaces the points. Both calls pass no window flag, as a window would change the values
        // even when the call is refused.
        EXPECT_EQ(s.PhaseSpectrum(0), c.phaseResult) << c.what;
    }
}

TEST(PlotSeries, PowerSpectrumOfAConstantHasOnlyItsQuarteredMeanPower) {
    CPlotSeries s;
    Fill(s, 8, [](int) { return 2.0; });
    ASSERT_EQ(s.PowerSpectrum(1.0, 0, 0.0, CPlotSeries::kPower), 1);
    EXPECT_THAT(Ys(s), ElementsAre(4.0, 0.0, 0.0, 0.0));      // 4/64·16²·0.25
    EXPECT_THAT(Xs(s), ElementsAre(0.0, 0.125, 0.25, 0.375)); // i·S/n with S = 1/(X1 − X0)

    Fill(s, 8, [](int) { return 2.0; });
    // Power 4 over reference 2 gives 10·log10(2), about 3.01 dB. The given rate 16 replaces the
    // one derived from the abscissae, so bin 1 lies at 16/8 = 2.
    ASSERT_EQ(s.PowerSpectrum(2.0, 0, 16.0, CPlotSeries::kDecibel), 1);
    EXPECT_NEAR(s.Y[0], 10.0 * std::log10(2.0), 1e-12);
    EXPECT_EQ(s.Y[1], -kInf); // an empty bin stays −inf for callers that test for it
    EXPECT_EQ(s.X[1], 2.0);

    Fill(s, 8, [](int) { return 2.0; });
    ASSERT_EQ(s.PowerSpectrum(1.0, 0, 0.0, 9), 1); // an unknown kind: no spectrum
    EXPECT_EQ(s.Count, 0);
}

TEST(PlotSeries, AmplitudeSpectrumOfASineOnItsBinIsItsAmplitude) {
    CPlotSeries s;
    // Five whole periods fall exactly on bin 5. A fractional number of periods would spread over
    // the neighbouring bins, and the zeros expected below would not hold.
    Fill(s, 64, [](int i) { return 3.0 * std::sin(2.0 * std::numbers::pi * 5.0 * i / 64.0); });
    ASSERT_EQ(s.PowerSpectrum(1.0, 0, 0.0, CPlotSeries::kAmplitude), 1);
    ASSERT_EQ(s.Count, 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_NEAR(s.Y[static_cast<std::size_t>(i)], i == 5 ? 3.0 : 0.0, 1e-9) << i;
}

TEST(PlotSeries, PowerSpectrumOfACopiesFirst) {
    CPlotSeries source;
    Fill(source, 1200, [](int i) { return std::cos(2.0 * std::numbers::pi * 30.0 * i / 1200.0); });
    CPlotSeries spectrum;
    ASSERT_EQ(spectrum.Allocate(1200), 1);
    ASSERT_EQ(spectrum.PowerSpectrumOf(source, 1.0, 0, 0.0, CPlotSeries::kAmplitude), 1);
    EXPECT_EQ(spectrum.Count, 600);
    EXPECT_NEAR(spectrum.Y[30], 1.0, 1e-9);
    EXPECT_EQ(source.Count, 1200);
    CPlotSeries tooSmall;
    ASSERT_EQ(tooSmall.Allocate(100), 1);
    EXPECT_EQ(tooSmall.PowerSpectrumOf(source, 1.0, 0, 0.0, CPlotSeries::kAmplitude), 0);
}

// Allocations after the series' own two fail: the spectrum's work arrays.
int g_allocationsLeft = 0;
std::unique_ptr<double[]> FailingAfterSome(std::size_t count) {
    // Starting from 2, two calls succeed and the third returns null; the counter then goes
    // negative and every later call fails until it is set again.
    if (g_allocationsLeft-- <= 0)
        return nullptr;
    return std::make_unique<double[]>(count);
}

TEST(PlotSeries, WindowsApplyInPlaceEvenWhenTheWorkArraysCannotBeHad) {
    g_allocationsLeft = 2;
    CPlotSeries s(&FailingAfterSome);
    Fill(s, 5, [](int) { return 1.0; });
    // The call is refused, yet the window has already been multiplied into the points. As all of
    // them were 1, they now hold the window itself.
    EXPECT_EQ(s.PowerSpectrum(1.0, CPlotSeries::kWindowOn, 0.0, CPlotSeries::kPower), 0);
    // Hamming: 0.54 − 0.46·cos(2πi/4).
    const std::vector<double> hamming = Ys(s);
    const double expectedHamming[] = {0.08, 0.54, 1.0, 0.54, 0.08};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(hamming[i], expectedHamming[i], 1e-12) << i;

    g_allocationsLeft = 2;
    CPlotSeries p(&FailingAfterSome);
    Fill(p, 5, [](int) { return 1.0; });
    EXPECT_EQ(p.PhaseSpectrum(CPlotSeries::kWindowOn), 0);
    // Sine: sin(πi/4).
    const double expectedSine[] = {0.0, std::sqrt(0.5), 1.0, std::sqrt(0.5), 0.0};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(p.Y[i], expectedSine[i], 1e-12) << i;
}

TEST(PlotSeries, PhaseOfASineOnItsBinIsZeroAndOfACosineNinetyDegrees) {
    struct Case {
        const char* what;
        double (*wave)(double);
        double degrees;
    };
    // Phase is counted from a sine: the transform of a sine on its bin has the angle −90 degrees
    // and that of a cosine 0, so the expected values are 90 higher.
    const Case cases[] = {{"sine", [](double a) { return std::sin(a); }, 0.0},
                          {"cosine", [](double a) { return std::cos(a); }, 90.0}};
    for (const Case& c : cases) {
        CPlotSeries s;
        ASSERT_EQ(s.Allocate(40), 1);
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(s.Add(0.5 * i, c.wave(2.0 * std::numbers::pi * 4.0 * i / 40.0)), 1);
        ASSERT_EQ(s.PhaseSpectrum(0), 1) << c.what;
        ASSERT_EQ(s.Count, 20);
        // Over whole periods bin zero sums to rounding noise, whose angle would be arbitrary, so
        // an exact zero is expected there. The other empty bins are not compared.
        EXPECT_EQ(s.Y[0], 0.0);
        EXPECT_NEAR(s.Y[4], c.degrees, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(s.X[4], 4.0 / (0.5 * 40)) << c.what;
    }
}

TEST(PlotSeriesDraw, AnEmptyRangeDrawsNothing) {
    CPlotSeries s;
    Fill(s, 10, [](int i) { return i; });
    RecordingCanvas canvas;
    // The range reads x from, x to, y from, y to. This one has no height and the next no width, so
    // neither has a scale.
    EXPECT_EQ(s.Draw(canvas, {0, 0, 100, 100}, {0.0, 10.0, 3.0, 3.0}, 0xFF), 0);
    EXPECT_EQ(s.Draw(canvas, {0, 0, 100, 100}, {2.0, 2.0, 0.0, 10.0}, 0xFF), 0);
    EXPECT_TRUE(canvas.lines.empty());
}

TEST(PlotSeriesDraw, VerticesOnTheEdgesOrNotFiniteBreakTheLine) {
    // Range 0..10 into 100 pixels: x = i·10 px. Points at px 0 (left edge), 100 (right edge) and
    // a −inf value are not drawn.
    CPlotSeries s;
    ASSERT_EQ(s.Allocate(11), 1);
    const double ys[] = {5, 5, 6, 7, -kInf, 5, 5, 5, std::numeric_limits<double>::quiet_NaN(),
                         5, 5};
    for (int i = 0; i <= 10; ++i)
        ASSERT_EQ(s.Add(i, ys[i]), 1);
    RecordingCanvas canvas;
    EXPECT_EQ(s.Draw(canvas, {0, 0, 100, 50}, {0.0, 10.0, 0.0, 10.0}, 0x00FF00), 1);
    // py = 5·(y − 0); device y = 50 − py.
    ASSERT_EQ(canvas.lines.size(), 2u);
    // Point 3 has y = 7: py is 5·7 = 35 and the device row 50 − 35 = 15.
    EXPECT_THAT(canvas.lines[0],
                ElementsAre(PlotPoint{10, 25}, PlotPoint{20, 20}, PlotPoint{30, 15}));
    EXPECT_THAT(canvas.lines[1],
                ElementsAre(PlotPoint{50, 25}, PlotPoint{60, 25}, PlotPoint{70, 25}));
    // Point 9 stands alone between the NaN and the right edge: one vertex draws no line.
    EXPECT_THAT(canvas.colors, ElementsAre(0x00FF00u, 0x00FF00u));
}

TEST(PlotSeriesDraw, AveragesEachPixelColumnIntoOneVertex) {
    CPlotSeries s;
    Fill(s, 2400, [](int i) { return std::sin(2.0 * std::numbers::pi * i / 2400.0); });
    RecordingCanvas canvas;
    ASSERT_EQ(s.Draw(canvas, {0, 0, 300, 100}, {0.0, 2400.0, -1.1, 1.1}, 0xFF), 1);
    EXPECT_LE(canvas.Vertices(), 300u);
    EXPECT_GE(canvas.Vertices(), 298u); // every column but the edge one
    ASSERT_EQ(canvas.lines.size(), 1u);
    // Column 75 averages the samples 600 .. 607 around the crest.
    double mean = 0.0;
    for (int i = 600; i < 608; ++i)
        mean += std::sin(2.0 * std::numbers::pi * i / 2400.0) / 8.0;
    const auto& line = canvas.lines[0];
    const auto crest =
        std::find_if(line.begin(), line.end(), [](const PlotPoint& p) { return p.x == 75; });
    ASSERT_NE(crest, line.end());
    // Truncation comes before the subtraction: 95.45 becomes 95 and the row is 5, whereas
    // truncating 100 − 95.45 would give 4.
    EXPECT_EQ(crest->y, 100 - static_cast<int>(100.0 / 2.2 * (mean + 1.1)));
}

} // namespace
} // namespace kyr7vba
