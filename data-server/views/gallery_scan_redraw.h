// Following a running scan in the gallery, apart from its window: the bands a progress report
// added (as the plain image window's follower finds them) on the tiles that show them, and the
// event strips that newly arrived events fall on.
#pragma once

#include <data-server/views/gallery_model.h>
#include <data-server/views/scan_progress_redraw.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ostra {

// One redraw of the gallery: a band of lines (or planes) of the tile that shows it. Drawing it
// makes the band's plane and time the view's current ones.
struct GalleryTileRedraw {
    std::uint32_t tile = 0;
    RedrawBand band;
    friend bool operator==(const GalleryTileRedraw&, const GalleryTileRedraw&) = default;
};

// The tiles of the bands in their order; empty bands and bands no tile shows are left out. A
// band of planes (one line per plane) goes to its time point's tile.
std::vector<GalleryTileRedraw> GalleryRedrawsOfBands(const GalleryShape& shape,
                                                     std::span<const RedrawBand> bands);

// The follower's bands as the gallery's mode shows them. In a time gallery of a stack time series
// each time point's tile shows the plane being scanned in it; once the scan has moved on to a
// later time point, a finished one is left showing its last plane: the rest of it is drawn there
// (all of that plane unless the previous report was already on it), and a time point passed over
// shows all of its last plane. Its z and time-and-z galleries show every plane scanned, so
// once the scan has left its image they redraw, in scan order, the rest of that image (all of it
// when a track-sequential scan left it before its last track), every plane and time point passed
// over, and the new lines of the current image; a z gallery leaves out what a later band draws
// over on the same tile. Other kinds and modes keep the follower's bands.
std::vector<RedrawBand> GalleryBandsOfProgress(GalleryKind kind, std::int32_t mode,
                                               const ScanProgressImage& image,
                                               const ScanProgressSnapshot& previous,
                                               const ScanProgressSnapshot& now,
                                               std::vector<RedrawBand> followed);

// The time points whose strips must be redrawn for the events past the first `eventsDrawn` of
// the list (each given as its time index): the smallest to the largest, limited to the time
// points. None when no new event falls on one.
struct GalleryStripRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0; // inclusive
    friend bool operator==(const GalleryStripRange&, const GalleryStripRange&) = default;
};
std::optional<GalleryStripRange>
GalleryStripsOfNewEvents(std::span<const std::uint32_t> eventTimeIndices, std::size_t eventsDrawn,
                         std::uint32_t times);

} // namespace ostra
