// Colocalisation: the mask each pixel takes from the scatter mask by its pair of display values,
// the statistics of the counted pixels against a plain double-precision computation in several
// plane modes and sample depths, areas, the inverted flag and the refusals.
#include <data-server/display/analysis/colocalisation.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/analysis/tests/expect_refusals.h>
#include <data-server/display/analysis/tests/random_image.h>
#include <data-server/display/display_format.h>
#include <data-server/display/row_buffer.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace ostra {
namespace {

using testing::At;
using testing::kT;
using testing::kX;
using testing::kY;
using testing::kZ;

// Channels 0 and 1 as A and B.
struct ColocalisationFormat : testing::IndexedFormat {
    // The plane mode goes into the low four bits, which 0x50 leaves clear. Both channels exist in
    // the two-channel image; the refusal test moves the second one out of range.
    explicit ColocalisationFormat(std::int32_t planeMode) : IndexedFormat(0x50 | planeMode) {
        m_firstChannel = 0;
        m_secondChannel = 1;
    }
};

// Two channels of random samples, which may differ in depth. The seed is fixed in each test, so a
// failure can be repeated.
struct ColocalisationImage : testing::RandomImage {
    ColocalisationImage(std::int32_t typeA, std::int32_t typeB, std::uint32_t seed)
        : RandomImage({typeA, typeB}, seed) {}
};

// The zeros are results too: they are what stays when no pixel is counted, and the deviations also
// stay 0 for a single pixel.
struct Expectation {
    std::int64_t n = 0;
    double meanA = 0, meanB = 0, sdA = 0, sdB = 0;
};

// The displayed plane's pixels whose 8-bit pair passes `inside`, by two-pass statistics.
Expectation Naive(const ColocalisationImage& image, std::int32_t mode,
                  const std::function<bool(std::uint32_t, std::uint32_t)>& inside) {
    static const char* kAxes[12] = {"xy", "xz", "xt", "yx", "yz", "yt",
                                    "zx", "zy", "zt", "tx", "ty", "tz"};
    // Only modes 0 to 11 have a pair of axes; the cut mode 12 must not be passed in.
    const std::string axes = kAxes[mode];
    const auto free = [&](char a) { return axes.find(a) != std::string::npos; };
    std::vector<double> as, bs;
    for (std::uint32_t t = 0; t < kT; ++t)
        for (std::uint32_t z = 0; z < kZ; ++z)
            for (std::uint32_t y = 0; y < kY; ++y)
                for (std::uint32_t x = 0; x < kX; ++x) {
                    // The fixed position x = 3, y = 2, z = 1, t = 1 has to agree with the indices
                    // that the format carries, or the two computations look at different planes.
                    if ((!free('x') && x != 3) || (!free('y') && y != 2) ||
                        (!free('z') && z != 1) || (!free('t') && t != 1))
                        continue;
                    const std::uint32_t a = image.values[0][At(x, y, z, t)];
                    const std::uint32_t b = image.values[1][At(x, y, z, t)];
                    // The scatter mask has 256 steps per axis, so a 12-bit sample is reduced by
                    // four bits to look up its pair: 2559 becomes 159 and 2560 becomes 160.
                    const std::uint32_t a8 = image.types[0] == SampleType::k8Bit ? a : a >> 4;
                    const std::uint32_t b8 = image.types[1] == SampleType::k8Bit ? b : b >> 4;
                    if (!inside(a8, b8))
                        continue;
                    // The statistics take the sample at its full depth, not the reduced value that
                    // decided whether it counts.
                    as.push_back(a);
                    bs.push_back(b);
                }
    Expectation e;
    e.n = static_cast<std::int64_t>(as.size());
    const auto stats = [&](const std::vector<double>& v, double& mean, double& sd) {
        // Without values there is no mean to divide out, and both results keep their 0.
        if (v.empty())
            return;
        double sum = 0;
        for (double x : v)
            sum += x;
        mean = sum / static_cast<double>(v.size());
        // One value has a mean but no deviation; going on would divide by n - 1 = 0.
        if (v.size() < 2)
            return;
        // The second pass sums squares around the finished mean, which avoids taking the
        // difference of two large sums.
        double squares = 0;
        for (double x : v)
            squares += (x - mean) * (x - mean);
        // The deviation is divided by n - 1 and cut to a whole number. For the values 0 and 255
        // the mean is 127.5, the squares add up to 32512.5 and the root of about 180.3 becomes
        // 180.
        sd = std::trunc(std::sqrt(squares / static_cast<double>(v.size() - 1)));
    };
    stats(as, e.meanA, e.sdA);
    stats(bs, e.meanB, e.sdB);
    return e;
}

// A scatter mask that counts (0) the pairs whose 8-bit values pass `inside`.
void FillScatter(CRowBuffer& scatter,
                 const std::function<bool(std::uint32_t, std::uint32_t)>& inside) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(scatter.Resize(256, 256, 1, false));
    // Columns run with A, while rows run against B: row 0 holds B = 255 and row 255 holds B = 0.
    // The pair (255, 0) is therefore found at row 255, column 255.
    for (std::uint32_t r = 0; r < 256; ++r)
        for (std::uint32_t c = 0; c < 256; ++c)
            scatter.m_rows[r][c] = inside(c, 255 - r) ? 0 : 255;
}

