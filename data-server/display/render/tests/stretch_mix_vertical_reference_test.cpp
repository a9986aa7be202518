// The vertically stretched mixing kernel against a naive reference written per output pixel
// from the stretch rules: which source line and run row a surface row shows, the weight of
// that row, the value between the two lines and the colour it makes. Plane modes 2 (x, t) and
// 6 (z, x), 8- and 12-bit channels, scales 0.5, 1.5 and 3.0, at full and half size, in both
// directions, with and without a clip and a surface window.
#include <data-server/display/render/stretch_mix_kernels.h>

#include <data-server/display/render/render_tables.h>
#include <data-server/display/render/tests/render_test_support.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ostra {
namespace {

using testing::TestImage;
using Bytes = std::vector<std::uint8_t>;

// Carries one combination of the loop values into the failure message. The reference and the
// kernel arguments below read the loop variables directly.
struct Case {
    std::int32_t mode;
    double scale;
    bool half, mirrored, topDown, clipped;
    std::uint32_t originY;
};

const StretchClipRange kClip{1, 1, 4, 3};

// Axes across and down of the two modes, and the fixed indices of the other axes.
std::array<std::uint32_t, 4> position(std::int32_t mode, std::uint32_t across, std::uint32_t down) {
    // These fixed indices must agree with columnIndex 2, lineIndex 1, planeIndex 1 and timeIndex 1
    // in the kernel arguments. Otherwise the reference and the kernel would read different slices
    // of the image.
    std::array<std::uint32_t, 4> at{2, 1, 1, 1}; // x, y, z, t
    if (mode == 2) {
        at[0] = across;
        at[3] = down;
    } else {
        at[2] = across;
        at[0] = down;
    }
    return at;
}

TEST(StretchMixVerticalReference, ModesTwoAndSix) {
    // The type doubles as the bytes per sample: 1 selects the 8-bit tables, 2 the 12-bit ones.
    for (std::int32_t type : {1, 2}) {
        // The extents come in the order t, z, y, x: 5 times, 5 planes, 3 lines, 6 columns.
        TestImage image(testing::Dimensions({type, type}, 5, 5, 3, 6), false);
        image.Fill([&](auto c, auto x, auto y, auto z, auto t) {
            const std::uint32_t v =
                (c * 101 + x * 37 + y * 59 + z * 83 + t * 23) * 2654435761u >> 9;
            // Two-byte samples keep all 16 bits, so many lie above 4095 and the masking of the
            // table index is tested as well.
            return type == 2 ? v & 0xFFFF : v & 0xFF;
        });
        std::vector<ScratchArray<std::uint16_t>> tables;
        const std::uint32_t colours[2] = {0x0000FF, 0xFF8000};
        for (std::int32_t c = 0; c < 2; ++c)
            tables.push_back(type == 2 ? BuildColorLookupTable12(c, colours[c], nullptr)
                                       : BuildColorLookupTable8(c, colours[c], nullptr));
        const std::int32_t channels[2] = {0, 1};
        const std::int32_t bytes[2] = {type, type};
        // Plain pointers into the tables vector, which has to stay alive and unchanged for as long
        // as the kernel runs.
        const std::uint16_t* lookups[2] = {tables[0].get(), tables[1].get()};

        // 192 combinations for each sample type, every one with a fresh surface and its own
        // expected bytes.
        for (std::int32_t mode : {2, 6})
            for (double scale : {0.5, 1.5, 3.0})
                for (bool half : {false, true})
                    for (bool mirrored : {false, true})
                        for (bool topDown : {false, true})
                            for (bool clipped : {false, true})
                                for (std::uint32_t originY : {0u, 3u}) {
                                    const Case c{mode,    scale,   half,   mirrored,
                                                 topDown, clipped, originY};
                                    // The reference: source extents and the stretch of the vertical
                                    // axis.
                                    const std::int64_t across = mode == 2 ? 6 : 5;
                                    const std::int64_t down = mode == 2 ? 5 : 6;
                                    // Half size shows one pixel per pair of samples. An odd last
                                    // sample is dropped, so the 5 planes of mode 6 give 2 pixels.
                                    const std::int64_t width = half ? across / 2 : across;
                                    // The stretch as a step with 16 fractional bits: scale 1.5
                                    // gives 98304, scale 0.5 gives 32768.
                                    const auto step =
                                        static_cast<std::int64_t>(std::fabs(scale * 65536 + 0.5));
                                    const auto startOf = [&](std::int64_t i) {
                                        return (0x8000 + i * step) >> 16;
                                    };
                                    // The last line gets a single row, whatever the scale: 5 lines
                                    // at scale 3.0 start at 0, 3, 6, 9 and 12 and make 13 rows.
                                    const std::int64_t height = 1 + startOf(down - 1);
                                    std::int64_t first = 0, end = width, lineFirst = 0,
                                                 lineLast = down - 1;
                                    if (clipped) {
                                        // The clip is given in full-size samples, so at half size
                                        // its edges are halved, rounding down: samples 1 to 4
                                        // become the pairs 0 and 1.
                                        first = half ? kClip.left / 2 : kClip.left;
                                        end = std::min<std::int64_t>(
                                            half ? kClip.right / 2 : kClip.right, width);
                                        lineFirst = kClip.top;
                                        lineLast = kClip.bottom;
                                    }
                                    const auto value = [&](std::int32_t ch, std::int64_t u,
                                                           std::int64_t line) -> std::int32_t {
                                        const auto at = [&](std::int64_t p) {
                                            const auto pos =
                                                position(mode, static_cast<std::uint32_t>(p),
                                                         static_cast<std::uint32_t>(line));
                                            return static_cast<std::int32_t>(
                                                image.Get(static_cast<std::uint32_t>(ch), pos[0],
                                                          pos[1], pos[2], pos[3]));
                                        };
                                        if (!half)
                                            return at(u);
                                        const std::int32_t sum = at(2 * u) + at(2 * u + 1);
                                        // A pair of two-byte samples is summed in 16 bits before
                                        // halving, so the carry is lost: 40000 + 30000 = 70000
                                        // wraps to 4464 and gives 2232. One-byte pairs reach at
                                        // most 510 and need no cut.
                                        return (type == 2 ? sum & 0xFFFF : sum) >> 1;
                                    };
                                    testing::Surface surface(7, 9, 4);
                                    // Starting from a copy of the untouched surface means that
                                    // pixels outside the image or the clip, and the fourth byte of
                                    // each pixel, are compared too.
                                    Bytes expected = surface.bits;
                                    for (std::int64_t sy = 0; sy < 9; ++sy) {
                                        const std::int64_t y = sy + originY;
                                        // Rows beyond the stretched image keep their fill. With
                                        // scale 0.5 in mode 2 the image has 3 rows, so a window
                                        // starting at row 3 shows nothing.
                                        if (y >= height)
                                            continue;
                                        const std::int64_t v = topDown ? y : height - 1 - y;
                                        std::int64_t line = 0;
                                        while (line + 1 < down && startOf(line + 1) <= v)
                                            ++line;
                                        // Skipped lines (run 0) share their start with the next
                                        // one.
                                        const std::int64_t run =
                                            line == down - 1 ? 1
                                                             : startOf(line + 1) - startOf(line);
                                        if (line < lineFirst || line > lineLast || run == 0)
                                            continue;
                                        // The last line of the image has no next line to read, and
                                        // the last line of the clip must not blend in values from
                                        // outside it. Both show their own values through their
                                        // whole run.
                                        const bool own = line == down - 1 || line == lineLast;
                                        // Weight of the next line in 256ths, rounded down: a run
                                        // of 3 rows gives 0, 85 and 170.
                                        const std::int64_t w =
                                            own ? 0 : (v - startOf(line)) * 256 / run;
                                        for (std::int64_t x = 0;
                                             x < std::min<std::int64_t>(7, width); ++x) {
                                            const std::int64_t u = mirrored ? width - 1 - x : x;
                                            // The clip is tested after mirroring, because it
                                            // limits source positions and not surface columns.
                                            // Mirrored at width 5, column 0 shows sample 4 and is
                                            // left out.
                                            if (u < first || u >= end)
                                                continue;
                                            std::uint32_t sums[3] = {};
                                            for (std::int32_t ch = 0; ch < 2; ++ch) {
                                                const std::int32_t a = value(ch, u, line);
                                                const std::int32_t b =
                                                    own ? a : value(ch, u, line + 1);
                                                // Floor matters when the next line is darker: from
                                                // 255 to 0 at weight 85 the change is -84.67, which
                                                // becomes -85 and gives 170. Plain truncation would
                                                // give 171.
                                                std::int32_t index =
                                                    a + static_cast<std::int32_t>(
                                                            std::floor((b - a) * w / 256.0));
                                                // The mask comes after the blending, so two-byte
                                                // samples are interpolated with their high bits
                                                // still in place. It also keeps the index inside the
                                                // 4096 or 256 entries.
                                                index &= type == 2 ? 0xFFF : 0xFF;
                                                // Each index owns four table values, of which the
                                                // first three are added to the pixel's colour bytes.
                                                for (int k = 0; k < 3; ++k)
                                                    sums[k] += lookups[ch][4 * index + k];
                                            }
                                            std::uint8_t* out =
                                                expected.data() + sy * surface.pitch + x * 4;
                                            // The sums are in sixteenths of a colour step, so 4096
                                            // stands for 256 and anything from there on is held at
                                            // 255.
                                            for (int k = 0; k < 3; ++k)
                                                out[k] = static_cast<std::uint8_t>(
                                                    sums[k] >= 4096 ? 255 : sums[k] >> 4);
                                        }
                                    }

                                    StretchKernelArguments a;
                                    // The kernel writes to the surface itself, while the expected
                                    // bytes were computed beforehand in their own copy.
                                    a.bits = surface.target.bits;
                                    a.width = 7;
                                    a.height = 9;
                                    a.originY = originY;
                                    a.stride = static_cast<std::uint32_t>(surface.pitch);
                                    a.bytesPerPixel = 4;
                                    a.planeMode = static_cast<std::uint32_t>(mode);
                                    a.scale = scale;
                                    a.halfSize = half;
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
                                    (mode == 2 ? a.reverseX : a.reverseZ) = mirrored;
                                    (mode == 2 ? a.reverseT : a.reverseX) = topDown;
                                    // A null clip leaves the whole image visible, matching the
                                    // reference's unrestricted ranges.
                                    a.clip = clipped ? &kClip : nullptr;
                                    // The assertions end the test at the first combination that
                                    // fails, so the message below describes that one alone.
                                    ASSERT_TRUE(StretchMixVertical(a));
                                    ASSERT_EQ(surface.bits, expected)
                                        << "type " << type << " mode " << c.mode << " scale "
                                        << c.scale << (c.half ? " half" : "")
                                        << (c.mirrored ? " mirrored" : "")
                                        << (c.topDown ? " top-down" : "")
                                        << (c.clipped ? " clipped" : "") << " origin " << c.originY;
                                }
    }
}

} // namespace
} // namespace ostra
