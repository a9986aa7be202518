// Resampling one displayed axis by a scale of its own: the 16.16 step, the run of output
// pixels that each source sample starts, the stretched extent and the position where a sample
// begins. The stretched kernels and the render geometry share these.
#pragma once

#include <cstdint>
#include <optional>

namespace ostra {

struct ImageDimensions;

// The largest stretched extent a surface can hold.
inline constexpr std::int64_t kMaxStretchedExtent = 67108864;
// The step of a scale of one: every sample starts a run of one pixel.
inline constexpr std::uint32_t kUnitStretchStep = 0x10000;
// Marks the end of a run table.
inline constexpr std::uint32_t kRunTableEnd = 0xFFFF0000u;

// trunc(|scale x 65536 + 0.5|); none when it does not fit 32 bits (or the scale is not a
// number). Display scales are voxel-size ratios times aspect factors, so they can be huge.
std::optional<std::uint32_t> StretchStepOf(double scale);

// Where source sample m begins along a stretched axis: P(m) = (0x8000 + m x step) >> 16, the
// sum of the runs before it. Sample i starts run(i) = P(i + 1) - P(i) output pixels; the last
// sample of an axis always starts exactly one.
std::int64_t StretchRunStart(std::uint32_t step, std::int64_t m);
std::uint32_t StretchRun(std::uint32_t step, std::int64_t i, std::int64_t extent);
// 1 + P(S - 1) for S source samples; 0 for an empty axis.
std::int64_t StretchedExtentOf(std::uint32_t step, std::int64_t sourceExtent);

// The output position of source index m: P(m), one less below a scale of 1. 0 when the scale
// gives no step.
std::int32_t StretchedColumnOf(double scale, std::int32_t m);
std::int32_t StretchedRowOf(double scale, std::int32_t m);

// The source extents of the two displayed axes and their reversal flags. Half size halves the
// unstretched axis: the vertical one in horizontal stretch (…H), the horizontal one in
// vertical stretch (…V). False for a plane mode above 11.
struct StretchSource {
    std::int32_t width = 0;  // Sw
    std::int32_t height = 0; // Sh
    bool horizontalReversed = false;
    bool verticalFlag = false; // set: the first source line at the top
};
bool GetStretchSourceH(StretchSource& out, std::int32_t planeMode,
                       const ImageDimensions& dimensions, bool reverseX, bool reverseY,
                       bool reverseZ, bool reverseT, bool halfSize);
bool GetStretchSourceV(StretchSource& out, std::int32_t planeMode,
                       const ImageDimensions& dimensions, bool reverseX, bool reverseY,
                       bool reverseZ, bool reverseT, bool halfSize);

// The output width of a horizontally (height of a vertically) stretched image; 0 for a plane
// mode above 11, an empty image, a scale without a step, or an extent above
// kMaxStretchedExtent.
std::int32_t GetStretchedWidth(const ImageDimensions& dimensions, double scale,
                               std::int32_t planeMode, std::uint32_t* step);
std::int32_t GetStretchedHeight(const ImageDimensions& dimensions, double scale,
                                std::int32_t planeMode, std::uint32_t* step);

// The inverse step (0x80000000 / step) x 2; 0x40000000 for a step below 4.
std::uint32_t InverseStretchStep(std::uint32_t step);

// The output width (as GetStretchedWidth), the inverse step, and the run table of the
// horizontal axis: one run per source sample but the last, then kRunTableEnd (room for Sw
// entries).
std::int32_t BuildStretchRuns(const ImageDimensions& dimensions, double scale,
                              std::int32_t planeMode, std::uint32_t* inverseStep,
                              std::uint32_t* runs);

} // namespace ostra
