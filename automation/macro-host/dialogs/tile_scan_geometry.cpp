// Tile sizes, targets, the large image's pixels and its overlay lines.
#include <automation/macro-host/dialogs/tile_scan_geometry.h>

#include <algorithm>
#include <cmath>

namespace kyr7vba {

namespace {
constexpr int kMarkerCross = 25;
} // namespace

int ClampTiles(int tiles) {
    return std::clamp(tiles, kMinTiles, kMaxTiles);
}

TilePixels TilePixelsFor(int samplesPerLine, int linesPerPlane, bool planeMode, int tilesX,
                         int tilesY, int maxImageSize) {
    tilesX = ClampTiles(tilesX);
    tilesY = ClampTiles(tilesY);
    TilePixels p;
    const int width = std::min(samplesPerLine * tilesX, maxImageSize);
    // The divisions are integer ones, so the total is recomputed from the tile and can fall below
    // the limit: with 3 tiles, 4096 / 3 = 1365 becomes 1364 and the total 4092. Fewer than 4
    // pixels per tile give a width of 0, which the caller has to refuse.
    p.tileWidth = (width / tilesX / 4) * 4;
    p.totalWidth = p.tileWidth * tilesX;
    const int height =
        std::min((planeMode ? linesPerPlane : samplesPerLine) * tilesY, maxImageSize);
    p.tileHeight = height / tilesY;
    p.totalHeight = p.tileHeight * tilesY;
    return p;
}

StagePoint GridStart(StagePoint centre, int tilesX, int tilesY, double tileWidthUm,
                     double tileHeightUm) {
    // The product is a double before it is halved, so even tile numbers work too: 2 tiles of 200
    // µm start 100 µm before the centre, and a single tile lies on it.
    return {centre.x - (tilesX - 1) * tileWidthUm / 2, centre.y - (tilesY - 1) * tileHeightUm / 2};
}

std::vector<StagePoint> TileTargets(StagePoint centre, int tilesX, int tilesY, double tileWidthUm,
                                    double tileHeightUm) {
    const StagePoint start = GridStart(centre, tilesX, tilesY, tileWidthUm, tileHeightUm);
    std::vector<StagePoint> targets;
    for (int row = 0; row < tilesY; ++row)
        for (int column = 0; column < tilesX; ++column)
            targets.push_back({start.x + column * tileWidthUm, start.y + row * tileHeightUm});
    return targets;
}

bool LargeImageFrame::IsUsable() const {
    // The comparisons refuse zero, negative values and NaN; isfinite adds infinity.
    return std::isfinite(voxelX) && std::isfinite(voxelY) && voxelX > 0 && voxelY > 0;
}

PixelPoint PixelOf(const LargeImageFrame& frame, StagePoint display) {
    // Needs a usable frame, as the voxel sizes are divisors. Metres become µm by 1e6. The
    // truncation is towards the centre on both sides, so 0.9 pixels left and 0.9 right of it both
    // give the centre pixel.
    return {static_cast<int>(std::trunc((display.x - frame.centre.x) / (frame.voxelX * 1e6))) +
                frame.width / 2,
            static_cast<int>(std::trunc((display.y - frame.centre.y) / (frame.voxelY * 1e6))) +
                frame.height / 2};
}

StagePoint PositionOf(const LargeImageFrame& frame, PixelPoint pixel) {
    return {(pixel.x - frame.width / 2) * frame.voxelX * 1e6 + frame.centre.x,
            (pixel.y - frame.height / 2) * frame.voxelY * 1e6 + frame.centre.y};
}

std::vector<OverlayLine> FieldMarkerLines(PixelPoint at, int tileWidthPx, int tileHeightPx) {
    const int left = at.x - tileWidthPx / 2;
    const int top = at.y - tileHeightPx / 2;
    // Derived from the left edge, not from the centre, so that odd widths stay exact: 65 pixels
    // around x = 100 run from 68 to 133.
    const int right = left + tileWidthPx;
    const int bottom = top + tileHeightPx;
    std::vector<OverlayLine> lines = {{left, top, right, top},
                                      {right, top, right, bottom},
                                      {right, bottom, left, bottom},
                                      {left, bottom, left, top}};
    for (const OverlayLine& arm : CrossLines(at, kMarkerCross))
        lines.push_back(arm);
    return lines;
}

std::vector<OverlayLine> CrossHairLines(PixelPoint at, int width, int height) {
    return {{0, at.y, width, at.y}, {at.x, 0, at.x, height}};
}

std::vector<OverlayLine> CrossLines(PixelPoint at, int halfSize) {
    return {{at.x - halfSize, at.y, at.x + halfSize, at.y},
            {at.x, at.y - halfSize, at.x, at.y + halfSize}};
}

} // namespace kyr7vba
