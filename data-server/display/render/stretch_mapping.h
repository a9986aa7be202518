// Nearest-neighbour stretching in 32.32 fixed point: index conversions between a stretched
// extent and its source, the stretch table, the stretched copy between 24- and 32-bit pixel
// buffers with its pixel grid, and the OR-reduction of a byte mask.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

// Destination index i of a source extent S shown over D shows source floor(i x S / D), at most
// S - 1.
//
// The first stretched index whose source index is at least sourceIndex; stretchedExtent when
// none is; 0 when an extent is below 1; -1 for a negative sourceIndex.
std::int32_t SourceToStretchedIndex(std::int32_t sourceExtent, std::int32_t stretchedExtent,
                                    std::int32_t sourceIndex);
// The source index of a stretched index, clamped to 0 .. sourceExtent - 1; 0 when an extent is
// not positive.
std::int32_t StretchedToSourceIndex(std::int32_t stretchedExtent, std::int32_t sourceExtent,
                                    std::int32_t stretchedIndex);
// stretchedExtent + 1 source indices; empty when an extent is not positive or memory is short.
std::vector<std::int32_t> BuildStretchTable(std::int32_t sourceExtent,
                                            std::int32_t stretchedExtent);

struct PixelBuffer {
    std::uint8_t* bits = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;        // bytes per row
    std::int32_t bytesPerPixel = 0; // 3 (blue, green, red) or 4 (and a byte without meaning)
};

struct StretchCopyArguments {
    // The whole image (imageWidth x imageHeight) is shown over stretchedWidth x stretchedHeight;
    // stretched (X, Y) is destination pixel (X - originX, Y - originY).
    std::int32_t stretchedWidth = 0;
    std::int32_t stretchedHeight = 0;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    PixelBuffer destination;
    std::int32_t imageWidth = 0;
    std::int32_t imageHeight = 0;
    // The source holds image columns sourceLeft .. + width - 1 and rows sourceTop .. + height - 1.
    std::int32_t sourceLeft = 0;
    std::int32_t sourceTop = 0;
    PixelBuffer source;
    // Stretched coordinates; right and bottom are exclusive.
    std::int32_t clipLeft = 0;
    std::int32_t clipTop = 0;
    std::int32_t clipRight = 0;
    std::int32_t clipBottom = 0;
    // 4-byte pixels copied whole get 0xFF in their fourth byte (opaque); pixels scaled from a
    // 3-byte source or picked column by column keep the destination's.
    bool opaque = false;
};

// Above a horizontal magnification of 15 the last stretched row and column of every source
// pixel are drawn inverted (a pixel grid). Fails (0x12007043) when a stride is shorter than its
// row; true without drawing when a size is not positive.
bool StretchCopyPixels(const StretchCopyArguments& a, bool quiet);

// Each destination byte becomes the OR of the source bytes that map to it. Only a reduction in
// both directions draws anything.
bool ShrinkMaskOr(const std::uint8_t* const* sourceRows, std::int32_t sourceWidth,
                  std::int32_t sourceHeight, std::uint8_t* const* destinationRows,
                  std::int32_t destinationWidth, std::int32_t destinationHeight, bool quiet);

} // namespace ostra
