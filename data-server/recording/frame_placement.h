// Where a recording frame goes on the screen: the screen tiles of the desktop, the tile a frame
// is placed in, a stored centre, and keeping the frame inside its area.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

struct FramePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const FramePoint&) const = default;
};

struct FrameRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    FramePoint Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool operator==(const FrameRect&) const = default;
};

// The tiles of a virtual desktop of `desktopWidth` × `desktopHeight` made of screens of
// `screenWidth` × `screenHeight`, row by row. A desktop reported as one screen more than twice
// as wide as high is two screens side by side.
std::vector<FrameRect> ScreenTiles(std::int32_t desktopWidth, std::int32_t desktopHeight,
                                   std::int32_t screenWidth, std::int32_t screenHeight);

// The tile a frame is placed in: the second tile (the next column, or the next row when there
// is one column) on the first placement, else the one the frame overlaps most. Null with a
// single tile (the caller uses the whole desktop).
std::optional<FrameRect> PlacementTile(const std::vector<FrameRect>& tiles, bool firstPlacement,
                                       const FrameRect& frame);

// The stored coordinates read as a centre; a coordinate below -9999 means none was stored.
std::optional<FramePoint> StoredCentre(std::int32_t x, std::int32_t y);

// `frame` moved so that its centre is `centre`.
FrameRect CentredOn(const FrameRect& frame, FramePoint centre);

// Keeps `frame` inside `area`: a frame too wide takes the area's width and gains the height of
// the horizontal scroll bar it now needs; one then too high takes the area's height and gains
// the width of the vertical scroll bar (still no wider than the area); then it is shifted inside
// the area. It keeps at least 100 × 100 pixels.
FrameRect ClipFrameToArea(const FrameRect& frame, const FrameRect& area,
                          std::int32_t horizontalScrollBarHeight,
                          std::int32_t verticalScrollBarWidth);

} // namespace ostra
