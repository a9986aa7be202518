// The roughness, volume and developed-area parameters against closed forms and NumPy/SciPy.
#include <data-server/analysis/topography/topography_roughness.h>

#include <data-server/analysis/topography/tests/height_map_fixture.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace ostra {
namespace {

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;

// Feeds small made-up maps and profiles to the roughness functions and compares the results with
// closed forms, and for a random map with a reference script run in Python. Results are in metres,
// so several map tests divide by the voxel depth to compare in levels. Level 0 means no surface
// and is left out, as are profile values of 0 and below. The two map functions return whether they
// succeeded and write through a reference, while ComputeProfileRoughness returns its result and
// answers an empty profile with zeros.
constexpr const char* kStatisticsScript =
    KYR_TEST_SOURCE_DIR "/data-server/analysis/topography/tests/reference/height_statistics.py";

class HeightRoughness : public testing::HeightMapTest {};

TEST_F(HeightRoughness, AMapWithoutSurfaceHasNoParameters) {
    TopographyRoughness r;
    r.Rq = 42;
    // All 64 pixels are level 0, so there is nothing to average and the call must fail without
    // touching r.
    EXPECT_FALSE(ComputeHeightRoughness(Map(8, 8, [](auto, auto) { return 0; }), 0, 0, r));
    EXPECT_EQ(r.Rq, 42) << "nothing written";
}

TEST_F(HeightRoughness, ATenByTenMapHasTwentyFiveBlocksOfTwoByTwo) {
    // Block b (row-major over 2 x 2 blocks) spreads over b levels: Rmax 24, Rz the mean 12.
    // Blocks of any other size would mix the spreads.
    CImageContainer* map = Map(10, 10, [](std::uint32_t y, std::uint32_t x) {
        // At y = 4, x = 7 the block is 2 x 5 + 3 = 13: its first pixel is 100 and the other three
        // are 113, a spread of 13.
        const auto block = std::uint8_t((y / 2) * 5 + x / 2);
        return std::uint8_t(y % 2 == 0 && x % 2 == 0 ? 100 : 100 + block);
    });
    TopographyRoughness r;
    ASSERT_TRUE(ComputeHeightRoughness(map, 0, 0, r));
    const double dz = map->GetVoxelSizeZ();
    EXPECT_NEAR(r.Rmax / dz, 24.0, 1e-9);
    // The spreads 0 .. 24 add up to 300, and 300 / 25 blocks = 12.
    EXPECT_NEAR(r.Rz / dz, 12.0, 1e-9);
    EXPECT_NEAR(r.Rt / dz, 24.0, 1e-9);
}

TEST_F(HeightRoughness, HeightStatisticsMatchNumpyAndScipy) {
    // A fixed seed, so a map that fails comes back on the next run.
    std::mt19937 random(215);
    std::uniform_int_distribution<int> level(0, 255);
    std::vector<std::uint8_t> heights(37 * 23);
    // Two separate draws: the first turns about 40 of 256 pixels into holes, the second gives the
    // level of the others and can itself be 0.
    for (auto& h : heights)
        h = std::uint8_t(level(random) < 40 ? 0 : level(random));
    // 37 lines of 23 pixels, in the same row-major order as the shape handed to the script; with
    // the two swapped the script would still run, but on another map.
    CImageContainer* map =
        Map(37, 23, [&](std::uint32_t y, std::uint32_t x) { return heights[y * 23 + x]; });
    TopographyRoughness r;
    ASSERT_TRUE(ComputeHeightRoughness(map, 0, 0, r));

    const auto reference = RunPythonReference(
        kStatisticsScript, {{"heights", NpyArray::Of<std::uint8_t>(heights, {37, 23})}},
        {"statistics"});
    ASSERT_TRUE(reference.ok) << reference.error;
    const std::vector<double> s = reference.outputs.at("statistics").As<double>();
    ASSERT_EQ(s.size(), 6u);
    // The script sees bare levels and no voxel size, so lengths are divided by dz. Rsk and Rku
    // have no unit and are compared as they are.
    const double dz = map->GetVoxelSizeZ();
    EXPECT_NEAR(r.zm / dz, s[0], 1e-9);
    EXPECT_NEAR(r.Ra / dz, s[1], 1e-9);
    EXPECT_NEAR(r.Rq / dz, s[2], 1e-9);
    EXPECT_NEAR(r.Rt / dz, s[3], 1e-9);
    // Taken from (mean - height): the opposite sign of the skewness of the heights.
    EXPECT_NEAR(-r.Rsk, s[4], 1e-9);
    EXPECT_NEAR(r.Rku, s[5], 1e-9);
}

TEST_F(HeightRoughness, VolumesCountWholeLevelsWithHalfTheCutLevelsOwn) {
    // Levels 1 (2 pixels), 3 (3 pixels) and 6 (4 pixels) cut at level index 4, so L = 3:
    // Vl = (3 - 1) 2 + 2 div 2 + (3 - 3) 3 + 3 div 2 = 6, Vu = (6 - 3) 4 - 4 div 2 = 10.
    const std::vector<std::uint8_t> levels{1, 1, 3, 3, 3, 6, 6, 6, 6, 0, 0, 0};
    CImageContainer* map = Map(
        3, 4, [&](std::uint32_t y, std::uint32_t x) { return levels[y * 4 + x]; }, 2e-6, 3e-6,
        5e-7);
    TopographyRoughness r;
    ASSERT_TRUE(ComputeHeightRoughness(map, 0, 4, r));
    const double cell = 2e-6 * 3e-6;
    EXPECT_DOUBLE_EQ(r.Vl, 6 * cell * 5e-7);
    EXPECT_DOUBLE_EQ(r.Vu, 10 * cell * 5e-7);
    EXPECT_DOUBLE_EQ(r.Au, 4 * cell);
    // The four pixels of level 6 lie above the cut; their share is taken of the nine pixels with a
    // surface, not of all twelve.
    EXPECT_DOUBLE_EQ(r.tp, 4.0 / 9.0);
    EXPECT_DOUBLE_EQ(r.Z, 3 * 5e-7);
}

TEST_F(HeightRoughness, AFlatMapHasNoShapeParametersRatherThanNotANumber) {
    TopographyRoughness r;
    // The spread is 0 here, and skewness and kurtosis divide by powers of it: 0 / 0 would give
    // NaN.
    ASSERT_TRUE(ComputeHeightRoughness(Map(6, 6, [](auto, auto) { return 50; }), 0, 0, r));
    EXPECT_EQ(r.Rq, 0.0);
    EXPECT_EQ(r.Rsk, 0.0);
    EXPECT_EQ(r.Rku, 0.0);
}

TEST_F(HeightRoughness, NonFiniteOrTooSmallVoxelSizesFail) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Levels run from 1 to 7 without a hole, so a failure below can only come from the voxel size.
    CImageContainer* map = Map(4, 4, [](auto y, auto x) { return std::uint8_t(1 + x + y); });
    struct Row {
        HeightVoxel voxel;
        bool roughness;
        bool rdr;
    };
    // The last row separates the two functions: a pixel width of 1e-11 still does for the
    // roughness but is too small for the area ratio.
    const Row rows[] = {
        {{1e-6, 1e-6, 1e-7}, true, true},   {{1e-6, 1e-6, nan}, false, false},
        {{1e-6, 1e-6, inf}, false, false},  {{nan, 1e-6, 1e-7}, false, false},
        {{1e-6, -inf, 1e-7}, false, false}, {{1e-6, 1e-6, 1e-21}, false, false},
        {{1e-11, 1e-6, 1e-7}, true, false},
    };
    for (const Row& row : rows) {
        TopographyRoughness r;
        double rdr = -1;
        EXPECT_EQ(ComputeHeightRoughness(map, 0, 0, row.voxel, r), row.roughness)
            << row.voxel.dx << " " << row.voxel.dy << " " << row.voxel.dz;
        EXPECT_EQ(ComputeDevelopedAreaRatio(map, 0, row.voxel, rdr), row.rdr)
            << row.voxel.dx << " " << row.voxel.dy << " " << row.voxel.dz;
        if (row.roughness) {
            // An accepted voxel size must also lead to finite results, not just to a return value
            // of true.
            EXPECT_TRUE(std::isfinite(r.Vu) && std::isfinite(r.zm) && std::isfinite(r.Rz));
        }
    }
}

