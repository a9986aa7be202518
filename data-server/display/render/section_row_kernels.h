// The per-row kernels of the oblique section: the sample values along one screen row of the
// cut, walked in 16.16 fixed point and blended between two planes (and, with interpolation,
// within them), then turned into colour sums or pixel bytes.
#pragma once

#include <data-server/display/render/colour_mix_kernels.h>
#include <data-server/recording/image_memory_pool.h>

#include <cstdint>

namespace ostra {

// One screen row of the cut: `count` pixels from surface column `first`; pixel i samples
// voxel (x + i stepX, y + i stepY) of plane z >> 16 (16.16 fixed point).
struct SectionSpan {
    std::int32_t first = 0;
    std::int32_t count = 0;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t z = 0;
    std::int64_t stepX = 0;
    std::int64_t stepY = 0;
};

// Plane z >> 16 of a channel and the plane behind it (the same plane again on the last one):
// line tables in plain memory, or the planes' blocks of lineBytes per line in a paged file;
// `samples` per line either way.
struct SectionPlanes {
    ImageTable lines[2] = {nullptr, nullptr};
    const std::uint8_t* blocks[2] = {nullptr, nullptr};
    std::int64_t lineBytes = 0;
    std::int64_t samples = 0;
};

// The value of every pixel of a span: nearest within the plane, s0 + (((s1 - s0) f) >> 8)
// between the planes with f = (z >> 8) & 0xFF; with interpolation bilinear within both planes
// (16-bit fractions) and linear between them, rounded. 12-bit samples use the low 12 bits of
// their word. Values are bytes for 8-bit samples and 16-bit words for 12-bit ones. Vector
// kernels walk the parts of the span that stay on one line of the planes.
void SectionSpanValues(void* values, const SectionPlanes& planes, std::int32_t sampleType,
                       const SectionSpan& span, bool interpolate);

// The blue, green and red words of a colour lookup table of 8-bit values (256 entries of 4
// words) as planes of their low and high bytes, in which a vector kernel looks up a whole
// register of values at once.
struct LookupTablePlanes {
    alignas(64) std::uint8_t low[3][256];
    alignas(64) std::uint8_t high[3][256];
};
void SplitLookupTable(const std::uint16_t* lookupTable, LookupTablePlanes& planes);

// Adds blue, green, red of each value's colour lookup table entry (4 words) to the 16-bit
// sums (3 per pixel), without saturation. 8-bit values are added in vector lanes when the
// table is also given split into planes.
void AddSectionValues(std::uint16_t* sums, const void* values, std::int32_t sampleType,
                      std::int64_t count, const std::uint16_t* lookupTable,
                      const LookupTablePlanes* planes = nullptr);

// Colour bytes of a pixel as bits: 1 blue, 2 green, 4 red.
inline constexpr std::uint32_t kAllComponents = 7;
// Writes each value's byte (table entry, or the 8-bit value itself without a table) into the
// colour bytes of each pixel that `components` names; with all three named, the fourth byte
// of 4-byte pixels becomes 0.
void WriteSectionValues(std::uint8_t* pixels, std::int32_t bytesPerPixel, std::uint32_t components,
                        const void* values, std::int32_t sampleType, std::int64_t count,
                        const std::uint8_t* table);

// Adds each value's colour table entry (4 bytes) to the pixel's blue, green and red, each
// stopping at 255. 8-bit values are added in vector lanes from the table split into planes.
void AddSectionValuesSaturated(std::uint8_t* pixels, std::int32_t bytesPerPixel, const void* values,
                               std::int32_t sampleType, std::int64_t count,
                               const std::uint8_t* colourTable, const ColourTablePlanes& planes);

// Sums in 1/16 of a level to pixels: 255 from 4096 on, else sum >> 4; through the palette
// column of each component when one is given (split into planes). The fourth byte of 4-byte
// pixels becomes 0.
void FinishSectionAccumulator(std::uint8_t* pixels, std::int32_t bytesPerPixel,
                              const std::uint16_t* sums, std::int64_t count,
                              const ColourTablePlanes* palette);
// Blue + green + red of each pixel, at most 255, shown grey or as that palette entry.
void FinishSectionSum(std::uint8_t* pixels, std::int32_t bytesPerPixel, std::int64_t count,
                      const std::uint8_t* palette);

namespace scalar {
// The plain per-pixel loops: the reference of the vector kernels.
void SectionSpanValues(void* values, const SectionPlanes& planes, std::int32_t sampleType,
                       const SectionSpan& span, bool interpolate);
void AddSectionValuesSaturated(std::uint8_t* pixels, std::int32_t bytesPerPixel, const void* values,
                               std::int32_t sampleType, std::int64_t count,
                               const std::uint8_t* colourTable);
void AddSectionValues(std::uint16_t* sums, const void* values, std::int32_t sampleType,
                      std::int64_t count, const std::uint16_t* lookupTable);
void FinishSectionAccumulator(std::uint8_t* pixels, std::int32_t bytesPerPixel,
                              const std::uint16_t* sums, std::int64_t count,
                              const ColourTablePlanes* palette);
} // namespace scalar

} // namespace ostra
