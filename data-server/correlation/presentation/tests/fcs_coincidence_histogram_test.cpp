// The coincidence histogram against NumPy's histogram2d and against hand-counted traces, its
// colour ramp at chosen entries, the class counts at their boundaries, the rectangles of a pane
// and what count-rate traces with samples that are not finite give.
#include <data-server/correlation/presentation/fcs_coincidence_histogram.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace ostra::coincidence_test {

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;

// Compares the histogram builder cell by cell with a Python reference script, then pins its edge
// cases with inputs small enough to count by hand. Times and Rates supply repeatable traces, so a
// failure can be reproduced exactly. The remaining tests cover the helpers around the builder:
// colour table, class count, pane layout and channel names.
constexpr const char* kScript =
    KYR_TEST_SOURCE_DIR "/data-server/correlation/presentation/tests/reference/"
                        "coincidence_histogram.py";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// A sampling interval of 0.1 µs: a class width of 0.5 Hz.
constexpr double kInterval = 1e-7;

std::vector<double> Times(std::size_t n) {
    std::vector<double> t(n);
    for (std::size_t i = 0; i < n; ++i)
        t[i] = kInterval * double(i);
    return t;
}

// Count rates around `level` Hz spread over `spread` Hz, from a fixed sequence.
std::vector<double> Rates(std::size_t n, double level, double spread, std::uint32_t seed) {
    std::vector<double> v(n);
    for (double& x : v) {
        // Unsigned 32-bit arithmetic wraps by definition, so a seed gives the same sequence on
        // every platform. The shift drops the 8 low bits and leaves 24, which the division maps to
        // [0, 1); the sum below therefore stays within `spread` of `level`.
        seed = seed * 1664525u + 1013904223u;
        const double u1 = (seed >> 8) / double(1 << 24);
        seed = seed * 1664525u + 1013904223u;
        const double u2 = (seed >> 8) / double(1 << 24);
        x = level + spread * (u1 + u2 - 1.0); // triangular: a dense middle, thin edges
    }
    return v;
}

TEST(FcsCoincidenceHistogram, MatchesNumpyHistogram2dWithTheSameEdges) {
    struct Case {
        std::size_t n;
        double spreadA, spreadB; // Hz; 0.5 Hz classes
    } cases[] = {
        {100000, 5000.0, 3000.0}, // both channels at 256 classes
        {20000, 40.0, 61.3},      // fewer classes than 256
    };
    for (const Case& c : cases) {
        // The two seeds differ so that the channels don't follow the same sequence.
        const std::vector<double> a = Rates(c.n, 50000.0, c.spreadA, 7);
        const std::vector<double> b = Rates(c.n, 30000.0, c.spreadB, 99);
        const auto h = BuildFcsCoincidenceHistogram(a, Times(c.n), b);
        ASSERT_TRUE(h);
        // Compares two truths: the wide spread must reach exactly 256 columns and the narrow one
        // must not. A spread of 40 covers at most 80 Hz, or 160 classes of 0.5 Hz.
        EXPECT_EQ(h->columns == 256, c.spreadA > 1000) << h->columns;
        // The reference is given the class counts that the builder chose, so the comparison below
        // tests the filling of the cells and not the choice of their number.
        const std::vector<std::uint32_t> shape{h->columns, h->rows};
        const auto reference =
            RunPythonReference(kScript,
                               {{"a", NpyArray::Of<double>(a, {a.size()})},
                                {"b", NpyArray::Of<double>(b, {b.size()})},
                                {"shape", NpyArray::Of<std::uint32_t>(shape, {2})}},
                               {"counts", "pixels"});
        ASSERT_TRUE(reference.ok) << reference.error;
        const auto counts = reference.outputs.at("counts").As<std::uint32_t>();
        const auto pixels = reference.outputs.at("pixels").As<std::uint8_t>();
        ASSERT_EQ(counts.size(), std::size_t(h->rows) * h->columns);
        std::size_t countDiffs = 0, pixelDiffs = 0, padding = 0;
        for (std::uint32_t row = 0; row < h->rows; ++row) {
            // Runs over the stride, not the columns, so that the cells past the last column are
            // visited as well; they must be zero in both arrays.
            for (std::uint32_t col = 0; col < h->stride; ++col) {
                const std::size_t at = std::size_t(row) * h->stride + col;
                if (col >= h->columns) {
                    padding += h->counts[at] + h->pixels[at];
                    continue;
                }
                // The reference has no padding, so its rows are as long as the columns. With 3
                // columns and a stride of 4, row 1 would start at 3 here and at 4 in the
                // histogram.
                const std::size_t ref = std::size_t(row) * h->columns + col;
                // Differences are summed up and checked once; an expectation per cell could print
                // up to 65536 failures.
                countDiffs += h->counts[at] != counts[ref];
                pixelDiffs += h->pixels[at] != pixels[ref];
            }
        }
        EXPECT_EQ(countDiffs, 0u) << c.n;
        EXPECT_EQ(pixelDiffs, 0u) << c.n;
        EXPECT_EQ(padding, 0u);
        // Every generated sample is finite, so none of the pairs may be dropped.
        EXPECT_EQ(h->pairs, c.n);
    }
}

