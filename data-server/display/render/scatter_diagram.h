// The scatter diagram of two channels over the current section: a 256 x 256 density picture
// whose column is the first channel's display value and whose row, from the bottom, the
// second's, with the selection mask of the view drawn over it.
#pragma once

#include <data-server/recording/image_memory_pool.h>

#include <array>
#include <cstdint>

namespace ostra {

class CChannelDisplayTable;
class CDisplayFormat;
class CDisplaySurface;
class CRowBuffer;
struct ImageDimensions;

// Reports 0x1200701B for a channel out of range or no work buffer, 0x13007005 when the palette
// or the painting fails (quiet when probing); the tables report their own failures.
bool RenderScatterDiagram(const CDisplaySurface& surface, CRowBuffer* workBuffer,
                          const CDisplayFormat& format, const ImageDimensions& dimensions,
                          ImageTable channels, CChannelDisplayTable* display, bool probing);

struct ScatterMask {
    const std::uint8_t* bytes = nullptr; // rows of `width` bytes, row 0 = the top surface row
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool inverted = false;    // paint where the mask is 0 instead of where it is set
    std::uint32_t colour = 0; // COLORREF
};

struct ScatterSection {
    std::int32_t planeMode = 0;
    ImageTable channels = nullptr;
    const ImageDimensions* dimensions = nullptr;
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t timeIndex = 0;
    std::int32_t planeIndex = 0;
    std::int32_t lineIndex = 0;
    std::int32_t columnIndex = 0;
};

// Counts the section's value pairs (each count stops at 255) and paints the top-left
// min(width, 256) x min(height, 256) pixels through the density palette (4-byte entries; the
// fourth byte of a pixel is not written); mask pixels inside both the mask's width and height
// take the mask colour. False without tables or palette, for indices outside the image, when
// a buffer cannot be had or a paged line cannot be mapped.
bool PaintScatterDiagram(std::uint8_t* bits, std::int32_t width, std::int32_t height,
                         std::int32_t stride, std::int32_t bytesPerPixel,
                         const ScatterSection& section,
                         const std::array<const std::uint8_t*, 2>& tables,
                         const std::uint8_t* densityPalette, const ScatterMask* mask);

} // namespace ostra
