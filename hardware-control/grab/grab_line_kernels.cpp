// Per-sample operations on grabbed lines.
#include <hardware-control/grab/grab_line_kernels.h>

#include <hardware-control/interface/little_endian.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace mavik::grab {

using wire::loadLittleEndian;
using wire::storeLittleEndian;

// Works directly on the sample bytes of grabbed lines: averaging passes, storing whole or masked
// lines, counting histograms, computing channel ratios, converting scanner positions, resampling
// along a curve and estimating the phase between scan directions. The functions keep no state;
// accumulators, bins and tables belong to the caller, who also sizes them. Image samples are
// mostly reached through readSample and writeSample, which take width 1 as bytes and any other
// width as little-endian 16-bit words. Averaging must start with pass 0, and resampleLine needs a
// table made for its line length.
std::uint32_t readSample(const std::byte* line, std::int32_t bytesPerPixel, std::size_t index) {
    if (bytesPerPixel == 1)
        return std::to_integer<std::uint32_t>(line[index]);
    return loadLittleEndian<std::uint16_t>(line + 2 * index);
}

// The value is cut to the low 8 or 16 bits, so a caller whose result can exceed the width has to
// limit it first.
void writeSample(std::byte* line, std::int32_t bytesPerPixel, std::size_t index,
                 std::uint32_t value) {
    if (bytesPerPixel == 1)
        line[index] = static_cast<std::byte>(value);
    else
        storeLittleEndian(line + 2 * index, static_cast<std::uint16_t>(value));
}

namespace {

// Replaces the samples with the mean of the passes so far, while acc carries their plain sum. The
// line is therefore displayable after every pass.
template <class Acc>
void average(std::span<std::byte> samples, std::int32_t bytesPerPixel, Acc* acc,
             std::int32_t pass) {
    const std::size_t count = samples.size() / static_cast<std::size_t>(bytesPerPixel);
    std::byte* data = samples.data();
    // Pass 0 overwrites the sums, so the accumulator needs no clearing, and the samples stay as
    // they are because they already equal their mean.
    if (pass <= 0) {
        for (std::size_t i = 0; i < count; ++i)
            acc[i] = static_cast<Acc>(readSample(data, bytesPerPixel, i));
        return;
    }
    // Multiplying by a 16-bit fixed-point reciprocal replaces a division per sample. It rounds
    // down: for the third pass it is 21845, and a sum of 300 gives 99; for pass counts that are
    // powers of two up to 65536 the reciprocal is exact.
    const std::uint64_t reciprocal = 65536u / static_cast<std::uint32_t>(pass + 1);
    for (std::size_t i = 0; i < count; ++i) {
        // The sum must fit Acc: 16 bits hold 16 passes of samples up to 4095 (65520), but not 17.
        acc[i] = static_cast<Acc>(acc[i] + readSample(data, bytesPerPixel, i));
        writeSample(data, bytesPerPixel, i,
                    static_cast<std::uint32_t>((acc[i] * reciprocal) >> 16));
    }
}

} // namespace

void averageSamples(std::span<std::byte> samples, std::int32_t bytesPerPixel,
                    std::uint16_t* accumulator, std::int32_t pass) {
    average(samples, bytesPerPixel, accumulator, pass);
}

void averageSamples(std::span<std::byte> samples, std::int32_t bytesPerPixel,
                    std::uint32_t* accumulator, std::int32_t pass) {
    average(samples, bytesPerPixel, accumulator, pass);
}

void copyOrAddSamples(std::byte* dst, const std::byte* src, std::size_t count,
                      std::int32_t bytesPerPixel, bool add) {
    if (!add) {
        std::copy_n(src, count * static_cast<std::size_t>(bytesPerPixel), dst);
        return;
    }
    // Adding in 32 bits and limiting before the write keeps bright pixels bright; 200 + 100 in 8
    // bits would otherwise wrap to 44.
    const auto maximum = static_cast<std::uint32_t>(maxSample(bytesPerPixel));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t sum =
            readSample(dst, bytesPerPixel, i) + readSample(src, bytesPerPixel, i);
        writeSample(dst, bytesPerPixel, i, std::min(sum, maximum));
    }
}

