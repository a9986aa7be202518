// CChannelThresholds: a lower and an upper intensity threshold per channel of an image, with
// each channel's level count (256 for 8-bit samples, 4096 for 12-bit ones), the channel being
// edited and the two values bound to its fields and sliders.
//
// Invariants:
//  1. Low(), High() and the entries of the current channel agree after every operation but
//     between a user's edit and OnThresholdChanged.
//  2. CurrentChannel() < ChannelCount(), or 0 without channels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ostra {

class CChannelThresholds {
public:
    static constexpr std::int32_t kNewLow = 0;
    static constexpr std::int32_t kNewHigh = 4096;
    static constexpr std::int32_t k8BitLevels = 256;
    static constexpr std::int32_t k12BitLevels = 4096;
    // The sample type of a channel with 12-bit samples.
    static constexpr std::int32_t k12BitSampleType = 2;
    // What the thresholds of a channel the image does not have answer.
    static constexpr std::int32_t kMissingLow = 0;
    static constexpr std::int32_t kMissingHigh = 0x7FFFFFFF;

    // `n` channels. Channels below both the old and the new count keep their thresholds; new
    // ones start at kNewLow and kNewHigh. With the image's sample types (one per channel) each
    // channel's level follows its type; without them an old channel keeps its level and a new
    // one gets 256. The current channel goes back to 0 when it is not below n, and the bound
    // values take its entries.
    void SetChannels(std::uint32_t n, std::optional<std::span<const std::int32_t>> sampleTypes);
    // Chooses the channel being edited (0 when not below the count) and loads its values.
    void SelectChannel(std::uint32_t channel);

    std::uint32_t ChannelCount() const { return std::uint32_t(m_low.size()); }
    std::uint32_t CurrentChannel() const { return m_current; }
    std::int32_t GetLowThreshold(std::uint32_t channel) const;
    std::int32_t GetHighThreshold(std::uint32_t channel) const;
    std::int32_t Level(std::uint32_t channel) const;
    // The largest value the current channel's fields accept (its level − 1); 4095 without
    // channels.
    std::int32_t RangeMaximum() const;

    // The values bound to the lower and upper fields and sliders.
    std::int32_t& Low() { return m_boundLow; }
    std::int32_t& High() { return m_boundHigh; }

    // After the user changed the lower (`lower` true) or upper value: a lower value above the
    // upper one raises the upper one, an upper value below the lower one lowers the lower one;
    // both are stored in the current channel. True when the other value moved.
    bool OnThresholdChanged(bool lower);

private:
    void LoadCurrent();

    std::vector<std::int32_t> m_low, m_high, m_levels;
    std::uint32_t m_current = 0;
    std::int32_t m_boundLow = 0;
    std::int32_t m_boundHigh = 0;
};

} // namespace ostra
