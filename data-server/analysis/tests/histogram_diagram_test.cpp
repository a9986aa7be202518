// The histogram diagram of one channel built from its bins: the footer lines of synthetic planes
// against NumPy's counts, the bins shown by the ignore options, the intensity axis labelled bin x
// step, the frequency axis by scaling mode, and a zoom kept or reset across rebuilds.
#include <data-server/analysis/histogram_diagram.h>
#include <data-server/analysis/tests/numpy_reference.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace ostra {
namespace {

using test_support::NumpyNumbers;

// Each test hands bins to BuildHistogramDiagram and reads back what the diagram then holds:
// footers, axes, bars, colours and the flag for bars-only changes. The bins are NumPy's counts of
// a synthetic plane, through ReferenceBins, or are filled by hand where the result is easy to work
// out. Input reports a plane of kSide x kSide = 262144 pixels whatever the bins add up to. Several
// tests build repeatedly into one diagram and rely on what the previous build left there, so their
// steps must stay in order.
constexpr std::int64_t kSide = 512;

// A plane's bins of `step` intensities each, as NumPy counts them.
template <class Sample>
std::vector<std::int32_t> ReferenceBins(const std::vector<Sample>& plane, const char* dtype,
                                        std::int32_t levels, std::int32_t step) {
    // The double negation rounds the bin count up, since Python's // rounds down: 4096 levels in
    // steps of 16 give 256, and 100 would give 7. minlength pads the empty high bins, so a dark
    // plane still yields the full length.
    const std::vector<std::int64_t> counts =
        NumpyNumbers(plane, dtype,
                     "print(*np.bincount(s // " + std::to_string(step) + ", minlength=-(-" +
                         std::to_string(levels) + " // " + std::to_string(step) + ")))");
    return {counts.begin(), counts.end()};
}

HistogramDiagramInput Input(const std::vector<std::int32_t>& bins, HistogramBinOptions options) {
    HistogramDiagramInput in;
    in.bins = bins;
    in.options = options;
    in.planePixels = kSide * kSide;
    in.channelName = "Ch1";
    return in;
}

std::vector<std::string> Footers(const CDiagramWithText& diagram) {
    std::vector<std::string> lines;
    for (const auto& line : diagram.Footers())
        lines.push_back(line->Text);
    return lines;
}

TEST(HistogramDiagram, TheFooterNamesTheLargestFrequencyAndTheIntensitiesFound) {
    // A plane of one intensity; a black plane with ignore black; two intensities tied at the
    // largest frequency, of which the lower is named.
    std::vector<std::uint8_t> single(kSide * kSide, 77);
    std::vector<std::uint8_t> tied(kSide * kSide, 0);
    // Each value takes half of the 262144 pixels, 131072, which makes the tie exact.
    for (std::size_t i = 0; i < tied.size(); ++i)
        tied[i] = i % 2 ? 200 : 90;
    const std::vector<std::uint8_t> black(kSide * kSide, 0);
    // The black plane has its whole count in bin 0, and ignoring black starts the shown bins at 1.
    // What remains is zero, so the largest frequency is 0, the first shown intensity, 1, is named,
    // and the range gives way to "No values found."
    struct Case {
        const std::vector<std::uint8_t>* plane;
        HistogramBinOptions options;
        std::vector<std::string> footers;
    } cases[] = {
        {&single,
         {},
         {"Maximum frequency is 262144 at Intensity = 77 .",
          "Values found from Minimum = 77  to Maximum = 77 ."}},
        {&black, {1, true}, {"Maximum frequency is 0 at Intensity = 1 .", "No values found."}},
        {&tied,
         {},
         {"Maximum frequency is 131072 at Intensity = 90 .",
          "Values found from Minimum = 90  to Maximum = 200 ."}},
    };
    for (const Case& c : cases) {
        const std::vector<std::int32_t> bins = ReferenceBins(*c.plane, "uint8", 256, 1);
        ASSERT_EQ(bins.size(), 256u) << "NumPy's counts";
        CDiagramWithText diagram;
        ASSERT_TRUE(BuildHistogramDiagram(diagram, Input(bins, c.options), true));
        EXPECT_EQ(Footers(diagram), c.footers);
    }
}

TEST(HistogramDiagram, TheFooterAgreesWithNumpyOnANoisyTwelveBitPlane) {
    std::mt19937 random(166);
    // The distribution's output may differ between standard libraries even with a fixed seed, so
    // the expected footer is computed from this very plane and not written down.
    std::normal_distribution<double> noise(1500, 300);
    std::vector<std::uint16_t> plane(kSide * kSide);
    // Clamping comes before the cast because converting a negative double to an unsigned type is
    // undefined, and 4095 keeps the highest bin at 4095 / 16 = 255.
    for (std::uint16_t& v : plane)
        v = static_cast<std::uint16_t>(std::clamp(noise(random), 0.0, 4095.0));
    constexpr std::int32_t kStep = 16;
    const std::vector<std::int32_t> bins = ReferenceBins(plane, "uint16", 4096, kStep);
    ASSERT_EQ(bins.size(), 256u);
    // Over bins 1 ... 254: the largest count, its first bin, the first and last bins counted.
    const std::vector<std::int64_t> expected = NumpyNumbers(
        plane, "uint16",
        "b = np.bincount(s // 16, minlength=256)[1:255]\n"
        "nz = np.nonzero(b)[0]\n"
        "print(b.max(), (np.argmax(b) + 1) * 16, (nz[0] + 1) * 16, (nz[-1] + 1) * 16)");
    // The slice [1:255] drops bins 0 and 255, as the two ignore options do, and shifts the indices
    // down by one; hence the + 1 before the step is applied. Index 92 of the slice is bin 93,
    // intensity 1488. argmax takes the first of equal counts, the same choice of the lower
    // intensity as in the tied case above.
    ASSERT_EQ(expected.size(), 4u);
    CDiagramWithText diagram;
    ASSERT_TRUE(BuildHistogramDiagram(diagram, Input(bins, {kStep, true, true}), true));
    EXPECT_EQ(Footers(diagram), (std::vector<std::string>{
                                    "Maximum frequency is " + std::to_string(expected[0]) +
                                        " at Intensity = " + std::to_string(expected[1]) + " .",
                                    "Values found from Minimum = " + std::to_string(expected[2]) +
                                        "  to Maximum = " + std::to_string(expected[3]) + " ."}));
}

TEST(HistogramDiagram, TheBarsAreTheShownBinsOnAnAxisOfBinTimesStep) {
    std::vector<std::int32_t> eightBit(256);
    // Three times the index makes each bar tell its bin: 3 can only be bin 1 and 762 only bin 254.
    for (std::int32_t i = 0; i < 256; ++i)
        eightBit[static_cast<std::size_t>(i)] = i * 3;
    CDiagramWithText diagram;
    ASSERT_TRUE(BuildHistogramDiagram(diagram, Input(eightBit, {1, true, true}), true));
    const CDiagramData* x = diagram.GetXData(0);
    const CDiagramData* y = diagram.GetYData(0);
    ASSERT_TRUE(x && y);
    EXPECT_TRUE(x->IsImplicit());
    EXPECT_EQ(x->Start, 1.0) << "ignore black";
    EXPECT_EQ(x->Count, 254) << "bins 1 ... 254";
    EXPECT_EQ(y->Count, 254);
    EXPECT_EQ(y->GetValue(0), 3.0);
    EXPECT_EQ(y->GetValue(253), 254 * 3.0);
    EXPECT_EQ(y->SymbolKind, kSymbolBars);
    EXPECT_EQ(y->Color, 0u) << "black outlines";
    // Red is the low byte of these colours, so 0x0000FF is red, not blue.
    EXPECT_EQ(y->FillColor, 0x0000FFu) << "red until the display sets the channel's colour";
    EXPECT_EQ(diagram.YAxis->Title.GetString(), std::string("Absolute Frequency Ch1"));
    EXPECT_EQ(diagram.XAxis->Title.GetString(), std::string("Intensity"));

    // 12-bit data in steps of 16: 256 bins, the labels running 0 ... 4096.
    const std::vector<std::int32_t> twelveBit(256, 5);
    HistogramDiagramInput in = Input(twelveBit, {16});
    in.intensityRange = 4096;
    ASSERT_TRUE(BuildHistogramDiagram(diagram, in, true));
    CDiagramAxis& axis = *diagram.XAxis;
    // The axis itself runs in bins, 0 ... 256; the scaled limits used for the labels are those
    // times the step, 256 x 16 = 4096.
    EXPECT_EQ(axis.FullMax, 256.0);
    EXPECT_EQ(axis.ScaledMin, 0.0);
    EXPECT_EQ(axis.ScaledMax, 4096.0);
    EXPECT_EQ(axis.GetTickLabel(0), "0");
    EXPECT_EQ(axis.FormatTickValue(axis.ScaledMax), "4096");
    EXPECT_EQ(diagram.GetXData(0)->Count, 256);
}

TEST(HistogramDiagram, IgnoringRareValuesZeroesEveryBinBelowFourPercentOfThePlane) {
    // Four percent of 262144 is 10485.76, cut to 10485; a bin equal to the limit stays. The limit
    // follows planePixels and not the bins' sum: these add up to 220969, whose four percent, about
    // 8838, would let bin 10 through.
    EXPECT_EQ(RareFrequencyLimit(kSide * kSide), 10485);
    std::vector<std::int32_t> bins(256, 0);
    bins[10] = 10484;
    bins[20] = 10485;
    bins[30] = 200000;
    CDiagramWithText diagram;
    ASSERT_TRUE(BuildHistogramDiagram(diagram, Input(bins, {1, false, false, true}), true));
    const CDiagramData* y = diagram.GetYData(0);
    EXPECT_EQ(y->GetValue(10), 0.0);
    EXPECT_EQ(y->GetValue(20), 10485.0);
    EXPECT_EQ(y->GetValue(30), 200000.0);
    EXPECT_EQ(Footers(diagram)[1], "Values found from Minimum = 20  to Maximum = 30 .");
    EXPECT_EQ(bins[10], 10484) << "the caller's frequencies stay as they were";
}

TEST(HistogramDiagram, TheFrequencyAxisFollowsTheScalingMode) {
    std::vector<std::int32_t> bins(256, 0);
    bins[0] = 90000; // black, left out
    bins[50] = 700;
    // Auto takes the largest shown bin, 700, all-channels takes the maximum passed in, and fixed
    // drops the decimals of its own maximum. Mode 3 has to work because ReadHistogramScaling can
    // return it: a stored 7 is clamped to 3.
    struct Case {
        HistogramScaling scaling;
        double top;
        bool equalSteps;
    } cases[] = {
        {{HistogramScalingMode::kAuto, 1000}, 700, false},
        {{HistogramScalingMode::kAllChannels, 1000}, 2500, false},
        {{HistogramScalingMode::kFixed, 1000.9}, 1000, true},
        {{3, 1000}, 700, false}, // no mode: Auto
    };
    for (const Case& c : cases) {
        HistogramDiagramInput in = Input(bins, {1, true});
        in.scaling = c.scaling;
        in.allChannelsMaximum = 2500;
        CDiagramWithText diagram;
        ASSERT_TRUE(BuildHistogramDiagram(diagram, in, true));
        const CDiagramAxis& y = *diagram.YAxis;
        EXPECT_EQ(y.FullMin, 0.0) << c.scaling.mode;
        EXPECT_EQ(y.FullMax, c.top) << c.scaling.mode;
        EXPECT_EQ(y.EqualDivisions != 0, c.equalSteps) << c.scaling.mode;
        if (c.equalSteps) {
            EXPECT_EQ(y.FirstTick, 0.0);
            EXPECT_EQ(y.LastTick, 1000.0);
            EXPECT_DOUBLE_EQ(y.TickStep, 1000.0 / 6) << "six equal steps";
        }
    }
}

TEST(HistogramDiagram, ARebuildKeepsTheZoomUnlessToldToResetIt) {
    std::vector<std::int32_t> bins(256, 10);
    CDiagramWithText diagram;
    ASSERT_TRUE(BuildHistogramDiagram(diagram, Input(bins, {}), true));
    diagram.XAxis->DisplayMin = 40;
    diagram.XAxis->DisplayMax = 80;
    diagram.YAxis->DisplayMax = 5;
    bins[60] = 999;
    HistogramDiagramInput in = Input(bins, {});
    // The zoom is kept while the data's range moves on: FullMax rises from 10 to 999 but
    // DisplayMax stays at 5.
    in.resetZoom = false;
    ASSERT_TRUE(BuildHistogramDiagram(diagram, in, true));
    EXPECT_EQ(diagram.XAxis->DisplayMin, 40.0);
    EXPECT_EQ(diagram.XAxis->DisplayMax, 80.0);
    EXPECT_EQ(diagram.YAxis->DisplayMax, 5.0);
    EXPECT_EQ(diagram.YAxis->FullMax, 999.0) << "the new data's range";
    EXPECT_EQ(diagram.GetYData(0)->GetValue(60), 999.0);
    in.resetZoom = true;
    ASSERT_TRUE(BuildHistogramDiagram(diagram, in, true));
    EXPECT_EQ(diagram.XAxis->DisplayMin, 0.0);
    EXPECT_EQ(diagram.YAxis->DisplayMax, 999.0);

    // The result says whether the colour changed, so setting the same one again gives false.
    EXPECT_TRUE(SetHistogramBarColour(diagram, 0x00FF00));
    EXPECT_EQ(diagram.GetYData(0)->FillColor, 0x00FF00u);
    EXPECT_FALSE(SetHistogramBarColour(diagram, 0x00FF00)) << "already";
}

TEST(HistogramDiagram, OnlyNewBarsUnderTheSameAxesAndTextsAskForThePlotAlone) {
    std::vector<std::int32_t> bins(256, 10);
    bins[100] = 500;
    HistogramDiagramInput in = Input(bins, {});
    // A fixed maximum holds the frequency axis at 1000, so a taller bar changes the footer alone.
    // Under Auto the axis would move as well and the cases below could not tell the two apart.
    in.scaling = {HistogramScalingMode::kFixed, 1000};
    CDiagramWithText diagram;
    // Starts as true so that the first build has to write false.
    bool onlyBars = true;
    ASSERT_TRUE(BuildHistogramDiagram(diagram, in, true, &onlyBars));
    EXPECT_FALSE(onlyBars) << "the first build";
    std::vector<std::int32_t> other = bins;
    other[50] = 20; // the same largest frequency and range found
    std::vector<std::int32_t> larger = bins;
    larger[100] = 600;
    // Ignoring black counts as another footer because bin 0 holds 10: the minimum found goes from
    // 0 to 1.
    struct Case {
        const char* change;
        std::function<void(HistogramDiagramInput&)> make;
        bool onlyBars;
    } cases[] = {
        {"the same bins", [](HistogramDiagramInput&) {}, true},
        {"other bars, the same texts", [&](HistogramDiagramInput& i) { i.bins = other; }, true},
        {"a new largest frequency", [&](HistogramDiagramInput& i) { i.bins = larger; }, false},
        {"another footer", [&](HistogramDiagramInput& i) { i.options.ignoreBlack = true; }, false},
        {"another axis", [](HistogramDiagramInput& i) { i.scaling.maximum = 2000; }, false},
        {"another title", [](HistogramDiagramInput& i) { i.channelName = "Ch2"; }, false},
    };
    for (const Case& c : cases) {
        HistogramDiagramInput next = in;
        c.make(next);
        ASSERT_TRUE(BuildHistogramDiagram(diagram, next, true, &onlyBars));
        EXPECT_EQ(onlyBars, c.onlyBars) << c.change;
        // The flag compares a build with what the diagram already holds, so each case needs the
        // same starting point.
        ASSERT_TRUE(BuildHistogramDiagram(diagram, in, true)) << "back as it was";
    }
}

TEST(HistogramDiagram, NoShownBinEndsTheBuildWithTheLowMemoryError) {
    testing::RegisteredFakeHost app;
    // A single bin is both the first and the last, so leaving out either end leaves nothing to
    // show. The last argument decides about the message: false reports the error, true fails
    // silently.
    const std::vector<std::int32_t> one{5};
    CDiagramWithText diagram;
    EXPECT_FALSE(BuildHistogramDiagram(diagram, Input(one, {1, true}), false));
    ASSERT_EQ(app.host.texts().size(), 1u);
    EXPECT_EQ(app.host.texts()[0], "System is low on memory.");
    EXPECT_FALSE(BuildHistogramDiagram(diagram, Input(one, {1, false, true}), true));
    EXPECT_EQ(app.host.texts().size(), 1u) << "quiet";
}

} // namespace
} // namespace ostra
