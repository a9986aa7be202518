// Threshold classes and region statistics against a plain double-precision computation over
// random planes of several plane modes and depths, with windows, region masks and bits.
#include <data-server/display/analysis/threshold_statistics.h>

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
// Must equal the voxel sizes of the test images, since expected areas and lengths are computed
// from them. Three different values make a mix-up of axes visible: the pixel areas are 6e-12,
// 10e-12 and 15e-12.
constexpr double kVx = 2e-6, kVy = 3e-6, kVz = 5e-6;

// Kind and plane mode share one format code: the kind uses the high four bits and the mode the low
// four, so 0x60 with mode 4 gives 0x64.
struct ThresholdFormat : testing::IndexedFormat {
    ThresholdFormat(std::int32_t kind, std::int32_t planeMode) : IndexedFormat(kind | planeMode) {}
};

// One channel of the given type; the fixed seed makes the random pixels the same on each run.
struct ThresholdImage : testing::RandomImage {
    ThresholdImage(std::int32_t type, std::uint32_t seed) : RandomImage({type}, seed) {}
};

// The displayed plane as rows of raw values (identity display tables), row-major.
std::vector<std::vector<std::uint32_t>> PlaneOf(const ThresholdImage& image, std::int32_t mode,
                                                std::uint32_t t0, std::uint32_t z0,
                                                std::uint32_t y0, std::uint32_t x0) {
    // Indexed by plane mode, with the horizontal axis first and the vertical one second. Mode 2,
    // "xt", has x along the columns and stacks as rows; mode 9, "tx", swaps them.
    static const char* kAxes[12] = {"xy", "xz", "xt", "yx", "yz", "yt",
                                    "zx", "zy", "zt", "tx", "ty", "tz"};
    const auto size = [](char a) { return a == 'x' ? kX : a == 'y' ? kY : a == 'z' ? kZ : kT; };
    const char h = kAxes[mode][0];
    const char v = kAxes[mode][1];
    std::vector<std::vector<std::uint32_t>> rows(size(v), std::vector<std::uint32_t>(size(h)));
    for (std::uint32_t j = 0; j < size(v); ++j)
        for (std::uint32_t k = 0; k < size(h); ++k) {
            // Starts at the fixed position, then the two plane axes are overwritten by column k
            // and row j. In mode 0 the given x0 and y0 therefore have no effect, while t0 and z0
            // choose the plane. The order here is x, y, z, t, the reverse of the parameters.
            std::uint32_t at[4] = {x0, y0, z0, t0};
            const auto set = [&](char a, std::uint32_t i) {
                at[a == 'x' ? 0 : a == 'y' ? 1 : a == 'z' ? 2 : 3] = i;
            };
            set(h, k);
            set(v, j);
            rows[j][k] = image.values[0][At(at[0], at[1], at[2], at[3])];
        }
    return rows;
}

// Area of one displayed pixel. A mode and its transpose share a value, such as 0 and 3 for x and
// y. Modes with a time axis fall to the default of 1, which turns the area into a pixel count.
double Area(std::int32_t mode) {
    switch (mode) {
    case 0:
    case 3:
        return kVx * kVy;
    case 1:
    case 6:
        return kVx * kVz;
    case 4:
    case 7:
        return kVy * kVz;
    default:
        return 1;
    }
}

