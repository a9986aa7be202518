// The mixing kernels' entry point.
#include <data-server/display/render/colour_mix_kernels.h>

#include <data-server/display/render/vector_row_kernels_p.h>

namespace ostra {

// 4-byte pixels gather their entries in vectors; 3-byte pixels run the plain loop.
void MixColours(const MixKernel& kernel, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count) {
    vector::MixColours(kernel, destination, firstRow, secondRow, table, count);
}

} // namespace ostra
