// The channel colour mixing kernels: each pixel's sample (or 2 x 2 block mean) picks a 32-bit
// entry of the channel's colour table, which is stored (the first channel of a row) or added
// with saturation per colour byte (every later channel).
#pragma once

#include <cstdint>

namespace ostra {

// One member of the kernel family, by its five choices.
struct MixKernel {
    bool add = false;               // add with saturation; else set
    std::int32_t sampleBytes = 1;   // 1: 8-bit samples, 256 entries; 2: 12-bit data, 4096
    std::int32_t bytesPerPixel = 4; // 3 or 4
    bool half = false;              // each pixel from a 2 x 2 block of the two source rows
    bool reversed = false;          // the source is read from its end: the row is mirrored
};

// Entries are blue, green, red and a fourth byte. A set stores the whole entry (its fourth
// byte too for 4-byte pixels); an add adds blue, green and red and keeps the fourth byte. A
// 16-bit sample keeps its low 12 bits, so no index passes entry 4095. Source rows may start at
// any byte; secondRow is used at half size only.
void MixColours(const MixKernel& kernel, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count);

namespace scalar {
// The plain one-pixel loop: the reference of the vector kernels.
void MixColours(const MixKernel& kernel, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count);
} // namespace scalar

} // namespace ostra
