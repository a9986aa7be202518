// A copy of 4-byte pixels straight into the memory of the 32-bit image a raster painter draws
// on, each with its fourth byte set to 0xFF on the way: one pass over the pixels, where QPainter
// would need the source made opaque first and then copied.
#pragma once

#include <cstdint>

class QPainter;
class QRect;

namespace ostra {

// The source rows: `width` x `height` 4-byte pixels, rows `stride` bytes apart.
struct OpaqueCopySource {
    const std::uint8_t* bits = nullptr;
    std::int64_t stride = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Copies the pixels from (sourceX, sourceY) of `source` to the painter's `destination` rectangle
// (logical coordinates, no scaling), only inside the painter's clip and the system clip of the
// widget being painted. False, with nothing written, where the painter is not such a painter:
// another engine or device, a transform other than a whole-pixel translation, opacity, a
// composition other than source-over or source, a device pixel ratio other than 1, a shared image;
// the caller then draws through QPainter.
bool CopyOpaqueIntoRaster(QPainter& painter, const QRect& destination,
                          const OpaqueCopySource& source, std::int32_t sourceX,
                          std::int32_t sourceY);

} // namespace ostra
