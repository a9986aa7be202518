// Channel histograms: bin counts by width and sample depth, the box of each plane mode against
// a plain count of every voxel, region masks, display mapping and the refusals.
#include <data-server/display/analysis/channel_histograms.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/analysis/tests/expect_refusals.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>
#include <data-server/display/row_buffer.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

namespace ostra {
namespace {

// Four different extents, so a histogram that mixes up two axes gets a different number of pixels
// or a different box. They are also the loop limits of the plain count, which recomputes samples
// and never reads the container.
constexpr std::uint32_t kStackCount = 2, kPlaneCount = 3, kLineCount = 4, kSampleCount = 5;

// A format that stands at one voxel of the image. The indices come in the order t, z, y, x, while
// NaiveHistogram takes its position as x, y, z, t, so (mode, 1, 2, 3, 4) here pairs with {4, 3, 2,
// 1} there.
struct HistogramFormat : CDisplayFormat {
    HistogramFormat(std::int32_t planeMode, std::int32_t t, std::int32_t z, std::int32_t y,
                    std::int32_t x) {
        // The plane mode takes the low four bits, which 0x60 leaves clear, so modes 0 to 12 go in
        // unchanged: mode 12 gives 0x6C.
        m_formatWord = 0x60 | planeMode;
        SetTimeIndex(t);
        SetPlaneIndex(z);
        SetLineIndex(y);
        SetColumnIndex(x);
    }
    void OnFormatChanged(bool) override {}
};

// Values spread over the whole range with repeats; 12-bit words carry junk in their top bits.
std::uint32_t StoredSample(std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t t,
                           bool twelveBit) {
    // The sum wraps at both depths. The last voxel (4, 3, 2, 1) gives (148 + 303 + 106 + 211) * 7
    // = 5376, which is 0 as a byte and 1280 as a 12-bit value.
    const std::uint32_t v = (x * 37 + y * 101 + z * 53 + t * 211) * 7;
    // This is the data value alone, without the junk bits, so the plain count can use it as an
    // index directly.
    return twelveBit ? v % 4096 : v % 256;
}

// One channel filled from StoredSample. The struct owns its container and releases it once at the
// end of the scope, so tests hand the image on by reference or pointer and do not copy it.
struct HistogramImage {
    explicit HistogramImage(std::int32_t type) : twelveBit(type == SampleType::k12Bit) {
        // EXPECT and not ASSERT, because the fatal form returns from the function, which a
        // constructor does not allow. The span over the single type makes it the type list of one
        // channel.
        EXPECT_TRUE(container->Allocate(1, kStackCount, kPlaneCount, kLineCount, kSampleCount,
                                        std::span(&type, 1), AllocationKind::kCommitted, nullptr));
        for (std::uint32_t t = 0; t < kStackCount; ++t)
            for (std::uint32_t z = 0; z < kPlaneCount; ++z)
                for (std::uint32_t y = 0; y < kLineCount; ++y) {
                    // Both buffers are filled for each line, and the sample type decides below
                    // which of them is written.
                    std::vector<std::uint8_t> bytes(kSampleCount);
                    std::vector<std::uint16_t> words(kSampleCount);
                    for (std::uint32_t x = 0; x < kSampleCount; ++x) {
                        bytes[x] = static_cast<std::uint8_t>(StoredSample(x, y, z, t, false));
                        // 0xA000 sets bits 13 and 15, above the twelve data bits: 1280 (0x500) is
                        // stored as 0xA500, or 42240. A histogram that did not mask the word would
                        // index far beyond its 4096 bins.
                        words[x] =
                            static_cast<std::uint16_t>(0xA000 | StoredSample(x, y, z, t, true));
                    }
                    // The cast gives the two branches a common pointer type; a pointer to words
                    // and a pointer to bytes have none, and the conditional would not compile.
                    EXPECT_TRUE(container->WriteLine(
                        0, t, z, y, kSampleCount, type,
                        twelveBit ? static_cast<const void*>(words.data()) : bytes.data()));
                }
    }
    ~HistogramImage() { container->Release(); }
    bool twelveBit;
    CImageContainer* container = new CImageContainer;
};

// Every voxel whose fixed axes match the format's indices, counted into bins of width w.
std::vector<std::int32_t> NaiveHistogram(
    std::int32_t mode, const std::array<std::uint32_t, 4>& at, std::int32_t w, bool twelveBit,
    const std::function<bool(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t)>& counted =
        nullptr) {
    // Which axes the plane spans, x y z t, named by its two letters.
    static const char* kAxes[12] = {"xy", "xz", "xt", "yx", "yz", "yt",
                                    "zx", "zy", "zt", "tx", "ty", "tz"};
    // Valid for modes 0 to 11 only. Mode 12 has no pair of axes here and appears just in the
    // refusals, which do not call this function.
    const std::string axes = kAxes[mode];
    // An axis in the name runs over its whole length and the other two stay at their index. Order
    // plays no part, so "xy" and "yx" count the same voxels.
    const auto free = [&](char a) { return axes.find(a) != std::string::npos; };
    const std::size_t values = twelveBit ? 4096 : 256;
    // The number of bins is rounded up so that a last, narrower bin is kept: (256 + 2) / 3 = 86
    // for width 3, and (256 + 63) / 64 = 4 for width 64. The width must be at least 1, since it is
    // the divisor.
    std::vector<double> bins(
        (values + static_cast<std::size_t>(w) - 1) / static_cast<std::size_t>(w), 0);
    for (std::uint32_t t = 0; t < kStackCount; ++t)
        for (std::uint32_t z = 0; z < kPlaneCount; ++z)
            for (std::uint32_t y = 0; y < kLineCount; ++y)
                for (std::uint32_t x = 0; x < kSampleCount; ++x) {
                    // Skips voxels off the plane. Mode 1 ("xz") at {4, 3, 2, 1} keeps y = 3 and t
                    // = 1, which leaves 5 * 3 = 15 voxels.
                    if ((!free('x') && x != at[0]) || (!free('y') && y != at[1]) ||
                        (!free('z') && z != at[2]) || (!free('t') && t != at[3]))
                        continue;
                    // The default nullptr makes an empty function, which tests as false, so
                    // without a predicate the whole plane counts.
                    if (counted && !counted(x, y, z, t))
                        continue;
                    // Samples lie below 256 or 4096, so the quotient stays inside the rounded-up
                    // bin count: with width 3, value 255 goes to bin 85 of 86.
                    bins[StoredSample(x, y, z, t, twelveBit) / static_cast<std::uint32_t>(w)] +=
                        1.0;
                }
    // The counts are small whole numbers, which a double holds exactly, so nothing is lost in the
    // conversion to integers.
    return std::vector<std::int32_t>(bins.begin(), bins.end());
}

// Width 1 gives each value its own bin, width 3 leaves a last bin with a single value (255 or
// 4095), and width 64 divides both ranges evenly.
TEST(ChannelHistograms, EveryPlaneModeMatchesAPlainCount) {
    for (const std::int32_t type : {SampleType::k8Bit, SampleType::k12Bit}) {
        HistogramImage image(type);
        for (std::int32_t mode = 0; mode <= 11; ++mode)
            for (const std::int32_t width : {1, 3, 64}) {
                // The position is the last index on every axis. A plane taken at index 0 instead,
                // or a range that stops one short, would count different voxels.
                const HistogramFormat format(mode, 1, 2, 3, 4);
                std::vector<std::int32_t> bins;
                ASSERT_TRUE(ComputeChannelHistogram(bins, &format, image.container, 0, width,
                                                    nullptr, false));
                EXPECT_EQ(bins, NaiveHistogram(mode, {4, 3, 2, 1}, width, image.twelveBit))
                    << "type " << type << ", mode " << mode << ", width " << width;
            }
    }
}

TEST(ChannelHistograms, BinCountsByWidthAndDepth) {
    HistogramImage bytes(SampleType::k8Bit);
    HistogramImage words(SampleType::k12Bit);
    const HistogramFormat format(0, 0, 0, 0, 0);
    // Width 0 is accepted and gives the same 256 bins as width 1. Width 3 divides neither range,
    // so the count is rounded up: 86 for 256 values and 1366 for 4096.
    const struct {
        HistogramImage* image;
        std::int32_t width;
        std::size_t bins;
    } cases[] = {{&bytes, 0, 256},  {&bytes, 1, 256}, {&bytes, 3, 86},  {&bytes, 64, 4},
                 {&words, 1, 4096}, {&words, 64, 64}, {&words, 3, 1366}};
    for (const auto& c : cases) {
        std::vector<std::int32_t> bins;
        ASSERT_TRUE(
            ComputeChannelHistogram(bins, &format, c.image->container, 0, c.width, nullptr, false));
        EXPECT_EQ(bins.size(), c.bins) << c.width;
        // The sum must be 5 * 4 = 20 at every width. A value dropped at the narrow last bin, or a
        // word counted with its junk bits, would make it differ.
        EXPECT_EQ(std::accumulate(bins.begin(), bins.end(), 0),
                  static_cast<int>(kSampleCount * kLineCount))
            << c.width << ": the bins hold every pixel of the plane";
    }
    // Width 3 on 8-bit data: the last bin holds 255 alone. A box holding only 255 shows it.
    CImageContainer* one = new CImageContainer;
    const std::int32_t type = SampleType::k8Bit;
    ASSERT_TRUE(
        one->Allocate(1, 1, 1, 1, 2, std::span(&type, 1), AllocationKind::kCommitted, nullptr));
    // Neighbouring values on either side of a bin border: 254 / 3 = 84 and 255 / 3 = 85, so each
    // of the two bins checked below must hold one pixel.
    const std::uint8_t line[2] = {255, 254};
    ASSERT_TRUE(one->WriteLine(0, 0, 0, 0, 2, type, line));
    std::vector<std::int32_t> bins;
    // The format from above fits this image of one line as well, because all its indices are 0.
    ASSERT_TRUE(ComputeChannelHistogram(bins, &format, one, 0, 3, nullptr, false));
    EXPECT_EQ(bins[85], 1);
    EXPECT_EQ(bins[84], 1);
    one->Release();
}

TEST(ChannelHistograms, MaskCountsOnlyItsZeros) {
    HistogramImage image(SampleType::k8Bit);
    // In these three modes the columns are x, while the rows run along y, z or t. The mask must
    // have the plane's shape, so its height changes with the mode.
    const struct {
        std::int32_t mode;
        std::int32_t rows; // lines, planes or stacks
    } cases[] = {{0, kLineCount}, {1, kPlaneCount}, {2, kStackCount}};
    for (const auto& c : cases) {
        const HistogramFormat format(c.mode, 1, 2, 3, 4);
        CRowBuffer mask;
        // Nothing fills the mask before the first call, so the comparison that follows relies on a
        // resized buffer starting at zero, and zero means counted.
        ASSERT_TRUE(mask.Resize(kSampleCount, c.rows, 1, false));
        std::vector<std::int32_t> bins;
        ASSERT_TRUE(ComputeChannelHistogram(bins, &format, image.container, 0, 1, &mask, false));
        EXPECT_EQ(bins, NaiveHistogram(c.mode, {4, 3, 2, 1}, 1, false)) << "zeros: no mask";
        // Only column 1 of row 1 counts.
        std::fill_n(mask.m_rows[0], kSampleCount * static_cast<std::uint32_t>(c.rows), 255);
        // Row 1 and column 1 exist in all three modes, as the shortest plane, mode 2, still has
        // two rows.
        mask.m_rows[1][1] = 0;
        ASSERT_TRUE(ComputeChannelHistogram(bins, &format, image.container, 0, 1, &mask, false));
        // Translates a voxel to its mask pixel, with the row taken from the axis that the mode
        // puts there. NaiveHistogram still holds the other axes fixed, so one voxel is left: in
        // mode 1 it is (1, 3, 1, 1).
        const auto only = [&](std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t t) {
            const std::uint32_t row = c.mode == 0 ? y : c.mode == 1 ? z : t;
            return x == 1 && row == 1;
        };
        EXPECT_EQ(bins, NaiveHistogram(c.mode, {4, 3, 2, 1}, 1, false, only)) << c.mode;
        // With no zero left the call still succeeds and hands out 256 empty bins. The vector is
        // reused from the call before, so its old count has to be cleared.
        mask.m_rows[1][1] = 255;
        ASSERT_TRUE(ComputeChannelHistogram(bins, &format, image.container, 0, 1, &mask, false));
        EXPECT_EQ(bins, std::vector<std::int32_t>(256, 0)) << c.mode;
    }
}

TEST(ChannelHistograms, CountsDisplayValues) {
    HistogramImage image(SampleType::k8Bit);
    // A table that shows every stored value as 0, so a histogram of display values cannot be
    // confused with one of raw values.
    const std::vector<std::uint8_t> zeros(256, 0);
    ASSERT_TRUE(image.container->GetChannelDisplayTable()->SetDirectTable8(0, zeros.data()));
    const HistogramFormat format(0, 0, 0, 0, 0);
    std::vector<std::int32_t> bins;
    ASSERT_TRUE(ComputeChannelHistogram(bins, &format, image.container, 0, 1, nullptr, false));
    std::vector<std::int32_t> expected(256, 0);
    // All 5 * 4 = 20 pixels of the plane land in bin 0.
    expected[0] = kSampleCount * kLineCount;
    EXPECT_EQ(bins, expected);
    // The box histogram counts raw values.
    ASSERT_TRUE(ComputeBoxHistogram(bins, image.container, 0,
                                    {0, 0, 0, 0, 0, kLineCount - 1, 0, kSampleCount - 1}, false));
    // The zero table is still installed here, yet the counts are those of the stored samples. The
    // box covers plane 0 of stack 0, which is what plane mode 0 shows at position 0.
    EXPECT_EQ(bins, NaiveHistogram(0, {0, 0, 0, 0}, 1, false));
}

TEST(ChannelHistograms, BoxHistogramCountsItsBox) {
    HistogramImage image(SampleType::k12Bit);
    std::vector<std::int32_t> bins;
    ASSERT_TRUE(ComputeBoxHistogram(bins, image.container, 0, {0, 1, 1, 2, 0, 3, 2, 3}, false));
    // A box histogram takes no bin width and has one bin for each 12-bit value. The size is
    // asserted before the comparison with a vector of the same length.
    ASSERT_EQ(bins.size(), 4096u);
    EXPECT_EQ(std::accumulate(bins.begin(), bins.end(), 0), 2 * 2 * 4 * 2);
    // Counted directly and not by NaiveHistogram, because the box extends along all four axes and
    // no plane mode describes that.
    std::vector<std::int32_t> expected(4096, 0);
    for (std::uint32_t t = 0; t <= 1; ++t)
        for (std::uint32_t z = 1; z <= 2; ++z)
            for (std::uint32_t y = 0; y <= 3; ++y)
                for (std::uint32_t x = 2; x <= 3; ++x)
                    ++expected[StoredSample(x, y, z, t, true)];
    EXPECT_EQ(bins, expected);
}

TEST(ChannelHistograms, RefusalsReportTheHistogramError) {
    // Stands in for the application while the calls run, so that the error boxes are recorded and
    // can be counted.
    ostra::testing::RegisteredFakeHost app;
    HistogramImage image(SampleType::k8Bit);
    CImageContainer* empty = new CImageContainer;
    const HistogramFormat plane(0, 0, 0, 0, 0);
    const HistogramFormat swapped(3, 0, 0, 0, 0);
    // The line index is refused although plane mode 0 spans the lines and does not need it to find
    // the plane.
    const HistogramFormat badIndex(0, 0, 0, -1, 0);
    const HistogramFormat cut(12, 0, 0, 0, 0);
    CRowBuffer mask;
    ASSERT_TRUE(mask.Resize(kSampleCount, kLineCount, 1, false));
    // Four columns against the five of the plane; the height is right, so the width alone causes
    // the refusal.
    CRowBuffer shortMask;
    ASSERT_TRUE(shortMask.Resize(kSampleCount - 1, kLineCount, 1, false));
    std::vector<std::int32_t> bins;
    // The returned call copies its arguments, since the parameters of planeCall are gone when it
    // runs, but it refers to bins so that the check at the end sees any write. The objects behind
    // the pointers must outlive ExpectRefusals.
    const auto planeCall = [&](const HistogramFormat* f, CImageContainer* c, std::int32_t channel,
                               std::int32_t width, const CRowBuffer* m) {
        return [=, &bins](bool q) {
            return ComputeChannelHistogram(bins, f, c, channel, width, m, q);
        };
    };
    // Each entry departs from a valid call in one respect. Width 65 is one above the 64 that the
    // other tests use, channel 1 is one past the only channel, and the last box ends at sample 5
    // where the highest index is 4.
    const testing::Refusal cases[] = {
        {"no format", planeCall(nullptr, image.container, 0, 1, nullptr)},
        {"no container", planeCall(&plane, nullptr, 0, 1, nullptr)},
        {"no image", planeCall(&plane, empty, 0, 1, nullptr)},
        {"negative line index", planeCall(&badIndex, image.container, 0, 1, nullptr)},
        {"the cut plane", planeCall(&cut, image.container, 0, 1, nullptr)},
        {"channel beyond", planeCall(&plane, image.container, 1, 1, nullptr)},
        {"bin width 65", planeCall(&plane, image.container, 0, 65, nullptr)},
        {"mask with plane mode 3", planeCall(&swapped, image.container, 0, 1, &mask)},
        {"mask narrower than the plane", planeCall(&plane, image.container, 0, 1, &shortMask)},
        {"box with t0 > t1",
         [&](bool q) {
             return ComputeBoxHistogram(bins, image.container, 0, {1, 0, 0, 0, 0, 0, 0, 0}, q);
         }},
        {"box beyond the samples",
         [&](bool q) {
             return ComputeBoxHistogram(bins, image.container, 0,
                                        {0, 0, 0, 0, 0, 0, 0, kSampleCount}, q);
         }},
    };
    // A marker that no histogram would leave, as a successful call gives 256 bins. It must survive
    // both the loud and the quiet run of every case.
    bins = {7};
    testing::ExpectRefusals(app, cases, "Invalid parameter for histogram calculation.");
    EXPECT_EQ(bins, std::vector<std::int32_t>{7}) << "nothing handed out";
    // Plane mode 3 without a mask counts what plane mode 0 counts.
    std::vector<std::int32_t> xy;
    // The same format was refused above together with a mask, so it is the mask that mode 3 does
    // not take, not the mode itself.
    ASSERT_TRUE(ComputeChannelHistogram(bins, &swapped, image.container, 0, 1, nullptr, false));
    ASSERT_TRUE(ComputeChannelHistogram(xy, &plane, image.container, 0, 1, nullptr, false));
    EXPECT_EQ(bins, xy);
    empty->Release();
}

} // namespace
} // namespace ostra
