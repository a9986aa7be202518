// The primary-colour and grey renderers: clipping at full and half size, mirroring, summing,
// clearing around the view, 12-bit samples above 4095 and paged memory.
#include <data-server/display/render/primary_row_renderers.h>

#include <data-server/display/render/tests/render_test_support.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using testing::Bgr;
using testing::Surface;
using testing::TestImage;
using testing::ViewOf;

// A selection in which one channel drives the first component, the red one. -1 marks the two
// components without a channel, and their sample type is then of no account.
PrimaryChannels redOnly(std::int32_t channel, std::int32_t type) {
    PrimaryChannels p;
    p.channels = {channel, -1, -1};
    p.sampleTypes = {type, 0, 0};
    return p;
}

TEST(PrimaryRowRenderers, EmptyImageClearsAndCutPlaneFails) {
    // One of the sizes is 0, so there is nothing to draw. That counts as success, and the whole
    // surface turns from 0xEE to 0.
    TestImage empty(testing::Dimensions({1}, 1, 0, 4, 4), false);
    Surface surface(4, 4, 4);
    EXPECT_TRUE(RenderPrimaryRows(surface.target, ViewOf(empty, 0), redOnly(0, 1), nullptr));
    EXPECT_EQ(surface.bits, std::vector<std::uint8_t>(surface.bits.size(), 0));

    // Memory lent by a device, its rows wider than the surface: only the surface's pixels are
    // cleared, opaque when asked, the rest of each row left as it was.
    std::vector<std::uint8_t> lent(std::size_t{3} * 40, 0xEE);
    // The surface starts 4 bytes into the memory and is 4 pixels wide with rows 40 bytes apart, so
    // it owns bytes 4 to 19 of each row. The final true asks for opaque pixels.
    const RowRenderTarget inLent{lent.data() + 4, 4, 3, 40, 4, true};
    EXPECT_TRUE(RenderPrimaryRows(inLent, ViewOf(empty, 0), redOnly(0, 1), nullptr));
    for (std::size_t i = 0; i < lent.size(); ++i) {
        const std::size_t column = i % 40;
        const bool inside = column >= 4 && column < 20;
        // The surface starts at a multiple of 4, so its fourth bytes are columns 7, 11, 15 and 19.
        // They are set to 0xFF while the colour bytes are cleared.
        const std::uint8_t expected = !inside ? 0xEE : (column % 4 == 3 ? 0xFF : 0);
        ASSERT_EQ(lent[i], expected) << i;
    }

    TestImage image(testing::Dimensions({1}, 1, 1, 4, 4), false);
    Surface untouched(4, 4, 4);
    // A plane mode past 11 is refused before any clearing, so the fill is still there after both
    // calls.
    EXPECT_FALSE(RenderPrimaryRows(untouched.target, ViewOf(image, 12), redOnly(0, 1), nullptr));
    const GreyChannel grey{0, 1, nullptr};
    EXPECT_FALSE(RenderSummedGreyRows(untouched.target, ViewOf(image, 12), {&grey, 1}, nullptr));
    EXPECT_EQ(untouched.bits, std::vector<std::uint8_t>(untouched.bits.size(), 0xEE));
}

TEST(PrimaryRowRenderers, ClipDrawsItsColumnsFromTheirSamplesAtFullAndHalfSize) {
    // 512 samples x 64 lines; sample (x, y) = x / 2 (so 2 x 2 means keep the value).
    TestImage image(testing::Dimensions({1}, 1, 1, 64, 512), false);
    // Samples 100 and 101 both hold 50, as do the lines below them, so the mean of a 2 x 2 block
    // is exactly 50.
    image.Fill([](auto, auto x, auto, auto, auto) { return x / 2; });
    // Left, top, right and bottom in full-size units, with right and bottom excluded: columns 100
    // to 199 and rows 0 to 49.
    const ClipRect clip{100, 0, 200, 50};
    for (bool half : {false, true}) {
        Surface surface(512, 64, 4);
        RowRenderView view = ViewOf(image, 0);
        view.halfSize = half;
        view.clip = &clip;
        ASSERT_TRUE(RenderPrimaryRows(surface.target, view, redOnly(0, 1), nullptr));
        // Half size halves the clip too: output columns 50 to 99 and rows 0 to 24.
        const int first = half ? 50 : 100;
        const int end = half ? 100 : 200;
        const int rows = half ? 25 : 50;
        // The whole surface is checked. With a clip, the pixels outside it keep their fill; they
        // are not blackened like those beyond an unclipped view.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 512; ++x) {
                // At half size column x averages samples 2x and 2x + 1, both of value x. At full
                // size column x shows x / 2.
                const bool drawn = x >= first && x < end && y < rows;
                const auto expected =
                    drawn ? Bgr(0, 0, static_cast<std::uint8_t>(half ? x : x / 2), 4)
                          : std::vector<std::uint8_t>(4, 0xEE);
                ASSERT_EQ(surface.Pixel(x, y), expected) << half << ": " << x << "," << y;
            }
    }
}

