/*
 * Describes the gallery as plain data and arithmetic. The scan's dimensions give a kind, the kind
 * and the user's choice give a mode, and both go into a GalleryShape that maps tile numbers to
 * planes and times and back. The layout functions turn columns, rows, separators and caption
 * strips into rectangles, in which a mouse position can be looked up. Everything depends on one
 * tile order: in the time-and-z mode time runs fastest, so each plane's times follow one another.
 */
#include <data-server/views/gallery_model.h>

#include <algorithm>

namespace ostra {

namespace {

// Converting a double outside the 32-bit range to an integer is undefined, hence the clamp before
// the cast.
std::int32_t GalleryEdge(double v) {
    // Toward zero, kept inside 32 bits.
    const double clamped = std::clamp(v, -2147483648.0, 2147483647.0);
    return static_cast<std::int32_t>(clamped);
}

// An empty rectangle adds nothing to the union, so a default one can start an accumulation without
// pulling in the point (0, 0).
ClipRect GalleryUnite(const ClipRect& a, const ClipRect& b) {
    if (a.left >= a.right || a.top >= a.bottom)
        return b;
    if (b.left >= b.right || b.top >= b.bottom)
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool PlanePerLine(GalleryKind kind) {
    return kind == GalleryKind::kXzImage || kind == GalleryKind::kXzTimeSeries;
}

} // namespace

GalleryKind ClassifyGallery(std::int32_t scanKind, std::int32_t lines, std::int32_t planes,
                            std::int32_t times) {
    // These scan kinds decide the result alone, before the counts are looked at.
    if (scanKind == 1 || scanKind == 8)
        return GalleryKind::kXzImage;
    // A time series with fewer than two lines and fewer than two planes matches none of the cases
    // and ends as kOther.
    if (times > 1) {
        if (lines > 1 && planes < 2)
            return GalleryKind::kPlaneTimeSeries;
        if (lines < 2 && planes > 1)
            return GalleryKind::kXzTimeSeries;
        if (lines > 1 && planes > 1)
            return GalleryKind::kStackTimeSeries;
    }
    return GalleryKind::kOther;
}

std::int32_t GalleryModeForKind(GalleryKind kind, std::int32_t chosen) {
    switch (kind) {
    case GalleryKind::kPlaneTimeSeries:
    case GalleryKind::kXzTimeSeries:
        return kGalleryTime;
    case GalleryKind::kStackTimeSeries:
        // Only a stack over time has a real choice, so `chosen` counts here alone and is forced
        // into the range of known modes.
        return std::clamp(chosen, std::int32_t{kGalleryZ}, std::int32_t{kGalleryTimeAndZ});
    default:
        return kGalleryZ;
    }
}

GalleryModeButtons GalleryModeButtonsForKind(GalleryKind kind) {
    switch (kind) {
    case GalleryKind::kStackTimeSeries:
        return {true, true, true};
    case GalleryKind::kPlaneTimeSeries:
    case GalleryKind::kXzTimeSeries:
        return {false, true, false};
    default:
        return {true, false, false};
    }
}

int GalleryFormatPreset(GalleryKind kind, std::int32_t mode) {
    constexpr int kTimeGalleryPreset = 10; // 0x0010
    constexpr int kZGalleryPreset = 11;    // 0x0020
    constexpr int kTimeAndZPreset = 12;    // 0x0030
    constexpr int kXzGalleryPreset = 13;   // 0x2011
    // Tested before the mode, because these kinds have one preset whatever the mode is.
    if (PlanePerLine(kind))
        return kXzGalleryPreset;
    if (mode == kGalleryTime)
        return kTimeGalleryPreset;
    return mode == kGalleryTimeAndZ ? kTimeAndZPreset : kZGalleryPreset;
}

GalleryShape MakeGalleryShape(GalleryKind kind, std::int32_t mode, std::int32_t planes,
                              std::int32_t times, std::uint32_t currentPlane,
                              std::uint32_t currentTime) {
    GalleryShape shape;
    shape.mode = mode;
    shape.times = static_cast<std::uint32_t>(std::max(times, 0));
    // For these kinds the planes are the lines of one picture, so they make a single tile.
    // Negative counts become zero before the conversion, which would otherwise turn them into huge
    // unsigned ones.
    shape.planes = PlanePerLine(kind) ? 1U : static_cast<std::uint32_t>(std::max(planes, 0));
    shape.currentPlane = currentPlane;
    shape.currentTime = currentTime;
    return shape;
}

std::uint32_t GalleryTileCount(const GalleryShape& shape) {
    switch (shape.mode) {
    case kGalleryTime:
        return shape.times;
    case kGalleryTimeAndZ:
        return shape.times * shape.planes;
    default:
        return shape.planes;
    }
}

// In the time-and-z mode with five times, tile 7 shows plane 1 at time 2. The single modes take
// the other coordinate from the shape's current plane or time.
GalleryTileSource GalleryTileShows(const GalleryShape& shape, std::uint32_t tile) {
    switch (shape.mode) {
    case kGalleryTime:
        return {shape.currentPlane, tile};
    case kGalleryTimeAndZ:
        if (shape.times == 0)
            return {};
        return {tile / shape.times, tile % shape.times};
    default:
        return {tile, shape.currentTime};
    }
}

// The reverse of GalleryTileShows. In the single modes the coordinate that is not spread over
// tiles is ignored, so any plane finds its tile in a time gallery.
std::optional<std::uint32_t> GalleryTileOf(const GalleryShape& shape, std::uint32_t plane,
                                           std::uint32_t time) {
    std::uint32_t tile = 0;
    switch (shape.mode) {
    case kGalleryTime:
        tile = time;
        break;
    case kGalleryTimeAndZ:
        // A time beyond the end would land among the next plane's tiles: with five times, time 6
        // of plane 0 would come out as tile 6, which is plane 1 at time 1.
        if (time >= shape.times)
            return std::nullopt;
        tile = time + shape.times * plane;
        break;
    default:
        tile = plane;
        break;
    }
    if (tile >= GalleryTileCount(shape))
        return std::nullopt;
    return tile;
}

// A coordinate of -1 means that the tile does not determine it, unlike GalleryTileShows, which
// fills in the current one.
GalleryPickedTile GalleryPickOfTile(const GalleryShape& shape, std::uint32_t tile) {
    const auto i = static_cast<std::int32_t>(tile);
    switch (shape.mode) {
    case kGalleryTime:
        return {-1, i};
    case kGalleryTimeAndZ: {
        // At least 1, so that a shape without times does not divide by zero.
        const auto t = static_cast<std::int32_t>(std::max(shape.times, 1U));
        return {i / t, i % t};
    }
    default:
        return {i, -1};
    }
}

std::optional<std::uint32_t> GalleryTileAtPoint(const TileLayout& layout, std::int32_t x,
                                                std::int32_t y) {
    for (std::size_t i = 0; i < layout.tiles.size(); ++i) {
        const ClipRect& r = layout.tiles[i];
        // Right and bottom edges are excluded, so a point on a separator or in an empty tile
        // belongs to no tile.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return static_cast<std::uint32_t>(i);
    }
    return std::nullopt;
}

ContentSize GalleryContentSize(const GalleryLayoutInput& in) {
    const std::int64_t g = kGallerySeparator;
    const std::int64_t c = in.columns;
    const std::int64_t r = in.rows;
    // Separators stand only between tiles, so three columns have two. The test for zero keeps an
    // empty gallery from getting a negative gap.
    const std::int64_t gapsX = c > 0 ? g * (c - 1) : 0;
    const std::int64_t gapsY = r > 0 ? g * (r - 1) : 0;
    ContentSize size{c * in.tileWidth + gapsX, r * in.tileHeight + gapsY};
    // The caption strip lies above the tiles in the time-and-z mode and to their left in the
    // others, so it adds to the height or the width. LayoutGalleryRects places it the same way.
    if (in.mode == kGalleryTimeAndZ)
        size.height += in.stripWidth;
    else
        size.width += in.stripWidth;
    return size;
}

// Places the tiles row by row inside `image`, either at their given size or, with `fit`, at the
// size that fills it. Edges are computed as doubles from the image's corner and rounded one by
// one, so fractions of a pixel do not add up across the columns.
TileLayout LayoutGalleryRects(const GalleryLayoutInput& in, const ClipRect& image, bool fit) {
    TileLayout out;
    out.tiles.assign(in.count, ClipRect{});
    out.strips.assign(in.count, ClipRect{});
    const bool rowOnTop = in.mode == kGalleryTimeAndZ;
    const double g = kGallerySeparator;
    const double s = in.stripWidth;
    const auto columns = static_cast<std::int64_t>(in.columns);
    const auto rows = static_cast<std::int64_t>(in.rows);
    double e = in.tileWidth;
    double f = in.tileHeight;
    if (fit) {
        const double iw = static_cast<double>(image.right) - image.left;
        const double ih = static_cast<double>(image.bottom) - image.top;
        const double gx = g * static_cast<double>(columns - 1);
        const double gy = g * static_cast<double>(rows - 1);
        // What the strip and separators leave is shared equally: 620 pixels less a strip of 10 and
        // gaps of 10 in total give three columns of 200 each.
        e = columns > 0 ? (iw - (rowOnTop ? 0.0 : s) - gx) / static_cast<double>(columns) : 0.0;
        f = rows > 0 ? (ih - (rowOnTop ? s : 0.0) - gy) / static_cast<double>(rows) : 0.0;
        // An image smaller than its strip and separators would give a negative size.
        e = std::max(e, 0.0);
        f = std::max(f, 0.0);
    }
    const double offsetX = rowOnTop ? 0.0 : s;
    const double offsetY = rowOnTop ? s : 0.0;
    // With the strip on the left there is one for the whole gallery, held by entry 0; the other
    // entries stay empty.
    if (!rowOnTop && in.count > 0)
        out.strips[0] = {image.left, image.top, GalleryEdge(image.left + s), image.bottom};
    for (std::int64_t j = 0; j < rows; ++j) {
        for (std::int64_t col = 0; col < columns; ++col) {
            const auto jd = static_cast<double>(j);
            const auto ld = static_cast<double>(col);
            const std::int64_t index = j * columns + col;
            const bool lastColumn = col == columns - 1;
            const bool lastRow = j == rows - 1;
            // A grid cell without a tile, such as the sixth of five tiles in three columns and two
            // rows. Its area is gathered as background to be filled.
            if (index >= static_cast<std::int64_t>(in.count)) {
                // Starts one separator before a tile would here, so the background takes in the
                // gap to the left and above.
                ClipRect cell{GalleryEdge(image.left + offsetX + ld * e + g * (ld - 1)),
                              GalleryEdge(image.top + offsetY + jd * f + g * (jd - 1)),
                              GalleryEdge(image.left + offsetX + (ld + 1) * e + g * (ld - 1)),
                              GalleryEdge(image.top + offsetY + (jd + 1) * f + g * (jd - 1))};
                if (lastColumn)
                    cell.right = image.right;
                if (lastRow)
                    cell.bottom = image.bottom;
                ++cell.right;
                ++cell.bottom;
                out.extraBackground = GalleryUnite(out.extraBackground, cell);
                continue;
            }
            const auto i = static_cast<std::size_t>(index);
            const double left = image.left + offsetX + ld * e + g * ld;
            const double right = image.left + offsetX + (ld + 1) * e + g * ld;
            ClipRect& tile = out.tiles[i];
            tile = {GalleryEdge(left), GalleryEdge(image.top + offsetY + jd * f + g * jd),
                    GalleryEdge(right), GalleryEdge(image.top + offsetY + (jd + 1) * f + g * jd)};
            // The last column and row end exactly on the image's edge, which absorbs what rounding
            // left over.
            if (lastColumn)
                tile.right = image.right;
            if (lastRow)
                tile.bottom = image.bottom;
            // A rectangle too small for the separators gives empty tiles, never reversed ones.
            tile.right = std::max(tile.right, tile.left);
            tile.bottom = std::max(tile.bottom, tile.top);
            // With the strip on top, each first-row tile has its own piece above it, using the
            // tile's computed left and right edges.
            if (rowOnTop && j == 0)
                out.strips[i] = {GalleryEdge(left), image.top, GalleryEdge(right),
                                 GalleryEdge(image.top + s)};
        }
    }
    return out;
}

std::int32_t GallerySubsetTemplate(std::int32_t mode) {
    if (mode == kGalleryTimeAndZ)
        return 4085;
    return mode == kGalleryTime ? 4083 : 4084;
}

// An option to stay on the current plane or time makes no sense for a dimension the gallery
// spreads over its tiles, so it is cleared. The option for the other dimension is kept.
void ClearInapplicableSubsetOptions(std::int32_t mode, GalleryExtractParameters& block) {
    if (mode == kGalleryZ || mode == kGalleryTimeAndZ)
        block.ForceCurrentZ = 0;
    if (mode == kGalleryTime || mode == kGalleryTimeAndZ)
        block.ForceCurrentTime = 0;
}

IntensityPosition GalleryIntensityPosition(GalleryKind kind, std::int32_t mode) {
    // The kinds with one picture per time have no separate plane position, so they fall through to
    // the time form in every mode, including time-and-z.
    if (mode == kGalleryTimeAndZ && !PlanePerLine(kind))
        return IntensityPosition::kColumnLinePlaneTime;
    if (mode == kGalleryTime || PlanePerLine(kind))
        return IntensityPosition::kColumnLineTime;
    return IntensityPosition::kColumnLinePlane;
}

} // namespace ostra
