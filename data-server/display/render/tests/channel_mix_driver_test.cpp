// The channel-mixing driver: path choice, slot colours, the analysis masks as layers and as a
// mixed channel in every plane mode, clipping and refusals.
#include <data-server/display/render/channel_mix_driver.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/tests/plane_mode_axes.h>
#include <data-server/display/render/tests/render_messages.h>
#include <data-server/display/render/tests/test_image.h>
#include <data-server/display/render/view_geometry.h>
#include <data-server/display/row_buffer.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace ostra {
namespace {

using testing::Dimensions;
using testing::TestImage;

using testing::kInvalidPaint;

// Draws tiny images whose pixels can be worked out by hand and compares the surface bytes in blue,
// green, red order. Most tests build a format and an image, let Render size and pre-fill a
// surface, and then read pixels back; the palette, shrunk-mask and vertical-stretch tests call the
// painting functions directly because they need arguments that Run does not pass. Analysis masks
// are hand-filled row buffers, so each expected colour follows from the channel values, the
// channel colours and one mask byte. The format must outlive its Render, which keeps only a
// reference.
struct MixFormat : CDisplayFormat {
    void OnFormatChanged(bool) override {}
};

// A 32-bit surface the size of the view of `format` over `image`.
struct Render {
    // The surface takes its size from the format's plane mode at this moment, so the mode and the
    // image must be set up first. Other format fields may still change before Run.
    Render(const TestImage& image, const MixFormat& f) : format(f) {
        std::int32_t w = 1; // the cut plane has no view extents
        std::int32_t h = 1;
        GetViewExtents(image.Dimensions(), f.GetPlaneMode(), w, h);
        EXPECT_TRUE(surface.Create(32, 0, 0, w, h, w, h));
        // The fill makes an untouched pixel recognisable: it reads 0xEE in each component, which
        // differs from a pixel painted black.
        std::fill_n(surface.GetBits(), surface.GetStride() * h, 0xEE);
    }
    // The two null pointers mean that no palette takes part. A null buffer stands for a view
    // without an analysis mask, and probing asks for the answer without an error box.
    bool Run(const TestImage& image, CRowBuffer* buffer = nullptr, bool probing = false) {
        return RenderChannelMix(surface, buffer, format, image.Dimensions(), image.Table(), nullptr,
                                nullptr, DisplayScales{}, 1.0, probing);
    }
    // Blue, green, red of pixel (x, y), y from the top.
    std::array<std::uint8_t, 3> Pixel(std::int32_t x, std::int32_t y) const {
        const std::uint8_t* p = surface.GetBits() + y * surface.GetStride() + x * 4;
        return {p[0], p[1], p[2]};
    }
    const MixFormat& format;
    CDisplaySurface surface;
};

// Clamps each component at 255, so a test can write the plain sum: 100 + 200 = 300 of red is
// expected as 255.
std::array<std::uint8_t, 3> MixedBgr(std::uint32_t b, std::uint32_t g, std::uint32_t r) {
    return {static_cast<std::uint8_t>(std::min(b, 255u)),
            static_cast<std::uint8_t>(std::min(g, 255u)),
            static_cast<std::uint8_t>(std::min(r, 255u))};
}

// One pixel, one value per channel.
TestImage PixelImage(std::vector<std::int32_t> types, std::vector<std::uint32_t> values) {
    // The image has one channel per type, and values[c] goes to channel c. There must be no more
    // values than types.
    TestImage image(Dimensions(std::move(types), 1, 1, 1, 1), false);
    for (std::uint32_t c = 0; c < values.size(); ++c)
        if (image.Dimensions().GetBytesPerSample(c) <= 2) // wider samples stay 0
            image.Set(c, 0, 0, 0, 0, values[c]);
    return image;
}

TEST(ChannelMixDriver, SlotColoursByKindAndMono) {
    struct Case {
        const char* what;
        std::int32_t formatWord;
        std::vector<std::int32_t> colours;
        std::vector<std::uint32_t> values;
        std::array<std::uint8_t, 3> expected;
    };
    // Channel colours hold red in the low byte, so 0x0000FF is red and 0x0080FF is orange with a
    // green part of 128. In the orange case the third channel adds 200 x 128 / 255 = 100 to the
    // green of 50, making 150, while red reaches 300 and is clamped.
    const Case cases[] = {
        // Primary path: values copied into their components.
        {"rgb", 0x00, {0x0000FF, 0x00FF00, 0xFF0000}, {100, 50, 200}, MixedBgr(200, 50, 100)},
        // Orange breaks the primary set: three mixed slots, red saturating.
        {"orange",
         0x00,
         {0x0000FF, 0x00FF00, 0x0080FF},
         {100, 50, 200},
         MixedBgr(0, 50 + 200 * 128 / 255, 300)},
        // Single channel 1 without a colour is white.
        {"single", 0x40, {0x0000FF, 0}, {10, 77}, MixedBgr(77, 77, 77)},
        // Mono: (255 + 128) / 2 = 191 and 384 / 2 = 192 as the slots' greys.
        {"mono a", 0x800, {0x0080FF, 0x808080}, {255, 0}, MixedBgr(191, 191, 191)},
        {"mono b", 0x800, {0x0080FF, 0x808080}, {0, 255}, MixedBgr(192, 192, 192)},
    };
    for (const Case& c : cases) {
        MixFormat format;
        format.m_formatWord = c.formatWord;
        // Set for every case, though it is there for the "single" case, which expects the 77 of
        // channel 1 and not the 10 of channel 0.
        format.m_singleChannel = 1;
        for (std::size_t i = 0; i < c.colours.size(); ++i)
            format.SetChannelValue(static_cast<std::int32_t>(i), c.colours[i]);
        TestImage image = PixelImage(std::vector<std::int32_t>(c.values.size(), 1), c.values);
        Render r(image, format);
        ASSERT_TRUE(r.Run(image)) << c.what;
        EXPECT_EQ(r.Pixel(0, 0), c.expected) << c.what;
    }
}

// A white channel shown in mono through a palette whose colours differ per level takes the
// colour of each pixel's own level, not of one or two levels below it.
TEST(ChannelMixDriver, MonoPaletteShowsTheColourOfEachLevel) {
    // Both ends of the range, a neighbour of the lower end and some values between, so that an
    // offset of one level shows at the limits as well as in the middle.
    constexpr std::array<std::uint32_t, 6> kLevels{0, 1, 100, 128, 230, 255};
    std::array<std::array<std::uint8_t, 256>, 3> colours{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        // All three curves change at every level, so a lookup one or two levels off gives a
        // different colour. Level 100 gives red 100, green 155 and blue 700 mod 256 = 188.
        colours[0][i] = static_cast<std::uint8_t>(i);
        colours[1][i] = static_cast<std::uint8_t>(255 - i);
        colours[2][i] = static_cast<std::uint8_t>(i * 7);
    }
    auto* palette = new CChannelDisplayTable;
    ASSERT_TRUE(palette->SetChannelCount(3));
    for (std::int32_t c = 0; c < 3; ++c)
        ASSERT_TRUE(palette->SetDirectTable8(c, colours[static_cast<std::size_t>(c)].data()));

    // The extents run from time through plane and line to column, so this is a single line of six
    // samples, one per level.
    TestImage image(Dimensions({1}, 1, 1, 1, kLevels.size()), false);
    for (std::uint32_t x = 0; x < kLevels.size(); ++x)
        image.Set(0, x, 0, 0, 0, kLevels[x]);
    MixFormat format;
    format.m_formatWord = FormatWord::kMonoBit;
    format.SetChannelValue(0, 0xFFFFFF);
    Render r(image, format);
    // Called directly because Run passes no palette. The result is kept in a variable so that the
    // palette can be released before the assertion.
    const bool drawn =
        RenderChannelMix(r.surface, nullptr, format, image.Dimensions(), image.Table(), nullptr,
                         palette, DisplayScales{}, 1.0, false);
    // Released before ASSERT_TRUE, which leaves the test at once when it fails and would skip a
    // later release.
    palette->Release();
    ASSERT_TRUE(drawn);
    for (std::uint32_t x = 0; x < kLevels.size(); ++x) {
        const std::uint32_t v = kLevels[x];
        EXPECT_EQ(r.Pixel(static_cast<std::int32_t>(x), 0),
                  (std::array<std::uint8_t, 3>{colours[2][v], colours[1][v], colours[0][v]}))
            << "level " << v;
    }
}

TEST(ChannelMixDriver, ColocalisationMixesTheMaskOnlyWithABuffer) {
    MixFormat format;
    format.m_formatWord = 0x50;
    format.m_firstChannel = 0;
    format.m_secondChannel = 1;
    TestImage image = PixelImage({1, 1}, {40, 60});
    Render r(image, format);
    // The same format is drawn twice, first without a mask. Channel 0 then gives red 40 and
    // channel 1 green 60, with no blue at all, so blue in the second picture can only come from
    // the mask.
    ASSERT_TRUE(r.Run(image));
    EXPECT_EQ(r.Pixel(0, 0), MixedBgr(0, 60, 40));

    CRowBuffer buffer;
    ASSERT_TRUE(buffer.Resize(1, 1, 1, false));
    buffer.m_rows[0][0] = 30;
    // The mask byte of 30 is added to all three components: 0 + 30, 60 + 30 and 40 + 30.
    ASSERT_TRUE(r.Run(image, &buffer));
    EXPECT_EQ(r.Pixel(0, 0), MixedBgr(30, 90, 70)); // white ramp of the pair mask colour
}

TEST(ChannelMixDriver, HistogramMaskFollowsItsShownFlag) {
    MixFormat format;
    format.m_formatWord = 0x60;
    format.SetChannelValue(0, 0x0000FF);
    format.SetChannelValue(1, 0x00FF00);
    TestImage image = PixelImage({1, 1}, {40, 60});
    CRowBuffer buffer;
    ASSERT_TRUE(buffer.Resize(1, 1, 1, false));
    // The marker is in the buffer from the start, so the two pictures differ only in m_shown.
    buffer.m_rows[0][0] = 253;
    buffer.m_shown = 0;
    Render r(image, format);
    ASSERT_TRUE(r.Run(image, &buffer));
    EXPECT_EQ(r.Pixel(0, 0), MixedBgr(0, 60, 40));
    buffer.m_shown = 1;
    // The marker replaces the pixel instead of adding to it: the green 60 and red 40 of the image
    // are gone.
    ASSERT_TRUE(r.Run(image, &buffer));
    EXPECT_EQ(r.Pixel(0, 0), MixedBgr(0xFF, 0, 0)); // marker 253: blue
}

TEST(ChannelMixDriver, HorizontalStretchPaintsNoMask) {
    MixFormat format;
    format.m_formatWord = 0x10A0; // region means, horizontal stretch
    format.SetChannelValue(0, 0x0000FF);
    format.SetChannelValue(1, 0x00FF00);
    TestImage image = PixelImage({1, 1}, {40, 60});
    CRowBuffer buffer;
    ASSERT_TRUE(buffer.Resize(1, 1, 1, false));
    // Marker 255 would give pure red here, which is what the first check below excludes. The exact
    // image colour is left open; some green is enough to show that channel 1 was drawn.
    buffer.m_rows[0][0] = 255;
    Render r(image, format);
    ASSERT_TRUE(r.Run(image, &buffer));
    const auto p = r.Pixel(0, 0);
    EXPECT_NE(p, MixedBgr(0, 0, 0xFF)); // not the marker
    EXPECT_GT(p[1], 0);                 // the image is drawn
}

TEST(ChannelMixDriver, ClipOutsideTheImagePaintsNothingAndSucceeds) {
    MixFormat format;
    format.SetChannelValue(0, 0x0080FF);
    // The clip starts at column 5 of an image one pixel wide, so nothing is left to paint. The
    // surviving 0xEE fill proves that the pixel was neither drawn nor cleared, and the call must
    // still report success.
    format.SetClipRegion(5, 9, 0, 1, 0, 1, 0, 1);
    TestImage image = PixelImage({1}, {40});
    Render r(image, format);
    ASSERT_TRUE(r.Run(image));
    EXPECT_EQ(r.Pixel(0, 0), MixedBgr(0xEE, 0xEE, 0xEE));
}

TEST(ChannelMixDriver, RefusesWhatItCannotDraw) {
    // The fake host collects the error boxes, so the test can count them and read their text.
    ostra::testing::RegisteredFakeHost app;
    struct Case {
        const char* what;
        std::int32_t formatWord;
        std::int32_t type;
    };
    const Case cases[] = {
        {"float, general path", 0x00, 5},
        {"cut plane", 0x40C, 1},
        {"stretch 0x3000", 0x3000, 1},
        {"kind without slots", 0x90, 1},
    };
    for (const Case& c : cases) {
        MixFormat format;
        format.m_formatWord = c.formatWord;
        format.SetChannelValue(0, 0x0080FF);
        TestImage image = PixelImage({c.type}, {40});
        Render r(image, format);
        // Boxes pile up over the cases, so each one counts from its own starting point. A refusal
        // must add exactly one box, and the same call with probing set must return false without
        // adding another.
        const std::size_t before = app.host.boxes().size();
        EXPECT_FALSE(r.Run(image)) << c.what;
        ASSERT_EQ(app.host.boxes().size(), before + 1) << c.what;
        EXPECT_EQ(app.host.boxes().back().text, kInvalidPaint) << c.what;
        EXPECT_FALSE(r.Run(image, nullptr, true)) << c.what; // probing: nothing shown
        EXPECT_EQ(app.host.boxes().size(), before + 1) << c.what;
    }
}

// The colocalisation mask in every plane mode that carries it: as a mixed channel (pair layer
// clear) and as a layer (set). Mask rows run along the view, one byte per view pixel.
TEST(ChannelMixDriver, ColocalisationMaskGoldensInEveryMaskPlaneMode) {
    TestImage image(Dimensions({1, 1}, 2, 3, 4, 5), false);
    // The bracket numbers all 120 positions from 0 to 119. Neither 3 nor 11 shares a factor with
    // 200, so each channel holds a different value at each position, and a mix-up of axes or fixed
    // indices cannot pass by chance.
    image.Fill([](std::uint32_t c, std::uint32_t x, std::uint32_t y, std::uint32_t z,
                  std::uint32_t t) { return (c ? 11 : 3) * (x + 5 * y + 20 * z + 60 * t) % 200; });
    // The indices for the two axes that a mode does not display. They are nonzero and within the
    // extents 5, 4, 3 and 2, so a renderer that ignored one would read a different position.
    const std::array<std::uint32_t, 4> fixed{1, 2, 1, 1}; // column, line, plane, time
    for (std::int32_t mode : {0, 1, 2, 3, 6, 9}) {
        for (std::int32_t layer : {0, 1}) {
            MixFormat format;
            format.m_formatWord = 0x50 | mode;
            format.m_firstChannel = 0;
            format.m_secondChannel = 1;
            format.m_pairLayer = layer;
            format.SetColumnIndex(static_cast<std::int32_t>(fixed[0]));
            format.SetLineIndex(static_cast<std::int32_t>(fixed[1]));
            format.SetPlaneIndex(static_cast<std::int32_t>(fixed[2]));
            format.SetTimeIndex(static_cast<std::int32_t>(fixed[3]));
            // Horizontal axis left to right, vertical axis top down.
            const auto h = testing::kPlaneModeAxes[static_cast<std::size_t>(mode)][0];
            const auto v = testing::kPlaneModeAxes[static_cast<std::size_t>(mode)][1];
            // The pointers stand in the same order as `fixed`, so h and v can index both arrays.
            std::array<std::int32_t*, 4> flags{&format.m_reverseX, &format.m_reverseY,
                                               &format.m_reverseZ, &format.m_reverseT};
            *flags[static_cast<std::size_t>(h)] = 0;
            *flags[static_cast<std::size_t>(v)] = 1;

            Render r(image, format);
            const std::int32_t w = r.surface.GetWidth();
            const std::int32_t ht = r.surface.GetHeight();
            CRowBuffer mask;
            ASSERT_TRUE(mask.Resize(w, ht, 1, false));
            // About a quarter of the mask is 0, to test the transparent case. The other bytes, 20
            // + x + 9y, differ from pixel to pixel because no axis is longer than 5; in row 0,
            // columns 0 and 4 are 0 and column 1 is 21.
            for (std::int32_t y = 0; y < ht; ++y)
                for (std::int32_t x = 0; x < w; ++x)
                    mask.m_rows[y][x] =
                        static_cast<std::uint8_t>((x * 7 + y * 3) % 4 == 0 ? 0 : 20 + x + 9 * y);
            ASSERT_TRUE(r.Run(image, &mask)) << mode << " " << layer;

            for (std::int32_t y = 0; y < ht; ++y) {
                for (std::int32_t x = 0; x < w; ++x) {
                    // Starts from the fixed position and replaces the two displayed axes by the
                    // view coordinates. This works because the flags above make the view run along
                    // increasing indices.
                    std::array<std::uint32_t, 4> at = fixed;
                    at[static_cast<std::size_t>(h)] = static_cast<std::uint32_t>(x);
                    at[static_cast<std::size_t>(v)] = static_cast<std::uint32_t>(y);
                    const std::uint32_t red = image.Get(0, at[0], at[1], at[2], at[3]);
                    const std::uint32_t green = image.Get(1, at[0], at[1], at[2], at[3]);
                    const std::uint32_t m = mask.m_rows[y][x];
                    // As a mixed channel the mask adds its value to all three components, and red
                    // or green may saturate. As a layer a nonzero byte replaces the pixel by its
                    // grey, and a zero byte leaves the image, which has no blue.
                    const auto expected = layer == 0 ? MixedBgr(m, green + m, red + m)
                                          : m != 0   ? MixedBgr(m, m, m)
                                                     : MixedBgr(0, green, red);
                    ASSERT_EQ(r.Pixel(x, y), expected)
                        << "mode " << mode << " layer " << layer << " at " << x << "," << y;
                }
            }
        }
    }
}

} // namespace
} // namespace ostra

