// The plain row loops of the convolution filter, one sample at a time: the reference of the
// vector ones, and the finish of each of their rows.
#include <data-server/image-operations/kernels/filter_rows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ostra {

namespace scalar {

namespace {

std::int32_t SampleAt(const std::byte* ring, std::int64_t byteOffset) {
    std::int16_t sample;
    std::memcpy(&sample, ring + byteOffset, sizeof sample);
    return sample;
}

// The taps of one output sample from `position` on; `position` moves along the list's steps, the
// one after the last tap included (to the centre sample, or to the next sample's tap 0), and the
// sum is exact (every product of a sample
// of at most 12 bits and a coefficient of at most 999, 49 of them, stays within 32 bits).
std::int32_t SumTaps(const std::byte* ring, std::int64_t& position, std::int32_t taps,
                     const TapList& list) {
    std::int32_t sum = 0;
    for (std::int32_t n = 0; n < taps; ++n) {
        const auto k = static_cast<std::size_t>(1 + 2 * n);
        sum += SampleAt(ring, position) * list[k];
        position += list[k + 1];
    }
    return sum;
}

template <bool kSubtract>
void ConvolveRowOf(const std::uint16_t* ring, std::uint16_t* result, std::size_t m,
                   std::int32_t taps, double normalisation, double offset, const TapList& list,
                   std::int32_t most) {
    const auto* bytes = reinterpret_cast<const std::byte*>(ring);
    // After the taps' steps: with the centre step, the step back to the next sample's tap 0.
    const auto back = static_cast<std::size_t>(2 * taps + 1);
    std::int64_t position = list[0];
    for (std::size_t j = 0; j < m; ++j) {
        const std::int32_t sum = SumTaps(bytes, position, taps, list);
        const double value = double(sum) * normalisation + offset;
        if constexpr (kSubtract) {
            const double centre = SampleAt(bytes, position);
            result[j] = static_cast<std::uint16_t>(LimitedResult(centre - value, most));
            position += list[back];
        } else {
            result[j] = static_cast<std::uint16_t>(LimitedResult(value, most));
        }
    }
}

} // namespace

std::int32_t LimitedResult(double value, std::int32_t most) {
    const double rounded = std::nearbyint(value); // ties to even
    if (!(rounded >= 0.0))
        return 0;
    return rounded > double(most) ? most : static_cast<std::int32_t>(rounded);
}

std::uint32_t BoxReciprocal(std::size_t width, std::size_t height) {
    return static_cast<std::uint32_t>(((std::uint64_t{1} << 32) / width) / height);
}

void ConvolveRow(const std::uint16_t* ring, std::uint16_t* result, std::size_t m, std::int32_t taps,
                 double normalisation, double offset, const TapList& list, std::int32_t most) {
    ConvolveRowOf<false>(ring, result, m, taps, normalisation, offset, list, most);
}

void ConvolveRowSubtract(const std::uint16_t* ring, std::uint16_t* result, std::size_t m,
                         std::int32_t taps, double normalisation, double offset,
                         const TapList& list, std::int32_t most) {
    ConvolveRowOf<true>(ring, result, m, taps, normalisation, offset, list, most);
}

void Binomial3x3Row(std::uint16_t* result, const std::uint16_t* top, const std::uint16_t* middle,
                    const std::uint16_t* bottom, std::size_t m) {
    const auto column = [&](std::size_t j) {
        return std::uint32_t(top[j]) + 2 * std::uint32_t(middle[j]) + bottom[j];
    };
    for (std::size_t j = 0; j < m; ++j)
        result[j] =
            static_cast<std::uint16_t>((column(j) + 2 * column(j + 1) + column(j + 2)) >> 4);
}

void Median3(std::uint16_t* destination, const std::uint16_t* first, std::size_t count,
             std::size_t stride) {
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint16_t a = first[k];
        const std::uint16_t b = first[k + stride];
        const std::uint16_t c = first[k + 2 * stride];
        // Three comparisons decide which of the three lies between the others.
        const bool ab = a >= b;
        const bool ac = a >= c;
        const bool bc = b >= c;
        destination[k] = ab == ac ? (ab == bc ? b : c) : a;
    }
}

void AddRowSums(std::uint32_t* accumulator, const std::uint32_t* sums, std::size_t n,
                std::size_t width) {
    if (width > n)
        return;
    for (std::size_t k = 0; k + width <= n; ++k)
        accumulator[k] += sums[k];
}

void SubtractRowSums(std::uint32_t* accumulator, const std::uint32_t* sums, std::size_t n,
                     std::size_t width) {
    if (width > n)
        return;
    for (std::size_t k = 0; k + width <= n; ++k)
        accumulator[k] -= sums[k];
}

void DivideBoxSums(std::uint16_t* result, const std::uint32_t* accumulator, std::size_t n,
                   std::size_t width, std::size_t height) {
    if (width == 0 || height < 2 || width > n)
        return;
    const std::uint64_t f = BoxReciprocal(width, height);
    for (std::size_t k = 0; k + width <= n; ++k)
        result[k] = static_cast<std::uint16_t>((accumulator[k] * f) >> 32);
}

void WidenBytes(std::uint16_t* row, const std::uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        row[i] = bytes[i];
}

void NarrowToBytes(std::uint8_t* bytes, const std::uint16_t* row, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(std::min<std::uint16_t>(row[i], 255));
}

} // namespace scalar

void RunningRowSums(std::uint32_t* sums, const std::uint16_t* row, std::size_t n,
                    std::size_t width) {
    if (n == 0 || width == 0 || width > n)
        return;
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < width; ++k)
        sum += row[k];
    sums[0] = sum;
    // Each sum from the one before: the entering sample in, the leaving one out.
    for (std::size_t k = 1; k + width <= n; ++k) {
        sum += std::uint32_t(row[k + width - 1]) - row[k - 1];
        sums[k] = sum;
    }
}

TapOffsets OffsetsOf(const TapList& list, std::int32_t taps, bool subtract) {
    TapOffsets out;
    out.offsets.reserve(static_cast<std::size_t>(taps));
    out.coefficients.reserve(static_cast<std::size_t>(taps));
    std::int64_t position = list[0];
    for (std::int32_t n = 0; n < taps; ++n) {
        const auto k = static_cast<std::size_t>(1 + 2 * n);
        out.offsets.push_back(position / 2);
        out.coefficients.push_back(list[k]);
        position += list[k + 1];
    }
    if (subtract)
        out.centre = position / 2;
    return out;
}

} // namespace ostra
