// The memory of the 32-bit image a raster painter draws on, written straight: a copy of 4-byte
// pixels with each fourth byte set to 0xFF on the way (one pass over the pixels, where QPainter
// would need the source made opaque first and then copied), and a rectangle of it lent out for
// a renderer to write its opaque pixels into in place.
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
    // Every pixel's fourth byte is 0xFF already: the rows are copied as they are.
    bool opaque = false;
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

// The image memory under the painter's `destination` rectangle (logical coordinates).
struct RasterPixels {
    std::uint8_t* bits = nullptr; // the rectangle's top-left pixel
    std::int64_t stride = 0;
};

// Lends the memory under `destination` for opaque 4-byte pixels written straight into it: true
// only where CopyOpaqueIntoRaster would write there and every pixel of the rectangle lies
// inside the image and both clips, so that writing all of them is what drawing them would do.
bool LendRasterPixels(QPainter& painter, const QRect& destination, RasterPixels& pixels);

} // namespace ostra
