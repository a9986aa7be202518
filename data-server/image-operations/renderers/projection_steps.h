// The steps of one projected view, each a pure function of its inputs: the reduction of the angle
// to a quarter turn with its direction flags, the effective angle and composition scale, the
// slice offsets, the stretch, the transparency tables and the vertical resampling of the 'Z'
// axis. ProjectVolume puts them together; each is tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostra {

struct TransparencyParameters;

// The angle of a view brought into 0 .. 90 degrees.
struct ReducedAngle {
    std::int32_t tenths = 0;     // V: the angle in 0 .. 360, in tenths of a degree, rounded
    double degrees = 0.0;        // the reduced angle, 0 .. 90
    bool lastSliceFirst = true;  // the slices composited from the last one back
    bool reverseLines = false;   // each fetched line read from its end
    bool mirrorRow = false;      // the composited row mirrored
    bool negativeOffset = false; // the slice offsets grow against the slice index
};
ReducedAngle ReduceAngle(double angle);

// How a view composites its slices: the effective angle B and Q = cos B, the 16.16 composition
// step, the factor G of the accumulation line, its length and the shrink step (0: no shrink).
struct ViewScale {
    double effective = 0.0; // B, radians
    double q = 1.0;         // cos B
    double g = 1.0;
    std::int32_t compositionStep = 65535;
    std::int32_t accumulationLength = 0;
    std::int32_t shrinkStep = 0;
};
// `aspect` is N, `resultSamples` the width of the result row.
ViewScale ComputeViewScale(const ReducedAngle& angle, double aspect, std::int32_t resultSamples);

// The offset of each of `slices` slices in the accumulation line, for fetched lines of
// `lineLength` samples.
std::vector<std::int32_t> ComputeSliceOffsets(const ReducedAngle& angle, const ViewScale& scale,
                                              double aspect, std::int32_t lineLength,
                                              std::int32_t resultSamples, std::int32_t slices);
// The rounding of a slice offset: 0.499 added to values >= 0, 0.501 taken from negative ones,
// then truncated.
std::int32_t RoundSliceOffset(double offset);

// The enlargement of the row after the composition; step 0 when there is none.
struct Stretch {
    std::int32_t step = 0;
    std::int32_t start = 0;
};
Stretch ComputeStretch(const ReducedAngle& angle, const ViewScale& scale, double aspect,
                       std::int32_t lineLength);

// The step length of the thickness correction: (Q + (1 - Q) x x / z) / G.
double TransparencyStepLength(const ViewScale& scale, double voxelX, double voxelZ);

// The opacity curve of 256 (8-bit) or 4096 (12-bit) entries, before the thickness correction.
std::vector<std::int32_t> OpacityCurve(const TransparencyParameters& p, bool twelveBit);
// The thickness correction of a curve for step length `s` (nothing when s is 1 within 1e-10).
void CorrectThickness(std::vector<std::int32_t>& opacity, double s, bool twelveBit);
// The 8-bit blend table of 65536 bytes indexed by (sample << 8) | accumulated.
std::vector<std::uint8_t> BlendTable(const std::vector<std::int32_t>& opacity, bool keepMaximum);
// The 12-bit composition of a sample into the accumulated value.
inline std::uint16_t Blend12(std::uint16_t accumulated, std::uint16_t sample, std::int32_t opacity,
                             bool keepMaximum) {
    if (keepMaximum && sample > accumulated)
        return sample;
    const std::int32_t acc = accumulated;
    const std::int32_t v = sample;
    return static_cast<std::uint16_t>((acc + (((v - acc) * opacity) >> 11)) & 0x0FFF);
}
// The gamma table of 256 or 4096 entries for `brightness`; empty when there is none (brightness
// at most 1e-10, or exactly 1).
std::vector<std::uint16_t> GammaTable(double brightness, bool twelveBit);

// The 16.16 vertical step of the 'Z' axis for z / x, and the rows the resampling of `planes`
// planes gives: the carries of a 16-bit accumulator from 0x8000 with the step added once per
// plane after the first, at least 1.
std::int32_t VerticalStep(double zOverX);
std::int32_t VerticalResamplingRows(std::int32_t planes, std::int32_t step);

} // namespace ostra
