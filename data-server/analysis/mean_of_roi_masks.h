// The region masks the mean-of-ROIs job measures: each region's one-bit mask over its bounding
// rectangle, the raster frame and scale the regions are rasterised in, and the test that lets a
// region keep the values of the previous pass.
#pragma once

#include <data-server/display/analysis/region_masks.h>

#include <cstdint>
#include <vector>

namespace ostra {

// One region: bits empty (a null mask) when the region rasterises to nothing.
struct MeanOfRoiMask {
    std::vector<std::uint8_t> bits;
    RoiRect rect;
    bool IsNull() const { return bits.empty(); }
};

// A region keeps its old values when its rectangle is the same and both masks exist and agree
// over the previous rectangle's rows (row bytes RoiBitStride: the bits padded to 32-bit words).
bool SameRegionMask(const MeanOfRoiMask& previous, const MeanOfRoiMask& current);

struct MeanOfRoiRaster {
    RoiRect frame;
    double scaleY = 1.0;
};

// Scan kinds 1, 4, 8 and 9 are sections: rasterised with the vertical scale vx / vz (when vz is
// above 1e-10); kinds 4 and 9 span the planes vertically, the others the lines.
MeanOfRoiRaster MeanOfRoiRasterFor(std::int32_t scanKind, std::int64_t samples, std::int64_t lines,
                                   std::int64_t planes, double vx, double vz);

} // namespace ostra
