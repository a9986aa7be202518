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

// How the entries of one plane of a colour table follow from the sample.
enum class PlaneForm : std::uint8_t {
    kConstant, // every entry is `value`
    kRamp,     // entry i is (i * value) / 255: the plain ramp of a colour byte (255: i itself)
    kTable,    // anything else: looked up
};

// A 256-entry colour table as four planes of 256 bytes (blue, green, red, fourth byte): the form
// in which a vector kernel looks up a whole register of 8-bit samples at once. A pure colour's
// table varies in one or two planes only, and a grey's three planes are one.
struct ColourTablePlanes {
    alignas(64) std::uint8_t plane[4][256];
    PlaneForm form[4] = {};
    std::uint8_t value[4] = {}; // the constant, or the ramp's entry 255
    // For blue, green and red: the planes (bits 0..2) whose entries equal this plane's, when
    // this one varies and is the first of them; 0 for the others.
    std::uint8_t sameAs[3] = {};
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
    // An output palette split into planes: blue, green and red of each mixed pixel then go
    // through their column of it (the fourth byte stays); none: the pixels as mixed.
    const ColourTablePlanes* palette = nullptr;
    // The destination is written past the caches (for pictures too large to stay in them
    // until shown: no line is read before it is written). The bytes are the same; they are
    // in memory for other threads once the caller has called FinishStreamedRows.
    bool stream = false;
};

// Mixes all channels into `count` pixels in one pass over the row: the bytes that MixColours
// gives with the first channel set and every later one added in turn, then mapped through
// the palette. No channels leave the destination as it was.
void MixByteChannels(const ByteMixShape& shape, std::uint8_t* destination,
                     std::span<const ByteChannelRow> channels, std::int64_t count);

// Orders the streamed rows before any later store: called once after the last streamed row,
// before the picture is handed on.
void FinishStreamedRows();

namespace scalar {
// The plain one-pixel loop: the reference of the vector kernels.
void MixColours(const MixKernel& kernel, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count);
// The channels one after the other through the plain loop.
void MixByteChannels(const ByteMixShape& shape, std::uint8_t* destination,
                     std::span<const ByteChannelRow> channels, std::int64_t count);
} // namespace scalar

} // namespace ostra
