// The channel colour mixing kernels: each pixel's sample (or 2 x 2 block mean) picks a 32-bit
// entry of the channel's colour table, which is stored (the first channel of a row) or added
// with saturation per colour byte (every later channel).
#pragma once

#include <cstdint>
#include <span>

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

// A 256-entry colour table as four planes of 256 bytes (blue, green, red, fourth byte): the form
// in which a vector kernel looks up a whole register of 8-bit samples with byte shuffles.
struct ColourTablePlanes {
    alignas(64) std::uint8_t plane[4][256];
    // Bit p is set where plane p holds more than one value; the others need no lookup (a
    // pure colour's table varies in one or two planes only).
    std::uint8_t varyingPlanes = 0;
};
void SplitColourTable(const std::uint8_t* table, ColourTablePlanes& planes);

// One channel of a mixed row: its 8-bit samples (the first of the row, also when mirrored;
// at half size the two source rows), its colour table and the same table split into planes.
struct ByteChannelRow {
    const std::uint8_t* samples = nullptr;
    const std::uint8_t* secondSamples = nullptr; // half size only
    const std::uint8_t* table = nullptr;
    const ColourTablePlanes* planes = nullptr;
};

// What the channels of a row are mixed into, and how they are read.
struct ByteMixShape {
    std::int32_t bytesPerPixel = 4; // 3 or 4
    bool half = false;              // each pixel from a 2 x 2 block of the two source rows
    bool reversed = false;          // the row is mirrored
};

// Mixes all channels into `count` pixels in one pass over the row: the bytes that MixColours
// gives with the first channel set and every later one added in turn. No channels leave the
// destination as it was.
void MixByteChannels(const ByteMixShape& shape, std::uint8_t* destination,
                     std::span<const ByteChannelRow> channels, std::int64_t count);

namespace scalar {
// The plain one-pixel loop: the reference of the vector kernels.
void MixColours(const MixKernel& kernel, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count);
// The channels one after the other through the plain loop.
void MixByteChannels(const ByteMixShape& shape, std::uint8_t* destination,
                     std::span<const ByteChannelRow> channels, std::int64_t count);
} // namespace scalar

} // namespace ostra