// The modes cover x,y, then x,t, y,z and t,x, so planes with and without a time axis are both
// checked, each against a sum over the same pixels taken from the raw values.
TEST(ThresholdStatistics, WindowAndRegionMatchAPlainComputation) {
    for (const std::int32_t type : {SampleType::k8Bit, SampleType::k12Bit}) {
        ThresholdImage image(type, 11);
        for (const std::int32_t mode : {0, 2, 4, 9}) {
            ThresholdFormat format(0x60, mode);
            format.m_lowerThreshold = 40;
            format.m_upperThreshold = type == SampleType::k8Bit ? 200 : 3000;
            // The format is not given a position here, so 1, 1, 2, 3 must agree with the indices
            // that IndexedFormat starts with.
            const auto plane = PlaneOf(image, mode, 1, 1, 2, 3);
            CRowBuffer region;
            ASSERT_TRUE(region.Resize(static_cast<std::int32_t>(plane[0].size()),
                                      static_cast<std::int32_t>(plane.size()), 1, false));
            // Masks about a third of the pixels in a pattern that shifts from row to row: columns
            // 0, 3, 6 in row 0 and 1, 4, 7 in row 1. Swapped rows and columns would change the
            // result.
            for (std::size_t j = 0; j < plane.size(); ++j)
                for (std::size_t k = 0; k < plane[0].size(); ++k)
                    region.m_rows[j][k] = (j + 2 * k) % 3 == 0 ? 255 : 0;
            CRowBuffer combined, markers;
            ThresholdStats got;
            ASSERT_TRUE(ComputeThresholdStatistics(&combined, &markers, &region, &format,
                                                   image.container, 0, &got, false));
            double n = 0, sum = 0;
            std::vector<double> in;
            for (std::size_t j = 0; j < plane.size(); ++j)
                for (std::size_t k = 0; k < plane[0].size(); ++k) {
                    const double d = plane[j][k];
                    // Both limits belong to the window: 40 and the upper threshold itself get
                    // marker 0 and are counted.
                    const std::uint8_t marker = d < 40                        ? 253
                                                : d > format.m_upperThreshold ? 254
                                                                              : 0;
                    EXPECT_EQ(markers.m_rows[j][k], marker);
                    // The region byte is merged by OR, so a masked pixel reads 255 whatever its
                    // marker, and an unmasked one keeps 253, 254 or 0.
                    EXPECT_EQ(combined.m_rows[j][k], marker | region.m_rows[j][k]);
                    if (marker == 0 && region.m_rows[j][k] == 0) {
                        in.push_back(d);
                        n += 1;
                        sum += d;
                    }
                }
            // The deviation divides by n - 1, so fewer than two counted pixels would make the
            // comparison meaningless.
            ASSERT_GT(n, 1) << mode;
            const double mean = sum / n;
            double squares = 0;
            for (double d : in)
                squares += (d - mean) * (d - mean);
            EXPECT_NEAR(got.mean, mean, 1e-9) << mode;
            // The deviation is the sample deviation cut to a whole number, so 57.9 is reported as
            // 57; the mean keeps its fraction.
            EXPECT_EQ(got.deviation, std::trunc(std::sqrt(squares / (n - 1)))) << mode;
            EXPECT_DOUBLE_EQ(got.area, n * Area(mode)) << mode << ": planes in time give the count";
        }
    }
}

// The region goes in without a size and its rows are filled right after the first call, so that
// call must size it to the plane and leave it clear. With no thresholds set, the area is that of
// the whole plane.
TEST(ThresholdStatistics, DefaultsCountAllAndEmptyWindowsNone) {
    ThresholdImage image(SampleType::k8Bit, 4);
    ThresholdFormat histogram(0x60, 0);
    CRowBuffer combined, markers, region;
    ThresholdStats got;
    ASSERT_TRUE(ComputeThresholdStatistics(&combined, &markers, &region, &histogram,
                                           image.container, 0, &got, false));
    EXPECT_DOUBLE_EQ(got.area, kX * kY * kVx * kVy);
    // A region of 255 everywhere: nothing counts and every combined byte is 255.
    std::fill_n(region.m_rows[0], kX * kY, 255);
    ASSERT_TRUE(ComputeThresholdStatistics(&combined, &markers, &region, &histogram,
                                           image.container, 0, &got, false));
    // With no pixel counted, the three results are 0 instead of the outcome of a division by zero.
    EXPECT_EQ(got.area, 0);
    EXPECT_EQ(got.mean, 0);
    EXPECT_EQ(got.deviation, 0);
    EXPECT_TRUE(std::all_of(combined.m_rows[0], combined.m_rows[0] + kX * kY,
                            [](std::uint8_t b) { return b == 255; }));

    ThresholdFormat classesFormat(0xA0, 0);
    CRowBuffer classes;
    ASSERT_TRUE(BuildThresholdClassImage(&classes, &classesFormat, image.container, 0, false));
    EXPECT_TRUE(std::all_of(classes.m_rows[0], classes.m_rows[0] + kX * kY,
                            [](std::uint8_t b) { return b == 0; }));
    // Lower limit above upper, so no value is inside. A pixel of 120 is both below 150 and above
    // 100 and must get 255, which shows that the lower limit is tested first; 150 and more get
    // 254. In this image 255 marks the low side, where the statistics use 253.
    ASSERT_TRUE(classesFormat.SetChannelLowerThreshold(0, 150));
    ASSERT_TRUE(classesFormat.SetChannelUpperThreshold(0, 100));
    ASSERT_TRUE(BuildThresholdClassImage(&classes, &classesFormat, image.container, 0, false));
    const auto plane = PlaneOf(image, 0, 1, 1, 2, 3);
    for (std::uint32_t j = 0; j < kY; ++j)
        for (std::uint32_t k = 0; k < kX; ++k)
            EXPECT_EQ(classes.m_rows[j][k], plane[j][k] < 150 ? 255 : 254) << j << ',' << k;
}

