// The raster lines: clipping rows, the three pixel operations, hostile end points, and a box
// frame drawn through CMatrix3D checked against a plain Bresenham.
#include <data-server/graphics/volume/raster_lines.h>

#include <data-server/graphics/volume/matrix3d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace ostra {
namespace {

using Pixel = std::pair<int, int>; // x, y
using PixelSet = std::set<Pixel>;

constexpr std::uint32_t kColour = 0x00336699; // red 0x99, green 0x66, blue 0x33
constexpr std::uint32_t kPixel = 0x00996633;  // the pixel word: blue 0x33 low, red 0x99 high

// A small picture stored row by row without padding. Tests compare the set of changed pixels,
// which catches missing and surplus pixels alike.
struct Buffer {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Buffer(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
    // Finds pixels that differ from the fill, so `fill` must be the constructor's value, and a
    // line drawn in that same value would go unseen.
    PixelSet changed(std::uint32_t fill = 0) const {
        PixelSet set;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (pixels[static_cast<std::size_t>(y * width + x)] != fill)
                    set.insert({x, y});
        return set;
    }
};

// Bresenham written apart from the one under test: pixel i of a line with major length M and
// minor length m lies round-half-up(i m / M) off the major axis, walked from the end with the
// smaller major coordinate.
PixelSet reference(int xa, int ya, int xb, int yb) {
    PixelSet set;
    const bool xMajor = std::abs(xb - xa) >= std::abs(yb - ya);
    // Sorting by the major coordinate makes a line and its reverse cover the same pixels;
    // otherwise exact halves would round to different sides depending on the direction.
    if (xMajor ? xb < xa : yb < ya) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    const int M = xMajor ? xb - xa : yb - ya;
    const int m = xMajor ? std::abs(yb - ya) : std::abs(xb - xa);
    const int sign = xMajor ? (yb >= ya ? 1 : -1) : (xb >= xa ? 1 : -1);
    for (int i = 0; i <= M; ++i) {
        // Integer form of rounding half up. From (0, 1) to (5, 3), M is 5 and m is 2, so the
        // offsets are 0, 0, 1, 1, 2, 2 and the rows 1, 1, 2, 2, 3, 3. A single point has M = 0 and
        // must skip the division.
        const int offset = M == 0 ? 0 : (2 * m * i + M) / (2 * M);
        set.insert(xMajor ? Pixel{xa + i, ya + sign * offset} : Pixel{xa + sign * offset, ya + i});
    }
    return set;
}

struct LineRow {
    const char* what;
    float x0, y0, x1, y1;
    PixelSet expected;
};

TEST(RasterLines, SolidLinesAreClippedToTheBufferAsTheTruncatedDifferencesPlaceTheirEnds) {
    // Clipping has to come before the expected line is worked out: from (10, 10) to (20, 30) the
    // line leaves the 16 by 16 buffer at row 15, where x = 10 + 5 * 10 / 20 = 12.5, column 12. An
    // end at y = -0.5 would truncate to row 0, yet nothing may be drawn there.
    const std::vector<LineRow> rows = {
        {"across the left edge", -10, 5, 10, 5, reference(0, 5, 10, 5)},
        // The clipped start: y = 0 + trunc(3) * 5 / 10 = 1.5, row 1.
        {"clipped start lands on row 1", -5, 0, 5, 3, reference(0, 1, 5, 3)},
        {"wholly right of the buffer", 20, 1, 30, 5, {}},
        {"wholly above the buffer", 2, -3, 9, -0.5f, {}},
        {"one pixel", 3.7f, 4.2f, 3.1f, 4.9f, {{3, 4}}},
        {"steep, walked from the smaller y", 4, 9, 2, 1, reference(2, 1, 4, 9)},
        {"out across the bottom right corner", 10, 10, 20, 30, reference(10, 10, 12, 15)},
        {"from the right edge inwards", 30, 2, 5, 2, reference(5, 2, 15, 2)},
    };
    for (const LineRow& row : rows) {
        Buffer b(16, 16);
        DrawSolidLine(row.x0, row.y0, row.x1, row.y1, b.pixels.data(), b.width, b.height, kColour);
        EXPECT_EQ(b.changed(), row.expected) << row.what;
        // The set only proves that these pixels changed; this loop proves that they hold the right
        // word, with red and blue in their swapped places.
        for (const Pixel& p : row.expected)
            EXPECT_EQ(b.pixels[static_cast<std::size_t>(p.second * 16 + p.first)], kPixel)
                << row.what;
    }
}

TEST(RasterLines, TheSolidAndTheDepthTestedLineKeepThePixelsFourthByte) {
    Buffer b(8, 8, 0xAB000000);
    std::vector<float> depth(64, 0.0f);
    DrawSolidLine(0, 0, 7, 0, b.pixels.data(), 8, 8, kColour);
    // The line's depth 1 is larger than the buffer's 0, so it is nearer and each of its pixels is
    // drawn.
    DrawDepthTestedLine(0, 1, 1, 7, 1, 1, depth.data(), 8, 8, b.pixels.data(), 8, 8, kColour);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(b.pixels[static_cast<std::size_t>(x)], 0xAB000000 | kPixel);
        EXPECT_EQ(b.pixels[static_cast<std::size_t>(8 + x)], 0xAB000000 | kPixel);
    }
}

TEST(RasterLines, TheBlendedLineWeighsTheColourByThePixelsFourthByte) {
    // Fourth byte 0: nothing moves.
    Buffer clear(4, 1, 0x00102030);
    // The fourth byte is the destination's own weight, so a picture that was never given one takes
    // nothing from a blended line.
    DrawBlendedLine(0, 0, 3, 0, clear.pixels.data(), 4, 1, 0x00FFFFFF);
    EXPECT_EQ(clear.changed(0x00102030), PixelSet{});

    // Fourth byte 255: c + ((255 (k - c)) >> 8), the shift flooring negative differences.
    Buffer opaque(1, 1, 0xFF80C010); // red 0x80, green 0xC0, blue 0x10
    DrawBlendedLine(0, 0, 0, 0, opaque.pixels.data(), 1, 1, 0x00F00000); // blue 0xF0, no red
    const auto move = [](int c, int k) { return c + ((255 * (k - c)) >> 8); };
    const std::uint32_t p = opaque.pixels[0];
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_EQ(p >> 16 & 0xFF, static_cast<std::uint32_t>(move(0x80, 0x00)));
    EXPECT_EQ(p >> 16 & 0xFF, 0u); // 128 - 127.5 floored: 0, not 1
    EXPECT_EQ(p >> 8 & 0xFF, static_cast<std::uint32_t>(move(0xC0, 0x00)));
    // Blue rises from 16 towards 240: 255 * 224 >> 8 is 223, which gives 239. A rising channel
    // stops one short even at the full weight, while a falling one reaches its goal through the
    // floor.
    EXPECT_EQ(p & 0xFF, static_cast<std::uint32_t>(move(0x10, 0xF0)));

    // Half weight.
    Buffer half(1, 1, 0x80000000);
    DrawBlendedLine(0, 0, 0, 0, half.pixels.data(), 1, 1, 0x00FFFFFF);
    // 128 * 255 >> 8 is 127, or 0x7F, in each channel, and the weight byte 0x80 itself stays.
    EXPECT_EQ(half.pixels[0], 0x807F7F7Fu);
}

TEST(RasterLines, TheDepthTestedLineDrawsOverEqualAndFartherDepthsAndNeverWritesTheDepths) {
    Buffer b(6, 3);
    // Row 1: equal, nearer, farther, equal, nearer, farther than the line's 0.5.
    std::vector<float> depth(18, 0.0f);
    // Larger depths are nearer here, so 0.6 and 0.9 hide the line at x = 1 and x = 4, and the two
    // equal values let it through.
    const float row[6] = {0.5f, 0.6f, 0.4f, 0.5f, 0.9f, -1.0f};
    for (int x = 0; x < 6; ++x)
        depth[static_cast<std::size_t>(6 + x)] = row[x];
    const std::vector<float> before = depth;
    DrawDepthTestedLine(0, 1, 0.5f, 5, 1, 0.5f, depth.data(), 6, 3, b.pixels.data(), 6, 3, kColour);
    EXPECT_EQ(b.changed(), (PixelSet{{0, 1}, {2, 1}, {3, 1}, {5, 1}}));
    EXPECT_EQ(depth, before);
}

TEST(RasterLines, TheDepthRunsFromTheStartingEndToTheOther) {
    // Walked from x = 0 (depth 0) to x = 4 (depth 1): 0, 0.25, 0.5, 0.75, 1 against 0.6.
    Buffer b(5, 1);
    std::vector<float> depth(5, 0.6f);
    // The ends are given right to left, so the depths have to be swapped together with the
    // coordinates. If they stayed behind, x = 0 and x = 1 would be drawn instead.
    DrawDepthTestedLine(4, 0, 1.0f, 0, 0, 0.0f, depth.data(), 5, 1, b.pixels.data(), 5, 1, kColour);
    EXPECT_EQ(b.changed(), (PixelSet{{3, 0}, {4, 0}}));
}

TEST(RasterLines, TheDepthTestedLineClipsToTheSmallerBufferAndAddressesEachWithItsOwnWidth) {
    Buffer b(10, 4);
    std::vector<float> depth(6 * 6, 0.0f); // narrower, taller
    // The area common to both buffers is 6 by 4, so the line stops at x = 5. Row 2 starts at pixel
    // 20 but at depth 12; a pixel addressed with the depth buffer's width would land in row 1.
    DrawDepthTestedLine(-2, 2, 1, 20, 2, 1, depth.data(), 6, 6, b.pixels.data(), 10, 4, kColour);
    EXPECT_EQ(b.changed(), reference(0, 2, 5, 2));
}

TEST(RasterLines, EndPointsThatAreNoNumbersOrHugeAndEmptyBuffersWriteNothingOutside) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float big = std::numeric_limits<float>::max();
    // Converting a NaN, an infinity or a value beyond the int range to int is undefined in C++, so
    // such ends must be dealt with before any truncation. Nothing is asserted about the pixels
    // drawn inside the buffer.
    const float ends[][4] = {{nan, 0, 5, 5},       {0, 0, 5, nan},
                             {inf, 1, 2, 3},       {-inf, 1, 2, 3},
                             {-big, 5, big, 5},    {-1e30f, -1e30f, 1e30f, 1e30f},
                             {big, big, big, big}, {1e9f, 3, -1e9f, 4}};
    for (const auto& e : ends) {
        // Exactly sized, so that the address sanitizer sees any write outside.
        Buffer b(16, 16);
        // With minus infinity stored everywhere, the depth test hides no pixel of a finite depth,
        // so the writes really are attempted.
        std::vector<float> depth(256, -inf);
        DrawSolidLine(e[0], e[1], e[2], e[3], b.pixels.data(), 16, 16, kColour);
        DrawBlendedLine(e[0], e[1], e[2], e[3], b.pixels.data(), 16, 16, kColour);
        DrawDepthTestedLine(e[0], e[1], 0, e[2], e[3], 0, depth.data(), 16, 16, b.pixels.data(), 16,
                            16, kColour);
        // Here the coordinates are good and only a depth is NaN, which must not disturb the walk
        // along the line.
        DrawDepthTestedLine(0, 0, nan, 15, 15, 0, depth.data(), 16, 16, b.pixels.data(), 16, 16,
                            kColour);
    }
    // One real pixel stands behind sizes of zero and below, and its 7 must survive all the calls
    // that follow.
    Buffer none(1, 1, 7);
    DrawSolidLine(0, 0, 5, 5, none.pixels.data(), 0, 1, kColour);
    DrawSolidLine(0, 0, 5, 5, none.pixels.data(), 1, 0, kColour);
    DrawSolidLine(0, 0, 5, 5, none.pixels.data(), -3, -3, kColour);
    std::vector<float> depth(1, 0.0f);
    // The pixel buffer has room, but the depth buffer has none, so the common area is empty.
    DrawDepthTestedLine(0, 0, 1, 5, 5, 1, depth.data(), 0, 0, none.pixels.data(), 1, 1, kColour);
    DrawSolidLine(0, 0, 5, 5, nullptr, 16, 16, kColour);
    EXPECT_EQ(none.pixels[0], 7u);
}

