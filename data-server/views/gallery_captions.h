// The captions of the gallery's tiles: a tile's time and depth as text, which tiles of a
// time-and-z gallery carry which caption (once per visible row and column), and the text's
// height so that it stays 16 pixels high on screen at any zoom.
#pragma once

#include <data-server/views/gallery_model.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace ostra {

// A time stamp (seconds) as its caption, scaled by the recording's total time: " " for a stamp
// below -1e-50 (no stamp), "%.3lf s" from 10 s, "%.2lf ms" from 0.01 s, else "%lf µs".
std::string FormatGalleryTime(double stampSeconds, double totalSeconds);
// A plane's depth: plane x spacing in µm, "%.1lf µm" for spacings of 1 µm and more, else
// "%.2lf µm".
std::string FormatGalleryDepth(std::uint32_t plane, double spacingMetres);

// The caption's height in image pixels: 16 / zoom factor, a factor below 1e-10 taken as 1.
double GalleryCaptionHeight(double zoomFactor);

// Which captions tile i carries. Modes 0 and 1 caption every tile (depth, time). In mode 2 the
// time caption goes on the topmost visible row and the depth caption on the leftmost visible
// column, judged against `visible` (the client area in the tiles' coordinates).
struct GalleryCaptionParts {
    bool time = false;
    bool depth = false;
    friend bool operator==(const GalleryCaptionParts&, const GalleryCaptionParts&) = default;
};
GalleryCaptionParts GalleryCaptionsOfTile(const GalleryShape& shape,
                                          std::span<const ClipRect> tiles, std::uint32_t columns,
                                          const ClipRect& visible, std::uint32_t tile);

// The caption text of tile i from its parts: time, depth, or both as "time\ndepth"; empty
// without a part.
struct GalleryCaptionSource {
    double totalSeconds = 0.0;
    double planeSpacingMetres = 0.0;
    // The stamp of a time index (seconds), below -1e-50 when it has none.
    std::function<double(std::uint32_t time)> stampOf;
};
std::string GalleryCaptionText(const GalleryShape& shape, const GalleryCaptionParts& parts,
                               const GalleryCaptionSource& source, std::uint32_t tile);

} // namespace ostra
