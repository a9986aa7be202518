// Intensity profiles along a polyline or a chain of cubic Bézier segments through one stack.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

class CImageContainer;

// Vertices in pixel units, three arrays of equal length.
struct PathVertices {
    std::span<const double> x;
    std::span<const double> y;
    std::span<const double> z;
};

// What a path profile hands back: the coordinates of its points, their samples when asked for
// (0 where a point lies outside the image) and the step length in metres.
struct PathProfile {
    std::vector<std::int32_t> values;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> zs;
    double step = 0;
};

// Which outputs the caller takes; a step asks for at least 1000 points.
struct PathOutputs {
    bool values = true;
    bool coordinates = true;
    bool step = false;
};

// Lengths are in x-pixel units (y and z steps scaled by vy / vx and vz / vx); the path of length
// S gets S + 1 points (at least 2, or 1000 with a step) at equal arc length, both ends included.
// A point inside the image is sampled at the truncation of its coordinates; values are display
// values unless every channel shows values unchanged. Reports 0x1200706C for a missing
// container or image, bad dimensions, a channel or stack outside the image or a channel not of
// 8 or 12 bits, vx below 1e-20, fewer than 2 vertices, arrays of unequal length, a point count
// beyond 32 bits or a paged window that cannot be locked; 0x13007005 when the arrays cannot be
// had.
bool ExtractProfilePolyline(PathProfile& out, const PathOutputs& wanted, CImageContainer* container,
                            std::int32_t channel, std::int32_t stack, const PathVertices& vertices,
                            bool quiet);

// The same along cubic Bézier segments: 3k + 1 vertices (k >= 1), vertex 3i starting segment i,
// 3i + 1 and 3i + 2 its control points, 3i + 3 its end. The curve is first sampled at twice its
// chord length (at least 1000 points), and that polyline is profiled.
bool ExtractProfileCurve(PathProfile& out, const PathOutputs& wanted, CImageContainer* container,
                         std::int32_t channel, std::int32_t stack, const PathVertices& vertices,
                         bool quiet);

} // namespace ostra
