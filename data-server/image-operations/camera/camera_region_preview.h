// Where the region of interest lies in the camera window's preview, and how a drag in the
// preview moves the region's offsets. Pure arithmetic over the preview rectangle, the sensor and
// the region.
#pragma once

#include <data-server/image-operations/camera/camera_dialog_layout.h>

#include <cstdint>
#include <optional>

namespace ostra {

struct SensorRegion {
    std::int32_t sensorWidth = 0;
    std::int32_t sensorHeight = 0;
    std::int32_t sizeX = 0;
    std::int32_t sizeY = 0;
    std::int32_t offsetX = 0; // of the region's centre from the sensor's centre
    std::int32_t offsetY = 0;
};

// The region drawn inside `preview` (a, b, c, d its left, top, right, bottom): left = a + (c - a)
// x (ox + (W - sx) / 2) / W, right = a + (c - a) x (ox + (W + sx) / 2) / W, the same for top and
// bottom; the halves are integer divisions, the products taken in floating point and truncated,
// each coordinate then clamped into the preview. None without a sensor.
std::optional<LayoutRect> RegionRectangle(const LayoutRect& preview, const SensorRegion& region);

// The offset after a drag of `distance` preview pixels along a side of `sensor` pixels shown in
// `inner` pixels (the preview inside its frame): offset + distance x sensor / inner, truncated,
// clamped into [minimum, maximum].
std::int32_t DraggedOffset(std::int32_t offset, std::int32_t distance, std::int32_t sensor,
                           std::int32_t inner, std::int32_t minimum, std::int32_t maximum);

} // namespace ostra
