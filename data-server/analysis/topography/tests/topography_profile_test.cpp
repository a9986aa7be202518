// The profile heights, table spacing and decimals, roughness line, overlay rectangle and the
// stored choices of the measuring strip.
#include <data-server/analysis/topography/topography_profile.h>

#include <data-server/analysis/topography/tests/height_map_fixture.h>
#include <data-server/core/profile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <numeric>
#include <vector>

namespace ostra {
namespace {

// Turns height-map levels into profile heights, table steps, decimals, footer text and overlay
// sizes, and compares them with numbers worked out by hand. The plain functions are tested on
// short vectors, and the extraction tests expect the same rules along a line of a made-up image.
// Level v under threshold T plots at (v - 1 - T) x 0.1 µm, which puts level 0 one step below the
// axis. The settings fixture gives each test a registry folder of its own, so nothing stored
// elsewhere can hide the defaults.
constexpr double kLevelDz = 0.1e-6;

// Samples 0, 1 .. 101: one without surface, then heights rising one level per sample.
std::vector<std::int32_t> RisingSamples() {
    // 102 values end at level 101, whose height is a round (101 - 1) x 0.1 = 10 µm.
    std::vector<std::int32_t> v(102);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(ProfileHeights, RiseFromZeroToTenMicrometresWithTheGapOneLevelBelow) {
    const auto h = ProfileHeights(RisingSamples(), {kLevelDz, 0});
    ASSERT_EQ(h.size(), 102u);
    EXPECT_NEAR(h[0], -0.1e-6, 1e-15) << "no surface plots one level below the axis";
    EXPECT_NEAR(h[1], 0.0, 1e-15);
    EXPECT_NEAR(h[101], 10e-6, 1e-15);
    // The range is (255 - T) levels: 25.5 µm at T = 0 and 23.5 µm at T = 20.
    EXPECT_NEAR(ProfileHeightRange({kLevelDz, 0}), 25.5e-6, 1e-15);
}

TEST(ProfileHeights, ThreeDThresholdShiftsTheCurveAndShrinksTheRange) {
    const auto flat = ProfileHeights(RisingSamples(), {kLevelDz, 0});
    const auto shifted = ProfileHeights(RisingSamples(), {kLevelDz, 20});
    for (std::size_t i = 0; i < flat.size(); ++i)
        EXPECT_NEAR(shifted[i], flat[i] - 20 * kLevelDz, 1e-15) << i;
    EXPECT_NEAR(ProfileHeightRange({kLevelDz, 20}), 235 * kLevelDz, 1e-15);
}

TEST(ProfileHeights, SamplesAtOrBelowTheThresholdAreRoughnessGaps) {
    // Levels 21 and 0 lie at or below T = 20; only 26 and 31 count: zm (5 + 10) / 2 levels.
    const std::vector<std::int32_t> v{0, 21, 26, 31, 21};
    // At T = 20 the heights are -21, 0, 5, 10 and 0 levels; the roughness takes only those above
    // 0.
    const auto r = ComputeProfileRoughness(ProfileHeights(v, {kLevelDz, 20}));
    EXPECT_NEAR(r.zm, 7.5 * kLevelDz, 1e-15);
    EXPECT_NEAR(r.Rt, 5 * kLevelDz, 1e-15);
    // Both remaining heights, 5 and 10, lie 2.5 levels from their mean of 7.5.
    EXPECT_NEAR(r.Ra, 2.5 * kLevelDz, 1e-15);
}

TEST(ProfileTable, StepIsTheLinesPhysicalLengthOverTheSampleCount) {
    struct Case {
        double x1, y1, x2, y2, dx, dy;
        std::size_t n;
        double step;
    } const cases[] = {
        {5, 5, 5, 5, 1e-6, 1e-6, 1, 0.0},  // zero-length line
        {0, 0, 3, 4, 1e-6, 1e-6, 5, 1e-6}, // 3-4-5
        {0, 0, 3, 4, 2e-6, 0.5e-6, 10, std::sqrt(36.0 + 4.0) * 1e-7},
        {10, 0, 0, 0, 1e-6, 1e-6, 4, 2.5e-6}, // reversed
        {0, 0, 3, 4, 1e-6, 1e-6, 0, 0.0},     // no samples
    };
    // Each axis is scaled by its own pixel size before the length is taken: the third case gives
    // sqrt(6² + 2²) / 10 = 0.632 µm. The divisor is the sample count, not one less, and a count of
    // 0 must give 0 instead of a division by zero.
    for (const Case& c : cases)
        EXPECT_NEAR(ProfileTableStep(c.x1, c.y1, c.x2, c.y2, c.dx, c.dy, c.n), c.step, 1e-18)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << " n " << c.n;
}

TEST(ProfileTable, DecimalsFollowThePixelSize) {
    struct Case {
        double dx;
        std::int32_t decimals;
    } const cases[] = {{2e-6, 1}, {1e-6, 2}, {0.5e-6, 2}, {1e-7, 3}, {0.05e-6, 3}, {0.0, 3}};
    // A pixel of exactly 1 µm already gets two decimals, and a size of 0 gets three like the
    // finest pixels.
    for (const Case& c : cases)
        EXPECT_EQ(ProfileTableDecimals(c.dx), c.decimals) << c.dx;
}

TEST(ProfileFooter, ShowsSixValuesInMicrometresWithoutSkewnessAndKurtosis) {
    ProfileRoughness r;
    r.zm = 1.0e-6;
    r.Rq = 2.0e-6;
    // Set to striking values because the footer leaves these two out: neither 77 nor 88 may appear
    // in the text.
    r.Rsk = 77.0;
    r.Rku = 88.0;
    r.Ra = 3.25e-6;
    r.Rt = 4.0e-6;
    r.Rmax = 5.0e-6;
    r.Rz = 6.5e-7;
    EXPECT_EQ(ProfileRoughnessFooter(r),
              "zm: 1.000 \xC2\xB5m     Rq: 2.000 \xC2\xB5m     Ra: 3.250 \xC2\xB5m     "
              "Rt: 4.000 \xC2\xB5m     Rmax: 5.000 \xC2\xB5m     Rz: 0.650 \xC2\xB5m");
}

TEST(ProfileOverlay, LogicalRectangleIsTheDisplayedRangesInNanometres) {
    // Each range is minimum, maximum and display factor. A value divided by its factor is in
    // metres, so 12.8 / 1e6 m = 12800 nm; with factor 1 the values are metres already. The
    // rectangle lists both minima first, then both maxima.
    EXPECT_EQ(ProfileOverlayLogicalRect({0, 12.8, 1e6}, {0, 25.5, 1e6}),
              (LogicalRect{0, 0, 12800, 25500}));
    EXPECT_EQ(ProfileOverlayLogicalRect({1.5e-6, 2.25e-6, 1.0}, {-0.1, 3.0, 1e6}),
              (LogicalRect{1500, -100, 2250, 3000}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A factor near zero or not a number cannot be divided by, and a bound that is not a number
    // has no whole-number form. The result is then empty instead of a rectangle with made-up
    // corners.
    EXPECT_FALSE(ProfileOverlayLogicalRect({0, 1, 1e-21}, {0, 1, 1e6}));
    EXPECT_FALSE(ProfileOverlayLogicalRect({0, 1, 1e6}, {0, 1, nan}));
    EXPECT_FALSE(ProfileOverlayLogicalRect({0, nan, 1e6}, {0, 1, 1e6}));
    EXPECT_FALSE(ProfileOverlayLogicalRect({0, 1e30, 1e6}, {0, 1, 1e6})) << "beyond 32 bits";
}

TEST(ProfileOverlay, PrintTextSizeIsTruncated) {
    // Both sizes fit five times the product of the arguments: 5 x 1.5 x 0.7 = 5.25 is cut to 5,
    // and 5 x 2 x 3 = 30 is exact.
    EXPECT_EQ(ProfileOverlayPrintTextSize(1.5, 0.7), 5);
    EXPECT_EQ(ProfileOverlayPrintTextSize(2.0, 3.0), 30);
    // Converting NaN to a whole number is undefined in C++, so it has to be caught first.
    EXPECT_EQ(ProfileOverlayPrintTextSize(std::numeric_limits<double>::quiet_NaN(), 1.0), 0);
}

// A 64 x 64 display image whose heights rise from level 1 to 101 along x (from x = 56 on), with
// no surface at x = 10.
class ProfileExtraction : public testing::HeightMapTest {
protected:
    CImageContainer* Rising() {
        return Map(
            64, 64,
            [](std::uint32_t, std::uint32_t x) {
                // Whole-number division makes the ramp: x = 28 gives 1 + 50 = 51, and from x = 56
                // it stays at 1 + 100. The added 1 keeps the ramp off level 0, which is reserved
                // for the hole.
                return std::uint8_t(x == 10 ? 0 : 1 + std::min(x * 100 / 56, 100u));
            },
            1e-6, 1e-6, kLevelDz);
    }
    static constexpr ProfileLine kAlongX{0, 32, 63, 32};
};

TEST_F(ProfileExtraction, CurveRisesToTenMicrometresAndTheThresholdShiftsOnlyTheCurve) {
    CImageContainer* image = Rising();
    const auto curve = ExtractProfileCurve(image, kAlongX, 0);
    const auto shifted = ExtractProfileCurve(image, kAlongX, 20);
    const auto table = ExtractProfileTable(image, kAlongX);
    ASSERT_TRUE(curve && shifted && table);
    ASSERT_GE(curve->heights.size(), 64u);
    EXPECT_NEAR(curve->heights.front(), 0.0, 1e-15);
    EXPECT_NEAR(curve->heights.back(), 10e-6, 1e-15);
    // Only column 10 falls below the axis, at (0 - 1) x 0.1 µm.
    EXPECT_NEAR(*std::min_element(curve->heights.begin(), curve->heights.end()), -kLevelDz, 1e-15)
        << "the sample without surface";
    EXPECT_NEAR(curve->heightTop, 25.5e-6, 1e-15);
    EXPECT_NEAR(shifted->heightTop, 23.5e-6, 1e-15);
    // (101 - 1 - 20) x 0.1 = 8 µm.
    EXPECT_NEAR(shifted->heights.back(), 8e-6, 1e-15);
    ASSERT_EQ(table->heights.size(), curve->heights.size());
    EXPECT_EQ(table->heights, curve->heights) << "the table is never shifted";
    // The line spans 63 pixel steps of 1 µm. Divided by the sample count, this puts the last row
    // one step short of the line's end.
    EXPECT_NEAR(table->step, 63e-6 / double(table->heights.size()), 1e-18);
    EXPECT_EQ(table->decimals, 2) << "1 µm pixels";
}

TEST_F(ProfileExtraction, AZeroLengthLineGivesTheTableStepZero) {
    const auto table = ExtractProfileTable(Rising(), {20, 20, 20, 20});
    ASSERT_TRUE(table);
    // A single point is still sampled, so the step is 0 over a positive count.
    EXPECT_FALSE(table->heights.empty());
    EXPECT_EQ(table->step, 0.0);
}

TEST_F(ProfileExtraction, NoImageNoProfile) {
    EXPECT_FALSE(ExtractProfileCurve(nullptr, kAlongX, 0));
    EXPECT_FALSE(ExtractProfileTable(Empty(), kAlongX));
}

class ProfileMeasureChoices : public ::testing::Test {
protected:
    void SetUp() override {
        std::string folder =
            (std::filesystem::temp_directory_path() / "topomeasure-XXXXXX").string();
        // mkdtemp writes the final name over the six X, which is why it gets the string's own
        // buffer. On failure the assertion leaves SetUp before the registry variable is set.
        ASSERT_TRUE(::mkdtemp(folder.data()));
        m_folder = folder;
        ::setenv("KYR_REGISTRY_DIR", m_folder.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("KYR_REGISTRY_DIR");
        std::filesystem::remove_all(m_folder);
    }
    std::filesystem::path m_folder;
};

TEST_F(ProfileMeasureChoices, DefaultsThenStoredValuesReadClamped) {
    namespace S = ProfileMeasureSettings;
    // Read before anything is stored, since the stores in the loop would hide the defaults.
    EXPECT_EQ(S::LineWidthIndex(), 3);
    EXPECT_EQ(S::Color(), 255);
    struct Case {
        std::int32_t stored, width, color;
    } const cases[] = {{2, 2, 2}, {9, 5, 9}, {-3, 0, 0}, {0x1000000, 5, 0xFFFFFF}};
    for (const Case& c : cases) {
        ASSERT_TRUE(S::StoreLineWidthIndex(c.stored));
        ASSERT_TRUE(S::StoreColor(c.stored));
        // The store accepts each value and the limits apply on reading: widths to 0 .. 5, colors
        // to 0 .. 0xFFFFFF. So 9 reads back as width 5 but as color 9.
        EXPECT_EQ(S::LineWidthIndex(), c.width) << c.stored;
        EXPECT_EQ(S::Color(), c.color) << c.stored;
    }
}

} // namespace
} // namespace ostra