// Bit 0 of each mask byte is the leftmost of its eight pixels. Pixels with a clear bit keep what
// dst already held.
void maskedCopyOrAdd(std::byte* dst, const std::byte* src, std::size_t width,
                     const std::uint8_t* maskRow, std::int32_t bytesPerPixel, bool add) {
    const auto maximum = static_cast<std::uint32_t>(maxSample(bytesPerPixel));
    const auto b = static_cast<std::size_t>(bytesPerPixel);
    for (std::size_t column = 0; column < width; column += 8) {
        const std::uint8_t bits = maskRow[column / 8];
        if (bits == 0)
            continue;
        const std::size_t end = std::min(column + 8, width);
        // The block copy needs all eight pixels inside the row: at width 12 the second byte covers
        // columns 8 to 11, and copying eight would write past the end.
        if (bits == 0xFF && end == column + 8 && !add) {
            std::copy_n(src + column * b, 8 * b, dst + column * b);
            continue;
        }
        for (std::size_t c = column; c < end; ++c) {
            if (((bits >> (c - column)) & 1u) == 0)
                continue;
            const std::uint32_t x = readSample(src, bytesPerPixel, c);
            writeSample(dst, bytesPerPixel, c,
                        add ? std::min(readSample(dst, bytesPerPixel, c) + x, maximum) : x);
        }
    }
}

namespace {
// Wide samples drop their low four bits, so 4095 falls into bin 255. The mask keeps the index
// inside the 256 bins for larger values too.
std::size_t histogramBin(std::uint32_t sample, std::int32_t bytesPerPixel) {
    return bytesPerPixel == 1 ? (sample & 0xFFu) : ((sample >> 4) & 0xFFu);
}
} // namespace

void addToHistogram(std::array<std::uint32_t, 256>& bins, const std::byte* samples,
                    std::size_t count, std::int32_t bytesPerPixel) {
    for (std::size_t i = 0; i < count; ++i)
        ++bins[histogramBin(readSample(samples, bytesPerPixel, i), bytesPerPixel)];
}

void addToHistogramMasked(std::array<std::uint32_t, 256>& bins, const std::byte* samples,
                          std::size_t width, const std::uint8_t* maskRow,
                          std::int32_t bytesPerPixel) {
    for (std::size_t c = 0; c < width; ++c)
        if (maskBit(maskRow, c))
            ++bins[histogramBin(readSample(samples, bytesPerPixel, c), bytesPerPixel)];
}

// A vanishing denominator gives 0 in types 1 and 3, whereas type 2 divides by the constant c2 and
// falls back to the offset c4. For type 1 with c3 = 100 and the other constants 0, inputs 50 and
// 200 give 25.
double imageRatio(const RatioConstants& k, double s1, double s2) {
    switch (k.type) {
    case 1: {
        const double den = s2 + k.c2;
        return std::abs(den) < 0.0001 ? 0.0 : k.c4 + k.c3 * (s1 + k.c1) / den;
    }
    case 2:
        return std::abs(k.c2) >= 0.001 ? k.c4 + (k.c1 / k.c2) * s1 - (k.c3 / k.c2) * s2 : k.c4;
    case 3: {
        const double den = s1 + k.c2 * s2;
        return std::abs(den) < 0.0001 ? 0.0 : k.c4 + k.c3 * (s1 - k.c1 * s2) / den;
    }
    default:
        return 0.0;
    }
}

// Single-precision counterpart of imageRatio. Types 1 and 3 share its formulas, but type 2 handles
// a tiny c2 differently, so merging the two would change results.
float regionRatio(const RatioConstants& k, float s1, float s2) {
    const auto c1 = static_cast<float>(k.c1);
    const auto c2 = static_cast<float>(k.c2);
    const auto c3 = static_cast<float>(k.c3);
    const auto c4 = static_cast<float>(k.c4);
    switch (k.type) {
    case 1: {
        const float den = s2 + c2;
        return std::abs(den) < 0.0001f ? 0.0f : c4 + c3 * (s1 + c1) / den;
    }
    case 2: {
        // A tiny divisor is replaced by 0.0001 with its sign kept, so the signal terms still
        // count: with c2 = 0 a numerator of 2 yields 20000 + c4.
        const float divisor = std::abs(c2) < 0.0001f ? (c2 < 0 ? -0.0001f : 0.0001f) : c2;
        return (s1 * c1 - s2 * c3) / divisor + c4;
    }
    case 3: {
        const float den = s1 + c2 * s2;
        return std::abs(den) < 0.0001f ? 0.0f : c4 + c3 * (s1 - c1 * s2) / den;
    }
    default:
        return 0.0f;
    }
}

// Limits come before the conversion, because casting an out-of-range double to an integer is
// undefined. Everything below 1 becomes 0, even 0.9, while 1.5 rounds to 2.
std::uint32_t ratioToSample(double value, std::int32_t bytesPerPixel) {
    const double maximum = maxSample(bytesPerPixel);
    if (value > maximum)
        return static_cast<std::uint32_t>(maximum);
    if (!(value >= 1.0)) // also NaN
        return 0;
    return static_cast<std::uint32_t>(std::lround(value));
}