TEST(PrimaryRowRenderers, MirroredRowPutsSampleZeroInTheLastColumn) {
    TestImage image(testing::Dimensions({1}, 1, 1, 2, 512), false);
    // Sample 0 alone differs from the rest, so the place where 200 appears shows the direction of
    // the row.
    image.Fill([](auto, auto x, auto, auto, auto) { return x == 0 ? 200 : 1; });
    RowRenderView view = ViewOf(image, 0);
    view.reverseX = true;
    Surface primary(512, 2, 3);
    ASSERT_TRUE(RenderPrimaryRows(primary.target, view, redOnly(0, 1), nullptr));
    EXPECT_EQ(primary.Pixel(511, 0), Bgr(0, 0, 200, 3));
    EXPECT_EQ(primary.Pixel(0, 0), Bgr(0, 0, 1, 3));

    // Column c shows position 511 - c also when the surface or the clip is narrower than the
    // view: the mirrored row stays inside the drawing rectangle.
    image.Fill([](auto, auto x, auto, auto, auto) { return x % 256; });
    Surface narrow(100, 2, 3);
    ASSERT_TRUE(RenderPrimaryRows(narrow.target, view, redOnly(0, 1), nullptr));
    for (int c = 0; c < 100; ++c)
        ASSERT_EQ(narrow.Pixel(c, 1), Bgr(0, 0, static_cast<std::uint8_t>((511 - c) % 256), 3));
    // The clip selects surface columns, not samples: column 10 shows position 501, value 245.
    // Clipping before mirroring would draw samples 10 to 19 instead.
    const ClipRect clip{10, 0, 20, 2};
    view.clip = &clip;
    Surface clipped(512, 2, 3);
    ASSERT_TRUE(RenderPrimaryRows(clipped.target, view, redOnly(0, 1), nullptr));
    for (int c = 0; c < 512; ++c)
        ASSERT_EQ(clipped.Pixel(c, 0),
                  c >= 10 && c < 20 ? Bgr(0, 0, static_cast<std::uint8_t>((511 - c) % 256), 3)
                                    : std::vector<std::uint8_t>(3, 0xEE))
            << c;
    // The view holds only a pointer to the clip, so it is taken out here to let the grey render
    // below cover the full row.
    view.clip = nullptr;
    image.Fill([](auto, auto x, auto, auto, auto) { return x == 0 ? 200 : 1; });

    // One grey channel mirrored falls back from the shortcut to the summed path.
    Surface grey(512, 2, 4);
    const GreyChannel channel{0, 1, nullptr};
    // False means that the shortcut does not handle this view, not that the image cannot be drawn.
    // The caller is expected to go on to RenderSummedGreyRows.
    EXPECT_FALSE(RenderSingleGreyRows(grey.target, view, channel));
    ASSERT_TRUE(RenderSummedGreyRows(grey.target, view, {&channel, 1}, nullptr));
    EXPECT_EQ(grey.Pixel(511, 1), Bgr(200, 200, 200, 4));
}

TEST(PrimaryRowRenderers, OneChannelDrivingTwoComponentsShowsItsColourOnly) {
    TestImage image(testing::Dimensions({1}, 1, 1, 3, 3), false);
    image.Fill([](auto, auto x, auto y, auto, auto) { return 10 * x + y + 1; });
    PrimaryChannels yellow;
    // Channel 0 drives components 0 and 1 while component 2 has none, so its byte must come out as
    // 0 and not as the surface's fill.
    yellow.channels = {0, 0, -1};
    yellow.sampleTypes = {1, 1, 0};
    Surface surface(3, 3, 4);
    ASSERT_TRUE(RenderPrimaryRows(surface.target, ViewOf(image, 0), yellow, nullptr));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Sample (2, 1) holds 22 and shows as blue 0, green 22, red 22. The largest value is
            // 23, so nothing saturates.
            const auto v = static_cast<std::uint8_t>(10 * x + y + 1);
            EXPECT_EQ(surface.Pixel(x, y), Bgr(0, v, v, 4));
        }
}