TEST(Colocalisation, StatisticsMatchAPlainComputation) {
    // Borders away from the edges on both axes. In the scatter mask this is columns 0 to 159 and
    // rows 56 to 255, so swapping A and B or forgetting the flipped rows selects other pixels.
    const auto lowerLeft = [](std::uint32_t a, std::uint32_t b) { return a < 160 && b < 200; };
    const auto everything = [](std::uint32_t, std::uint32_t) { return true; };
    // The mixed pair shows that each channel is reduced by its own depth.
    const struct {
        std::int32_t a, b;
    } depths[] = {{SampleType::k8Bit, SampleType::k8Bit},
                  {SampleType::k12Bit, SampleType::k8Bit},
                  {SampleType::k12Bit, SampleType::k12Bit}};
    for (const auto& depth : depths) {
        ColocalisationImage image(depth.a, depth.b, 17);
        // Modes 0, 2 and 4 span xy, xt and yz, and mode 9 spans the same axes as mode 2 in the
        // other order, so it must give the same statistics.
        for (const std::int32_t mode : {0, 2, 4, 9})
            for (const auto& inside : {std::function(lowerLeft), std::function(everything)}) {
                const ColocalisationFormat format(mode);
                CRowBuffer scatter;
                FillScatter(scatter, inside);
                CRowBuffer mask;
                ColocalisationStats got;
                // The third argument describes the displayed plane and the fourth the scatter
                // plot; here one format serves as both.
                ASSERT_TRUE(ComputeColocalisation(&mask, &scatter, &format, &format,
                                                  image.container, &got, false));
                const Expectation want = Naive(image, mode, inside);
                const std::string what = "mode " + std::to_string(mode) + ", types " +
                                         std::to_string(depth.a) + "/" + std::to_string(depth.b);
                // Guards the test itself: with fewer than two counted pixels both deviations would
                // be 0 and the comparison would show little.
                ASSERT_GT(want.n, 1) << what;
                EXPECT_EQ(got.countedPixels, want.n) << what;
                // Each pixel of the mask is either counted or other, so the two numbers add up to
                // its area.
                EXPECT_EQ(got.otherPixels, mask.m_width * mask.m_height - want.n) << what;
                // The means may differ by rounding in the order of summation, so they get a
                // tolerance. The deviations are whole numbers on both sides and are compared
                // exactly.
                EXPECT_NEAR(got.meanA, want.meanA, 1e-9) << what;
                EXPECT_NEAR(got.meanB, want.meanB, 1e-9) << what;
                EXPECT_EQ(got.sdA, want.sdA) << what;
                EXPECT_EQ(got.sdB, want.sdB) << what;
                // Counts row by row through the row pointers and the width, which makes no
                // assumption about how the rows follow each other in memory.
                std::int64_t zeros = 0;
                for (std::int32_t j = 0; j < mask.m_height; ++j)
                    zeros += std::count(mask.m_rows[j], mask.m_rows[j] + mask.m_width, 0);
                EXPECT_EQ(zeros, want.n) << what << ": the mask marks the counted pixels";
            }
    }
}

