// Which two image axes a view shows, how large it is along them and which way each runs.
#pragma once

#include <cstdint>

namespace ostra {

struct ImageDimensions;

// Plane modes 0..11 name the displayed axes, horizontal first:
//   0 x,y  1 x,z  2 x,t  3 y,x  4 y,z  5 y,t  6 z,x  7 z,y  8 z,t  9 t,x  10 t,y  11 t,z
// (x the sample, y the line, z the plane, t the stack). Every other mode fails here.
inline constexpr std::int32_t kLastPlaneMode = 11;
// The axis numbers (x 0, y 1, z 2, t 3) shown horizontally, then vertically, in each mode.
inline constexpr std::int32_t kShownAxesOfMode[kLastPlaneMode + 1][2] = {
    {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 3}, {3, 0}, {3, 1}, {3, 2}};

// The sizes of the two axes; false (outputs untouched) for a mode above 11.
bool GetViewExtents(const ImageDimensions& dimensions, std::int32_t planeMode,
                    std::int32_t& horizontal, std::int32_t& vertical);
// Picks the horizontal and vertical values of the plane mode from per-axis values.
bool SelectViewCoordinates(std::int32_t& horizontal, std::int32_t& vertical, std::int32_t planeMode,
                           std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t t);

struct ViewGeometry {
    std::int32_t horizontalExtent = 0;
    std::int32_t verticalExtent = 0;
    // Set: the row is mirrored (position x goes to column extent - 1 - x).
    bool horizontalFlag = false;
    // Set: view row r is buffer row r; clear: buffer row height - 1 - r.
    bool verticalFlag = false;
};

// Extents and flags of the plane mode; half size halves both extents (an odd extent loses its
// last sample). False for a mode above 11.
bool GetViewGeometry(ViewGeometry& out, std::int32_t planeMode, const ImageDimensions& dimensions,
                     bool xFlag, bool yFlag, bool zFlag, bool tFlag, bool halfSize);

} // namespace ostra
