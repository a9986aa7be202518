// The free-line path of the scanners: a list of positions (metres from the field centre) joined
// by a smooth curve, sampled evenly along its length with an accelerating lead-in and a
// decelerating lead-out, turned into the table of scanner DAC words that the signal processor
// plays forwards and then backwards, and checked against what the scanners can follow.
#pragma once

#include <hardware-control/core/curve_interpolation.h>

#include <cstdint>
#include <span>
#include <vector>

namespace mavik::scan {

// Why a path was refused (the read-back state of the free-line scan modes).
enum FreeLineState : std::int32_t {
    kFreeLineValid = 0,
    kFreeLineTooFast = 1,
    kFreeLineAccelerationTooHigh = 2,
    kFreeLineOutOfRange = 3,
};

struct FreeLineInput {
    std::span<const CurvePoint> positions; // metres from the field centre
    std::int32_t pathSamples = 0;          // samples per line x subdivision
    std::int32_t dead = 0;                 // lead-in and lead-out samples each
    double lineRate = 0.0;                 // Hz
    double metresPerUnit = 0.0;            // of the X scanner DAC
    std::int32_t offsetRangeX = 0;         // largest value of the offset DACs
    std::int32_t offsetRangeY = 0;
};

struct FreeLinePath {
    bool computed = false; // false: the input could not give a path (state stays valid)
    std::int32_t state = kFreeLineValid;
    std::vector<std::int32_t> table; // 2 t words: the forward path, then it reversed
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    double zoom = 1.0;
    // The forward samples in DAC units (x, y) before they were packed.
    std::vector<CurvePoint> samples;
};

// A table word: x in the high 16 bits, y in the low 16 bits.
constexpr std::int32_t FreeLineWord(std::int32_t x, std::int32_t y) {
    return x * 65536 + y;
}

// Computes the path; on a refusal `state` says why and `table` is empty.
FreeLinePath ComputeFreeLinePath(const FreeLineInput& input);

} // namespace mavik::scan