TEST(Colocalisation, ScatterCornersAndInversion) {
    ColocalisationImage image(SampleType::k8Bit, SampleType::k8Bit, 3);
    // Set takes channel, x, y, z, t and the value. Plane 1 of stack 1 is the one the format shows.
    image.Set(0, 0, 0, 1, 1, 255); // A 255, B 0 at (0, 0)
    image.Set(1, 0, 0, 1, 1, 0);
    image.Set(0, 1, 0, 1, 1, 0); // A 0, B 255 at (1, 0)
    image.Set(1, 1, 0, 1, 1, 255);
    const ColocalisationFormat format(0);
    CRowBuffer scatter;
    CRowBuffer mask;
    ColocalisationStats got;
    // Row 255, column 255 is the pair A 255, B 0 and must mark pixel 0; row 0, column 0 is A 0, B
    // 255 and must mark pixel 1. Lookup without the flipped rows would find neither.
    const struct { std::int32_t row, column, pixel; } corners[] = {{255, 255, 0}, {0, 0, 1}};
    for (const auto& c : corners) {
        // Refilled on each round, so the corner opened in the round before is closed again.
        FillScatter(scatter, [](std::uint32_t, std::uint32_t) { return false; });
        scatter.m_rows[c.row][c.column] = 0;
        ASSERT_TRUE(
            ComputeColocalisation(&mask, &scatter, &format, &format, image.container, &got, false));
        EXPECT_EQ(mask.m_rows[0][c.pixel], 0) << c.row;
        // Holds as long as no random pixel of the plane has the same pair, which depends on the
        // seed chosen above.
        EXPECT_EQ(got.countedPixels, 1) << "only that pair, row " << c.row;
        EXPECT_EQ(got.sdA, 0) << "one pixel has no deviation";
    }
    // Nothing counted: zeros everywhere; inverted: everything.
    FillScatter(scatter, [](std::uint32_t, std::uint32_t) { return false; });
    // An empty selection is a success, not a refusal. The results still hold the last corner, so
    // the zeros below must be written by this call.
    ASSERT_TRUE(
        ComputeColocalisation(&mask, &scatter, &format, &format, image.container, &got, false));
    EXPECT_EQ(got.countedPixels, 0);
    EXPECT_EQ(got.otherPixels, static_cast<std::int32_t>(kX * kY));
    EXPECT_EQ(got.meanA, 0);
    EXPECT_EQ(got.sdB, 0);
    EXPECT_EQ(got.area, 0);
    // The scatter mask still excludes every pair, so with the flag set the same mask has to count
    // the whole plane.
    ColocalisationFormat inverted(0);
    inverted.m_scatterMaskInverted = 1;
    ASSERT_TRUE(
        ComputeColocalisation(&mask, &scatter, &inverted, &inverted, image.container, &got, false));
    EXPECT_EQ(got.countedPixels, static_cast<std::int32_t>(kX * kY));
}

TEST(Colocalisation, AreaByPlaneMode) {
    ColocalisationImage image(SampleType::k8Bit, SampleType::k8Bit, 5);
    CRowBuffer scatter;
    FillScatter(scatter, [](std::uint32_t, std::uint32_t) { return true; });
    // The area is the number of counted pixels times the voxel size along each spatial axis: 2e-6
    // in x, 3e-6 in y and 5e-6 in z. Where time is one of the axes there is no scaling, and modes
    // 2 and 11 expect the bare pixel count.
    const struct {
        std::int32_t mode;
        double area;
    } cases[] = {{0, kX * kY * 2e-6 * 3e-6},
                 {1, kX * kZ * 2e-6 * 5e-6},
                 {7, kZ * kY * 3e-6 * 5e-6},
                 {2, kX * kT},
                 {11, kT * kZ}};
    for (const auto& c : cases) {
        const ColocalisationFormat format(c.mode);
        CRowBuffer mask;
        ColocalisationStats got;
        ASSERT_TRUE(
            ComputeColocalisation(&mask, &scatter, &format, &format, image.container, &got, false));
        // Compares to within a few units in the last place, since the factors may be multiplied in
        // another order.
        EXPECT_DOUBLE_EQ(got.area, c.area) << c.mode;
    }
}

TEST(Colocalisation, RefusalsReportThePaintError) {
    ostra::testing::RegisteredFakeHost app;
    ColocalisationImage image(SampleType::k8Bit, SampleType::k8Bit, 1);
    const ColocalisationFormat format(0);
    ColocalisationFormat thirdChannel(0);
    // The image has channels 0 and 1, so index 2 is the first one beyond.
    thirdChannel.m_secondChannel = 2;
    const ColocalisationFormat cut(12);
    CRowBuffer scatter;
    CRowBuffer mask;
    ColocalisationStats stats;
    // Samples are not negative, so no computed mean can be -1. If it is still there at the end, no
    // refused call has written or cleared the statistics.
    stats.meanA = -1;
    const testing::Refusal cases[] = {
        {"no mask",
         [&](bool q) {
             return ComputeColocalisation(nullptr, &scatter, &format, &format, image.container,
                                          &stats, q);
         }},
        {"no scatter format",
         [&](bool q) {
             return ComputeColocalisation(&mask, &scatter, &format, nullptr, image.container,
                                          &stats, q);
         }},
        {"second channel beyond",
         [&](bool q) {
             return ComputeColocalisation(&mask, &scatter, &thirdChannel, &format, image.container,
                                          &stats, q);
         }},
        {"the cut plane",
         [&](bool q) {
             return ComputeColocalisation(&mask, &scatter, &cut, &format, image.container, &stats,
                                          q);
         }},
    };
    testing::ExpectRefusals(app, cases, "Invalid parameter on painting image.");
    EXPECT_EQ(stats.meanA, -1) << "statistics untouched";
}

} // namespace
} // namespace ostra