void convertReadBackLine(std::byte* dst, const std::byte* raw, std::size_t stored,
                         std::int32_t multiplier, const ReadBackCalibration& cal) {
    // Each raw position takes four bytes; with a multiplier of 4 the first of every four positions
    // is used.
    const auto step = static_cast<std::size_t>(std::max(multiplier, 1)) * 4;
    for (std::size_t i = 0; i < stored; ++i) {
        const std::byte* sample = raw + i * step;
        // The low 12 bits count from a centre of 2048, so 0 becomes -2048 and 4095 becomes 2047.
        // The raw order is y then x, the output x then y.
        const int y = static_cast<int>(loadLittleEndian<std::uint16_t>(sample) & 4095u) - 2048;
        const int x = static_cast<int>(loadLittleEndian<std::uint16_t>(sample + 2) & 4095u) - 2048;
        storeLittleEndian(dst + 8 * i,
                          static_cast<float>((x * cal.factorX + cal.offsetX) * cal.scale));
        storeLittleEndian(dst + 8 * i + 4,
                          static_cast<float>((y * cal.factorY + cal.offsetY) * cal.scale));
    }
}

// Swaps the two words of each pair, giving the same x-first order as convertReadBackLine, but
// leaves their bits unconverted.
void copyWordPairs(std::byte* dst, const std::byte* raw, std::size_t pairs,
                   std::int32_t multiplier) {
    const auto step = static_cast<std::size_t>(std::max(multiplier, 1)) * 4;
    for (std::size_t i = 0; i < pairs; ++i) {
        const std::byte* sample = raw + i * step;
        std::copy_n(sample + 2, 2, dst + 4 * i);
        std::copy_n(sample, 2, dst + 4 * i + 2);
    }
}

ResamplingTable buildResamplingTable(std::span<const float> points, std::int32_t samples) {
    ResamplingTable table;
    const std::size_t k = points.size() / 2;
    if (k < 1 || samples < 1)
        return table;
    const auto s = static_cast<std::size_t>(samples);
    table.entries.resize(s);
    // Starting from the identity means that a path without length, or entries after an early end
    // of the path, pass their samples through unchanged.
    for (std::size_t i = 0; i < s; ++i)
        table.entries[i] = {static_cast<std::int32_t>(i), static_cast<std::int32_t>(i), 65536, 0};

    auto segmentLength = [&](std::size_t h) {
        const double dx = double(points[2 * h + 2]) - points[2 * h];
        const double dy = double(points[2 * h + 3]) - points[2 * h + 1];
        return std::sqrt(dx * dx + dy * dy);
    };
    double total = 0.0;
    for (std::size_t h = 0; h + 1 < k; ++h)
        total += segmentLength(h);

    // Output sample i maps to the segment that holds path length D * i / (S - 1).
    auto startOf = [&](std::size_t h) {
        // Spreads the k points evenly over the line: with 512 samples and 128 points, point 3
        // starts at sample 12.
        return static_cast<std::int32_t>(static_cast<std::uint64_t>(s) * h / k);
    };
    std::size_t h = 0;
    // These conditions keep s - 1 from being a zero divisor and ensure that segment 0 has a second
    // point.
    if (total > 1e-20 && s > 1 && k > 1) {
        double end = segmentLength(0);
        for (std::size_t i = 1; i + 1 < s; ++i) {
            const double target = total * static_cast<double>(i) / static_cast<double>(s - 1);
            // Targets grow with i, so h and end move forward only and one walk over the points
            // suffices. Segments of almost no length are skipped, as the weight divides by the
            // length.
            while (h + 1 < k - 1 && (end < target || segmentLength(h) < 1e-10)) {
                ++h;
                end += segmentLength(h);
            }
            const double length = segmentLength(h);
            if (end < target || length < 1e-10)
                break; // the polyline ended
            table.entries[i].index0 = startOf(h);
            // The weight of index0 is the part of the segment still ahead: with length 4, end 10
            // and target 7 it is 3/4, or 49152.
            table.entries[i].weight0 = static_cast<std::int32_t>(
                std::min(std::floor((end - target) * 65536.0 / length), 65536.0));
        }
    }
    const auto last = static_cast<std::int32_t>(s - 1);
    for (std::size_t i = 0; i + 1 < s; ++i) {
        ResampleEntry& e = table.entries[i];
        // A table built from more points than samples can name the last sample as index0.
        e.index1 = std::min(e.index0 + 1, last);
        e.weight1 = 65536 - e.weight0;
    }
    // The last output sample is pinned to the last input sample, so the curve's end point is kept
    // exactly.
    table.entries[s - 1] = {std::min(startOf(h), last), last, 0, 65536};
    table.curveLength = total;
    return table;
}

