// The plain loop of the mixing kernels, compiled without auto-vectorisation: one pixel at a
// time, one instantiation per member of the kernel family so that no choice is made per pixel.
#include <data-server/display/render/colour_mix_kernels.h>

#include <data-server/display/render/sample_values.h>

#include <cstring>

namespace ostra::scalar {

namespace {

template <bool Add, std::int32_t SampleBytes, std::int32_t BytesPerPixel, bool Half, bool Reversed>
void mixRow(std::uint8_t* destination, const std::uint8_t* firstRow, const std::uint8_t* secondRow,
            const std::uint8_t* table, std::int64_t count) {
    const std::uint8_t* rows[2] = {firstRow, secondRow};
    for (std::int64_t i = 0; i < count; ++i) {
        // Mirroring changes the reading side only, and pixels are still written from left to
        // right: with a count of 4, pixel 0 takes source position 3. At half size this position
        // counts blocks, not samples.
        const std::int64_t source = Reversed ? count - 1 - i : i;
        const std::uint32_t index =
            Half ? BlockMeanAt(rows, SampleBytes, source) : SampleAt(firstRow, SampleBytes, source);
        const std::uint8_t* entry = table + 4 * index;
        std::uint8_t* out = destination + i * BytesPerPixel;
        if constexpr (!Add) {
            // Copies 3 or 4 bytes of the 4-byte entry, so a 3-byte pixel drops the fourth byte and
            // the write never runs into the next pixel.
            std::memcpy(out, entry, BytesPerPixel);
        } else {
            for (int c = 0; c < 3; ++c) {
                // The sum is formed in unsigned because two bytes can reach 510: 200 + 100 gives
                // 300, which is stored as 255 instead of wrapping to 44. Stopping at c = 2 leaves
                // a fourth byte as the set pass wrote it.
                const unsigned sum = unsigned{out[c]} + entry[c];
                out[c] = sum > 255 ? std::uint8_t{255} : static_cast<std::uint8_t>(sum);
            }
        }
    }
}

using MixRow = void (*)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                        const std::uint8_t*, std::int64_t);

// The two overloads turn run-time choices into template arguments step by step, ending in the
// address of one instantiation.
template <bool Add, std::int32_t SampleBytes, std::int32_t BytesPerPixel>
MixRow pick(bool half, bool reversed) {
    if (half)
        return reversed ? mixRow<Add, SampleBytes, BytesPerPixel, true, true>
                        : mixRow<Add, SampleBytes, BytesPerPixel, true, false>;
    return reversed ? mixRow<Add, SampleBytes, BytesPerPixel, false, true>
                    : mixRow<Add, SampleBytes, BytesPerPixel, false, false>;
}

template <bool Add>
MixRow pick(std::int32_t sampleBytes, std::int32_t bytesPerPixel, bool half, bool reversed) {
    // Only 1 and 3 are tested: any other sample size runs as 2 bytes, and any other pixel size as
    // 4.
    if (sampleBytes == 1)
        return bytesPerPixel == 3 ? pick<Add, 1, 3>(half, reversed)
                                  : pick<Add, 1, 4>(half, reversed);
    return bytesPerPixel == 3 ? pick<Add, 2, 3>(half, reversed) : pick<Add, 2, 4>(half, reversed);
}

} // namespace

void MixColours(const MixKernel& k, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count) {
    const MixRow row = k.add ? pick<true>(k.sampleBytes, k.bytesPerPixel, k.half, k.reversed)
                             : pick<false>(k.sampleBytes, k.bytesPerPixel, k.half, k.reversed);
    row(destination, firstRow, secondRow, table, count);
}

void MixByteChannels(const ByteMixShape& shape, std::uint8_t* destination,
                     std::span<const ByteChannelRow> channels, std::int64_t count) {
    // The first channel overwrites the row, so old pixels do not leak into the sum; the later ones
    // have to add to it.
    bool add = false;
    for (const ByteChannelRow& c : channels) {
        MixColours({add, 1, shape.bytesPerPixel, shape.half, shape.reversed}, destination,
                   c.samples, c.secondSamples, c.table, count);
        add = true;
    }
    // Without channels the row still holds the caller's pixels, which must not be sent through the
    // palette.
    if (shape.palette == nullptr || channels.empty())
        return;
    // The palette is applied after the last channel because it maps the saturated sum, not the
    // single contributions: 200 and 100 mix to 255, and entry 255 of that colour's plane is
    // stored.
    for (std::int64_t i = 0; i < count; ++i) {
        std::uint8_t* pixel = destination + i * shape.bytesPerPixel;
        for (int c = 0; c < 3; ++c)
            pixel[c] = shape.palette->plane[c][pixel[c]];
    }
}

} // namespace ostra::scalar
