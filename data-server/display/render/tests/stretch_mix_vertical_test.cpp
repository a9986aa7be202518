// The vertically stretched mixing kernel: run weights, row order, mirroring, half size, clip
// ranges, surface windows, saturation, 12-bit masking, paged memory and refused arguments.
#include <data-server/display/render/stretch_mix_kernels.h>

#include <data-server/display/render/render_tables.h>
#include <data-server/display/render/tests/render_test_support.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using testing::Bgr;
using testing::Surface;
using testing::TestImage;
using Bytes = std::vector<std::uint8_t>;

// One or more slots over the channels of an image, each in red through the ramp table.
struct Kernel {
    // Sets up the arguments that stay the same for every run. The image is referred to and not
    // copied, so it must outlive the Kernel.
    explicit Kernel(const TestImage& image, double scale = 1.0) {
        a.planeMode = 0;
        a.scale = scale;
        a.dimensions = &image.Dimensions();
        a.channels = image.Table();
        a.reverseY = true; // first source line at the top
        // One slot per channel, with the table chosen by sample type: 12-bit for two-byte samples,
        // 8-bit otherwise.
        for (std::uint32_t c = 0; c < image.Dimensions().channels; ++c) {
            const std::int32_t type = image.Dimensions().sampleTypes[c];
            tables.push_back(
                type == 2
                    ? BuildColorLookupTable12(static_cast<std::int32_t>(c), 0x0000FF, nullptr)
                    : BuildColorLookupTable8(static_cast<std::int32_t>(c), 0x0000FF, nullptr));
            tablePointers.push_back(tables.back().get());
            channels.push_back(static_cast<std::int32_t>(c));
            bytes.push_back(type == 2 ? 2 : 1);
        }
        channels.push_back(-1); // an empty slot adds nothing
        bytes.push_back(1);
        // The empty slot still gets an entry here, so that all three arrays have slotCount
        // elements.
        tablePointers.push_back(tablePointers[0]);
        // The pointers are taken only after the last push_back, since a growing vector would move
        // its elements and leave them dangling.
        a.slotCount = static_cast<std::uint32_t>(channels.size());
        a.channelIndex = channels.data();
        a.bytesPerSample = bytes.data();
        a.lookupTables = tablePointers.data();
    }
    // Takes the buffer and its size from the surface on each call, so one Kernel can draw on
    // several surfaces. Changes a test makes to the other arguments, such as the clip or the
    // direction, stay in force for later runs.
    bool Run(Surface& surface) {
        a.bits = surface.target.bits;
        a.width = static_cast<std::uint32_t>(surface.target.width);
        a.height = static_cast<std::uint32_t>(surface.target.height);
        a.stride = static_cast<std::uint32_t>(surface.pitch);
        a.bytesPerPixel = static_cast<std::uint32_t>(surface.target.bytesPerPixel);
        return StretchMixVertical(a);
    }
    // Points into the vectors below. A copied Kernel would still refer to the arrays of the
    // original.
    StretchKernelArguments a;
    std::vector<ScratchArray<std::uint16_t>> tables;
    std::vector<const std::uint16_t*> tablePointers;
    std::vector<std::int32_t> channels;
    std::vector<std::int32_t> bytes;
};

// The red bytes of one surface column, top down.
Bytes redColumn(const Surface& s, std::int32_t x) {
    Bytes out;
    // Pixels are stored blue, green, red, so byte 2 is the red one.
    for (std::int32_t y = 0; y < s.target.height; ++y)
        out.push_back(s.Pixel(x, y)[2]);
    return out;
}

TEST(StretchMixVertical, RunRowsInterpolateTowardsTheNextLine) {
    TestImage image(testing::Dimensions({1}, 1, 1, 2, 2), false);
    image.Fill([](auto, auto, auto y, auto, auto) { return y == 0 ? 0 : 255; });
    Kernel k(image, 3.0); // runs 3, 1: weights 0, 85, 170, then the last line
    Surface surface(2, 4, 4);
    ASSERT_TRUE(k.Run(surface));
    // 255 * 85 / 256 = 84.67 and 255 * 170 / 256 = 169.3, both rounded down. The ramp table
    // returns the index itself as the red byte.
    EXPECT_EQ(redColumn(surface, 1), (Bytes{0, 84, 169, 255}));
    EXPECT_EQ(surface.Pixel(0, 1), Bgr(0, 0, 84, 4, 0xEE)); // the fourth byte is never written

    // Only the order of the rows turns round. Each row keeps its weight, so the same four values
    // appear in reverse.
    k.a.reverseY = false; // the first source line at the bottom
    ASSERT_TRUE(k.Run(surface));
    EXPECT_EQ(redColumn(surface, 0), (Bytes{255, 169, 84, 0}));
}

