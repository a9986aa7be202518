// The three unstretched renderers against a naive reference written from the display rules
// alone: per output pixel, which view position and row it shows, which samples lie there and
// what colour they make. A 7 x 5 x 3 x 2 image of 8- or 12-bit channels is drawn in every
// plane mode, at full and half size, in both directions along both axes, with and without a
// clip, into surfaces larger and smaller than the view, from plain and from paged memory.
// Those rows are shorter than a vector register, so the same is drawn from a 130 x 131 x 3 x 2
// image in the plane modes whose rows run along x or y, on every instruction set the vector
// kernels were built for and the processor runs.
#include <data-server/display/render/mixed_row_renderer.h>
#include <data-server/display/render/primary_row_renderers.h>
#include <data-server/display/render/render_tables.h>

#include <data-server/display/render/tests/render_test_support.h>
#include <data-server/display/render/tests/vector_targets.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace ostra {
namespace {

using testing::TestImage;
using Bytes = std::vector<std::uint8_t>;

// The axes (x 0, y 1, z 2, t 3) shown across and down in each plane mode.
constexpr std::int32_t kAxes[12][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 2}, {1, 3},
                                       {2, 0}, {2, 1}, {2, 3}, {3, 0}, {3, 1}, {3, 2}};

// Fixed indices along the axes a view does not show: column 3, line 2, plane 1, stack 1.
constexpr std::array<std::uint32_t, 4> kFixed{3, 2, 1, 1};

struct Scene {
    std::int32_t mode = 0;
    bool half = false;
    bool mirrored = false; // the horizontal axis reversed
    bool topDown = false;  // the vertical axis reversed: view row r is surface row r
    bool clipped = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bytesPerPixel = 0;
    ClipRect clip;
};

// An image size and the scenes drawn from it.
struct Layout {
    std::uint32_t stacks, planes, lines, samples;
    std::int32_t modes;                                            // plane modes 0 .. modes - 1
    std::array<std::pair<std::int32_t, std::int32_t>, 2> surfaces; // width x height
    ClipRect clip;
};
// Rows of a few pixels: every plane mode.
const Layout kSmall{2, 3, 5, 7, 12, {{{9, 8}, {4, 3}}}, {1, 1, 5, 4}};
// Rows of 130 and 131 samples (65 at half size), wider than every vector register: the modes
// whose rows run along x or y, into surfaces wider and narrower than the view and a clip
// that starts and ends inside a register.
const Layout kWide{2, 3, 131, 130, 6, {{{140, 5}, {100, 3}}}, {3, 1, 121, 4}};

class Reference {
public:
    Reference(const TestImage& image, const Scene& s) : m_image(image), m_s(s) {
        const ImageDimensions& d = image.Dimensions();
        const std::uint32_t size[4] = {d.samples, d.lines, d.planes, d.stacks};
        const std::int32_t shift = s.half ? 1 : 0;
        m_extent = static_cast<std::int32_t>(size[kAxes[s.mode][0]]) >> shift;
        m_rows = static_cast<std::int32_t>(size[kAxes[s.mode][1]]) >> shift;
    }

    // Sample of channel c at view position p of view row r (full size).
    std::uint32_t Sample(std::uint32_t c, std::int32_t p, std::int32_t r) const {
        std::array<std::uint32_t, 4> at = kFixed;
        at[static_cast<std::size_t>(kAxes[m_s.mode][0])] = static_cast<std::uint32_t>(p);
        at[static_cast<std::size_t>(kAxes[m_s.mode][1])] = static_cast<std::uint32_t>(r);
        const std::uint32_t v = m_image.Get(c, at[0], at[1], at[2], at[3]);
        return m_image.Dimensions().sampleTypes[c] == 2 ? v & 0xFFF : v;
    }
    // The value shown at output position p of output row r: one sample, or a block's mean.
    std::uint32_t Value(std::uint32_t c, std::int32_t p, std::int32_t r) const {
        if (!m_s.half)
            return Sample(c, p, r);
        return (Sample(c, 2 * p, 2 * r) + Sample(c, 2 * p + 1, 2 * r) +
                Sample(c, 2 * p, 2 * r + 1) + Sample(c, 2 * p + 1, 2 * r + 1)) >>
               2;
    }

    // The expected surface: `pixel(p, r, out)` draws the image pixels, the rest of the drawing
    // rectangle is black and everything outside it stays as it was.
    template <class Pixel>
    Bytes Draw(const Bytes& before, std::int32_t pitch, Pixel pixel) const {
        Bytes after = before;
        ClipRect rect{0, 0, m_s.width, m_s.height};
        if (m_s.clipped)
            rect = m_s.half ? ClipRect{m_s.clip.left / 2, m_s.clip.top / 2, m_s.clip.right / 2,
                                       m_s.clip.bottom / 2}
                            : m_s.clip;
        const std::int32_t right = std::min(rect.right, m_s.width);
        const std::int32_t bottom = std::min(rect.bottom, m_s.height);
        const std::int32_t bpp = m_s.bytesPerPixel;
        for (std::int32_t r = rect.top; r < bottom; ++r) {
            std::uint8_t* row = after.data() + (m_s.topDown ? r : m_s.height - 1 - r) * pitch;
            for (std::int32_t x = rect.left; x < right; ++x) {
                std::uint8_t* out = row + x * bpp;
                if (x < m_extent && r < m_rows)
                    pixel(m_s.mirrored ? m_extent - 1 - x : x, r, out);
                else
                    std::fill_n(out, bpp, std::uint8_t{0});
            }
        }
        return after;
    }

private:
    const TestImage& m_image;
    Scene m_s;
    std::int32_t m_extent = 0;
    std::int32_t m_rows = 0;
};

