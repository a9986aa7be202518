// The leaf converters of every row renderer: intermediate rows (colour sums, intensity sums,
// samples, finished pixels) into 24- or 32-bit output pixels, forwards or mirrored.
#pragma once

#include <cstdint>

namespace ostra {

// Pixels are blue, green, red (…24) or blue, green, red and a fourth byte (…32), which a …32
// converter leaves as it was unless said otherwise. Counts are pixel counts; 0 converts
// nothing. Colour tables hold 256 entries of blue, green, red, reserved. Sample rows may start
// at any byte.
//
// The …Reversed converters write the mirror of the source row. Word and intensity converters
// take the source just past its last pixel; the others take its first pixel.

// Colour sums in 1/16 of a level (blue, green, red words per pixel): c >> 4, 255 from 4096 on.
void WordRgbToPixels24(std::uint8_t* destination, const std::uint16_t* source, std::int64_t count);
void WordRgbToPixels32(std::uint8_t* destination, const std::uint16_t* source, std::int64_t count);
void WordRgbToPixels24Reversed(std::uint8_t* destination, const std::uint16_t* sourceEnd,
                               std::int64_t count);
void WordRgbToPixels32Reversed(std::uint8_t* destination, const std::uint16_t* sourceEnd,
                               std::int64_t count);
// The same from sums kept as blue, green and red planes of `count` words, each read from its
// first word also when the row is mirrored; the …Opaque form sets the fourth byte of each
// 32-bit pixel to 0xFF and reads nothing of the destination.
void WordPlanesToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                        const std::uint16_t* const (&planes)[3], std::int64_t count, bool reversed);
void WordPlanesToOpaquePixels32(std::uint8_t* destination, const std::uint16_t* const (&planes)[3],
                                std::int64_t count, bool reversed);

// Intensity sums: entry min(v, 255) of the table, or grey min(v, 255) without one.
void IntensityToPixels24(std::uint8_t* destination, const std::uint32_t* source,
                         const std::uint8_t* table, std::int64_t count);
void IntensityToPixels32(std::uint8_t* destination, const std::uint32_t* source,
                         const std::uint8_t* table, std::int64_t count);
void IntensityToPixels24Reversed(std::uint8_t* destination, const std::uint32_t* sourceEnd,
                                 const std::uint8_t* table, std::int64_t count);
void IntensityToPixels32Reversed(std::uint8_t* destination, const std::uint32_t* sourceEnd,
                                 const std::uint8_t* table, std::int64_t count);

// Destination pixel i = source pixel count - 1 - i, all bytes. False for count < 1 or a null
// pointer.
bool ReversePixels24(std::uint8_t* destination, const std::uint8_t* source, std::int64_t count);
bool ReversePixels32(std::uint8_t* destination, const std::uint8_t* source, std::int64_t count);

// Blue through column 0 of the table, green through column 1, red through column 2; the
// fourth byte of 32-bit pixels is copied. False for count < 1 or a null pointer.
bool MapPixelComponents24(std::uint8_t* destination, const std::uint8_t* source,
                          const std::uint8_t* table, std::int64_t count);
bool MapPixelComponents32(std::uint8_t* destination, const std::uint8_t* source,
                          const std::uint8_t* table, std::int64_t count);
bool MapPixelComponents24Reversed(std::uint8_t* destination, const std::uint8_t* source,
                                  const std::uint8_t* table, std::int64_t count);
bool MapPixelComponents32Reversed(std::uint8_t* destination, const std::uint8_t* source,
                                  const std::uint8_t* table, std::int64_t count);

// One colour byte of each pixel (the destination advanced by 0, 1 or 2 picks blue, green or
// red). 16-bit samples index a 4096-entry table by their low 12 bits.
void LookupWordsIntoComponent24(std::uint8_t* destination, const void* samples,
                                const std::uint8_t* table, std::int64_t count);
void LookupWordsIntoComponent32(std::uint8_t* destination, const void* samples,
                                const std::uint8_t* table, std::int64_t count);