TEST(StretchMixVertical, MirroredAndHalvedColumns) {
    TestImage image(testing::Dimensions({1}, 1, 1, 2, 5), false);
    image.Fill([](auto, auto x, auto, auto, auto) { return 10 * (x + 1); });
    Kernel k(image);
    k.a.reverseX = true;
    Surface mirrored(5, 2, 3);
    ASSERT_TRUE(k.Run(mirrored));
    // Mirroring puts the first sample, 10, in the last of the five columns and the last sample,
    // 50, in the first.
    EXPECT_EQ(mirrored.Pixel(4, 0), Bgr(0, 0, 10, 3));
    EXPECT_EQ(mirrored.Pixel(0, 1), Bgr(0, 0, 50, 3));

    k.a.reverseX = false;
    k.a.halfSize = true; // 5 samples give 2 pairs; the fifth is not shown
    Surface half(5, 2, 3);
    ASSERT_TRUE(k.Run(half));
    // The mean of each pair: (10 + 20) / 2 = 15 and (30 + 40) / 2 = 35. Column 2 has no pair and
    // keeps the surface's fill.
    EXPECT_EQ(half.Pixel(0, 0), Bgr(0, 0, 15, 3));
    EXPECT_EQ(half.Pixel(1, 1), Bgr(0, 0, 35, 3));
    EXPECT_EQ(half.Pixel(2, 0), Bytes(3, 0xEE));
}

TEST(StretchMixVertical, ClipRangesAndEmptyOnes) {
    TestImage image(testing::Dimensions({1}, 1, 1, 3, 4), false);
    image.Fill([](auto, auto, auto y, auto, auto) { return 100 * y; });
    Kernel k(image, 2.0); // runs 2, 2, 1: five rows
    // Samples [1, 3), lines 0 through 1: line 1 ends the clip and shows its own values.
    const StretchClipRange clip{1, 0, 3, 1};
    // The arguments hold only the address, so the clip has to live until the run is over.
    k.a.clip = &clip;
    Surface surface(4, 5, 3);
    ASSERT_TRUE(k.Run(surface));
    EXPECT_EQ(redColumn(surface, 1), (Bytes{0, 50, 100, 100, 0xEE}));
    EXPECT_EQ(redColumn(surface, 0), Bytes(5, 0xEE));
    EXPECT_EQ(redColumn(surface, 3), Bytes(5, 0xEE));

    // Left equals right, so no sample is inside. The kernel counts this as success and writes
    // nothing.
    const StretchClipRange empty{2, 0, 2, 2};
    k.a.clip = &empty;
    Surface untouched(4, 5, 3);
    ASSERT_TRUE(k.Run(untouched));
    EXPECT_EQ(untouched.bits, Bytes(untouched.bits.size(), 0xEE));
}

TEST(StretchMixVertical, SurfaceWindowShowsItsPartOfTheWholeImage) {
    // 1601 lines at scale 2.5 stretch to 4001 rows.
    TestImage image(testing::Dimensions({1}, 1, 1, 1601, 3), false);
    // The values wrap at 256, so the blending meets falling steps as well as rising ones.
    image.Fill([](auto, auto x, auto y, auto, auto) { return (y * 7 + x * 50) & 0xFF; });
    Kernel k(image, 2.5);
    Surface whole(3, 4001, 3);
    ASSERT_TRUE(k.Run(whole));
    // The window must show rows 1000 to 1999 of the whole picture, with lines and weights counted
    // from the picture's start and not the window's.
    k.a.originY = 1000;
    Surface window(3, 1000, 3);
    ASSERT_TRUE(k.Run(window));
    EXPECT_TRUE(std::equal(window.bits.begin(), window.bits.end(),
                           whole.bits.begin() + 1000 * whole.pitch));
}