RowRenderView viewOf(const TestImage& image, const Scene& s) {
    RowRenderView view;
    view.planeMode = s.mode;
    view.halfSize = s.half;
    view.dimensions = &image.Dimensions();
    view.channels = image.Table();
    view.column = static_cast<std::int32_t>(kFixed[0]);
    view.line = static_cast<std::int32_t>(kFixed[1]);
    view.plane = static_cast<std::int32_t>(kFixed[2]);
    view.stack = static_cast<std::int32_t>(kFixed[3]);
    bool* flags[4] = {&view.reverseX, &view.reverseY, &view.reverseZ, &view.reverseT};
    *flags[kAxes[s.mode][0]] = s.mirrored;
    *flags[kAxes[s.mode][1]] = s.topDown;
    view.clip = s.clipped ? &s.clip : nullptr;
    return view;
}

std::unique_ptr<TestImage> makeImage(const std::vector<std::int32_t>& types, bool paged,
                                     const Layout& layout) {
    auto image = std::make_unique<TestImage>(
        testing::Dimensions(types, layout.stacks, layout.planes, layout.lines, layout.samples),
        paged);
    image->Fill([&](auto c, auto x, auto y, auto z, auto t) {
        const std::uint32_t v = (c * 97 + x * 37 + y * 53 + z * 71 + t * 89) * 2654435761u >> 7;
        return types[c] == 2 ? v & 0xFFFF : v & 0xFF; // 16-bit words above 4095 too
    });
    return image;
}

// Byte tables: 8-bit channel 1 goes through a scrambling table, the others are copied; 12-bit
// channels all go through a table of 4096 entries.
struct ByteTables {
    ByteTables() : eight(256), twelve(4096) {
        for (std::size_t i = 0; i < 256; ++i)
            eight[i] = static_cast<std::uint8_t>(i * 7 + 3);
        for (std::size_t i = 0; i < 4096; ++i)
            twelve[i] = static_cast<std::uint8_t>((i >> 4) ^ 0x5A);
    }
    const std::uint8_t* For(std::int32_t type, std::uint32_t channel) const {
        if (type == 2)
            return twelve.data();
        return channel == 1 ? eight.data() : nullptr;
    }
    std::uint8_t Byte(std::int32_t type, std::uint32_t channel, std::uint32_t value) const {
        const std::uint8_t* table = For(type, channel);
        if (table != nullptr)
            return table[value];
        return static_cast<std::uint8_t>(value);
    }
    Bytes eight;
    Bytes twelve;
};

template <class Check>
void forEveryScene(const Layout& layout, Check check) {
    for (std::int32_t mode = 0; mode < layout.modes; ++mode)
        for (bool half : {false, true})
            for (bool mirrored : {false, true})
                for (bool topDown : {false, true})
                    for (bool clipped : {false, true})
                        for (auto [w, h] : layout.surfaces)
                            for (std::int32_t bpp : {3, 4})
                                check(Scene{mode, half, mirrored, topDown, clipped, w, h, bpp,
                                            layout.clip});
}

// Runs a test body for the small layout, then for the wide one on every vector target.
template <class Body>
void forEveryLayout(Body body) {
    body(kSmall);
    testing::ForEveryVectorTarget([&] { body(kWide); });
}

std::string describe(const Scene& s, const std::vector<std::int32_t>& types, bool paged) {
    std::string text = "mode " + std::to_string(s.mode) + (s.half ? " half" : "") +
                       (s.mirrored ? " mirrored" : "") + (s.topDown ? " top-down" : "") +
                       (s.clipped ? " clipped" : "") + " " + std::to_string(s.width) + "x" +
                       std::to_string(s.height) + "x" + std::to_string(s.bytesPerPixel) +
                       (paged ? " paged" : " plain") + " types";
    for (std::int32_t t : types)
        text += " " + std::to_string(t);
    return text;
}

const std::vector<std::vector<std::int32_t>> kChannelSets{{1}, {2}, {1, 1}, {2, 1, 2}, {1, 1, 1}};