TEST(ThresholdStatistics, RoiMeanOverBitsReachingPastThePlane) {
    ThresholdImage image(SampleType::k12Bit, 8);
    ThresholdFormat format(0xA0, 0);
    ASSERT_TRUE(format.SetChannelLowerThreshold(0, 100));
    // Rectangle (-1, 1) .. (4, 3): bit c is plane column c - 1.
    const RoiRect rect{-1, 1, 4, 3};
    // The rectangle is 5 columns wide and 2 rows high, with right and bottom exclusive. Each row
    // of bits is padded to 4 bytes, so row 2 starts at byte 4, and the lowest bit of a byte is its
    // leftmost column.
    std::vector<std::uint8_t> bits(8, 0);
    bits[0] = 0b10110; // row 1: columns 0, 1, 3
    bits[4] = 0b01011; // row 2: columns -1 (outside), 0, 2
    RoiMean got;
    ASSERT_TRUE(ComputeRoiMean(&format, image.container, 0, 2, 1, bits, rect, &got, false));
    const auto plane = PlaneOf(image, 0, 2, 1, 0, 0);
    double n = 0, sum = 0;
    // The set bits that fall inside the plane. The bit for column -1 is left out, as it must be
    // skipped and not read from a neighbouring pixel.
    for (const auto& [y, x] : {std::pair{1, 0}, {1, 1}, {1, 3}, {2, 0}, {2, 2}}) {
        const double d = plane[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        if (d >= 100) {
            n += 1;
            sum += d;
        }
    }
    EXPECT_DOUBLE_EQ(got.mean, n > 0 ? sum / n : 0);
    EXPECT_DOUBLE_EQ(got.area, n * kVx * kVy);
    ostra::testing::RegisteredFakeHost app;
    // Seven bytes are one short of the two padded rows of 4, so the call must refuse.
    EXPECT_FALSE(ComputeRoiMean(&format, image.container, 0, 2, 1, std::span(bits).first(7), rect,
                                &got, true));
}

TEST(ThresholdStatistics, RowMeansAndLengths) {
    ThresholdImage image(SampleType::k8Bit, 2);
    ThresholdFormat format(0xB0, 2);
    // 256 is above the largest 8-bit value, so each row has nothing to average and must report
    // length 0 and mean 0.
    ASSERT_TRUE(format.SetChannelLowerThreshold(0, 256)); // nothing inside
    std::vector<double> lengths, means;
    ASSERT_TRUE(
        ComputeRowMeans(&format, image.container, 0, 0, 1, {1, 0, 4, 3}, &lengths, &means, false));
    EXPECT_EQ(lengths, std::vector<double>(3, 0));
    EXPECT_EQ(means, std::vector<double>(3, 0));
    ASSERT_TRUE(format.SetChannelLowerThreshold(0, 0));
    ASSERT_TRUE(
        ComputeRowMeans(&format, image.container, 0, 0, 1, {1, 0, 4, 3}, &lengths, &means, false));
    // x,t plane at line 0 of plane 1: rows are stacks, lengths scale by vx.
    const auto plane = PlaneOf(image, 2, 0, 1, 0, 0);
    // The rectangle takes columns 1 to 3 of rows 0 to 2, its right and bottom being exclusive,
    // hence three values per row.
    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_DOUBLE_EQ(lengths[r], 3 * kVx);
        EXPECT_DOUBLE_EQ(means[r], (plane[r][1] + plane[r][2] + plane[r][3]) / 3.0);
    }
    // A row 8192 wide of 255 counts and sums it all.
    CImageContainer* wide = new CImageContainer;
    const std::int32_t type = SampleType::k8Bit;
    ASSERT_TRUE(
        wide->Allocate(1, 1, 1, 1, 8192, std::span(&type, 1), AllocationKind::kCommitted, nullptr));
    // The sum is 8192 * 255 = 2088960, far beyond 16 bits, so a narrow accumulator would spoil the
    // mean.
    const std::vector<std::uint8_t> line(8192, 255);
    ASSERT_TRUE(wide->WriteLine(0, 0, 0, 0, 8192, type, line.data()));
    ThresholdFormat xy(0xB0, 0);
    // This image has a single stack, plane and line, so the position is set to 0 throughout
    // instead of staying at the starting indices.
    xy.SetTimeIndex(0);
    xy.SetPlaneIndex(0);
    xy.SetLineIndex(0);
    xy.SetColumnIndex(0);
    ASSERT_TRUE(ComputeRowMeans(&xy, wide, 0, 0, 0, {0, 0, 8192, 1}, &lengths, &means, false));
    // The voxel size is read back from this container, which was allocated here and does not come
    // from RandomImage, so kVx need not apply.
    double vx = 0, vy = 0, vz = 0;
    wide->GetVoxelSize(vx, vy, vz);
    EXPECT_DOUBLE_EQ(lengths[0], 8192 * vx);
    EXPECT_DOUBLE_EQ(means[0], 255);
    wide->Release();
}