TEST(RasterLines, ABoxFrameDrawnThroughTheMatrixHasEveryEdgePixelOfAPlainBresenham) {
    // The translation has to act last on a point, after the scaling and the rotations. If it were
    // scaled by 20 as well, the centre would move from 32 to 640, far outside the buffer.
    CMatrix3D view;
    view.Translate(32, 32, 0);
    view.Rotate(30, 0, 1, 0);
    view.Rotate(20, 1, 0, 0);
    view.Scale(20, -20, -20); // the volume's y and z axes flipped, as every volume path does
    const double corners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    // Pairs of indexes into `corners`: four edges of the face at z = -1, four of the face at z =
    // 1, and the four that join them.
    const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    // The blended buffer needs a full fourth byte, since with 0 the line would change nothing; its
    // changes are therefore looked up against that fill below.
    Buffer solid(64, 64), blended(64, 64, 0xFF000000), tested(64, 64);
    std::vector<float> depth(64 * 64, -std::numeric_limits<float>::infinity());
    PixelSet expected;
    for (const auto& edge : edges) {
        double a[3], b[3];
        view.TransformPoint(a, corners[edge[0]]);
        view.TransformPoint(b, corners[edge[1]]);
        const auto fa = [&](int k) { return static_cast<float>(a[k]); };
        const auto fb = [&](int k) { return static_cast<float>(b[k]); };
        // A corner lies 20 * sqrt(3), about 34.6, from the centre, more than the 32 to the border,
        // so only the chosen angles keep it inside. The plain Bresenham does not clip, so a corner
        // outside would make the expected set wrong.
        ASSERT_TRUE(fa(0) >= 0 && fa(0) < 64 && fa(1) >= 0 && fa(1) < 64);
        // The ends are narrowed to float and then truncated, in the order the line functions
        // receive them; truncating the doubles directly could pick another pixel close to an
        // integer.
        const PixelSet line = reference(static_cast<int>(fa(0)), static_cast<int>(fa(1)),
                                        static_cast<int>(fb(0)), static_cast<int>(fb(1)));
        expected.insert(line.begin(), line.end());
        DrawSolidLine(fa(0), fa(1), fb(0), fb(1), solid.pixels.data(), 64, 64, kColour);
        DrawBlendedLine(fa(0), fa(1), fb(0), fb(1), blended.pixels.data(), 64, 64, 0x00FFFFFF);
        DrawDepthTestedLine(fa(0), fa(1), fa(2), fb(0), fb(1), fb(2), depth.data(), 64, 64,
                            tested.pixels.data(), 64, 64, kColour);
    }
    // The three operations differ in the colour they write but must choose the same pixels, so one
    // expected set serves them all. Corner pixels shared by several edges appear in it once.
    EXPECT_EQ(solid.changed(), expected);
    EXPECT_EQ(blended.changed(0xFF000000), expected);
    EXPECT_EQ(tested.changed(), expected);
}

} // namespace
} // namespace ostra