TEST(RowRenderersReference, PrimaryColours) {
    const ByteTables tables;
    forEveryLayout([&](const Layout& layout) {
        for (const auto& types : kChannelSets)
            for (bool paged : {false, true}) {
                const auto image = makeImage(types, paged, layout);
                // Red, green and blue from channels 0, 1 and 2 as far as they exist.
                PrimaryChannels p;
                for (std::size_t k = 0; k < types.size(); ++k) {
                    p.channels[k] = static_cast<std::int32_t>(k);
                    p.sampleTypes[k] = types[k];
                    p.tables[k] = tables.For(types[k], static_cast<std::uint32_t>(k));
                }
                forEveryScene(layout, [&](const Scene& s) {
                    testing::Surface surface(s.width, s.height, s.bytesPerPixel);
                    const Reference ref(*image, s);
                    const Bytes expected =
                        ref.Draw(surface.bits, surface.pitch,
                                 [&](std::int32_t x, std::int32_t r, std::uint8_t* out) {
                                     std::fill_n(out, s.bytesPerPixel, std::uint8_t{0});
                                     for (std::uint32_t k = 0; k < types.size(); ++k)
                                         out[2 - k] = tables.Byte(types[k], k, ref.Value(k, x, r));
                                 });
                    ASSERT_TRUE(RenderPrimaryRows(surface.target, viewOf(*image, s), p, nullptr));
                    ASSERT_EQ(surface.bits, expected) << describe(s, types, paged);
                });
            }
    });
}

TEST(RowRenderersReference, SummedAndSingleGrey) {
    const ByteTables tables;
    forEveryLayout([&](const Layout& layout) {
        for (const auto& types : kChannelSets)
            for (bool paged : {false, true}) {
                const auto image = makeImage(types, paged, layout);
                std::vector<GreyChannel> grey;
                for (std::size_t k = 0; k < types.size(); ++k)
                    grey.push_back({static_cast<std::int32_t>(k), types[k],
                                    tables.For(types[k], static_cast<std::uint32_t>(k))});
                grey.push_back({-1, 1, nullptr});
                forEveryScene(layout, [&](const Scene& s) {
                    testing::Surface surface(s.width, s.height, s.bytesPerPixel);
                    const Reference ref(*image, s);
                    // One channel unmirrored keeps the fourth byte; the summed path sets it to 0.
                    const bool keepsFourth = types.size() == 1 && !s.mirrored;
                    const Bytes expected = ref.Draw(
                        surface.bits, surface.pitch,
                        [&](std::int32_t x, std::int32_t r, std::uint8_t* out) {
                            std::uint32_t sum = 0;
                            for (std::uint32_t k = 0; k < types.size(); ++k)
                                sum += tables.Byte(types[k], k, ref.Value(k, x, r));
                            std::fill_n(out, 3, static_cast<std::uint8_t>(std::min(sum, 255u)));
                            if (s.bytesPerPixel == 4 && !keepsFourth)
                                out[3] = 0;
                        });
                    ASSERT_TRUE(
                        RenderSummedGreyRows(surface.target, viewOf(*image, s), grey, nullptr));
                    ASSERT_EQ(surface.bits, expected) << describe(s, types, paged);
                });
            }
    });
}

TEST(RowRenderersReference, MixedColours) {
    const std::array<std::uint32_t, 3> colours{0x0000FF, 0x00FFFF, 0xFF80FF};
    forEveryLayout([&](const Layout& layout) {
        for (const auto& types : kChannelSets)
            for (bool paged : {false, true}) {
                const auto image = makeImage(types, paged, layout);
                std::vector<ScratchArray<std::uint8_t>> tables;
                std::vector<MixChannel> channels{{-1, 1, nullptr}};
                for (std::size_t k = 0; k < types.size(); ++k) {
                    const auto c = static_cast<std::int32_t>(k);
                    tables.push_back(types[k] == 2 ? BuildColorTable12(c, colours[k], nullptr)
                                                   : BuildColorTable8(c, colours[k], nullptr));
                    channels.push_back({c, types[k], tables.back().get()});
                }
                forEveryScene(layout, [&](const Scene& s) {
                    for (bool scratch : {false, true}) {
                        testing::Surface surface(s.width, s.height, s.bytesPerPixel);
                        const Reference ref(*image, s);
                        const Bytes expected = ref.Draw(
                            surface.bits, surface.pitch,
                            [&](std::int32_t x, std::int32_t r, std::uint8_t* out) {
                                for (std::uint32_t k = 0; k < types.size(); ++k) {
                                    const std::uint8_t* entry =
                                        tables[k].get() + 4 * ref.Value(k, x, r);
                                    for (std::int32_t b = 0; b < s.bytesPerPixel; ++b)
                                        out[b] =
                                            k == 0 ? entry[b]
                                                   : static_cast<std::uint8_t>(
                                                         b == 3 ? out[b]
                                                                : std::min(255, out[b] + entry[b]));
                                }
                            });
                        ASSERT_TRUE(RenderMixedRows(surface.target, viewOf(*image, s), scratch,
                                                    channels, nullptr));
                        ASSERT_EQ(surface.bits, expected)
                            << describe(s, types, paged) << (scratch ? " scratch" : "");
                    }
                });
            }
    });
}

} // namespace
} // namespace ostra
