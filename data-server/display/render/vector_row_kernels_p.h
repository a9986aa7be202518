// The vector forms of the table-free row converters, dispatched at run time to the best target
// that the processor runs and the build compiled. Each gives the bytes of its plain loop.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra {
struct ColourTablePlanes;
struct SectionPlanes;
struct LookupTablePlanes;
struct SectionSpan;
struct MixKernel;
struct ByteChannelRow;
struct ByteMixShape;
struct ColourSumPlanes;
struct ByteLookupTable;
} // namespace ostra

namespace ostra::vector {

// The targets (HWY_* bits) the row kernels' unit and the channel mixing unit were compiled
// for, and the one each dispatches to now.
std::int64_t RowKernelTargets();
std::int64_t RowKernelTarget();
std::int64_t ChannelMixTargets();
std::int64_t ChannelMixTarget();
std::int64_t SectionKernelTargets();
std::int64_t SectionKernelTarget();
std::int64_t StretchKernelTargets();
std::int64_t StretchKernelTarget();

void WordRgbToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                     const std::uint16_t* source, std::int64_t count, bool reversed);
void WordPlanesToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                        const std::uint16_t* const (&planes)[3], std::int64_t count, bool reversed,
                        bool opaque);
void GreyToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                  const std::uint32_t* source, std::int64_t count, bool reversed);
void IntensityThroughTable(std::uint8_t* destination, std::int32_t bytesPerPixel,
                           const std::uint32_t* source, const std::uint8_t* table,
                           std::int64_t count, bool reversed);
void ReversePixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                   const std::uint8_t* source, std::int64_t count);
void GreyBytesToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                       const std::uint8_t* samples, const std::uint8_t* table, std::int64_t count);
void CopyBytesIntoComponent(std::uint8_t* destination, std::int32_t bytesPerPixel,
                            const std::uint8_t* samples, std::int64_t count);
void ComponentRowsToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                           const std::uint8_t* blue, const std::uint8_t* green,
                           const std::uint8_t* red, std::int64_t count);
void ComponentRowsToOpaquePixels(std::uint8_t* destination, const std::uint8_t* blue,
                                 const std::uint8_t* green, const std::uint8_t* red,
                                 std::int64_t count);
void LookupBytesIntoComponent(std::uint8_t* destination, std::int32_t bytesPerPixel,
                              const std::uint8_t* samples, const std::uint8_t* table,
                              std::int64_t count);
void MapPixelComponents(std::uint8_t* destination, std::int32_t bytesPerPixel,
                        const std::uint8_t* source, const std::uint8_t* table, std::int64_t count,
                        bool reversed);
void CopyMaskedBytes(std::uint8_t* destination, const std::uint8_t* source,
                     const std::uint8_t* mask, std::int32_t firstBit, std::int64_t count);

void MixColours(const MixKernel& kernel, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count);
void SectionSpanValues(void* values, const SectionPlanes& planes, std::int32_t sampleType,
                       const SectionSpan& span, bool interpolate);
void AddSectionBytesSaturated(std::uint8_t* pixels, std::int32_t bytesPerPixel,
                              const std::uint8_t* values, std::int64_t count,
                              const std::uint8_t* colourTable, const ColourTablePlanes& planes);
void AddSectionBytesToSums(std::uint16_t* sums, const std::uint8_t* values, std::int64_t count,
                           const std::uint16_t* lookupTable, const LookupTablePlanes& planes);
void FinishSectionAccumulator(std::uint8_t* pixels, std::int32_t bytesPerPixel,
                              const std::uint16_t* sums, std::int64_t count,
                              const ColourTablePlanes* palette);

void MixLinesRgb8(const ColourSumPlanes& sums, const std::uint8_t* lineA, const std::uint8_t* lineB,
                  const ByteLookupTable& table, std::uint32_t weight, std::int64_t count);

void InterpolateWords12(std::uint16_t* indices, const std::uint8_t* lineA,
                        const std::uint8_t* lineB, std::uint32_t weight, std::int64_t count);

void MixByteChannels(const ByteMixShape& shape, std::uint8_t* destination,
                     const ByteChannelRow* channels, std::size_t channelCount, std::int64_t count);

} // namespace ostra::vector
