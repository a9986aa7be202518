// The tilt correction and its solver against closed forms and NumPy.
#include <data-server/analysis/topography/topography_tilt.h>

#include <data-server/analysis/topography/tests/height_map_fixture.h>
#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_tilt_rows.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace ostra {
namespace {

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;

// Checks the tilt correction of 8-bit height maps against closed forms, against a plane fit run in
// Python, and against the plain row functions applied one after another. The fixture tests build a
// map, and where the corrected bytes matter they go through Correct and are compared with the
// expected ones. A height of 0 marks a hole and has to come out as 0 again, so real heights use
// levels 1 to 255. The solver is also called directly, without a map, for matrices it must refuse.
constexpr const char* kPlaneScript =
    KYR_TEST_SOURCE_DIR "/data-server/analysis/topography/tests/reference/plane_fit.py";

class TopographyTilt : public testing::HeightMapTest {
protected:
    // Runs one correction into a fresh, empty display and returns its bytes, so a test can call it
    // repeatedly without one result reaching the next.
    std::vector<std::uint8_t> Correct(CImageContainer* map, bool invert, bool automatic,
                                      bool manual, double sx = 0, double sy = 0) {
        CImageContainer* display = Empty();
        // EXPECT rather than ASSERT, because a fatal GoogleTest assertion may only stand in a
        // function that returns void.
        EXPECT_TRUE(CorrectTopographyTilt(display, map, invert, automatic, manual, sx, sy));
        return Plane(display);
    }
};

TEST_F(TopographyTilt, AutomaticTiltFlattensATiltedPlaneOntoLevel128) {
    // z = 20 + 2x + 3y with holes (0) that must stay holes.
    CImageContainer* map = Map(30, 40, [](std::uint32_t y, std::uint32_t x) {
        // The highest value is 20 + 2 * 39 + 3 * 29 = 185, so the cast to a byte never wraps and a
        // 0 can only be a hole.
        return std::uint8_t((x * 7 + y) % 11 == 0 ? 0 : 20 + 2 * x + 3 * y);
    });
    // Only the automatic fit is on. It subtracts the fitted plane lowered by 128, which puts a
    // perfect plane at 128.
    const std::vector<std::uint8_t> out = Correct(map, false, true, false);
    const std::vector<std::uint8_t> in = Plane(map);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (in[i] == 0) {
            EXPECT_EQ(out[i], 0) << i;
            continue;
        }
        // 128 up to the rounding of the solve, which truncation may take just below.
        EXPECT_GE(out[i], 127) << i;
        EXPECT_LE(out[i], 128) << i;
    }
}

TEST_F(TopographyTilt, PagedMapsAreCorrectedAsMapsInMemory) {
    const auto at = [](std::uint32_t y, std::uint32_t x) {
        // Both maps are filled from this one function, so they differ in storage only. Its heights
        // reach at most 40 + 29 + 2 * 19 = 107.
        return std::uint8_t((x * 3 + y) % 9 == 0 ? 0 : 40 + x + 2 * y);
    };
    CImageContainer* committed = Map(20, 30, at);
    CImageContainer* paged = Empty();
    const std::int32_t type = SampleType::k8Bit;
    ASSERT_TRUE(
        paged->Allocate(1, 1, 1, 20, 30, std::span(&type, 1), AllocationKind::kPaged, nullptr));
    // A null return ends the test here, so the unlock below only follows a lock that succeeded.
    ASSERT_EQ(paged->LockData() != nullptr, true);
    paged->UnlockData();
    std::vector<std::uint8_t> line(30);
    for (std::uint32_t y = 0; y < 20; ++y) {
        for (std::uint32_t x = 0; x < 30; ++x)
            line[x] = at(y, x);
        ASSERT_TRUE(paged->WriteLine(0, 0, 0, y, 30, SampleType::k8Bit, line.data()));
    }
    // Automatic and manual tilt are both on, so the fit and the added slopes have to agree for the
    // two kinds of storage.
    EXPECT_EQ(Correct(paged, false, true, true, 0.5, -0.25),
              Correct(committed, false, true, true, 0.5, -0.25));
}

TEST_F(TopographyTilt, DisplayImageTakesTheMapsShapeAndScale) {
    CImageContainer* map = Map(
        5, 7, [](auto, auto) { return 9; }, 2e-6, 3e-6, 4e-8);
    map->m_heightsPerPlane = 1664614;
    CImageContainer* display = Empty();
    // With all three switches off the call still has to succeed and give the empty display its
    // shape and scale.
    ASSERT_TRUE(CorrectTopographyTilt(display, map, false, false, false, 0, 0));
    const ImageDimensions d = display->GetDimensions();
    EXPECT_EQ(d.lines, 5u);
    EXPECT_EQ(d.samples, 7u);
    EXPECT_EQ(d.GetSampleType(0), SampleType::k8Bit);
    EXPECT_EQ(display->m_heightsPerPlane, 1664614);
    EXPECT_DOUBLE_EQ(display->GetVoxelSizeZ(), 4e-8);
    EXPECT_DOUBLE_EQ(display->GetVoxelSizeY(), 3e-6);
    // A null map and a map that holds no image are both refused with false.
    EXPECT_FALSE(CorrectTopographyTilt(display, nullptr, false, false, false, 0, 0));
    EXPECT_FALSE(CorrectTopographyTilt(display, Empty(), false, false, false, 0, 0));
}