TEST(StretchMixVertical, SumsSaturateAndWordsAreMasked) {
    TestImage two(testing::Dimensions({1, 1}, 1, 1, 1, 2), false);
    two.Fill([](auto, auto x, auto, auto, auto) { return x == 0 ? 255 : 127; });
    Kernel k(two);
    Surface surface(2, 1, 3);
    ASSERT_TRUE(k.Run(surface));
    // Both slots add 255 * 16 = 4080. The sum of 8160 is past 4096 and is held at 255.
    EXPECT_EQ(surface.Pixel(0, 0), Bgr(0, 0, 255, 3)); // 4080 + 4080
    EXPECT_EQ(surface.Pixel(1, 0), Bgr(0, 0, 254, 3)); // 2032 + 2032 = 4064

    TestImage words(testing::Dimensions({2}, 1, 1, 1, 2), false);
    // Only the low 12 bits select the table entry: 4096 becomes 0 and 8191 becomes 4095, the
    // brightest.
    words.Fill([](auto, auto x, auto, auto, auto) { return x == 0 ? 4096 : 4096 + 4095; });
    Kernel w(words);
    ASSERT_TRUE(w.Run(surface));
    EXPECT_EQ(surface.Pixel(0, 0), Bgr(0, 0, 0, 3));
    EXPECT_EQ(surface.Pixel(1, 0), Bgr(0, 0, 255, 3));
}

TEST(StretchMixVertical, PagedMemoryGivesTheSameBytes) {
    for (std::int32_t mode : {0, 3, 6, 10}) {
        std::vector<Bytes> results;
        for (bool paged : {false, true}) {
            // One channel has one-byte and the other two-byte samples, so both kinds are read in
            // each run. The fixed indices set below lie inside these extents for every mode.
            TestImage image(testing::Dimensions({1, 2}, 3, 4, 5, 6), paged);
            image.Fill([](auto c, auto x, auto y, auto z, auto t) {
                return (c * 31 + x * 7 + y * 13 + z * 17 + t * 19) & 0xFF;
            });
            Kernel k(image, 1.7);
            k.a.planeMode = static_cast<std::uint32_t>(mode);
            k.a.halfSize = true;
            k.a.timeIndex = 2;
            k.a.planeIndex = 1;
            k.a.lineIndex = 3;
            k.a.columnIndex = 4;
            Surface surface(8, 12, 4);
            ASSERT_TRUE(k.Run(surface)) << mode;
            results.push_back(surface.bits);
        }
        // The same samples must give identical surfaces whether or not the image memory is paged,
        // including the bytes that are not drawn.
        EXPECT_EQ(results[0], results[1]) << mode;
    }
    TestImage paged(testing::Dimensions({1}, 1, 1, 2, 4), true);
    paged.RefuseWindowAt(0);
    Kernel k(paged);
    Surface surface(4, 2, 3);
    // A window the image refuses to supply has to come back as a failed run.
    EXPECT_FALSE(k.Run(surface));
}

TEST(StretchMixVertical, RefusedArgumentsAndEmptyImages) {
    TestImage image(testing::Dimensions({1}, 1, 1, 2, 2), false);
    Kernel k(image, 70000.0);
    Surface surface(2, 2, 3);
    EXPECT_FALSE(k.Run(surface));
    // Restores a valid scale, so that the plane mode alone is the reason for the second refusal.
    k.a.scale = 1.0;
    k.a.planeMode = 12;
    EXPECT_FALSE(k.Run(surface));
    // Refused arguments must leave the surface untouched, so the fill is still there after both
    // calls.
    EXPECT_EQ(surface.bits, Bytes(surface.bits.size(), 0xEE));

    TestImage empty(testing::Dimensions({1}, 1, 0, 2, 2), false);
    Kernel e(empty);
    ASSERT_TRUE(e.Run(surface));
    // An image with no planes is a success that clears the surface to zero, unlike an empty clip,
    // which leaves the fill in place.
    EXPECT_EQ(surface.bits, Bytes(surface.bits.size(), 0));
}

} // namespace
} // namespace ostra
