// The geometry of the line a line scan follows, as the line-scan xy window draws it on the xy
// image taken before the scan (the line-select image): the line's centre, direction and length
// in stage coordinates, the stage positions of a free path's knots and back, the line a finished
// line-scan recording was scanned along, and which scan progress reports bring a newer line.
//
// Pixel coordinates have y growing downwards; stage coordinates are metres, turned by the
// image's scan rotation about its origin, which lies at the image centre. Every value comes from
// recorded files: an image whose size, voxel sizes, origin or rotation is not usable gives no
// line at all.
#pragma once

#include <data-server/overlay/overlay_geometry.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ostra {

class CImageContainer;

// What the geometry reads of one image.
struct LinescanImageGeometry {
    std::int32_t samples = 0; // W
    std::int32_t lines = 0;   // H
    double vx = 0, vy = 0;    // voxel sizes, metres
    double ox = 0, oy = 0;    // origin, metres
    double rotation = 0;      // the scan rotation, degrees
};

// The container's size, voxel sizes, origin and scan rotation; all 0 without a container.
LinescanImageGeometry ReadLinescanImageGeometry(const CImageContainer* container);

// W and H above 0, voxel sizes of at least 1e-20 and every value finite.
bool HasUsableLineGeometry(const LinescanImageGeometry& image);

// A straight scan line in pixels of the line-select image.
struct StraightScanLine {
    OverlayPoint p0;
    OverlayPoint p1;
    friend bool operator==(const StraightScanLine&, const StraightScanLine&) = default;
};

// The line a new window starts with: across the middle row, (0, H / 2) to (W, H / 2), H / 2 in
// whole numbers.
StraightScanLine DefaultScanLine(std::int32_t samples, std::int32_t lines);

// The line in stage terms.
struct ScanLineGeometry {
    double centreX = 0; // metres
    double centreY = 0;
    double angle = 0;  // degrees, counter-clockwise on the screen, the rotation added
    double length = 0; // metres
};

// None for an unusable image or a knot that is not finite.
std::optional<ScanLineGeometry> ComputeScanLineGeometry(const LinescanImageGeometry& image,
                                                        const StraightScanLine& line);

// The stage positions (x, y pairs, metres) of a free path's knots; knots that are not finite are
// left out. Empty for an unusable image or fewer than 2 usable knots.
std::vector<double> SplinePathPositions(const LinescanImageGeometry& image,
                                        std::span<const OverlayPoint> knots);

// The pixel of the image at a stage position: the inverse of SplinePathPositions.
OverlayPoint StagePositionToPixel(const LinescanImageGeometry& image, double x, double y);

// The pixels of a recorded path (x, y pairs, metres) in the image; pairs that are not finite are
// left out. Empty for an unusable image or fewer than 2 usable pairs.
std::vector<OverlayPoint> PathPixels(const LinescanImageGeometry& image,
                                     std::span<const double> positions);

// The line the line scan `scanned` followed, drawn on the line-select image `shown`: its first
// sample at p0, its last sample's far edge at p1. None when either image is unusable.
std::optional<StraightScanLine> RestoreScanLine(const LinescanImageGeometry& scanned,
                                                const LinescanImageGeometry& shown);

// The counters of the newest line a running line scan reported.
struct LinescanXyCounters {
    std::uint32_t passes = 0;
    std::uint32_t timePoints = 0; // the 1-based number of the newest line in the pass
    friend bool operator==(const LinescanXyCounters&, const LinescanXyCounters&) = default;
};

// Whether a report brings a line newer than the one last drawn: a larger pass or time-point
// count, compared unsigned so that counts past 2^31 still advance.
bool BringsNewerLine(const LinescanXyCounters& drawn, const LinescanXyCounters& reported);

// The time index of the newest line: the time-point count - 1, 0 while none is written (and
// within the 32-bit index range).
std::int32_t NewestLineIndex(const LinescanXyCounters& reported);

} // namespace ostra
