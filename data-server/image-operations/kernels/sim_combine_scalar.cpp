// The plain SIM combination bodies and the root table.
#include <data-server/image-operations/kernels/sim_combine.h>

#include <algorithm>

namespace ostra {

// Works out the SIM results one sample at a time; the root table must be filled before the section
// line reads it, while the intensity line needs no table.
void BuildSimRootTable(std::uint16_t* table) {
    // trunc(16 x sqrt(i)) is the integer square root of 256 x i, taken exactly.
    std::uint32_t root = 0;
    // The root only grows, so it carries over between entries: i = 2 gives 22, as 22 x 22 = 484
    // and 23 x 23 = 529 straddle 512. 256 x i stays below 2^24.
    for (std::uint32_t i = 0; i < 65536; ++i) {
        while ((root + 1) * (root + 1) <= 256 * i)
            ++root;
        table[i] = static_cast<std::uint16_t>(root);
    }
    std::fill(table + 65536, table + kSimRootTableSize, std::uint16_t{4095});
}

namespace scalar {

void CombineSimIntensityLine(std::uint16_t* out, const std::uint16_t* phase0,
                             const std::uint16_t* phase1, const std::uint16_t* phase2,
                             std::size_t samples) {
    for (std::size_t i = 0; i < samples; ++i) {
        std::uint32_t sum = std::min<std::uint32_t>(phase0[i] + std::uint32_t{phase1[i]}, 65535);
        sum = std::min<std::uint32_t>(sum + phase2[i], 65535);
        out[i] = static_cast<std::uint16_t>(std::min<std::uint32_t>(sum, 4095));
    }
}

void CombineSimSectionLine(std::uint16_t* out, const std::uint16_t* phase0,
                           const std::uint16_t* phase1, const std::uint16_t* phase2,
                           std::size_t samples, const std::uint16_t* rootTable) {
    for (std::size_t i = 0; i < samples; ++i) {
        const std::uint32_t a = phase0[i];
        const std::uint32_t b = phase1[i];
        const std::uint32_t c = phase2[i];
        // A negative difference wraps, but its square is still right modulo 2^32. Phases 100, 200
        // and 300 give 60000, index 234 and the result 244.
        const std::uint32_t s = (a - b) * (a - b) + (b - c) * (b - c) + (c - a) * (c - a);
        out[i] = rootTable[std::min<std::size_t>(s / 256, kSimRootTableSize - 1)];
    }
}

} // namespace scalar
} // namespace ostra