TEST_F(TopographyTilt, FittedPlaneAndSolverMatchNumpy) {
    // The fixed seed repeats the heights from run to run. Another standard library may distribute
    // them differently, which does no harm, as the reference is computed from the same heights.
    std::mt19937 random(2150);
    std::uniform_int_distribution<int> level(0, 255);
    std::vector<std::uint8_t> heights(31 * 17);
    // About 30 in 256 samples become holes by the first draw; the second draw can add a few more
    // by giving 0 itself.
    for (auto& h : heights)
        h = std::uint8_t(level(random) < 30 ? 0 : level(random));
    // Lines come before samples, in the same order as the {31, 17} shape handed to NumPy. Both
    // sides must read the bytes alike for the slopes to match.
    HeightPlane plane{31, 17, heights};
    const std::optional<TiltPlane> fit = FitTopographyPlane(plane);
    ASSERT_TRUE(fit);

    // Symmetric and positive definite, as Cholesky needs: the leading minors are 4, 9.75 and
    // 18.125.
    std::array<double, 9> spd{4.0, 1.5, -0.5, 1.5, 3.0, 0.25, -0.5, 0.25, 2.0};
    std::array<double, 3> rhs{1.0, -2.0, 0.5};
    const auto reference =
        RunPythonReference(kPlaneScript,
                           {{"heights", NpyArray::Of<std::uint8_t>(heights, {31, 17})},
                            {"matrix", NpyArray::Of<double>(spd, {3, 3})},
                            {"rhs", NpyArray::Of<double>(rhs, {3})}},
                           {"plane", "solution"});
    ASSERT_TRUE(reference.ok) << reference.error;
    const std::vector<double> expected = reference.outputs.at("plane").As<double>();
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_NEAR(fit->ax, expected[0], 1e-9);
    EXPECT_NEAR(fit->ay, expected[1], 1e-9);
    EXPECT_NEAR(fit->c, expected[2], 1e-9);

    const std::vector<double> solution = reference.outputs.at("solution").As<double>();
    // The solver leaves its answer in rhs, so the script has to receive the right-hand side before
    // this call.
    ASSERT_TRUE(SolveCholesky(3, spd, rhs));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(rhs[i], solution[i], 1e-12) << i;
}

TEST(SolveCholeskyTest, SingularAndIndefiniteMatricesFail) {
    // Rows two and three are multiples of row one, so the second pivot comes to 4 - 2 * 2 = 0.
    std::array<double, 9> singular{1, 2, 3, 2, 4, 6, 3, 6, 9};
    std::array<double, 3> b{1, 2, 3};
    EXPECT_FALSE(SolveCholesky(3, singular, b));
    // The second pivot would be 1 - 3 * 3 = -8, which has no real square root.
    std::array<double, 4> indefinite{1, 3, 3, 1};
    std::array<double, 2> c{1, 1};
    EXPECT_FALSE(SolveCholesky(2, indefinite, c));
    EXPECT_FALSE(SolveCholesky(3, indefinite, c)) << "sizes that do not fit n";
}

TEST_F(TopographyTilt, AMapWithoutAPlaneToFitIsLeftUntilted) {
    // All heights on one line: the normal equations are singular, the plane stays 0.
    CImageContainer* map = Map(
        6, 6, [](std::uint32_t y, std::uint32_t x) { return std::uint8_t(y == 2 ? 10 + x : 0); });
    // The centring on 128 must be absent as well: the heights 10 to 15 come back as 10 to 15.
    const std::vector<std::uint8_t> out = Correct(map, false, true, false);
    EXPECT_EQ(out, Plane(map));
}