TEST(ThresholdStatistics, RefusalsReportThePaintError) {
    ostra::testing::RegisteredFakeHost app;
    ThresholdImage image(SampleType::k8Bit, 1);
    const ThresholdFormat histogram(0x60, 0);
    const ThresholdFormat classesKind(0xA0, 0);
    // Mode 12 is one past the twelve axis pairs of PlaneOf.
    const ThresholdFormat cut(0xA0, 12);
    CRowBuffer a, b, c;
    std::vector<double> lengths;
    const testing::Refusal cases[] = {
        {"class image of the histogram kind",
         [&](bool q) { return BuildThresholdClassImage(&a, &histogram, image.container, 0, q); }},
        {"class image of the cut plane",
         [&](bool q) { return BuildThresholdClassImage(&a, &cut, image.container, 0, q); }},
        {"statistics of another kind",
         [&](bool q) {
             return ComputeThresholdStatistics(&a, &b, &c, &classesKind, image.container, 0,
                                               nullptr, q);
         }},
        {"statistics of channel 1",
         [&](bool q) {
             return ComputeThresholdStatistics(&a, &b, &c, &histogram, image.container, 1, nullptr,
                                               q);
         }},
        {"row means beyond the plane",
         [&](bool q) {
             // The right edge is exclusive, so kX would still fit and kX + 1 is the first value
             // refused. Row means do not clip, unlike the region mean, which accepts a rectangle
             // reaching past the plane.
             return ComputeRowMeans(&classesKind, image.container, 0, 0, 0, {0, 0, kX + 1, 1},
                                    &lengths, nullptr, q);
         }},
        {"row means of an empty rectangle",
         [&](bool q) {
             // Left equals right, so the rectangle holds no column; it is refused instead of
             // giving a row of length 0.
             return ComputeRowMeans(&classesKind, image.container, 0, 0, 0, {2, 0, 2, 1}, &lengths,
                                    nullptr, q);
         }},
        {"row means in a negative stack",
         [&](bool q) {
             return ComputeRowMeans(&classesKind, image.container, 0, -1, 0, {0, 0, 1, 1}, &lengths,
                                    nullptr, q);
         }},
    };
    testing::ExpectRefusals(app, cases, "Invalid parameter on painting image.");
}

} // namespace
} // namespace ostra
