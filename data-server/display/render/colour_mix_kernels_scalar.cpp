// The plain loop of the mixing kernels, compiled without auto-vectorisation.
#include <data-server/display/render/colour_mix_kernels.h>

#include <data-server/display/render/sample_values.h>

#include <cstring>

namespace ostra::scalar {

void MixColours(const MixKernel& k, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count) {
    const std::uint8_t* rows[2] = {firstRow, secondRow};
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t source = k.reversed ? count - 1 - i : i;
        const std::uint32_t index = k.half ? BlockMeanAt(rows, k.sampleBytes, source)
                                           : SampleAt(firstRow, k.sampleBytes, source);
        const std::uint8_t* entry = table + 4 * index;
        std::uint8_t* out = destination + i * k.bytesPerPixel;
        if (!k.add) {
            std::memcpy(out, entry, static_cast<std::size_t>(k.bytesPerPixel));
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            const unsigned sum = unsigned{out[c]} + entry[c];
            out[c] = sum > 255 ? std::uint8_t{255} : static_cast<std::uint8_t>(sum);
        }
    }
}

} // namespace ostra::scalar
