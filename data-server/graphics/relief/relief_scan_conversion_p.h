// The relief's pixel surface and the loops that write it apart from the renderer: the 24-bit
// pixels of the work rectangle, a line stepped pixel by pixel, and the tables and column fill of
// the filled relief.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostra::relief_internal {

// The work rectangle's pixels, three bytes (blue, green, red) each; screen row 0 is the top.
struct ReliefPixels {
    std::uint8_t* top = nullptr; // the first byte of screen row 0
    std::ptrdiff_t stride = 0;   // bytes from a row to the one below it
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool Contains(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    std::uint8_t* At(std::int32_t x, std::int32_t y) const {
        return top + y * stride + std::ptrdiff_t{3} * x;
    }
};

// A colour as the loops write it: blue in the low byte, then green and red.
using PixelColour = std::uint32_t;

inline void PutPixel(std::uint8_t* p, PixelColour c) {
    p[0] = static_cast<std::uint8_t>(c);
    p[1] = static_cast<std::uint8_t>(c >> 8);
    p[2] = static_cast<std::uint8_t>(c >> 16);
}

// The segment from (x0, y0), drawn, to (x1, y1), left for the next segment; one pixel when both
// are the same. Pixels outside the surface are skipped.
void DrawOutlineSegment(const ReliefPixels& pixels, std::int32_t x0, std::int32_t y0,
                        std::int32_t x1, std::int32_t y1, PixelColour colour);

// What the filled relief writes for each sample value and height.
struct FilledTables {
    std::vector<std::int32_t> level;      // by sample value: pixels above the ground
    std::vector<PixelColour> top;         // by sample value: the colour of its top pixel
    std::vector<PixelColour> face;        // by height 0 ... P: the colour of a rising face
    std::vector<PixelColour> hatchedWall; // the same with every even height black
};

// One screen column of the filled relief: `steps` samples along its ground line from the front
// (the bottom) to the back, the first at ground row `firstRow` (rows counted up from the bottom of
// the surface; steps at most the rows above it). The sample position walks in 32.32 fixed point
// from (x, y) by (dx, dy) a row.
struct ColumnWalk {
    std::int32_t column = 0;
    std::int32_t firstRow = 0;
    std::int32_t steps = 0;
    std::int64_t x = 0, y = 0, dx = 0, dy = 0;
};
// A sample under a column's ground line as the column draws it.
struct ColumnSample {
    std::int32_t level;
    PixelColour top;
};
// The samples under the column's ground line, one a step, with their levels and top colours.
void GatherColumn(const std::uint8_t* plane, std::ptrdiff_t stride, const FilledTables& tables,
                  const ColumnWalk& walk, ColumnSample* samples);
// The column from its gathered samples: front to back, a floating horizon hides what lies
// behind what was drawn.
void FillColumn(const ReliefPixels& pixels, const FilledTables& tables, const ColumnWalk& walk,
                const ColumnSample* samples);

// The rounded data coordinate of a 32.32 position.
inline std::int64_t RoundedSample(std::int64_t fixed) {
    return (fixed + (std::int64_t{1} << 31)) >> 32;
}

} // namespace ostra::relief_internal