TEST_F(HeightRoughness, DevelopedAreaRatio) {
    constexpr double dx = 1e-6, dy = 2e-6, dz = 3e-7;
    constexpr int a = 3; // levels per sample
    struct Row {
        const char* name;
        std::uint32_t lines;
        testing::HeightAt at;
        double rdr;
    };
    // A single line has no neighbour to form cells with, and in the checkerboard each cell has two
    // holes, so both give 0. The plane rises 3 x 0.3 = 0.9 µm per 1 µm pixel and not at all along
    // y, so its area grows by sqrt(1 + 0.81) - 1 = 0.345.
    const Row rows[] = {
        {"one line", 1, [](auto, auto x) { return std::uint8_t(1 + 7 * x); }, 0.0},
        {"flat", 9, [](auto, auto) { return std::uint8_t(77); }, 0.0},
        {"no full cell", 9, [](auto y, auto x) { return std::uint8_t((x + y) % 2 ? 9 : 0); }, 0.0},
        {"plane z = a x", 9, [](auto, auto x) { return std::uint8_t(1 + a * x); },
         std::sqrt(dx * dx + a * a * dz * dz) / dx - 1},
    };
    for (const Row& row : rows) {
        // No area ratio is negative, so a result that was never written cannot pass for the
        // expected 0.
        double rdr = -1;
        ASSERT_TRUE(ComputeDevelopedAreaRatio(Map(row.lines, 12, row.at, dx, dy, dz), 0, rdr))
            << row.name;
        EXPECT_NEAR(rdr, row.rdr, 1e-12) << row.name;
    }
}

