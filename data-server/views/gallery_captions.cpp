/*
 * Turns a tile's index into the text drawn on it. GalleryCaptionsOfTile decides from the mode and
 * the visible area which parts a tile gets, and GalleryCaptionText then looks up the tile's plane
 * and time in the gallery model and formats those parts. Nothing is kept between calls, so the
 * parts have to be worked out again when the visible area moves.
 */
#include <data-server/views/gallery_captions.h>

#include <cstdio>

namespace ostra {

std::string FormatGalleryTime(double stampSeconds, double totalSeconds) {
    if (stampSeconds < -1e-50)
        return " ";
    char text[64];
    // The unit follows the total time, not the stamp, so all tiles of a recording share it. A
    // stamp of 0.0125 s reads "12.50 ms" in a recording of 0.5 s.
    if (totalSeconds >= 10.0)
        std::snprintf(text, sizeof text, "%.3lf s", stampSeconds);
    else if (totalSeconds >= 0.01)
        std::snprintf(text, sizeof text, "%.2lf ms", stampSeconds * 1000.0);
    else
        std::snprintf(text, sizeof text, "%lf \xC2\xB5s", stampSeconds * 1000000.0);
    return text;
}

std::string FormatGalleryDepth(std::uint32_t plane, double spacingMetres) {
    char text[64];
    // Plane 3 at a spacing of 0.5 µm gives "1.50 µm".
    const double micrometres = plane * spacingMetres * 1000000.0;
    std::snprintf(text, sizeof text, spacingMetres >= 1e-6 ? "%.1lf \xC2\xB5m" : "%.2lf \xC2\xB5m",
                  micrometres);
    return text;
}

double GalleryCaptionHeight(double zoomFactor) {
    return 16.0 / (zoomFactor < 1e-10 ? 1.0 : zoomFactor);
}

GalleryCaptionParts GalleryCaptionsOfTile(const GalleryShape& shape,
                                          std::span<const ClipRect> tiles, std::uint32_t columns,
                                          const ClipRect& visible, std::uint32_t tile) {
    if (tile >= tiles.size())
        return {};
    if (shape.mode == kGalleryZ)
        return {false, true};
    if (shape.mode == kGalleryTime)
        return {true, false};
    GalleryCaptionParts parts;
    // With four columns, tile 6 is in column 2, its left neighbour is tile 5 and the tile above is
    // tile 2. The first-column and first-row tests come first below, so those tiles do not look
    // for a neighbour before the start of the list.
    const std::uint32_t column = columns > 0 ? tile % columns : 0;
    // Leftmost visible: the first column, or the left neighbour begins left of the client area.
    parts.depth = column == 0 || tiles[tile - 1].left < visible.left;
    // Topmost visible: the first row, or the tile above begins above the client area.
    parts.time = tile < columns || tiles[tile - columns].top < visible.top;
    return parts;
}

std::string GalleryCaptionText(const GalleryShape& shape, const GalleryCaptionParts& parts,
                               const GalleryCaptionSource& source, std::uint32_t tile) {
    const GalleryTileSource shows = GalleryTileShows(shape, tile);
    std::string text;
    if (parts.time) {
        // Without a callback the stamp counts as missing and the text is a single blank. That is
        // not empty, so a depth still goes on the second line.
        const double stamp = source.stampOf ? source.stampOf(shows.time) : -1.0;
        text = FormatGalleryTime(stamp, source.totalSeconds);
    }
    if (parts.depth) {
        if (!text.empty())
            text += '\n';
        text += FormatGalleryDepth(shows.plane, source.planeSpacingMetres);
    }
    return text;
}

} // namespace ostra