namespace ostra {
namespace {

// Releases the container in the destructor, so a failed ASSERT that leaves the test early does not
// leak it. It must not be copied, since each copy would release the same container.
struct ContainerRef {
    CImageContainer* c = new CImageContainer;
    ~ContainerRef() { c->Release(); }
};

TEST(ChannelMixDriver, ShrunkRegionMaskIsOredAndPaintedOnlyWhenReduced) {
    ContainerRef container;
    // A named variable, because the span passed to Allocate needs an address to point at.
    const std::int32_t type = SampleType::k8Bit;
    ASSERT_TRUE(container.c->Allocate(1, 1, 1, 4, 4, std::span(&type, 1),
                                      AllocationKind::kCommitted, nullptr));
    MixFormat format;
    format.m_formatWord = 0xD0;
    format.m_regionMarkersShown = 1;
    format.m_regionMarkerColor = 0x00FF00;
    CRowBuffer full;
    ASSERT_TRUE(full.Resize(4, 4, 1, false));
    full.m_rows[3][3] = 252; // one thin mark in the bottom-right pixel
    // Starts without rows, so the null check after the first call shows that no reduced mask was
    // made at full size.
    CRowBuffer shrunk;
    CDisplaySurface surface;
    ASSERT_TRUE(surface.Create(24, 0, 0, 4, 4, 4, 4));

    EXPECT_TRUE(
        PaintMaskOverlayShrunk(surface, {0, 0, 4, 4}, &full, &shrunk, format, *container.c, false));
    EXPECT_EQ(shrunk.m_rows, nullptr); // full size: nothing to repaint

    // Shown at half size one pixel right of and one above the surface's corner.
    ASSERT_TRUE(PaintMaskOverlayShrunk(surface, {1, -1, 3, 1}, &full, &shrunk, format, *container.c,
                                       false));
    // Three bytes per pixel, as this surface has 24 bits.
    const auto pixel = [&](std::int32_t x, std::int32_t y) {
        const std::uint8_t* p = surface.GetBits() + y * surface.GetStride() + x * 3;
        return std::array<std::uint8_t, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(2, 0),
              MixedBgr(0, 0xFF, 0)); // shrunk (1, 1), the row above the surface skipped
    // Shrunk pixel (0, 1) has no mark, and the surface row checked next lies below the rectangle;
    // both must stay 0.
    EXPECT_EQ(pixel(1, 0), MixedBgr(0, 0, 0));
    EXPECT_EQ(pixel(2, 1), MixedBgr(0, 0, 0));
}

} // namespace
} // namespace ostra

