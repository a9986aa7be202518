// The stretched mixing kernels: scale 1 against the unstretched renderer; in vertical stretch
// run weights, row order, mirroring, half size, clip
// ranges, surface windows, saturation, 12-bit masking, paged memory and refused arguments.
#include <data-server/display/render/stretch_mix_kernels.h>

#include <data-server/display/render/mixed_row_renderer.h>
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
    explicit Kernel(const TestImage& image, double scale = 1.0) {
        a.planeMode = 0;
        a.scale = scale;
        a.dimensions = &image.Dimensions();
        a.channels = image.Table();
        a.reverseY = true; // first source line at the top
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
        tablePointers.push_back(tablePointers[0]);
        a.slotCount = static_cast<std::uint32_t>(channels.size());
        a.channelIndex = channels.data();
        a.bytesPerSample = bytes.data();
        a.lookupTables = tablePointers.data();
    }
    bool Run(Surface& surface, bool horizontal = false) {
        a.bits = surface.target.bits;
        a.width = static_cast<std::uint32_t>(surface.target.width);
        a.height = static_cast<std::uint32_t>(surface.target.height);
        a.stride = static_cast<std::uint32_t>(surface.pitch);
        a.bytesPerPixel = static_cast<std::uint32_t>(surface.target.bytesPerPixel);
        return horizontal ? StretchMixHorizontal(a) : StretchMixVertical(a);
    }
    StretchKernelArguments a;
    std::vector<ScratchArray<std::uint16_t>> tables;
    std::vector<const std::uint16_t*> tablePointers;
    std::vector<std::int32_t> channels;
    std::vector<std::int32_t> bytes;
};

// Which 4-byte pixels a kernel wrote over the 0xEE fill.
std::vector<bool> litPixels(const Bytes& bits) {
    std::vector<bool> lit;
    for (std::size_t i = 0; i + 4 <= bits.size(); i += 4)
        lit.push_back(bits[i] != 0xEE || bits[i + 1] != 0xEE || bits[i + 2] != 0xEE);
    return lit;
}

// The red bytes of one surface column, top down.
Bytes redColumn(const Surface& s, std::int32_t x) {
    Bytes out;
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
    EXPECT_EQ(redColumn(surface, 1), (Bytes{0, 84, 169, 255}));
    EXPECT_EQ(surface.Pixel(0, 1), Bgr(0, 0, 84, 4, 0xEE)); // the fourth byte is never written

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
    EXPECT_EQ(mirrored.Pixel(4, 0), Bgr(0, 0, 10, 3));
    EXPECT_EQ(mirrored.Pixel(0, 1), Bgr(0, 0, 50, 3));

    k.a.reverseX = false;
    k.a.halfSize = true; // 5 samples give 2 pairs; the fifth is not shown
    Surface half(5, 2, 3);
    ASSERT_TRUE(k.Run(half));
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
    k.a.clip = &clip;
    Surface surface(4, 5, 3);
    ASSERT_TRUE(k.Run(surface));
    EXPECT_EQ(redColumn(surface, 1), (Bytes{0, 50, 100, 100, 0xEE}));
    EXPECT_EQ(redColumn(surface, 0), Bytes(5, 0xEE));
    EXPECT_EQ(redColumn(surface, 3), Bytes(5, 0xEE));

    const StretchClipRange empty{2, 0, 2, 2};
    k.a.clip = &empty;
    Surface untouched(4, 5, 3);
    ASSERT_TRUE(k.Run(untouched));
    EXPECT_EQ(untouched.bits, Bytes(untouched.bits.size(), 0xEE));
}

TEST(StretchMixKernels, SurfaceWindowShowsItsPartOfTheWholeImage) {
    // 1601 source lines at scale 2.5 stretch to 4001 output lines, either way.
    for (bool horizontal : {false, true}) {
        TestImage image(
            testing::Dimensions({1}, 1, 1, horizontal ? 3 : 1601, horizontal ? 1601 : 3), false);
        image.Fill([](auto, auto x, auto y, auto, auto) { return (y * 7 + x * 50) & 0xFF; });
        Kernel k(image, 2.5);
        Surface whole(horizontal ? 4001 : 3, horizontal ? 3 : 4001, 3);
        ASSERT_TRUE(k.Run(whole, horizontal));
        (horizontal ? k.a.originX : k.a.originY) = 1000;
        Surface window(horizontal ? 1000 : 3, horizontal ? 3 : 1000, 3);
        ASSERT_TRUE(k.Run(window, horizontal));
        for (std::int32_t y = 0; y < window.target.height; ++y)
            for (std::int32_t x = 0; x < window.target.width; ++x)
                ASSERT_EQ(window.Pixel(x, y),
                          whole.Pixel(x + (horizontal ? 1000 : 0), y + (horizontal ? 0 : 1000)))
                    << horizontal << ": " << x << "," << y;
    }
}