TEST_F(TopographyTilt, ManualSlopesInversionAndRecentring) {
    // A constant 100 on 10 x 10, manual slopes 1 and 0.5: p = x + 0.5 y - 7.5, the residues
    // 94 .. 107.5 stay inside the levels.
    CImageContainer* flat = Map(10, 10, [](std::uint32_t y, std::uint32_t x) {
        return std::uint8_t(x == 3 && y == 4 ? 0 : 100);
    });
    // The manual plane is zero at sample (5, 5), half of each size, hence the offset 1 * 5 + 0.5 *
    // 5 = 7.5. The first residue, 107.5, is truncated to 107.
    std::vector<std::uint8_t> out = Correct(flat, false, false, true, 1.0, 0.5);
    EXPECT_EQ(out[0], 107);         // 100 - (-7.5)
    EXPECT_EQ(out[9 * 10 + 9], 94); // 100 - (9 + 4.5 - 7.5)
    EXPECT_EQ(out[4 * 10 + 3], 0) << "a hole stays a hole";

    // Inverted without tilt: 256 - z.
    out = Correct(flat, true, false, false);
    EXPECT_EQ(out[0], 156);
    EXPECT_EQ(out[4 * 10 + 3], 0);

    // A slope of 10 over 30 samples: residues 250 - 10x run from 250 to -40, so the plane is
    // moved by (-40 + 255) / 2 - 128 = -20.5 and the ends are clipped to 255 and to 0.
    CImageContainer* wide = Map(1, 30, [](auto, auto) { return 100; });
    // The spread starts from 1 to 255, so its upper end stays 255 although the largest residue is
    // 250. The first sample becomes 250 + 20.5 = 270.5 and is clipped.
    out = Correct(wide, false, false, true, 10.0, 0.0);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[15], 120); // 100 - (150 - 150 - 20.5)
    EXPECT_EQ(out[29], 0);   // -19.5 is below level 1
}

TEST_F(TopographyTilt, CorrectionEqualsThePlainRowsOfTheFittedPlane) {
    // Tilted rough surfaces with holes: ripples that stay inside the levels (the whole-number
    // pass), and ripples wide enough that the plane is recentred (the plain pass).
    struct Case {
        int ripple;
        bool manual;
        bool invert;
    };
    const std::vector<Case> cases{{9, false, false},   {9, false, true},   {9, true, false},
                                  {200, false, false}, {200, false, true}, {200, true, true}};
    std::mt19937 random(2152);
    for (const Case& c : cases) {
        std::uniform_int_distribution<int> noise(-c.ripple, c.ripple);
        constexpr std::uint32_t kLines = 70, kSamples = 301;
        std::vector<std::uint8_t> heights(std::size_t(kLines) * kSamples);
        // The slope runs from 94 to 153, so a ripple of 9 stays within 85 to 162. The clamp starts
        // at 1 so that noise cannot make extra holes.
        for (std::uint32_t y = 0; y < kLines; ++y)
            for (std::uint32_t x = 0; x < kSamples; ++x)
                heights[std::size_t(y) * kSamples + x] = std::uint8_t(
                    (x * 31 + y * 7) % 13 == 0
                        ? 0
                        : std::clamp(int(120 + 0.11 * x - 0.37 * y) + noise(random), 1, 255));
        // The map reads the stored heights instead of drawing new noise, so both ways work on the
        // same bytes.
        CImageContainer* map = Map(kLines, kSamples, [&](std::uint32_t y, std::uint32_t x) {
            return heights[std::size_t(y) * kSamples + x];
        });
        const double sx = c.manual ? 0.0137 : 0.0, sy = c.manual ? -0.021 : 0.0;

        // The plain way: fit, the slopes, the spread, the recentring, the rows.
        const std::optional<TiltPlane> fit =
            FitTopographyPlane(HeightPlane{kLines, kSamples, heights});
        ASSERT_TRUE(fit);
        TiltPlane p = *fit;
        // Lowering the plane by 128 makes the residues lie around 128 instead of around 0.
        p.c -= 128.0;
        p.ax += sx;
        p.ay += sy;
        // Keeps the plane's value at the middle sample while the slopes change. The halves are
        // whole numbers, 150 and 35, so the manual case takes off 0.0137 * 150 - 0.021 * 35 =
        // 1.32.
        p.c -= sx * double(kSamples / 2) + sy * double(kLines / 2);
        // Starting at the level limits means lo and hi leave them only when some residue does.
        double lo = 1, hi = 255;
        for (std::uint32_t y = 0; y < kLines; ++y)
            FoldResidualSpreadPlain(&heights[std::size_t(y) * kSamples], kSamples, p.ax,
                                    p.ay * y + p.c, lo, hi);
        EXPECT_EQ(lo < 1 || hi > 255, c.ripple > 100) << "the case takes the wanted pass";
        if (lo < 1 || hi > 255)
            p.c += (lo + hi) / 2 - 128.0;
        std::vector<std::uint8_t> expected(heights.size());
        for (std::uint32_t y = 0; y < kLines; ++y)
            WriteCorrectedRowPlain(&heights[std::size_t(y) * kSamples], kSamples, p.ax,
                                   p.ay * y + p.c, c.invert, &expected[std::size_t(y) * kSamples]);

        // Compared byte for byte without a tolerance, so the correction must truncate and clip
        // exactly as the plain rows do.
        EXPECT_EQ(Correct(map, c.invert, true, c.manual, sx, sy), expected)
            << "ripple " << c.ripple << (c.manual ? " manual" : "")
            << (c.invert ? " inverted" : "");
    }
}

} // namespace
} // namespace ostra
