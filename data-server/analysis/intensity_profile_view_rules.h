// The intensity profile display's rules apart from its windows: the region in the bar's 1-based
// inclusive form, as pixel edges and as the two knots of the overlay rectangle; the bar's
// profile-distance limits for a recording; which panes are shown; the panes' wanted sizes and
// shares; and where the printed parts go on a page.
//
// Pixel edges: the region covers x from lineFirst - 1 to lineLast and t from timeFirst - 1 to
// timeLast, the form of the overlay rectangle, the 2.5-D region and the profile's end points.
#pragma once

#include <data-server/views/view_rect.h>

#include <array>
#include <cstdint>
#include <optional>

namespace ostra {

// The display's own commands besides its bar's.
namespace IntensityProfileCommand {
inline constexpr std::int32_t kRegionFromOverlay = 1144; // posted by the x-t pane
} // namespace IntensityProfileCommand

// The painter's display-kind word of the x-t pane.
inline constexpr std::int32_t kIntensityProfileDisplayKind = 0x20C2;
// The overlay element kind of the region.
inline constexpr std::int32_t kIntensityProfileRegionKind = 10;

// The region as the bar shows it: 1-based, both ends included.
struct IntensityProfileRegion {
    std::int32_t lineFirst = 1;
    std::int32_t lineLast = 1;
    std::int32_t timeFirst = 1;
    std::int32_t timeLast = 1;
};

// The region as pixel edges: (left, top) = (lineFirst - 1, timeFirst - 1), (right, bottom) =
// (lineLast, timeLast).
ClipRect RegionEdges(const IntensityProfileRegion& region);

// What the bar is handed from an overlay rectangle with the knots (x0, y0) and (x1, y1), dragged
// either way: 0-based starts and exclusive ends, each truncated toward zero.
struct IntensityProfileBarRange {
    std::int32_t lineStart = 0;
    std::int32_t lineEnd = 0;
    std::int32_t timeStart = 0;
    std::int32_t timeEnd = 0;
};
IntensityProfileBarRange BarRangeFromKnots(double x0, double y0, double x1, double y1);

// The bar's profile-distance maximum and first value for a recording: max(samples, time points)
// divided by 5 and by 40, each at least 1.
struct ProfileDistanceLimits {
    std::int32_t maximum = 1;
    std::int32_t value = 1;
};
ProfileDistanceLimits ProfileDistanceLimitsFor(std::int32_t samplesPerLine,
                                               std::int32_t timePoints);

// The 2.5-D display style a style button selects: 1074 the vertical polygon profiles (1077),
// 1075 and 1076 themselves; 0 for another id.
std::int32_t ReliefStyleOfButton(std::int32_t button);

// Which panes are shown: the x-t image with Show Image, the relief always, the diagram with a
// slice mode, the table with Show Table.
struct IntensityProfilePanes {
    bool image = true;
    bool relief = true;
    bool diagram = false;
    bool table = false;
};
IntensityProfilePanes IntensityProfilePaneVisibility(bool showImage, bool timeSlice, bool spotSlice,
                                                     bool showTable);

// The left column's row shares (relief, diagram, table) and the wanted client size.
inline constexpr std::array<std::int32_t, 3> kIntensityProfileRowShares{60, 25, 15};
inline constexpr std::int32_t kIntensityProfileReliefWidth = 500;
inline constexpr std::int32_t kIntensityProfileReliefHeight = 250;
struct IntensityProfileSize {
    std::int32_t leftWidth = 0;  // the widest of relief, diagram and table
    std::int32_t imageWidth = 0; // the x-t pane's
    std::int32_t width = 0;
    std::int32_t height = 0;
};
// From the minimum sizes (width, height) of the x-t, relief, diagram and table panes.
IntensityProfileSize IntensityProfileWantedSize(const ClipRect& image, const ClipRect& relief,
                                                const ClipRect& diagram, const ClipRect& table,
                                                std::int32_t splitter);

// The minimum size of the diagram pane from its chart's minimum rectangle: width 1.5 times,
// capped at 400; 300 x 180 without a chart.
ClipRect DiagramPaneMinimum(const std::optional<ClipRect>& chart);

// The printed parts in print-index order: the x-t image, the relief and the diagram.
enum class IntensityProfilePrintPart : std::int32_t { kImage = 0, kRelief = 1, kDiagram = 2 };
// The part of `page` each visible print part takes: the x-t image the right part from
// 0.3 left + 0.7 right (none while hidden), the relief left of it down to 0.7 bottom + 0.3 top
// (the whole height without the diagram), the diagram below the relief. Empty for a hidden part.
struct IntensityProfilePrintRects {
    ClipRect image;
    ClipRect relief;
    ClipRect diagram;
};
IntensityProfilePrintRects IntensityProfilePrintSplit(const ClipRect& page,
                                                      const IntensityProfilePanes& panes);

// The index-th visible print part (the table is never one); none past the last or without the
// relief, which every print needs.
std::optional<IntensityProfilePrintPart>
IntensityProfilePrintPartAt(std::int32_t index, const IntensityProfilePanes& panes);

} // namespace ostra