TEST(StretchMixVertical, SumsSaturateAndWordsAreMasked) {
    TestImage two(testing::Dimensions({1, 1}, 1, 1, 1, 2), false);
    two.Fill([](auto, auto x, auto, auto, auto) { return x == 0 ? 255 : 127; });
    Kernel k(two);
    Surface surface(2, 1, 3);
    ASSERT_TRUE(k.Run(surface));
    EXPECT_EQ(surface.Pixel(0, 0), Bgr(0, 0, 255, 3)); // 4080 + 4080
    EXPECT_EQ(surface.Pixel(1, 0), Bgr(0, 0, 254, 3)); // 2032 + 2032 = 4064

    // Only empty slots: the picture is black.
    for (std::int32_t& channel : k.channels)
        channel = -1;
    ASSERT_TRUE(k.Run(surface));
    EXPECT_EQ(surface.Pixel(0, 0), Bgr(0, 0, 0, 3));

    TestImage words(testing::Dimensions({2}, 1, 1, 1, 2), false);
    words.Fill([](auto, auto x, auto, auto, auto) { return x == 0 ? 4096 : 4096 + 4095; });
    Kernel w(words);
    ASSERT_TRUE(w.Run(surface));
    EXPECT_EQ(surface.Pixel(0, 0), Bgr(0, 0, 0, 3));
    EXPECT_EQ(surface.Pixel(1, 0), Bgr(0, 0, 255, 3));
}

TEST(StretchMixKernels, PagedMemoryGivesTheSameBytes) {
    for (bool horizontal : {false, true})
        for (std::int32_t mode : {0, 3, 6, 10}) {
            std::vector<Bytes> results;
            for (bool paged : {false, true}) {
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
                ASSERT_TRUE(k.Run(surface, horizontal)) << mode;
                results.push_back(surface.bits);
            }
            // Paged memory takes the column walk; plain memory the row walk where the picture
            // rows are image rows, which lights the same pixels with other interpolated values.
            if (!horizontal || mode == 3 || mode == 6)
                EXPECT_EQ(results[0], results[1]) << mode;
            else
                EXPECT_EQ(litPixels(results[0]), litPixels(results[1])) << mode;
        }
    TestImage paged(testing::Dimensions({1}, 1, 1, 2, 4), true);
    paged.RefuseWindowAt(0);
    Kernel k(paged);
    Surface surface(4, 2, 3);
    EXPECT_FALSE(k.Run(surface));
    k.a.planeMode = 3; // the lines of the horizontal walk are the image lines in mode 3
    EXPECT_FALSE(k.Run(surface, true));
}

TEST(StretchMixVertical, RefusedArgumentsAndEmptyImages) {
    TestImage image(testing::Dimensions({1}, 1, 1, 2, 2), false);
    Kernel k(image, 70000.0);
    Surface surface(2, 2, 3);
    EXPECT_FALSE(k.Run(surface));
    k.a.scale = 1.0;
    k.a.planeMode = 12;
    EXPECT_FALSE(k.Run(surface));
    EXPECT_EQ(surface.bits, Bytes(surface.bits.size(), 0xEE));

    TestImage empty(testing::Dimensions({1}, 1, 0, 2, 2), false);
    Kernel e(empty);
    ASSERT_TRUE(e.Run(surface));
    EXPECT_EQ(surface.bits, Bytes(surface.bits.size(), 0));
}

} // namespace
} // namespace ostra