namespace ostra {
namespace {

// A vertical stretch reaches the stretched kernels with the vertical scale, and the mask of an
// analysis kind follows the stretched rows.
TEST(ChannelMixDriver, VerticalStretchDrawsEveryPathAndTheMask) {
    struct Case {
        const char* what;
        std::int32_t formatWord;
        std::int32_t colour;
        std::array<std::uint8_t, 3> top;    // rows 0 and 1: the run of source line 0
        std::array<std::uint8_t, 3> bottom; // row 2: the last line shows once; row 3 is past it
    };
    // The orange case expects green 90 x 128 / 255 = 45. All cases receive the same mask, but only
    // the one with an analysis kind in its format word expects to see it.
    const Case cases[] = {
        {"primary", 0x2000, 0x0000FF, MixedBgr(0, 0, 90), MixedBgr(0, 0, 90)},
        {"grey", 0x2800, 0x00FF00, MixedBgr(90, 90, 90), MixedBgr(90, 90, 90)},
        {"mix with mask", 0x20A0, 0x0080FF, MixedBgr(0, 45, 90), MixedBgr(0xFF, 0, 0)},
    };
    for (const Case& c : cases) {
        // Two lines of one sample with the same value, so blending between them gives 90 at any
        // weight and the test depends only on which rows are painted.
        TestImage image(Dimensions({1}, 1, 1, 2, 1), false);
        image.Set(0, 0, 0, 0, 0, 90);
        image.Set(0, 0, 1, 0, 0, 90);
        MixFormat format;
        format.m_formatWord = c.formatWord;
        format.SetChannelValue(0, c.colour);
        CDisplaySurface surface;
        ASSERT_TRUE(surface.Create(24, 0, 0, 1, 4, 1, 4));
        CRowBuffer mask;
        ASSERT_TRUE(mask.Resize(1, 2, 1, false));
        mask.m_rows[1][0] = 254; // marker 254 of the region kinds: blue
        ASSERT_TRUE(RenderChannelMix(surface, &mask, format, image.Dimensions(), image.Table(),
                                     nullptr, nullptr, {1.0, 2.0, 1.0, 1.0}, 1.0, false))
            << c.what;
        for (std::int32_t y = 0; y < 4; ++y) {
            const std::uint8_t* p = surface.GetBits() + y * surface.GetStride();
            const auto expected = y < 2 ? c.top : y == 2 ? c.bottom : MixedBgr(0, 0, 0);
            EXPECT_EQ((std::array<std::uint8_t, 3>{p[0], p[1], p[2]}), expected)
                << c.what << " row " << y;
        }
    }
}

} // namespace
} // namespace ostra
