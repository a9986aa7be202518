// Channel colour mixing: saturating sums, the table index of each kernel shape, mirrored rows,
// empty rows, scratch composition and the palette.
#include <data-server/display/render/mixed_row_renderer.h>

#include <data-server/display/render/colour_mix_kernels.h>
#include <data-server/display/render/tests/render_test_support.h>

#include <gtest/gtest.h>

#include <cstring>

namespace ostra {
namespace {

using testing::Bgr;
using testing::Surface;
using testing::TestImage;
using testing::ViewOf;
using Bytes = std::vector<std::uint8_t>;

// Entry i = (i, i >> 8, 7, 0x55): the index can be read back from the pixel.
Bytes byteIndexTable(std::size_t entries) {
    Bytes table(4 * entries);
    for (std::size_t i = 0; i < entries; ++i) {
        table[4 * i] = static_cast<std::uint8_t>(i);
        table[4 * i + 1] = static_cast<std::uint8_t>(i >> 8);
        table[4 * i + 2] = 7;
        table[4 * i + 3] = 0x55;
    }
    return table;
}

TEST(ColourMixKernels, TableIndexOfEachShape) {
    // 4096 entries cover each 12-bit index, so the word cases can reach the last one, 4095.
    const Bytes table = byteIndexTable(4096);
    struct Case {
        const char* what;
        MixKernel kernel;
        std::vector<std::uint16_t> first, second;
        std::uint32_t index;
    };
    // The half shapes average two samples from each of two rows and drop the fraction: 255 + 255 +
    // 255 + 254 is 1019, a quarter of which gives 254. Words lose their bits above the twelfth
    // before they are summed: 0xFFFF counts as 4095 and 0xF000 as 0, so 4095 + 0 + 4 + 8 is 4107
    // and the index 1026.
    const std::vector<Case> cases{
        {"byte", {false, 1, 4, false, false}, {200}, {}, 200},
        {"byte half", {false, 1, 4, true, false}, {255, 255}, {255, 254}, 254},
        {"word", {false, 2, 4, false, false}, {0x1FFF}, {}, 4095},
        {"word half", {false, 2, 3, true, false}, {4095, 4095}, {4095, 4095}, 4095},
        {"word half above 12 bits", {false, 2, 4, true, false}, {0xFFFF, 0xF000}, {4, 8}, 1026},
    };
    for (const Case& c : cases) {
        Bytes first;
        Bytes second;
        // Word samples are laid down low byte first, the order in which the kernel reads them.
        for (std::uint16_t s : c.first)
            c.kernel.sampleBytes == 1
                ? first.push_back(static_cast<std::uint8_t>(s))
                : (void)first.insert(first.end(), {static_cast<std::uint8_t>(s),
                                                   static_cast<std::uint8_t>(s >> 8)});
        for (std::uint16_t s : c.second)
            c.kernel.sampleBytes == 1
                ? second.push_back(static_cast<std::uint8_t>(s))
                : (void)second.insert(second.end(), {static_cast<std::uint8_t>(s),
                                                     static_cast<std::uint8_t>(s >> 8)});
        Bytes out(4, 0xEE);
        MixColours(c.kernel, out.data(), first.data(), second.data(), table.data(), 1);
        EXPECT_EQ(out[0] | (out[1] << 8), static_cast<int>(c.index)) << c.what;
        // A four-byte pixel takes the table's fourth byte; a three-byte one must leave the next
        // byte at its 0xEE fill, or it would spill into its neighbour.
        EXPECT_EQ(out[3], c.kernel.bytesPerPixel == 4 ? 0x55 : 0xEE) << c.what;
    }
}

TEST(ColourMixKernels, AddSaturatesEachColourAndKeepsTheFourthByte) {
    Bytes table(1024, 0);
    const std::uint8_t entry[4] = {0, 50, 100, 9};
    std::memcpy(&table[4 * 3], entry, 4);
    // The last colour overflows, 200 + 100 being 300, and must stop at 255 instead of wrapping to
    // 44. The fourth byte stays 0x11 although the entry holds a 9 there.
    Bytes out{0, 0, 200, 0x11};
    const std::uint8_t sample = 3;
    MixColours({true, 1, 4, false, false}, out.data(), &sample, nullptr, table.data(), 1);
    EXPECT_EQ(out, (Bytes{0, 50, 255, 0x11}));
}

TEST(ColourMixKernels, ReversedRowsAreMirrored) {
    const Bytes table = byteIndexTable(256);
    const Bytes samples{1, 2, 3, 4, 5};
    Bytes out(20, 0);
    MixColours({false, 1, 4, false, true}, out.data(), samples.data(), nullptr, table.data(), 5);
    EXPECT_EQ(out[0], 5);
    // Byte 16 starts the fifth and last pixel, which takes the first sample.
    EXPECT_EQ(out[16], 1);
}

TEST(MixedRowRenderer, ChannelsAddWithSaturation) {
    TestImage image(testing::Dimensions({1, 1}, 1, 1, 2, 3), false);
    image.Fill([](auto c, auto, auto, auto, auto) { return c == 0 ? 10 : 20; });
    Bytes first(1024, 0);
    Bytes second(1024, 0);
    first[4 * 10 + 2] = 200;
    second[4 * 20 + 1] = 50;
    second[4 * 20 + 2] = 100;
    // The middle channel has index -1 and must add nothing, even though it carries a usable table.
    // The other two meet in the third byte, where 200 + 100 saturates.
    const MixChannel channels[3] = {
        {0, 1, first.data()}, {-1, 1, first.data()}, {1, 1, second.data()}};
    // Drawing through scratch memory or straight into the target must give the same pixels.
    for (bool scratch : {false, true}) {
        Surface surface(3, 2, 3);
        ASSERT_TRUE(RenderMixedRows(surface.target, ViewOf(image, 0), scratch, channels, nullptr));
        EXPECT_EQ(surface.Pixel(2, 1), Bgr(0, 50, 255, 3)) << scratch;
    }
    // Through the palette: its column 1 maps green 50 to 51.
    Bytes palette(1024, 0);
    for (int i = 0; i < 256; ++i)
        for (int k = 0; k < 3; ++k)
            palette[static_cast<std::size_t>(4 * i + k)] =
                static_cast<std::uint8_t>(k == 1 ? i + 1 : i);
    for (bool scratch : {false, true}) {
        Surface surface(3, 2, 4);
        ASSERT_TRUE(
            RenderMixedRows(surface.target, ViewOf(image, 0), scratch, channels, palette.data()));
        // 51 shows that the palette is applied once, to the finished sum. Applied to each channel
        // first, it would turn the greens 0 and 50 into 1 and 51, which add up to 52.
        EXPECT_EQ(surface.Pixel(0, 0), Bgr(0, 51, 255, 4, 0)) << scratch;
    }
}

TEST(MixedRowRenderer, RowsWithoutAChannelAndBeyondTheViewAreBlack) {
    TestImage image(testing::Dimensions({1}, 1, 1, 2, 3), false);
    image.Fill([](auto, auto, auto, auto, auto) { return 1; });
    const Bytes table = byteIndexTable(256);
    // Either lack is enough to leave a channel out: a negative index with a table, or a valid
    // index without one. The call still succeeds and paints black.
    const MixChannel none[2] = {{-1, 1, table.data()}, {0, 1, nullptr}};
    Surface empty(3, 2, 4);
    ASSERT_TRUE(RenderMixedRows(empty.target, ViewOf(image, 0), false, none, nullptr));
    EXPECT_EQ(empty.bits, Bytes(empty.bits.size(), 0));

    const MixChannel one{0, 1, table.data()};
    for (bool half : {false, true}) {
        Surface wide(5, 4, 4);
        RowRenderView view = ViewOf(image, 0);
        view.halfSize = half;
        ASSERT_TRUE(RenderMixedRows(wide.target, view, false, {&one, 1}, nullptr));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                // The view has 3 columns and 2 lines. Halved, it keeps one pixel, as the odd third
                // column has no partner; the average of four ones is 1, so the same table entry
                // shows at both sizes.
                const bool inside = half ? x < 1 && y < 1 : x < 3 && y < 2;
                EXPECT_EQ(wide.Pixel(x, y), inside ? Bgr(1, 0, 7, 4, 0x55) : Bytes(4, 0))
                    << half << ": " << x << "," << y;
            }
    }
}

} // namespace
} // namespace ostra
