// Screen tiles and frame placement.
#include <data-server/recording/frame_placement.h>

#include <algorithm>

namespace ostra {

namespace {

// Works out frame positions by pure rectangle arithmetic, without touching a window. ScreenTiles
// divides the desktop, PlacementTile picks a tile, and CentredOn and ClipFrameToArea then move and
// fit the frame.
constexpr std::int32_t kMinimumFrameSize = 100;

std::int64_t OverlapArea(const FrameRect& a, const FrameRect& b) {
    const std::int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const std::int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // Both sides must be positive, since two negative ones would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

// The start of a span of `size` shifted into [low, high).
std::int32_t ShiftedInside(std::int32_t start, std::int32_t size, std::int32_t low,
                           std::int32_t high) {
    if (start + size > high)
        start = high - size;
    // The low edge wins when the span does not fit: size 1200 in [0, 1000) first gives -200, then
    // 0.
    return std::max(start, low);
}

} // namespace

std::vector<FrameRect> ScreenTiles(std::int32_t desktopWidth, std::int32_t desktopHeight,
                                   std::int32_t screenWidth, std::int32_t screenHeight) {
    std::int32_t tileWidth = screenWidth;
    // A single reported screen of 3840 × 1080 is split into two tiles 1920 wide, as 3840 is more
    // than 2160.
    if (desktopWidth == screenWidth && desktopHeight == screenHeight &&
        screenWidth > 2 * screenHeight)
        tileWidth = desktopWidth / 2;
    const std::int32_t tileHeight = screenHeight;
    if (tileWidth <= 0 || tileHeight <= 0)
        return {FrameRect{0, 0, desktopWidth, desktopHeight}};
    // The division drops a partial screen, and at least one column and row remain.
    const std::int32_t columns = std::max(1, desktopWidth / tileWidth);
    const std::int32_t rows = std::max(1, desktopHeight / tileHeight);
    std::vector<FrameRect> tiles;
    tiles.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (std::int32_t row = 0; row < rows; ++row)
        for (std::int32_t column = 0; column < columns; ++column)
            tiles.push_back({column * tileWidth, row * tileHeight, (column + 1) * tileWidth,
                             (row + 1) * tileHeight});
    return tiles;
}

std::optional<FrameRect> PlacementTile(const std::vector<FrameRect>& tiles, bool firstPlacement,
                                       const FrameRect& frame) {
    if (tiles.size() < 2)
        return std::nullopt;
    // Tiles come row by row: the second is the next column, or the next row when the first
    // row holds a single tile; either way it is the second in the list.
    if (firstPlacement)
        return tiles[1];
    // Among equal overlaps the first tile wins, so a frame that touches no tile gets the first
    // one.
    const auto most =
        std::max_element(tiles.begin(), tiles.end(), [&](const auto& a, const auto& b) {
            return OverlapArea(a, frame) < OverlapArea(b, frame);
        });
    return *most;
}

std::optional<FramePoint> StoredCentre(std::int32_t x, std::int32_t y) {
    constexpr std::int32_t kNothingBelow = -9999;
    if (x < kNothingBelow || y < kNothingBelow)
        return std::nullopt;
    return FramePoint{x, y};
}

FrameRect CentredOn(const FrameRect& frame, FramePoint centre) {
    const std::int32_t left = centre.x - frame.Width() / 2;
    const std::int32_t top = centre.y - frame.Height() / 2;
    // Right and bottom follow from the size, so an odd width survives the halving.
    return {left, top, left + frame.Width(), top + frame.Height()};
}

FrameRect ClipFrameToArea(const FrameRect& frame, const FrameRect& area,
                          std::int32_t horizontalScrollBarHeight,
                          std::int32_t verticalScrollBarWidth) {
    std::int32_t width = frame.Width();
    std::int32_t height = frame.Height();
    // The width goes first because its scroll bar can make the height too large. In an area of 800
    // × 600 with bars of 17, a frame of 1000 × 590 becomes 800 × 607, then 800 × 600.
    if (width > area.Width()) {
        width = area.Width();
        height += horizontalScrollBarHeight;
    }
    if (height > area.Height()) {
        height = area.Height();
        width = std::min(width + verticalScrollBarWidth, area.Width());
    }
    // Applied after the clipping, so in an area under 100 pixels the frame sticks out to the right
    // or below.
    width = std::max(width, kMinimumFrameSize);
    height = std::max(height, kMinimumFrameSize);
    const std::int32_t left = ShiftedInside(frame.left, width, area.left, area.right);
    const std::int32_t top = ShiftedInside(frame.top, height, area.top, area.bottom);
    return {left, top, left + width, top + height};
}

} // namespace ostra
