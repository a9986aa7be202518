// ImageDimensions: the shape of an image (channels, time points, planes, lines, samples) and
// the sample type of every channel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

// Sample types: 1 = 8-bit unsigned, 2 = 16-bit holding 12-bit data, 3 = 16-bit, 4 = 32-bit,
// 5 = 32-bit float, 6 = 64-bit.
namespace SampleType {
inline constexpr std::int32_t k8Bit = 1;
inline constexpr std::int32_t k12Bit = 2;
inline constexpr std::int32_t k16Bit = 3;
inline constexpr std::int32_t k32Bit = 4;
inline constexpr std::int32_t kFloat = 5;
inline constexpr std::int32_t k64Bit = 6;
} // namespace SampleType

// 1, 2, 2, 4, 4, 8 for the types above; 0 for any other value.
constexpr std::int32_t SampleTypeToBytes(std::int32_t type) {
    switch (type) {
    case SampleType::k8Bit:
        return 1;
    case SampleType::k12Bit:
    case SampleType::k16Bit:
        return 2;
    case SampleType::k32Bit:
    case SampleType::kFloat:
        return 4;
    case SampleType::k64Bit:
        return 8;
    default:
        return 0;
    }
}

struct ImageDimensions {
    std::uint32_t channels = 0;
    std::uint32_t stacks = 0;              // time points
    std::uint32_t planes = 0;              // z planes per stack
    std::uint32_t lines = 0;               // lines (y) per plane
    std::uint32_t samples = 0;             // samples (x) per line
    std::vector<std::int32_t> sampleTypes; // one per channel slot; may be longer than channels

    // 0 when the channel is out of range.
    std::int32_t GetSampleType(std::int64_t channel) const;
    std::int32_t GetBytesPerSample(std::int64_t channel) const;
    // Sum over the first n channels; all when n < 0.
    std::int64_t GetTotalBytesPerSample(std::int64_t n = -1) const;
    bool SetSampleType(std::int64_t channel, std::int32_t type);
    // Growing keeps the old types and sets 0 for new channels; shrinking only lowers the count.
    void SetNumberChannels(std::uint32_t n);
    void CopyFrom(const ImageDimensions& other) { *this = other; }
    std::span<const std::int32_t> Types() const {
        return std::span<const std::int32_t>(sampleTypes)
            .first(std::min<std::size_t>(channels, sampleTypes.size()));
    }
    void Clear() { *this = ImageDimensions{}; }
    bool SameShape(const ImageDimensions& other) const;
};

} // namespace ostra