TEST(ProfileRoughnessTest, MomentsOverThePositiveValues) {
    // Gaps (0 and below) are left out: the values are 1, 2, 3, 4 µm.
    const std::vector<double> v{1e-6, 0.0, 2e-6, -1.0, 3e-6, 4e-6};
    const ProfileRoughness r = ComputeProfileRoughness(v);
    EXPECT_NEAR(r.zm, 2.5e-6, 1e-18);
    EXPECT_NEAR(r.Ra, 1e-6, 1e-18);
    EXPECT_NEAR(r.Rq, std::sqrt(1.25) * 1e-6, 1e-18);
    EXPECT_NEAR(r.Rsk, 0.0, 1e-12);
    // The deviations are ±0.5 and ±1.5: their fourth powers average 2.5625, divided by the squared
    // variance 1.25² = 1.5625. Their symmetry also makes Rsk 0.
    EXPECT_NEAR(r.Rku, 2.5625 / 1.5625, 1e-12);
    EXPECT_NEAR(r.Rt, 3e-6, 1e-18);
}

TEST(ProfileRoughnessTest, SegmentsAreATenthOfTheProfileTheLastTakingTheRest) {
    const auto alternating = [](std::size_t n) {
        std::vector<double> v(n);
        for (std::size_t i = 0; i < n; ++i)
            v[i] = i % 2 ? 3e-6 : 1e-6;
        return v;
    };
    // 12 samples: segments of one sample each, none with a spread.
    ProfileRoughness r = ComputeProfileRoughness(alternating(12));
    // 12 / 10 is 1 in whole numbers, and one sample alone has no spread.
    EXPECT_EQ(r.Rmax, 0.0);
    EXPECT_EQ(r.Rz, 0.0);
    // Rt looks at the whole profile and not at segments, so it still sees 3 - 1 = 2 µm.
    EXPECT_NEAR(r.Rt, 2e-6, 1e-18);
    // 25 samples: twelve pairs spreading 2 µm and a last segment of one sample that counts.
    r = ComputeProfileRoughness(alternating(25));
    EXPECT_NEAR(r.Rmax, 2e-6, 1e-18);
    // 25 / 10 gives pairs, so there are 13 segments. The last one has spread 0 but still counts in
    // the mean: 24 / 13 = 1.846 µm.
    EXPECT_NEAR(r.Rz, 12 * 2e-6 / 13, 1e-18);
}

TEST(ProfileRoughnessTest, EmptyAndFlatProfilesGiveZeros) {
    const ProfileRoughness empty = ComputeProfileRoughness({});
    EXPECT_EQ(empty.zm, 0.0);
    // Seven samples are fewer than ten, so a tenth of the profile is 0 in whole numbers; this also
    // covers profiles too short to be cut into tenths.
    const std::vector<double> flat(7, 2e-6);
    const ProfileRoughness r = ComputeProfileRoughness(flat);
    EXPECT_EQ(r.Rsk, 0.0);
    EXPECT_EQ(r.Rku, 0.0);
    EXPECT_NEAR(r.zm, 2e-6, 1e-18);
}

} // namespace
} // namespace ostra
