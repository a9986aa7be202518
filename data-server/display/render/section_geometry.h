// The geometry of an oblique section: the screen-to-voxel transform of a cut turned by a
// rotation in the x-y plane and tilted towards z, the section polygon clipped to the volume,
// and its scan conversion into row spans.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {

struct SectionPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// Screen (X, Y) - X to the right, Y upward from the bottom row - lies at voxel
// M (X, Y, 0) + oM; voxel v lies at screen N v + oN. Rows of M are voxel axes x, y, z, columns
// screen axes x, y, z. Along a screen row only x and y change: the plane is constant per row.
struct SectionTransform {
    std::array<std::array<double, 3>, 3> m{};
    std::array<std::array<double, 3>, 3> n{};
    SectionPoint oM;
    SectionPoint oN;

    SectionPoint ToVoxel(const SectionPoint& p) const;
    SectionPoint ToScreen(const SectionPoint& p) const;
};

// Screen centre (X0, Y0) shows voxel (column, line, plane). Angles in degrees. A set x or z
// reversal flag mirrors that axis; the y axis runs up the screen unless its flag is set. The
// scales (display pixels per voxel step) apply when all three exceed 1e-20.
void BuildSectionTransform(SectionTransform& out, bool reverseX, bool reverseY, bool reverseZ,
                           std::int32_t x0, std::int32_t y0, double column, double line,
                           double plane, double tilt, double rotation, double scaleX, double scaleY,
                           double scaleZ);

struct VolumeBox {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0; // bounds inside
};

// Clips a closed polygon to the box, plane by plane (a point on a bound is inside). Empty when
// the polygon lies wholly outside one plane. Fewer than two points report 0x1200702A (quiet
// when probing) and give false.
bool ClipPolygonToBox(std::vector<SectionPoint>& polygon, const VolumeBox& box, bool probing);

// The surface rectangle's corners mapped into the volume, clipped and mapped back: the part of
// the screen that shows voxels. False as above.
bool ClipSectionPolygon(std::vector<SectionPoint>& polygon, const SectionTransform& transform,
                        const VolumeBox& box, bool probing);

// Per screen row from ceil(lowest y) to floor(highest y) of a convex polygon: the leftmost
// pixel trunc(left edge + 0.5) and the rightmost trunc(right edge - 0.5).
struct RowSpans {
    std::int32_t firstRow = 0;
    std::int32_t lastRow = -1;
    std::vector<std::int32_t> left;
    std::vector<std::int32_t> right;
};
void ScanConvertPolygon(RowSpans& out, const std::vector<SectionPoint>& polygon);

} // namespace ostra
