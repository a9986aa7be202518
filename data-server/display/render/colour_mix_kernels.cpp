// The mixing kernels' entry point.
#include <data-server/display/render/colour_mix_kernels.h>

#include <data-server/display/render/vector_row_kernels_p.h>

#include <hwy/cache_control.h>

#include <algorithm>

namespace ostra {

// 4-byte pixels gather their entries in vectors; 3-byte pixels run the plain loop.
void MixColours(const MixKernel& kernel, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count) {
    vector::MixColours(kernel, destination, firstRow, secondRow, table, count);
}

namespace {

// Constancy is tested first because an all-zero plane would also pass the ramp test with a top of
// 0. The ramp test is exact, integer division included: with a last entry of 128, entry 100 has to
// be 100 * 128 / 255 = 50, and one differing entry makes the plane a table.
PlaneForm formOf(const std::uint8_t* plane) {
    if (std::all_of(plane, plane + 256, [&](std::uint8_t b) { return b == plane[0]; }))
        return PlaneForm::kConstant;
    const unsigned top = plane[255];
    for (unsigned i = 0; i < 256; ++i)
        if (plane[i] != i * top / 255)
            return PlaneForm::kTable;
    return PlaneForm::kRamp;
}

} // namespace

void SplitColourTable(const std::uint8_t* table, ColourTablePlanes& planes) {
    for (int entry = 0; entry < 256; ++entry)
        for (int byte = 0; byte < 4; ++byte)
            planes.plane[byte][entry] = table[4 * entry + byte];
    for (int byte = 0; byte < 4; ++byte) {
        planes.form[byte] = formOf(planes.plane[byte]);
        // A constant plane could give its value from any entry; a ramp has to give entry 255, the
        // factor from which its other entries are computed.
        planes.value[byte] =
            planes.plane[byte][planes.form[byte] == PlaneForm::kConstant ? 0 : 255];
    }
    for (int p = 0; p < 3; ++p) {
        // Cleared for each plane because the caller's struct may still hold the bits of an earlier
        // table.
        planes.sameAs[p] = 0;
        if (planes.form[p] == PlaneForm::kConstant)
            continue;
        const auto same = [&](int q) {
            return std::equal(planes.plane[p], planes.plane[p] + 256, planes.plane[q]);
        };
        bool first = true;
        for (int q = 0; q < p; ++q)
            first = first && !same(q);
        if (!first)
            continue;
        // Starting at p itself sets the plane's own bit, so a nonzero mask marks the first plane
        // of a group. Three equal varying planes give 7, 0, 0; a constant blue with equal varying
        // green and red gives 0, 6, 0.
        for (int q = p; q < 3; ++q)
            if (same(q))
                planes.sameAs[p] |= static_cast<std::uint8_t>(1u << q);
    }
}

void FinishStreamedRows() {
    hwy::FlushStream();
}

void MixByteChannels(const ByteMixShape& shape, std::uint8_t* destination,
                     std::span<const ByteChannelRow> channels, std::int64_t count) {
    vector::MixByteChannels(shape, destination, channels.data(), channels.size(), count);
}

} // namespace ostra
