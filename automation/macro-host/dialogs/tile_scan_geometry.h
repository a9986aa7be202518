// The geometry of a tile scan: the tile numbers' bounds, the pixels of one tile and of the large
// image, the stage targets of the tiles in scan order, the correspondence of a display position
// (µm, the stage's display frame) and a pixel of the large image, and the line elements of the
// large image's overlay (the field marker, the cross-hair and the stage marks' crosses).
#pragma once

#include <automation/macro-host/dialogs/stage_display_frame.h>

#include <vector>

namespace kyr7vba {

inline constexpr int kMinTiles = 1;
inline constexpr int kMaxTiles = 15;
// The largest side of the large image, in pixels.
inline constexpr int kMaxTileImageSize = 4096;

int ClampTiles(int tiles);

struct TilePixels {
    int tileWidth = 0;
    int tileHeight = 0;
    int totalWidth = 0;
    int totalHeight = 0;
};

// Tiles of `samplesPerLine` x `linesPerPlane` (square, of `samplesPerLine`, outside the plane
// scan mode), shrunk so that the large image stays within `maxImageSize` on each side; a tile's
// width is a multiple of 4.
TilePixels TilePixelsFor(int samplesPerLine, int linesPerPlane, bool planeMode, int tilesX,
                         int tilesY, int maxImageSize = kMaxTileImageSize);

// The display position of tile (0, 0): the grid is centred on `centre`.
StagePoint GridStart(StagePoint centre, int tilesX, int tilesY, double tileWidthUm,
                     double tileHeightUm);
// The display targets of every tile in scan order: row by row from the smallest display y, each
// row from the smallest display x.
std::vector<StagePoint> TileTargets(StagePoint centre, int tilesX, int tilesY, double tileWidthUm,
                                    double tileHeightUm);

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// The large image around the grid centre: its size in pixels and its voxel size in metres.
struct LargeImageFrame {
    StagePoint centre;
    int width = 0;
    int height = 0;
    double voxelX = 0;
    double voxelY = 0;
    // Voxel sizes that can be divided by.
    bool IsUsable() const;
};

PixelPoint PixelOf(const LargeImageFrame& frame, StagePoint display);
StagePoint PositionOf(const LargeImageFrame& frame, PixelPoint pixel);

struct OverlayLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// A tile-sized rectangle centred on the pixel, as four lines, and a cross of ±25 pixels.
std::vector<OverlayLine> FieldMarkerLines(PixelPoint at, int tileWidthPx, int tileHeightPx);
// A horizontal and a vertical line through the pixel across the whole image.
std::vector<OverlayLine> CrossHairLines(PixelPoint at, int width, int height);
std::vector<OverlayLine> CrossLines(PixelPoint at, int halfSize);

} // namespace kyr7vba