namespace ostra {
namespace {

// At scale 1 every run is one line long, so one 8-bit channel shows exactly what the
// unstretched renderer shows, in every plane mode and direction, stretched either way.
TEST(StretchMixKernels, ScaleOneEqualsTheUnstretchedRenderer) {
    TestImage image(testing::Dimensions({1}, 3, 4, 5, 6), false);
    image.Fill([](auto, auto x, auto y, auto z, auto t) {
        return (x * 41 + y * 13 + z * 7 + t * 3) & 0xFF;
    });
    const auto colour = BuildColorTable8(0, 0x0000FF, nullptr);
    const MixChannel channel{0, 1, colour.get()};
    for (std::int32_t mode = 0; mode < 12; ++mode)
        for (int flags = 0; flags < 4; ++flags)
            for (bool horizontal : {false, true}) {
                RowRenderView view = testing::ViewOf(image, mode);
                view.column = 1;
                view.line = 2;
                view.plane = 3;
                view.stack = 2;
                bool* axis[4] = {&view.reverseX, &view.reverseY, &view.reverseZ, &view.reverseT};
                const std::int32_t shown[12][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 2}, {1, 3},
                                                   {2, 0}, {2, 1}, {2, 3}, {3, 0}, {3, 1}, {3, 2}};
                *axis[shown[mode][0]] = (flags & 1) != 0;
                *axis[shown[mode][1]] = (flags & 2) != 0;
                ViewGeometry g;
                ASSERT_TRUE(GetViewGeometry(g, mode, image.Dimensions(), false, false, false, false,
                                            false));
                Surface plain(g.horizontalExtent, g.verticalExtent, 3);
                ASSERT_TRUE(RenderMixedRows(plain.target, view, false, {&channel, 1}, nullptr));

                Kernel k(image);
                k.a.planeMode = static_cast<std::uint32_t>(mode);
                k.a.columnIndex = 1;
                k.a.lineIndex = 2;
                k.a.planeIndex = 3;
                k.a.timeIndex = 2;
                k.a.reverseX = view.reverseX;
                k.a.reverseY = view.reverseY;
                k.a.reverseZ = view.reverseZ;
                k.a.reverseT = view.reverseT;
                Surface stretched(g.horizontalExtent, g.verticalExtent, 3);
                ASSERT_TRUE(k.Run(stretched, horizontal));
                ASSERT_EQ(stretched.bits, plain.bits) << mode << " " << flags << " " << horizontal;
            }
}

} // namespace
} // namespace ostra

namespace ostra {
namespace {

// The row walk interpolates along each source row through the run table: at scale 2 a row
// 10, 0, 20 shows 10, 5, 0, 10, 20. It lights the pixels the column walk lights, in every
// plane mode it serves, mirrored, halved, clipped and through a surface window.
TEST(StretchMixKernels, RowWalkInterpolatesAlongRowsOverTheColumnWalksPixels) {
    TestImage row(testing::Dimensions({1}, 1, 1, 1, 3), false);
    row.Fill([](auto, auto x, auto, auto, auto) { return x == 0 ? 10 : x == 1 ? 0 : 20; });
    Kernel k(row, 2.0);
    Surface surface(5, 1, 3);
    ASSERT_TRUE(k.Run(surface, true));
    EXPECT_EQ(surface.Pixel(0, 0), Bgr(0, 0, 10, 3));
    EXPECT_EQ(surface.Pixel(1, 0), Bgr(0, 0, 5, 3));
    EXPECT_EQ(surface.Pixel(4, 0), Bgr(0, 0, 20, 3));

    TestImage image(testing::Dimensions({1}, 3, 4, 5, 6), false);
    image.Fill([](auto, auto x, auto y, auto z, auto t) {
        return (x * 41 + y * 13 + z * 7 + t * 3) & 0xFF;
    });
    const StretchClipRange clip{1, 1, 3, 4};
    for (std::int32_t mode : {0, 1, 2, 4, 5, 7, 8, 10, 11})
        for (double scale : {0.5, 1.5, 3.0})
            for (int flags = 0; flags < 16; ++flags) {
                Kernel g(image, scale);
                g.a.planeMode = static_cast<std::uint32_t>(mode);
                g.a.reverseX = g.a.reverseY = g.a.reverseZ = g.a.reverseT = (flags & 1) != 0;
                g.a.halfSize = (flags & 2) != 0;
                g.a.clip = (flags & 4) != 0 ? &clip : nullptr;
                g.a.originX = (flags & 8) != 0 ? 2 : 0;
                Surface rows(9, 7, 4);
                Surface columns(9, 7, 4);
                g.a.bits = rows.target.bits;
                g.a.width = 9;
                g.a.height = 7;
                g.a.stride = static_cast<std::uint32_t>(rows.pitch);
                g.a.bytesPerPixel = 4;
                ASSERT_TRUE(StretchMixRows(g.a));
                g.a.bits = columns.target.bits;
                ASSERT_TRUE(StretchMixColumns(g.a));
                ASSERT_EQ(litPixels(rows.bits), litPixels(columns.bits))
                    << mode << " " << scale << " " << flags;
            }
}

} // namespace
} // namespace ostra