TEST(FcsCoincidenceHistogram, ColourRampEntries) {
    // Red is in the high byte and blue in the low one: 0x7DF700 is (125, 247, 0).
    const struct {
        int index;
        std::uint32_t rgb;
    } cases[] = {
        {0, 0x000000},
        {1, 0x0063CF} /* (0,99,207) */,
        {16, 0x00CF3F} /* (0,207,63) */,
        {64, 0x7DF700},
        {128, 0xFAD200},
        {255, 0xFE0100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FcsCoincidenceColorTable()[std::size_t(c.index)], c.rgb) << c.index;
}

TEST(FcsCoincidenceHistogram, ClassCountAtItsBoundaries) {
    const struct {
        double classes;
        // The count is capped at 256 and never falls below 2. In between a fraction is cut off,
        // 255.5 giving 255, but 3.0 gives 2, so the low end isn't a plain rounding down. Halving
        // and dividing by 0.5 are exact in binary, so the boundaries aren't blurred.
        std::uint32_t bins;
    } cases[] = {{256.0, 256}, {1e9, 256}, {255.5, 255}, {1.7, 2}, {0.0, 2}, {3.0, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(FcsCoincidenceBins(c.classes * 0.5, 0.5), c.bins) << c.classes;
}

TEST(FcsCoincidenceHistogram, HandCountedTraces) {
    // Channel 1 constant: two columns, everything in column 0.
    {
        const std::vector<double> a(10, 2000.0);
        std::vector<double> b(10);
        // Steps of 1.1 Hz are wider than a row, 9.9 / 19 or about 0.52 Hz, so no two samples share
        // a cell. A count of 1 is thus the highest there is, which is why its pixel is 255 below.
        for (int i = 0; i < 10; ++i)
            b[std::size_t(i)] = 1.1 * i;
        const auto h = BuildFcsCoincidenceHistogram(a, Times(10), b);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->columns, 2u);
        EXPECT_EQ(h->rows, 19u); // 9.9 Hz in 0.5 Hz classes
        std::uint32_t inColumn0 = 0;
        for (std::uint32_t row = 0; row < h->rows; ++row)
            inColumn0 += h->counts[row * h->stride];
        EXPECT_EQ(inColumn0, 10u);
        EXPECT_EQ(h->counts[0], 1u);                         // the lowest rate, bottom row
        EXPECT_EQ(h->counts[(h->rows - 1) * h->stride], 1u); // the highest in the top row
        EXPECT_EQ(h->pixels[0], 255);
    }
    // The largest sample lies in the last column; 1000 against 800 samples count 800 pairs.
    {
        std::vector<double> a = Rates(1000, 5000.0, 20.0, 3);
        const std::vector<double> b = Rates(800, 7000.0, 20.0, 4);
        // The outlier stretches the range to about 4000 Hz, hence the 256 columns of nearly 16 Hz
        // each, and leaves it alone in the last one. Its index must stay below 800: later samples
        // have no partner in the shorter trace and aren't counted.
        a[10] = 9000.0;
        const auto h = BuildFcsCoincidenceHistogram(a, Times(1000), b);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->pairs, 800u);
        EXPECT_EQ(h->columns, 256u);
        std::uint32_t lastColumn = 0;
        for (std::uint32_t row = 0; row < h->rows; ++row)
            lastColumn += h->counts[row * h->stride + h->columns - 1];
        EXPECT_EQ(lastColumn, 1u);
    }
}

// A sample counts only if both channels are finite at its index. In "no finite pair" each index
// has at least one bad value, while the last case keeps indices 0 and 3. The overflowing range is
// 3.4e308, beyond the largest double, although each sample is finite.
TEST(FcsCoincidenceHistogram, TracesThatGiveNoImage) {
    const std::vector<double> ok = {1000, 1010, 1020, 1030};
    const struct {
        const char* what;
        std::vector<double> a, times, b;
        bool image;
        std::uint32_t pairs;
    } cases[] = {
        {"one sample", {1000}, {0}, {1000}, false, 0},
        {"too short an interval", ok, {0, 1e-11, 2e-11, 3e-11}, ok, false, 0},
        {"times not finite", ok, {0, 1, 2, kNaN}, ok, false, 0},
        {"no finite pair", {kNaN, kInf, 1, kNaN}, Times(4), {1, kNaN, kInf, -kInf}, false, 0},
        {"a range that overflows", {-1.7e308, 1.7e308, 0, 0}, Times(4), ok, false, 0},
        {"samples not finite left out",
         {1000, kNaN, 1020, 1030},
         Times(4),
         {1000, 1010, kInf, 1030},
         true,
         2},
    };
    for (const auto& c : cases) {
        const auto h = BuildFcsCoincidenceHistogram(c.a, c.times, c.b);
        EXPECT_EQ(h.has_value(), c.image) << c.what;
        if (h) {
            EXPECT_EQ(h->pairs, c.pairs) << c.what;
            // Fits the single case that gives an image; another such case with a different maximum
            // would need its own expected value.
            EXPECT_DOUBLE_EQ(h->maxA, 1030.0);
        }
    }
}

TEST(FcsCoincidenceHistogram, PaneRectangles) {
    const FcsCoincidenceLayout screen = LayoutFcsCoincidence({0, 0, 400, 300}, -1);
    ASSERT_TRUE(screen.drawable);
    // Margins of 60 leave 280 x 180. The plot is a square of the shorter side, centred along the
    // longer: (60 + 340 - 180) / 2 = 110. The left outer strip takes the full height, so the one
    // below the plot is only as wide as the plot.
    EXPECT_EQ(screen.inner, (ClipRect{60, 60, 340, 240}));
    EXPECT_EQ(screen.plot, (ClipRect{110, 60, 290, 240}));
    EXPECT_EQ(screen.outside[0], (ClipRect{0, 0, 110, 300}));
    EXPECT_EQ(screen.outside[2], (ClipRect{110, 240, 290, 300}));

    const FcsCoincidenceLayout tall = LayoutFcsCoincidence({0, 0, 200, 301}, -1);
    EXPECT_EQ(tall.plot, (ClipRect{60, 110, 140, 190})); // (60 + 241 - 80) / 2 rounds down

    // Copy Graphs at font and line scale 10: scale 8, margins of 480 units.
    const double scale = FcsCoincidenceRenderScale(10, 10);
    EXPECT_DOUBLE_EQ(scale, 8.0);
    const FcsCoincidenceLayout copy = LayoutFcsCoincidence({0, 0, 4000, 3000}, scale);
    // The margin grows with the scale, 60 x 8 = 480, and is taken off all four sides.
    EXPECT_EQ(copy.inner, (ClipRect{480, 480, 3520, 2520}));

    // Two margins of 60 use up the whole width of 120, so nothing is left to draw in.
    EXPECT_FALSE(LayoutFcsCoincidence({0, 0, 120, 300}, -1).drawable);
}

// An empty name or exactly one blank gives way to a default numbered from 1; two blanks count as a
// name and are kept.
TEST(FcsCoincidenceHistogram, ChannelNames) {
    EXPECT_EQ(FcsCoincidenceChannelName(" ", 0), "Channel 1");
    EXPECT_EQ(FcsCoincidenceChannelName("", 1), "Channel 2");
    EXPECT_EQ(FcsCoincidenceChannelName("  ", 1), "  ");
    EXPECT_EQ(FcsCoincidenceChannelName("APD Red", 0), "APD Red");
}

} // namespace ostra::coincidence_test
