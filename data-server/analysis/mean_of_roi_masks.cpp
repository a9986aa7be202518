/*
 * Decides whether a region's mask is the same as in the previous pass, and derives the frame and
 * vertical scale in which regions are rasterised.
 */
#include <data-server/analysis/mean_of_roi_masks.h>

#include <algorithm>
#include <cstddef>

namespace ostra {

bool SameRegionMask(const MeanOfRoiMask& previous, const MeanOfRoiMask& current) {
    const RoiRect& a = previous.rect;
    const RoiRect& b = current.rect;
    // Two null masks count as different, so such a region is not marked unchanged.
    if (previous.IsNull() || current.IsNull() || a.left != b.left || a.top != b.top ||
        a.right != b.right || a.bottom != b.bottom)
        return false;
    const std::int64_t height = std::int64_t{previous.rect.bottom} - previous.rect.top;
    const auto rowBytes = std::size_t(RoiBitStride(std::int64_t{a.right} - a.left));
    const std::size_t bytes = height > 0 ? std::size_t(height) * rowBytes : 0;
    // Buffers shorter than the rectangle needs are refused, which keeps the comparison below
    // within both.
    if (previous.bits.size() < bytes || current.bits.size() < bytes)
        return false;
    return std::equal(previous.bits.begin(), previous.bits.begin() + std::ptrdiff_t(bytes),
                      current.bits.begin());
}

MeanOfRoiRaster MeanOfRoiRasterFor(std::int32_t scanKind, std::int64_t samples, std::int64_t lines,
                                   std::int64_t planes, double vx, double vz) {
    MeanOfRoiRaster raster;
    const bool section = scanKind == 1 || scanKind == 4 || scanKind == 8 || scanKind == 9;
    if (section && vz > 1e-10)
        raster.scaleY = vx / vz;
    const bool planesDown = scanKind == 4 || scanKind == 9;
    // For kind 4 with 512 samples, 30 planes, vx 0.1 and vz 0.5, the frame is 512 by 30 and scaleY
    // 0.2.
    raster.frame = {0, 0, std::int32_t(samples), std::int32_t(planesDown ? planes : lines)};
    return raster;
}

} // namespace ostra
