// The mixing kernels' entry point.
#include <data-server/display/render/colour_mix_kernels.h>

namespace ostra {

// Table lookups of 32-bit entries gain nothing from the vector units this code is built for
// (gathers run below the plain loop), so every member runs the plain loop.
void MixColours(const MixKernel& kernel, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count) {
    scalar::MixColours(kernel, destination, firstRow, secondRow, table, count);
}

} // namespace ostra
