// The gallery view apart from its window: which gallery a recording allows (one tile per plane,
// per time point, or per plane and time point), what each tile shows, the layout with its strip
// row or column, the tile under a point, the display-format word of each mode, the subset
// dialog's template and the read-out's prefix.
#pragma once

#include <data-server/image-operations/operation_parameters.h>
#include <data-server/views/tile_layout.h>
#include <data-server/views/voxel_intensity_text.h>

#include <cstdint>
#include <optional>

namespace ostra {

// The recording kinds the gallery tells apart.
enum class GalleryKind : std::int32_t {
    kXzImage,         // scan kind 1 or 8: x over z, one tile per time point at most
    kPlaneTimeSeries, // more than one line, one plane, several time points
    kXzTimeSeries,    // one line, several planes, several time points
    kStackTimeSeries, // more than one line, several planes, several time points
    kOther,           // z-stacks, single images, line scans ...
};

GalleryKind ClassifyGallery(std::int32_t scanKind, std::int32_t lines, std::int32_t planes,
                            std::int32_t times);

// The modes of the gallery bar's buttons 1300, 1301 and 1302.
enum GalleryMode : std::int32_t { kGalleryZ = 0, kGalleryTime = 1, kGalleryTimeAndZ = 2 };

// Time series of single planes and of lines over planes show a time gallery, stack time series
// keep the mode chosen on the bar, every other kind shows a z gallery.
std::int32_t GalleryModeForKind(GalleryKind kind, std::int32_t chosen);

// Which of the bar's three mode buttons the kind allows (1300, 1301, 1302).
struct GalleryModeButtons {
    bool z = false;
    bool time = false;
    bool timeAndZ = false;
};
GalleryModeButtons GalleryModeButtonsForKind(GalleryKind kind);

// The display-kind preset a tile is drawn with (IPainterDisplayKind::SetPreset, which keeps the
// mono bit): 0x2011 for images with one plane per line, else 0x0020, 0x0010 or 0x0030 by mode.
int GalleryFormatPreset(GalleryKind kind, std::int32_t mode);

// The gallery's shape: its mode, its time points T and its planes Z (1 for images that show a
// plane per line), and the view's current plane and time index.
struct GalleryShape {
    std::int32_t mode = kGalleryZ;
    std::uint32_t times = 1;
    std::uint32_t planes = 1;
    std::uint32_t currentPlane = 0;
    std::uint32_t currentTime = 0;
};

// T and Z of a recording of the kind: Z is 1 for x-over-z images and lines over planes.
GalleryShape MakeGalleryShape(GalleryKind kind, std::int32_t mode, std::int32_t planes,
                              std::int32_t times, std::uint32_t currentPlane,
                              std::uint32_t currentTime);

std::uint32_t GalleryTileCount(const GalleryShape& shape);

struct GalleryTileSource {
    std::uint32_t plane = 0;
    std::uint32_t time = 0;
    friend bool operator==(const GalleryTileSource&, const GalleryTileSource&) = default;
};
// The plane and time tile i shows: mode 0 plane i at the current time, mode 1 time i at the
// current plane, mode 2 plane i div T at time i mod T.
GalleryTileSource GalleryTileShows(const GalleryShape& shape, std::uint32_t tile);
// The tile that shows a plane at a time (none when no tile shows it).
std::optional<std::uint32_t> GalleryTileOf(const GalleryShape& shape, std::uint32_t plane,
                                           std::uint32_t time);

// What the subset dialog's "Click" buttons ask for: the tile's plane and time, -1 where the
// mode's tiles do not tell one.
struct GalleryPickedTile {
    std::int32_t plane = -1;
    std::int32_t time = -1;
    friend bool operator==(const GalleryPickedTile&, const GalleryPickedTile&) = default;
};
GalleryPickedTile GalleryPickOfTile(const GalleryShape& shape, std::uint32_t tile);

// The first tile (in index order) that holds the point; none outside every tile.
std::optional<std::uint32_t> GalleryTileAtPoint(const TileLayout& layout, std::int32_t x,
                                                std::int32_t y);

// The gallery layout with strips, for mode 0 (one strip column left of the tiles) and mode 2
// (one strip row above them); the other cases use the multiple-image layout.
struct GalleryLayoutInput {
    std::int32_t mode = kGalleryZ;
    std::uint32_t count = 0;
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    std::int32_t tileWidth = 0; // one image at the current zoom
    std::int32_t tileHeight = 0;
    std::int32_t stripWidth = 7;
};
inline constexpr std::int32_t kGallerySeparator = 1;

ContentSize GalleryContentSize(const GalleryLayoutInput& in);
// Every tile and strip, and the empty cells united into the extra background, in the image
// rectangle; with `fit` the pitch follows the image rectangle.
TileLayout LayoutGalleryRects(const GalleryLayoutInput& in, const ClipRect& image, bool fit);

// The subset dialog's template by mode (4084 z, 4083 time, 4085 both), and the current-plane
// and current-time flags the mode does not use cleared after OK: a z gallery keeps only "Use
// current time index only", a time gallery only "Use current z-slice only", a gallery of both
// neither.
std::int32_t GallerySubsetTemplate(std::int32_t mode);
void ClearInapplicableSubsetOptions(std::int32_t mode, GalleryExtractParameters& block);

// What the read-out names: column, line, plane and time in mode 2; column, line and time in
// mode 1 and for images with one plane per line; column, line and plane in mode 0.
IntensityPosition GalleryIntensityPosition(GalleryKind kind, std::int32_t mode);

} // namespace ostra