// dst must not be src, since an entry may read a sample to the left that has already been written.
// Samples 100 and 200 with weights 49152 and 16384 give 125.
void resampleLine(std::byte* dst, const std::byte* src, std::span<const ResampleEntry> table,
                  std::int32_t bytesPerPixel) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ResampleEntry& e = table[i];
        const std::uint64_t v =
            (std::uint64_t(readSample(src, bytesPerPixel, static_cast<std::size_t>(e.index1))) *
                 static_cast<std::uint32_t>(e.weight1) +
             std::uint64_t(readSample(src, bytesPerPixel, static_cast<std::size_t>(e.index0))) *
                 static_cast<std::uint32_t>(e.weight0)) >>
            16;
        writeSample(dst, bytesPerPixel, i,
                    bytesPerPixel == 1 ? static_cast<std::uint32_t>(v & 0xFF)
                                       : static_cast<std::uint32_t>(v & 4095));
    }
}

// Correlates each backward line with the forward line before it at a range of shifts; the shift
// with the largest sum gives the phase. The planes hold one byte per sample, and a null plane ends
// the list.
PhaseEstimate estimateLinePhase(std::span<const std::byte* const> planes, std::int32_t samples,
                                std::int32_t lines, std::int32_t deadSamples) {
    PhaseEstimate result;
    if (lines < 2)
        return result;
    const std::int64_t x = static_cast<std::int64_t>(samples) + deadSamples;
    // Shifts of up to 3 percent of the line, dead samples included, are tried either way. For 512
    // samples and none dead, d is 15 and w is 481, so backward[j + i] reaches at most sample 510.
    const auto d = static_cast<std::int64_t>(std::floor(0.03 * static_cast<double>(x)));
    const std::int64_t w = samples - 2 * d - 1;
    if (w <= 2)
        return result;
    // 64-bit sums: products of 8-bit samples over a large image overflow 32 bits.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(2 * d + 1), 0);
    const auto stride = static_cast<std::size_t>(samples);
    for (const std::byte* plane : planes) {
        if (plane == nullptr)
            break;
        for (std::int64_t m = 0; 2 * m + 1 < lines; ++m) {
            const std::byte* forward = plane + static_cast<std::size_t>(2 * m) * stride;
            const std::byte* backward = forward + stride;
            for (std::int64_t j = 0; j <= 2 * d; ++j) {
                std::uint64_t s = 0;
                for (std::int64_t i = 0; i < w; ++i)
                    s += std::to_integer<std::uint32_t>(backward[j + i]) *
                         std::to_integer<std::uint32_t>(forward[d + i]);
                sums[static_cast<std::size_t>(j)] += s;
            }
        }
    }
    const auto [minIt, maxIt] = std::minmax_element(sums.begin(), sums.end());
    const std::uint64_t lowest = *minIt;
    // minmax_element gives the last maximum; the estimate wants the first.
    const auto g =
        static_cast<std::int64_t>(std::find(sums.begin(), sums.end(), *maxIt) - sums.begin());
    const auto highest = static_cast<double>(*maxIt);
    // Dark images, or sums that differ by less than 2 percent, have no peak worth trusting.
    if (lowest < 1000 || highest < 1.02 * static_cast<double>(lowest))
        return result;
    // A peak this close to the end of the range may belong to a larger shift outside it; the check
    // also guarantees both neighbours used below.
    if (g < 2 || g > 2 * d - 2) {
        result.rangeFailure = true;
        return result;
    }
    const auto at = [&](std::int64_t i) {
        return static_cast<double>(sums[static_cast<std::size_t>(i)]);
    };
    // The vertex of a parabola through three sums refines the peak: 90, 100, 96 gives about 0.21.
    // As g is the first maximum, its left neighbour is smaller and the divisor stays positive.
    double delta = (at(g + 1) - at(g - 1)) / (2.0 * (2.0 * at(g) - at(g - 1) - at(g + 1)));
    delta = std::clamp(delta, -1.0, 1.0);
    // Index d stands for no shift, so g - d carries the sign; a shift by the full x would be a
    // quarter turn.
    result.phase =
        (std::numbers::pi / 2.0) * (static_cast<double>(g - d) + delta) / static_cast<double>(x);
    result.ok = true;
    return result;
}

} // namespace mavik::grab
