// The region of interest in the camera window's preview.
#include <data-server/image-operations/camera/camera_region_preview.h>

#include <algorithm>

namespace ostra {

namespace {

// a + extent x position / sensor, the product in floating point, truncated.
int Scaled(int a, int extent, std::int32_t position, std::int32_t sensor) {
    // Working in double keeps extent x position from overflowing 32 bits: extent 200, position 300
    // and sensor 1000 add 60. The cast drops the fraction toward zero, for negative positions too.
    return a + static_cast<int>(static_cast<double>(extent) * position / sensor);
}

} // namespace

std::optional<LayoutRect> RegionRectangle(const LayoutRect& preview, const SensorRegion& r) {
    // Scaled divides by both sides; with a zero side the quotient would be infinite or NaN, and
    // converting that to int is undefined.
    if (r.sensorWidth <= 0 || r.sensorHeight <= 0)
        return std::nullopt;
    const int w = preview.Width();
    const int h = preview.Height();
    // With preview.left 10, w 200, sensorWidth 1000, sizeX 400 and offsetX 100, the left position
    // is 400 and gives 90, the right position is 800 and gives 170.
    LayoutRect region{
        Scaled(preview.left, w, r.offsetX + (r.sensorWidth - r.sizeX) / 2, r.sensorWidth),
        Scaled(preview.top, h, r.offsetY + (r.sensorHeight - r.sizeY) / 2, r.sensorHeight),
        Scaled(preview.left, w, r.offsetX + (r.sensorWidth + r.sizeX) / 2, r.sensorWidth),
        Scaled(preview.top, h, r.offsetY + (r.sensorHeight + r.sizeY) / 2, r.sensorHeight)};
    region.left = std::clamp(region.left, preview.left, preview.right);
    region.right = std::clamp(region.right, preview.left, preview.right);
    region.top = std::clamp(region.top, preview.top, preview.bottom);
    region.bottom = std::clamp(region.bottom, preview.top, preview.bottom);
    return region;
}

std::int32_t DraggedOffset(std::int32_t offset, std::int32_t distance, std::int32_t sensor,
                           std::int32_t inner, std::int32_t minimum, std::int32_t maximum) {
    std::int64_t moved = offset;
    if (inner > 0)
        moved += static_cast<std::int64_t>(distance) * sensor / inner;
    // std::clamp is undefined when its lower bound exceeds the upper, so an empty range leaves the
    // offset alone.
    if (minimum > maximum)
        return offset;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, minimum, maximum));
}

} // namespace ostra
