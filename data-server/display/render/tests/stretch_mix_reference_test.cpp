// The stretched mixing kernels (the vertical walk and the column walk) against a naive reference
// written per output pixel from the stretch rules: which source line and run position a surface
// pixel shows, the weight there, the value between the two lines and the colour it makes. Vertical
// and horizontal stretch, plane modes 2 (x, t) and 6 (z, x), 8- and 12-bit channels, scales
// 0.5, 1.5 and 3.0, at full and half size, in both directions, with and without a clip and a
// surface window.
#include <data-server/display/render/stretch_mix_kernels.h>

#include <data-server/display/render/render_tables.h>
#include <data-server/display/render/tests/render_test_support.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ostra {
namespace {

using testing::TestImage;
using Bytes = std::vector<std::uint8_t>;

struct Case {
    bool horizontal; // the stretched axis
    std::int32_t mode;
    double scale;
    bool half, mirrored, topDown, clipped;
    std::uint32_t origin; // along the stretched axis
    std::string Describe(std::int32_t type) const {
        return std::string(horizontal ? "horizontal" : "vertical") + " type " +
               std::to_string(type) + " mode " + std::to_string(mode) + " scale " +
               std::to_string(scale) + (half ? " half" : "") + (mirrored ? " mirrored" : "") +
               (topDown ? " top-down" : "") + (clipped ? " clipped" : "") + " origin " +
               std::to_string(origin);
    }
};

const StretchClipRange kClip{1, 1, 4, 3};
constexpr std::int32_t kWidth = 7;
constexpr std::int32_t kHeight = 9;

// Image position of (horizontal index, vertical index) in modes 2 (x, t) and 6 (z, x); the
// other axes at column 2, line 1, plane 1, stack 1.
std::array<std::uint32_t, 4> positionOf(std::int32_t mode, std::int64_t h, std::int64_t v) {
    std::array<std::uint32_t, 4> at{2, 1, 1, 1}; // x, y, z, t
    at[mode == 2 ? 0 : 2] = static_cast<std::uint32_t>(h);
    at[mode == 2 ? 3 : 0] = static_cast<std::uint32_t>(v);
    return at;
}

// What the rules say the surface holds after the kernel ran over `before`.
Bytes reference(const TestImage& image, std::int32_t type, const Case& c,
                const std::uint16_t* const lookups[2], const testing::Surface& surface) {
    const std::int64_t sw = c.mode == 2 ? 6 : 5; // source extents of the picture's axes
    const std::int64_t sh = c.mode == 2 ? 5 : 6;
    // "down" is the stretched axis, "across" the other (halved at half size).
    const std::int64_t down = c.horizontal ? sw : sh;
    const std::int64_t acrossFull = c.horizontal ? sh : sw;
    const std::int64_t across = c.half ? acrossFull / 2 : acrossFull;
    const auto step = static_cast<std::int64_t>(std::fabs(c.scale * 65536 + 0.5));
    const auto startOf = [&](std::int64_t i) { return (0x8000 + i * step) >> 16; };
    const std::int64_t stretched = 1 + startOf(down - 1);
    std::int64_t first = 0, end = across, lineFirst = 0, lineLast = down - 1;
    if (c.clipped) {
        const std::int64_t f = c.horizontal ? kClip.top : kClip.left;
        const std::int64_t e = c.horizontal ? kClip.bottom : kClip.right;
        first = c.half ? f / 2 : f;
        end = std::min<std::int64_t>(c.half ? e / 2 : e, across);
        lineFirst = c.horizontal ? kClip.left : kClip.top;
        lineLast = std::min<std::int64_t>(c.horizontal ? kClip.right : kClip.bottom, down - 1);
    }
    const auto value = [&](std::uint32_t channel, std::int64_t p, std::int64_t line) {
        const auto at = [&](std::int64_t q) {
            const auto pos =
                c.horizontal ? positionOf(c.mode, line, q) : positionOf(c.mode, q, line);
            return static_cast<std::int32_t>(image.Get(channel, pos[0], pos[1], pos[2], pos[3]));
        };
        if (!c.half)
            return at(p);
        const std::int32_t sum = at(2 * p) + at(2 * p + 1);
        return (type == 2 ? sum & 0xFFFF : sum) >> 1;
    };
    // Vertical positions count from the bottom unless top-down, horizontal ones from the left
    // unless mirrored.
    const bool downReversed = c.horizontal ? c.mirrored : !c.topDown;
    const bool acrossReversed = c.horizontal ? !c.topDown : c.mirrored;

    Bytes expected = surface.bits;
    const std::int32_t bpp = surface.target.bytesPerPixel;
    for (std::int64_t sy = 0; sy < kHeight; ++sy)
        for (std::int64_t sx = 0; sx < kWidth; ++sx) {
            const std::int64_t outDown = (c.horizontal ? sx : sy) + c.origin;
            const std::int64_t outAcross = c.horizontal ? sy : sx;
            if (outDown >= stretched || outAcross >= across)
                continue;
            const std::int64_t v = downReversed ? stretched - 1 - outDown : outDown;
            const std::int64_t u = acrossReversed ? across - 1 - outAcross : outAcross;
            std::int64_t line = 0;
            while (line + 1 < down && startOf(line + 1) <= v)
                ++line;
            if (line < lineFirst || line > lineLast || u < first || u >= end)
                continue;
            const bool own = line == down - 1 || line == lineLast;
            const std::int64_t run =
                own && line == down - 1 ? 1 : startOf(line + 1) - startOf(line);
            const std::int64_t weight = own ? 0 : (v - startOf(line)) * 256 / run;
            std::uint32_t sums[3] = {};
            for (std::uint32_t ch = 0; ch < 2; ++ch) {
                const std::int32_t a = value(ch, u, line);
                const std::int32_t b = own ? a : value(ch, u, line + 1);
                auto index = static_cast<std::int32_t>(a + std::floor((b - a) * weight / 256.0));
                index &= type == 2 ? 0xFFF : 0xFF;
                for (std::size_t k = 0; k < 3; ++k)
                    sums[k] += lookups[ch][4 * static_cast<std::size_t>(index) + k];
            }
            std::uint8_t* out = expected.data() + sy * surface.pitch + sx * bpp;
            for (std::size_t k = 0; k < 3; ++k)
                out[k] = static_cast<std::uint8_t>(sums[k] >= 4096 ? 255 : sums[k] >> 4);
        }
    return expected;
}

TEST(StretchMixReference, ModesTwoAndSix) {
    for (std::int32_t type : {1, 2}) {
        TestImage image(testing::Dimensions({type, type}, 5, 5, 3, 6), false);
        image.Fill([&](auto c, auto x, auto y, auto z, auto t) {
            const std::uint32_t v =
                (c * 101 + x * 37 + y * 59 + z * 83 + t * 23) * 2654435761u >> 9;
            return type == 2 ? v & 0xFFFF : v & 0xFF;
        });
        std::vector<ScratchArray<std::uint16_t>> tables;
        const std::uint32_t colours[2] = {0x0000FF, 0xFF8000};
        for (std::int32_t ch = 0; ch < 2; ++ch)
            tables.push_back(type == 2 ? BuildColorLookupTable12(ch, colours[ch], nullptr)
                                       : BuildColorLookupTable8(ch, colours[ch], nullptr));
        const std::int32_t channels[2] = {0, 1};
        const std::int32_t bytes[2] = {type, type};
        const std::uint16_t* lookups[2] = {tables[0].get(), tables[1].get()};

        std::vector<Case> cases;
        for (bool horizontal : {false, true})
            for (std::int32_t mode : {2, 6})
                for (double scale : {0.5, 1.5, 3.0})
                    for (int flags = 0; flags < 16; ++flags)
                        for (std::uint32_t origin : {0u, 3u})
                            cases.push_back({horizontal, mode, scale, (flags & 1) != 0,
                                             (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0,
                                             origin});
        for (const Case& c : cases) {
            testing::Surface surface(kWidth, kHeight, c.horizontal ? 3 : 4);
            const Bytes expected = reference(image, type, c, lookups, surface);
            StretchKernelArguments a;
            a.bits = surface.target.bits;
            a.width = kWidth;
            a.height = kHeight;
            (c.horizontal ? a.originX : a.originY) = c.origin;
            a.stride = static_cast<std::uint32_t>(surface.pitch);
            a.bytesPerPixel = static_cast<std::uint32_t>(surface.target.bytesPerPixel);
            a.planeMode = static_cast<std::uint32_t>(c.mode);
            a.scale = c.scale;
            a.halfSize = c.half;
            a.dimensions = &image.Dimensions();
            a.channels = image.Table();
            a.bytesPerSample = bytes;
            a.channelIndex = channels;
            a.slotCount = 2;
            a.columnIndex = 2;
            a.lineIndex = 1;
            a.planeIndex = 1;
            a.timeIndex = 1;
            a.lookupTables = lookups;
            // Mode 2 shows x across and t down, mode 6 z across and x down.
            (c.mode == 2 ? a.reverseX : a.reverseZ) = c.mirrored;
            (c.mode == 2 ? a.reverseT : a.reverseX) = c.topDown;
            a.clip = c.clipped ? &kClip : nullptr;
            ASSERT_TRUE(c.horizontal ? StretchMixColumns(a) : StretchMixVertical(a));
            ASSERT_EQ(surface.bits, expected) << c.Describe(type);
        }
    }
}

} // namespace
} // namespace ostra
