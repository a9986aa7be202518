// The per-sample operations that the grab buffer store applies to grabbed lines: running
// averages, saturating sums, copies through a region mask, histograms, ratio channels,
// scanner read-back conversion, resampling of curved lines and the bidirectional phase
// estimate. Pure functions over byte buffers; samples are 1 byte (0..255) or little-endian
// 16-bit words (0..4095).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mavik::grab {

inline std::int32_t maxSample(std::int32_t bytesPerPixel) {
    return bytesPerPixel == 1 ? 255 : 4095;
}

std::uint32_t readSample(const std::byte* line, std::int32_t bytesPerPixel, std::size_t index);
void writeSample(std::byte* line, std::int32_t bytesPerPixel, std::size_t index,
                 std::uint32_t value);

// Running mean over passes: pass 0 starts the accumulator, later passes add to it and replace
// each sample by the mean of the passes so far, (acc * floor(65536 / (pass + 1))) >> 16.
// The accumulator holds `samples.size() / bytesPerPixel` elements of the given type.
void averageSamples(std::span<std::byte> samples, std::int32_t bytesPerPixel,
                    std::uint16_t* accumulator, std::int32_t pass);
void averageSamples(std::span<std::byte> samples, std::int32_t bytesPerPixel,
                    std::uint32_t* accumulator, std::int32_t pass);

// dst = src for `count` samples, or dst = min(dst + src, maximum) when `add`.
void copyOrAddSamples(std::byte* dst, const std::byte* src, std::size_t count,
                      std::int32_t bytesPerPixel, bool add);

// Columns 0 .. width-1 whose bit (least significant first) is set in `maskRow` are copied
// (or added with saturation); the others keep their value.
void maskedCopyOrAdd(std::byte* dst, const std::byte* src, std::size_t width,
                     const std::uint8_t* maskRow, std::int32_t bytesPerPixel, bool add);

inline bool maskBit(const std::uint8_t* maskRow, std::size_t column) {
    return ((maskRow[column / 8] >> (column % 8)) & 1u) != 0;
}

// Bin of a sample: the byte itself, or (sample >> 4) & 255 for 16-bit data.
void addToHistogram(std::array<std::uint32_t, 256>& bins, const std::byte* samples,
                    std::size_t count, std::int32_t bytesPerPixel);
void addToHistogramMasked(std::array<std::uint32_t, 256>& bins, const std::byte* samples,
                          std::size_t width, const std::uint8_t* maskRow,
                          std::int32_t bytesPerPixel);

// Ratio of two channels. Constants C1..C4 as the data channel's ratio record holds them.
struct RatioConstants {
    std::int32_t type = 0; // 1, 2 or 3; anything else computes nothing
    double c1 = 0.0;
    double c2 = 0.0;
    double c3 = 0.0;
    double c4 = 0.0;
};
// The value for image samples (before it is stored).
double imageRatio(const RatioConstants& k, double s1, double s2);
// The value for region means (32-bit floats).
float regionRatio(const RatioConstants& k, float s1, float s2);
// A ratio result as a sample: the maximum when above it, 0 below 1, else the nearest integer.
std::uint32_t ratioToSample(double value, std::int32_t bytesPerPixel);

// Scanner read-back: a raw sample is two little-endian 16-bit words, word 0 the Y position
// and word 1 the X position, each in the low 12 bits around 2048.
struct ReadBackCalibration {
    double offsetX = 0.0;
    double offsetY = 0.0;
    double factorX = 1.0;
    double factorY = 1.0;
    double scale = 1.0; // metres per DAC unit
};
// One line: `stored` samples taken from every `multiplier`-th raw sample of `raw`, each
// written as two little-endian 32-bit floats (X, Y) in metres.
void convertReadBackLine(std::byte* dst, const std::byte* raw, std::size_t stored,
                         std::int32_t multiplier, const ReadBackCalibration& calibration);
// One line of word pairs: `pairs` pairs from every `multiplier`-th raw sample, X word then Y.
void copyWordPairs(std::byte* dst, const std::byte* raw, std::size_t pairs,
                   std::int32_t multiplier);

// Resampling of curved lines to equal path length.
struct ResampleEntry {
    std::int32_t index0 = 0;
    std::int32_t index1 = 0;
    std::int32_t weight0 = 65536;
    std::int32_t weight1 = 0;
    bool operator==(const ResampleEntry&) const = default;
};
struct ResamplingTable {
    std::vector<ResampleEntry> entries;
    double curveLength = 0.0;
};
// From K polyline points (x0, y0, x1, y1, ...) to `samples` entries; empty when K < 1.
ResamplingTable buildResamplingTable(std::span<const float> points, std::int32_t samples);
void resampleLine(std::byte* dst, const std::byte* src, std::span<const ResampleEntry> table,
                  std::int32_t bytesPerPixel);

// Phase between forward and backward lines of a bidirectional scan, from the first plane of
// each channel (8-bit lines of `samples`; `lines` lines each).
struct PhaseEstimate {
    bool ok = false;
    bool rangeFailure = false;
    double phase = 0.0;
};
PhaseEstimate estimateLinePhase(std::span<const std::byte* const> planes, std::int32_t samples,
                                std::int32_t lines, std::int32_t deadSamples);

} // namespace mavik::grab
