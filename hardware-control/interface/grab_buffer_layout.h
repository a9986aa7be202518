// Where Mavik writes grabbed data in the data server's shared image memory: the byte offsets
// of samples in a channel's primary buffer, of region values in a secondary buffer and of
// volume start times in the time-stamp buffer, and the sizes the data server must create.
//
// Primary buffer (one per image channel; S samples per line, L lines per plane, P planes per
// volume, V volumes, B bytes per pixel):
//   sample s of line l of plane p of volume v at (((v*P + p)*L + l)*S + s)*B
//   B = 1: unsigned bytes; B = 2: little-endian 16-bit words holding 0..4095.
//   B = 4: 32-bit floats, bound for scanner read-back: a scanned position is two little-endian
//   32-bit floats (X, Y) in metres, so the data server binds 2 x the scan's samples per line.
// Secondary buffer (mean of regions; one per channel, R regions):
//   value of region r in volume v at (v*max(R,1) + r)*4, a little-endian 32-bit float.
// Time-stamp buffer: start of volume v at 8*v, a little-endian 64-bit float in seconds.
//
// Channel index: the data server numbers the acquiring channels of the acquiring tracks from 0,
// each track in the fixed order of its 13 channel names ("Ch1" .. "Ch8", "ChM", "ChD", "R1",
// "R2", "TV"). A scan holds at most the four tracks of the processor's track sequence, the
// bleach track and the ratio track, so the indexes stay below 6 x 13.
//
// Progress: the counter that Mavik reports (GetTotalNumberBytesGrabbed) is the number of bytes
// of the primary buffers that are complete, summed over the channel buffers written, and
// advances as if whole frames were written (lines outside a region of interest count as
// soon as the region's lines around them are done).
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace mavik::wire {

inline constexpr std::int32_t kMaxSample8 = 255;
inline constexpr std::int32_t kMaxSample16 = 4095;
inline constexpr std::uint64_t kRegionValueBytes = 4;
inline constexpr std::uint64_t kTimeStampBytes = 8;
inline constexpr std::int32_t kChannelNamesPerTrack = 13;
inline constexpr std::int32_t kTracksPerScan = 4 + 1 + 1; // scanned, bleach and ratio track
inline constexpr std::int32_t kMaxChannelBuffers = kTracksPerScan * kChannelNamesPerTrack;

// Widths of a primary buffer's samples: bytes, 12-bit words, or the floats of a read-back.
inline constexpr std::int32_t kFloatSampleBytes = 4;
inline bool isPrimarySampleWidth(std::int32_t bytesPerPixel) {
    return bytesPerPixel == 1 || bytesPerPixel == 2 || bytesPerPixel == kFloatSampleBytes;
}

inline bool isChannelBufferIndex(std::int32_t index) {
    return index >= 0 && index < kMaxChannelBuffers;
}

struct GrabBufferGeometry {
    std::int32_t bytesPerPixel = 0;
    std::int32_t samplesPerLine = 0;
    std::int32_t linesPerPlane = 0;
    std::int32_t planesPerVolume = 0;
    std::int32_t volumes = 0;

    bool operator==(const GrabBufferGeometry&) const = default;

    bool isPositive() const {
        return bytesPerPixel > 0 && samplesPerLine > 0 && linesPerPlane > 0 &&
               planesPerVolume > 0 && volumes > 0;
    }
    // Whether the five counts multiply to a size that a file offset can hold (63 bits); beyond
    // that bufferBytes() would wrap.
    bool hasAddressableSize() const {
        std::int64_t bytes = 1;
        for (const std::int32_t count :
             {bytesPerPixel, samplesPerLine, linesPerPlane, planesPerVolume, volumes})
            if (count < 0 || __builtin_mul_overflow(bytes, std::int64_t{count}, &bytes))
                return false;
        return true;
    }
    // Bytes the data server creates for one channel.
    std::uint64_t bufferBytes() const {
        return static_cast<std::uint64_t>(bytesPerPixel) *
               static_cast<std::uint64_t>(samplesPerLine) *
               static_cast<std::uint64_t>(linesPerPlane) *
               static_cast<std::uint64_t>(planesPerVolume) * static_cast<std::uint64_t>(volumes);
    }
    std::uint64_t lineBytes() const {
        return static_cast<std::uint64_t>(samplesPerLine) *
               static_cast<std::uint64_t>(bytesPerPixel);
    }
    // Offset of the first sample of a line; the line index may run past the plane (it then
    // addresses the following planes), as a block of lines does.
    std::uint64_t lineOffset(std::int64_t volume, std::int64_t plane, std::int64_t line) const {
        const auto planeIndex =
            static_cast<std::uint64_t>(volume) * static_cast<std::uint64_t>(planesPerVolume) +
            static_cast<std::uint64_t>(plane);
        return (planeIndex * static_cast<std::uint64_t>(linesPerPlane) +
                static_cast<std::uint64_t>(line)) *
               lineBytes();
    }
    std::uint64_t sampleOffset(std::int64_t volume, std::int64_t plane, std::int64_t line,
                               std::int64_t sample) const {
        return lineOffset(volume, plane, line) +
               static_cast<std::uint64_t>(sample) * static_cast<std::uint64_t>(bytesPerPixel);
    }
};

// Region values per volume of a secondary buffer: at least one.
inline std::uint64_t regionSlots(std::int64_t regionCount) {
    return static_cast<std::uint64_t>(std::max<std::int64_t>(regionCount, 1));
}

inline std::uint64_t regionValueOffset(std::int64_t regionCount, std::int64_t volume,
                                       std::int64_t region) {
    return (static_cast<std::uint64_t>(volume) * regionSlots(regionCount) +
            static_cast<std::uint64_t>(region)) *
           kRegionValueBytes;
}

inline std::uint64_t timeStampOffset(std::int64_t volume) {
    return static_cast<std::uint64_t>(volume) * kTimeStampBytes;
}

} // namespace mavik::wire