void LookupBytesIntoComponent24(std::uint8_t* destination, const std::uint8_t* samples,
                                const std::uint8_t* table, std::int64_t count);
void LookupBytesIntoComponent32(std::uint8_t* destination, const std::uint8_t* samples,
                                const std::uint8_t* table, std::int64_t count);
void CopyBytesIntoComponent24(std::uint8_t* destination, const std::uint8_t* samples,
                              std::int64_t count);
void CopyBytesIntoComponent32(std::uint8_t* destination, const std::uint8_t* samples,
                              std::int64_t count);

// Blue, green and red of each pixel from three rows of bytes.
void ComponentRowsToPixels24(std::uint8_t* destination, const std::uint8_t* blue,
                             const std::uint8_t* green, const std::uint8_t* red,
                             std::int64_t count);
void ComponentRowsToPixels32(std::uint8_t* destination, const std::uint8_t* blue,
                             const std::uint8_t* green, const std::uint8_t* red,
                             std::int64_t count);
// The same with the fourth byte of each pixel set to 0xFF: nothing of the destination is read.
void ComponentRowsToOpaquePixels32(std::uint8_t* destination, const std::uint8_t* blue,
                                   const std::uint8_t* green, const std::uint8_t* red,
                                   std::int64_t count);

// Grey pixels from 8-bit samples, each through the 256-byte table when there is one: the
// value goes into blue, green and red; the fourth byte of 32-bit pixels becomes 0.
void GreyBytesToPixels24(std::uint8_t* destination, const std::uint8_t* samples,
                         const std::uint8_t* table, std::int64_t count);
void GreyBytesToPixels32(std::uint8_t* destination, const std::uint8_t* samples,
                         const std::uint8_t* table, std::int64_t count);

// Copies byte i where mask bit (firstBit + i) is set, counting bits from the least
// significant bit of mask[0]; firstBit modulo 8 is the position in the first mask byte.
void CopyMaskedBytes(std::uint8_t* destination, const std::uint8_t* source,
                     const std::uint8_t* mask, std::int32_t firstBit, std::int64_t count);

// The plain one-pixel-at-a-time loops, built without auto-vectorisation: the reference that
// the vector kernels must equal byte for byte, and the fallback where vectors gain nothing.
namespace scalar {
void WordRgbToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                     const std::uint16_t* source, std::int64_t count, bool reversed);
void WordPlanesToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                        const std::uint16_t* const (&planes)[3], std::int64_t count, bool reversed,
                        bool opaque = false);
void IntensityToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                       const std::uint32_t* source, const std::uint8_t* table, std::int64_t count,
                       bool reversed);
void ReversePixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                   const std::uint8_t* source, std::int64_t count);
void MapPixelComponents(std::uint8_t* destination, std::int32_t bytesPerPixel,
                        const std::uint8_t* source, const std::uint8_t* table, std::int64_t count,
                        bool reversed);
void LookupWordsIntoComponent(std::uint8_t* destination, std::int32_t bytesPerPixel,
                              const void* samples, const std::uint8_t* table, std::int64_t count);
void LookupBytesIntoComponent(std::uint8_t* destination, std::int32_t bytesPerPixel,
                              const std::uint8_t* samples, const std::uint8_t* table,
                              std::int64_t count);
void CopyBytesIntoComponent(std::uint8_t* destination, std::int32_t bytesPerPixel,
                            const std::uint8_t* samples, std::int64_t count);
void ComponentRowsToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                           const std::uint8_t* blue, const std::uint8_t* green,
                           const std::uint8_t* red, std::int64_t count);
void ComponentRowsToOpaquePixels(std::uint8_t* destination, const std::uint8_t* blue,
                                 const std::uint8_t* green, const std::uint8_t* red,
                                 std::int64_t count);
void GreyBytesToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                       const std::uint8_t* samples, const std::uint8_t* table, std::int64_t count);
void CopyMaskedBytes(std::uint8_t* destination, const std::uint8_t* source,
                     const std::uint8_t* mask, std::int32_t firstBit, std::int64_t count);
} // namespace scalar

} // namespace ostra
