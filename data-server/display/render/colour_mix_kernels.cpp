// The mixing kernels' entry point.
#include <data-server/display/render/colour_mix_kernels.h>

#include <data-server/display/render/vector_row_kernels_p.h>

#include <algorithm>

namespace ostra {

// 4-byte pixels gather their entries in vectors; 3-byte pixels run the plain loop.
void MixColours(const MixKernel& kernel, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count) {
    vector::MixColours(kernel, destination, firstRow, secondRow, table, count);
}

void SplitColourTable(const std::uint8_t* table, ColourTablePlanes& planes) {
    for (int entry = 0; entry < 256; ++entry)
        for (int byte = 0; byte < 4; ++byte)
            planes.plane[byte][entry] = table[4 * entry + byte];
    planes.varyingPlanes = 0;
    for (int byte = 0; byte < 4; ++byte) {
        const std::uint8_t* plane = planes.plane[byte];
        if (!std::all_of(plane, plane + 256, [&](std::uint8_t b) { return b == plane[0]; }))
            planes.varyingPlanes |= static_cast<std::uint8_t>(1u << byte);
    }
}

void MixByteChannels(const ByteMixShape& shape, std::uint8_t* destination,
                     std::span<const ByteChannelRow> channels, std::int64_t count) {
    vector::MixByteChannels(shape, destination, channels.data(), channels.size(), count);
}

} // namespace ostra
