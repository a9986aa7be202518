// The shape of an image and its per-channel sample types.
#include <data-server/recording/image_dimensions.h>

#include <algorithm>

namespace ostra {

// Both bounds matter because channels and sampleTypes are public and can disagree: a channel
// without a type slot yields 0, which SampleTypeToBytes turns into 0 bytes.
std::int32_t ImageDimensions::GetSampleType(std::int64_t channel) const {
    if (channel < 0 || channel >= static_cast<std::int64_t>(channels) ||
        static_cast<std::size_t>(channel) >= sampleTypes.size())
        return 0;
    return sampleTypes[static_cast<std::size_t>(channel)];
}

std::int32_t ImageDimensions::GetBytesPerSample(std::int64_t channel) const {
    return SampleTypeToBytes(GetSampleType(channel));
}

std::int64_t ImageDimensions::GetTotalBytesPerSample(std::int64_t n) const {
    // A count above channels is cut down. With types 1, 3 and 5, n = 2 gives 1 + 2 = 3, while n =
    // -1 and n = 9 both give 1 + 2 + 4 = 7.
    const std::int64_t count = n < 0 ? channels : std::min<std::int64_t>(n, channels);
    std::int64_t total = 0;
    for (std::int64_t c = 0; c < count; ++c)
        total += GetBytesPerSample(c);
    return total;
}

bool ImageDimensions::SetSampleType(std::int64_t channel, std::int32_t type) {
    if (channel < 0 || channel >= static_cast<std::int64_t>(channels))
        return false;
    if (sampleTypes.size() <= static_cast<std::size_t>(channel))
        sampleTypes.resize(static_cast<std::size_t>(channel) + 1, 0);
    sampleTypes[static_cast<std::size_t>(channel)] = type;
    return true;
}

void ImageDimensions::SetNumberChannels(std::uint32_t n) {
    if (n > channels) {
        sampleTypes.resize(std::max<std::size_t>(sampleTypes.size(), channels), 0);
        // Cuts off types left over from an earlier shrink, so a channel that comes back starts at
        // 0: types {1, 3, 5} with channels lowered to 1 grow to {1, 0, 0}.
        sampleTypes.resize(channels);
        sampleTypes.resize(n, 0);
    }
    channels = n;
}

bool ImageDimensions::SameShape(const ImageDimensions& other) const {
    if (channels != other.channels || stacks != other.stacks || planes != other.planes ||
        lines != other.lines || samples != other.samples)
        return false;
    // Going through GetSampleType ignores leftover slots past channels.
    for (std::uint32_t c = 0; c < channels; ++c)
        if (GetSampleType(c) != other.GetSampleType(c))
            return false;
    return true;
}

} // namespace ostra
