// The scatter diagram: counting over the section of every plane mode, orientation and size of
// the picture, saturation, the selection mask and its bounds, refusals.
#include <data-server/display/render/scatter_diagram.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/render_tables.h>
#include <data-server/display/render/tests/plane_mode_axes.h>
#include <data-server/display/render/tests/test_image.h>
#include <data-server/display/row_buffer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace ostra {
namespace {

using testing::Dimensions;
using testing::TestImage;

// Renders small images as scatter diagrams and compares single pixels with the density palette,
// with black or with a fill byte. The tests share one path: TestImage holds the samples, Diagram
// owns the surface and the row buffer, Run passes them to RenderScatterDiagram, and Pixel reads
// the result back. A sample pair (a, b) is expected in column a, b rows above the bottom of the
// diagram. Each Diagram starts from a freshly filled surface, so one render cannot hide the result
// of another.
struct ScatterFormat : CDisplayFormat {
    ScatterFormat() { m_secondChannel = 1; }
    void OnFormatChanged(bool) override {}
};

using BgrPixel = std::array<std::uint8_t, 3>;

struct Diagram {
    explicit Diagram(std::int32_t side = 256, std::int32_t depth = 24) {
        EXPECT_TRUE(surface.Create(depth, 0, 0, side, side, side, side));
        // The fill lets a test tell a pixel the renderer painted black from one it did not write.
        std::fill_n(surface.GetBits(), surface.GetStride() * side, 0xEE);
    }
    bool Run(const TestImage& image, const ScatterFormat& format, bool probing = false) {
        return RenderScatterDiagram(surface, &buffer, format, image.Dimensions(), image.Table(),
                                    nullptr, probing);
    }
    // Rows count from the start of the surface's memory, so y = 255 is the bottom of a 256-row
    // diagram; there is no bounds check.
    BgrPixel Pixel(std::int32_t x, std::int32_t y) const {
        const std::uint8_t* p =
            surface.GetBits() + y * surface.GetStride() + x * surface.GetBytesPerPixel();
        return {p[0], p[1], p[2]};
    }
    CDisplaySurface surface;
    CRowBuffer buffer;
};

// Palette entries are four bytes apart, with red in the third byte, so a count of 2 reads bytes 8
// to 10; count must stay within 0 to 255.
BgrPixel PaletteEntry(std::size_t count) {
    const ScratchArray<std::uint8_t> palette = BuildScatterDensityPalette();
    return {palette[4 * count], palette[4 * count + 1], palette[4 * count + 2]};
}

const BgrPixel kBlack{0, 0, 0};
const BgrPixel kUntouched{0xEE, 0xEE, 0xEE};

TEST(ScatterDiagram, EqualChannelsFillTheRisingDiagonal) {
    TestImage image(Dimensions({1, 1}, 1, 1, 16, 16), false);
    // Every value from 0 to 255 occurs once, equal in both channels, so each diagonal pixel has
    // count 1; value 200 lands at x = 200, y = 55.
    image.Fill([](std::uint32_t, std::uint32_t x, std::uint32_t y, std::uint32_t, std::uint32_t) {
        return x * 16 + y;
    });
    Diagram d;
    // With m_shown at 0 the picture is expected to hold counts only; the mask test leaves this
    // field alone.
    d.buffer.m_shown = 0;
    ASSERT_TRUE(d.Run(image, ScatterFormat{}));
    for (std::int32_t y = 0; y < 256; ++y)
        for (std::int32_t x = 0; x < 256; ++x)
            ASSERT_EQ(d.Pixel(x, y), x == 255 - y ? PaletteEntry(1) : kBlack) << x << "," << y;
}

// All 400 pairs fall on one pixel. A count that wrapped in a byte would look up entry 400 - 256 =
// 144 instead of 255.
TEST(ScatterDiagram, CountsStopAt255AndShowTheLastColour) {
    TestImage image(Dimensions({1, 1}, 1, 1, 20, 20), false); // 400 equal pairs
    image.Fill([](std::uint32_t c, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {
        return c == 0 ? 5 : 2;
    });
    Diagram d;
    d.buffer.m_shown = 0;
    ASSERT_TRUE(d.Run(image, ScatterFormat{}));
    EXPECT_EQ(d.Pixel(5, 255 - 2), PaletteEntry(255));
    EXPECT_GT(PaletteEntry(255)[2], 200); // red
}

TEST(ScatterDiagram, SurfaceSizeCutsTheDiagramFromItsBottomLeft) {
    TestImage image(Dimensions({1, 1, 2}, 1, 1, 1, 2), false);
    // The pairs are (3, 2) and (200, 150): the first fits both surfaces, the second lies beyond a
    // side of 100.
    image.Set(0, 0, 0, 0, 0, 3);
    image.Set(1, 0, 0, 0, 0, 2);
    image.Set(0, 1, 0, 0, 0, 200);
    image.Set(1, 1, 0, 0, 0, 150);
    for (std::int32_t depth : {24, 32}) {
        Diagram large(300, depth);
        large.buffer.m_shown = 0;
        ASSERT_TRUE(large.Run(image, ScatterFormat{}));
        EXPECT_EQ(large.Pixel(3, 255 - 2), PaletteEntry(1));
        EXPECT_EQ(large.Pixel(200, 255 - 150), PaletteEntry(1));
        EXPECT_EQ(large.Pixel(256, 0), kUntouched);
        EXPECT_EQ(large.Pixel(0, 256), kUntouched);
        // At depth 24 this byte is already the blue of the next pixel, painted black.
        EXPECT_EQ(large.surface.GetBits()[3], depth == 32 ? 0xEE : 0); // fourth byte untouched

        Diagram small(100, depth);
        small.buffer.m_shown = 0;
        ASSERT_TRUE(small.Run(image, ScatterFormat{}));
        EXPECT_EQ(small.Pixel(3, 99 - 2), PaletteEntry(1)); // histogram row 0 at the bottom
        EXPECT_EQ(small.Pixel(99, 0), kBlack);
    }
}

TEST(ScatterDiagram, SectionOfEveryPlaneModeIsCounted) {
    for (bool paged : {false, true}) {
        TestImage image(Dimensions({1, 1}, 3, 4, 5, 6), paged);
        // Channel 1 is zero everywhere, so all counts land in the bottom row and the column alone
        // names the channel 0 value. The weights number the 360 positions from 0 to 359, and the
        // modulo keeps them within a byte.
        image.Fill(
            [](std::uint32_t c, std::uint32_t x, std::uint32_t y, std::uint32_t z,
               std::uint32_t t) { return c == 1 ? 0 : (x + 6 * y + 30 * z + 120 * t) % 256; });
        for (std::int32_t mode = 0; mode <= 11; ++mode) {
            ScatterFormat format;
            format.m_formatWord = 0x90 | mode;
            // These four indices must agree with fixed below, which lists them in the order x, y,
            // z, t.
            format.SetColumnIndex(1);
            format.SetLineIndex(2);
            format.SetPlaneIndex(3);
            format.SetTimeIndex(1);
            // The values the section shows: every position whose non-displayed axes sit at the
            // fixed indices.
            const std::array<std::uint32_t, 4> extent{6, 5, 4, 3};
            const std::array<std::uint32_t, 4> fixed{1, 2, 3, 1};
            std::set<std::uint32_t> values;
            const auto [h, v] = testing::kPlaneModeAxes[static_cast<std::size_t>(mode)];
            for (std::uint32_t a = 0; a < extent[static_cast<std::size_t>(h)]; ++a)
                for (std::uint32_t b = 0; b < extent[static_cast<std::size_t>(v)]; ++b) {
                    std::array<std::uint32_t, 4> at = fixed;
                    at[static_cast<std::size_t>(h)] = a;
                    at[static_cast<std::size_t>(v)] = b;
                    // The image's own formula. With x and y displayed, z = 3 and t = 1 give 90 +
                    // 120 = 210, so the section holds 210 to 239.
                    values.insert((at[0] + 6 * at[1] + 30 * at[2] + 120 * at[3]) % 256);
                }
            Diagram d;
            d.buffer.m_shown = 0;
            ASSERT_TRUE(d.Run(image, format)) << mode;
            for (std::uint32_t x = 0; x < 256; ++x)
                ASSERT_EQ(d.Pixel(static_cast<std::int32_t>(x), 255) != kBlack, values.contains(x))
                    << "mode " << mode << " paged " << paged << " value " << x;
        }
    }
}

TEST(ScatterDiagram, MaskPaintsItsRowsOnlyAndCanBeInverted) {
    TestImage image(Dimensions({1, 1}, 1, 1, 1, 1), false);
    for (std::int32_t inverted : {0, 1}) {
        Diagram d;
        // Narrower and much shorter than the diagram: rows below it are never read.
        ASSERT_TRUE(d.buffer.Resize(8, 3, 1, false));
        // Mask rows count from the top, unlike the diagram's second value, so this selects pixel
        // (2, 1).
        d.buffer.m_rows[1][2] = 1;
        ScatterFormat format;
        format.m_scatterMaskInverted = inverted;
        format.m_pairMaskColor = 0x00FF00;
        ASSERT_TRUE(d.Run(image, format));
        const BgrPixel green{0, 0xFF, 0};
        EXPECT_EQ(d.Pixel(2, 1), inverted ? kBlack : green);
        EXPECT_EQ(d.Pixel(3, 1), inverted ? green : kBlack);
        // Row 3 is the first one outside the mask and stays black even when the mask is inverted.
        EXPECT_EQ(d.Pixel(3, 3), kBlack); // below the mask
        EXPECT_EQ(d.Pixel(8, 0), kBlack); // right of the mask
    }
}

TEST(ScatterDiagram, RefusesChannelsOutOfRangeAndAMissingBuffer) {
    ostra::testing::RegisteredFakeHost app;
    TestImage image(Dimensions({1, 1}, 1, 1, 1, 1), false);
    ScatterFormat format;
    format.m_secondChannel = 2; // the channel count
    Diagram d;
    EXPECT_FALSE(d.Run(image, format));
    format.m_secondChannel = 1;
    EXPECT_FALSE(RenderScatterDiagram(d.surface, nullptr, format, image.Dimensions(), image.Table(),
                                      nullptr, false));
    ASSERT_EQ(app.host.boxes().size(), 2u);
    EXPECT_EQ(app.host.boxes()[0].text, "Invalid parameter on painting image.");
    // Neither refused call may have written to the surface.
    EXPECT_EQ(d.Pixel(0, 0), kUntouched);
}

} // namespace
} // namespace ostra