TEST(PrimaryRowRenderers, GreyChannelsAddUpToFullWhite) {
    TestImage image(testing::Dimensions({1, 1}, 1, 1, 2, 2), false);
    image.Fill([](auto c, auto, auto, auto, auto) { return c == 0 ? 200 : 100; });
    // The middle entry has channel -1 and is skipped; the entries after it still count. The sum is
    // 200 + 100 = 300, capped at 255.
    const GreyChannel channels[3] = {{0, 1, nullptr}, {-1, 1, nullptr}, {1, 1, nullptr}};
    Surface surface(2, 2, 4);
    ASSERT_TRUE(RenderSummedGreyRows(surface.target, ViewOf(image, 0), channels, nullptr));
    // The fourth byte is expected to be 0: this path writes it instead of keeping 0xEE.
    EXPECT_EQ(surface.Pixel(1, 1), Bgr(255, 255, 255, 4, 0));

    // Only entry 255 is filled, so (1, 2, 3) appears only if the sum is capped before the lookup.
    // Wrapping 300 to 44 would give black.
    std::vector<std::uint8_t> palette(1024, 0);
    palette[4 * 255] = 1;
    palette[4 * 255 + 1] = 2;
    palette[4 * 255 + 2] = 3;
    ASSERT_TRUE(RenderSummedGreyRows(surface.target, ViewOf(image, 0), channels, palette.data()));
    EXPECT_EQ(surface.Pixel(0, 0), Bgr(1, 2, 3, 4, 0));
}

TEST(PrimaryRowRenderers, SurfaceBeyondTheViewIsBlack) {
    TestImage image(testing::Dimensions({1}, 1, 1, 2, 3), false);
    image.Fill([](auto, auto, auto, auto, auto) { return 9; });
    for (bool half : {false, true}) {
        Surface surface(5, 4, 3);
        RowRenderView view = ViewOf(image, 0);
        view.halfSize = half;
        const GreyChannel grey{0, 1, nullptr};
        // Drawn first so that the red render has something to replace. Any grey (9, 9, 9) left
        // inside the view would fail the check.
        ASSERT_TRUE(RenderSummedGreyRows(surface.target, view, {&grey, 1}, nullptr));
        ASSERT_TRUE(RenderPrimaryRows(surface.target, view, redOnly(0, 1), nullptr));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                // The view of 3 x 2 halves to 1 x 1: the third column has no partner and is
                // dropped. Everything else in the 5 x 4 surface is black.
                const bool inside = half ? x < 1 && y < 1 : x < 3 && y < 2;
                EXPECT_EQ(surface.Pixel(x, y), Bgr(0, 0, inside ? 9 : 0, 3)) << x << "," << y;
            }
    }
}

TEST(PrimaryRowRenderers, WordsAboveTwelveBitsIndexByTheirLowBits) {
    // 0xF00F keeps 0x00F; 0xFFFF keeps 4095, also in a 2 x 2 mean.
    TestImage image(testing::Dimensions({2}, 1, 1, 2, 4), false);
    // Each 2 x 2 block lies within one of the two values, so full and half size must give the same
    // table entry.
    image.Fill([](auto, auto x, auto, auto, auto) { return x < 2 ? 0xF00F : 0xFFFF; });
    std::vector<std::uint8_t> table(4096);
    // Entry 15 holds 15 and entry 4095 holds 4095 - 16 * 251 = 79.
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint8_t>(i % 251);
    PrimaryChannels red = redOnly(0, 2);
    red.tables[0] = table.data();
    for (bool half : {false, true}) {
        Surface surface(4, 2, 4);
        RowRenderView view = ViewOf(image, 0);
        view.halfSize = half;
        ASSERT_TRUE(RenderPrimaryRows(surface.target, view, red, nullptr));
        EXPECT_EQ(surface.Pixel(0, 0), Bgr(0, 0, 15, 4));
        // Column 1 at half size covers samples 2 and 3, the same value that column 3 shows at full
        // size.
        EXPECT_EQ(surface.Pixel(half ? 1 : 3, 0), Bgr(0, 0, 4095 % 251, 4));
    }
}

TEST(PrimaryRowRenderers, PagedLineThatCannotBeMappedFails) {
    // The last argument asks for paged memory, where a line has to be mapped before it can be
    // read.
    TestImage image(testing::Dimensions({1}, 1, 1, 2, 4), true);
    image.RefuseWindowAt(0);
    Surface surface(4, 2, 4);
    // Mode 0 draws lines in place, so a line that cannot be mapped leaves nothing to draw from and
    // the call fails.
    EXPECT_FALSE(RenderPrimaryRows(surface.target, ViewOf(image, 0), redOnly(0, 1), nullptr));
    // Gathered modes read an unmappable sample as 0 and go on.
    EXPECT_TRUE(RenderPrimaryRows(surface.target, ViewOf(image, 3), redOnly(0, 1), nullptr));
}

} // namespace
} // namespace ostra
