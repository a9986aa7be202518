// The vector variant's kernels: the shear-warp spans, the end conversion and the stripe
// transposition in the widest vector instructions the processor has (chosen at run time), each
// with the result of the integer routine it stands for (shear_warp_spans.h), several pixels a step
// and the pixels after the last whole step through the integer routine itself.
#pragma once

#include <data-server/graphics/volume/shear_warp_spans.h>
#include <data-server/recording/image_memory_pool.h>

#include <cstdint>

namespace ostra::shear_warp {

// One channel of a mixed span: its lines, its value table as 32-bit entries (null: the channel's
// values are the identity and the sample is the intensity) and its colour table.
template <class T>
struct ChannelLines {
    const T* first;
    const T* second;
    const std::int32_t* values;
    const std::uint32_t* colours;
};

void SingleSpanVector(std::uint32_t* pixels, int n, const std::uint8_t* f, const std::uint8_t* g,
                      const SpanWeights& w, const std::uint32_t* table);
void SingleSpanVector(std::uint32_t* pixels, int n, const std::uint16_t* f, const std::uint16_t* g,
                      const SpanWeights& w, const std::uint32_t* table);
// Channel 0 of several (store) or a later one (add) into the scratch.
void AccumulateSpanVector(const SpanScratch& scratch, bool first,
                          const ChannelLines<std::uint8_t>& lines, const SpanWeights& w);
void AccumulateSpanVector(const SpanScratch& scratch, bool first,
                          const ChannelLines<std::uint16_t>& lines, const SpanWeights& w);
// The last channel added and every pixel merged.
void LastSpanVector(std::uint32_t* pixels, const SpanScratch& scratch,
                    const ChannelLines<std::uint8_t>& lines, const SpanWeights& w,
                    const std::int32_t* reciprocal);
void LastSpanVector(std::uint32_t* pixels, const SpanScratch& scratch,
                    const ChannelLines<std::uint16_t>& lines, const SpanWeights& w,
                    const std::int32_t* reciprocal);
// Two channels in one pass (8- or 12-bit each: `wide0`, `wide1`; the lines' types follow them).
void TwoChannelSpanVector(std::uint32_t* pixels, int n, const void* f0, const void* g0,
                          const std::int32_t* values0, const std::uint32_t* colours0, bool wide0,
                          const void* f1, const void* g1, const std::int32_t* values1,
                          const std::uint32_t* colours1, bool wide1, const SpanWeights& w,
                          const std::int32_t* reciprocal);
// The end conversions (background in the pixels' byte order).
void EndSingleVector(std::uint32_t* image, std::size_t pixels, const std::uint32_t* colours,
                     std::uint32_t background);
void EndMixedVector(std::uint32_t* image, std::size_t pixels);
// Columns d .. d + 31 of lines 0 .. Y - 1 into buffer[j Yp + y]: 8 lines at a time transposed in
// registers, the lines below a whole block column by column. d + 32 must not pass the lines' end.
void TransposeStripe8(std::uint8_t* buffer, const TableWord* lines, int d, int Y, int Yp);
void TransposeStripe16(std::uint16_t* buffer, const TableWord* lines, int d, int Y, int Yp);

// The HWY_* bits the kernels were built for, and the target their dispatch picks now.
std::int64_t CompiledShearWarpTargets();
std::int64_t DispatchedShearWarpTarget();

} // namespace ostra::shear_warp
