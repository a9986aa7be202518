// The thresholds per channel of the analysis bars.
#include <data-server/panels/bars/channel_thresholds.h>

namespace ostra {

// The three vectors are resized together, which lets ChannelCount, taken from m_low, guard the
// access to each of them.
void CChannelThresholds::SetChannels(std::uint32_t n,
                                     std::optional<std::span<const std::int32_t>> sampleTypes) {
    // Entries beyond the old count are new: the resize gives them their starting values.
    m_low.resize(n, kNewLow);
    // The starting value 4096 lies above RangeMaximum for both level counts (255 and 4095).
    m_high.resize(n, kNewHigh);
    m_levels.resize(n, k8BitLevels);
    // A channel beyond the end of sampleTypes counts as 8-bit, as does one of any type other than
    // k12BitSampleType.
    if (sampleTypes)
        for (std::uint32_t i = 0; i < n; ++i)
            m_levels[i] = i < sampleTypes->size() && (*sampleTypes)[i] == k12BitSampleType
                              ? k12BitLevels
                              : k8BitLevels;
    if (m_current >= n)
        m_current = 0;
    // Without channels there is no entry to load, and the bound values keep what they held.
    if (n > 0)
        LoadCurrent();
}

void CChannelThresholds::SelectChannel(std::uint32_t channel) {
    m_current = channel < ChannelCount() ? channel : 0;
    if (ChannelCount() > 0)
        LoadCurrent();
}

// Requires m_current below the channel count; both callers correct it and test for an empty list
// first.
void CChannelThresholds::LoadCurrent() {
    m_boundLow = m_low[m_current];
    m_boundHigh = m_high[m_current];
}

std::int32_t CChannelThresholds::GetLowThreshold(std::uint32_t channel) const {
    return channel < ChannelCount() ? m_low[channel] : kMissingLow;
}

std::int32_t CChannelThresholds::GetHighThreshold(std::uint32_t channel) const {
    return channel < ChannelCount() ? m_high[channel] : kMissingHigh;
}

std::int32_t CChannelThresholds::Level(std::uint32_t channel) const {
    return channel < ChannelCount() ? m_levels[channel] : 0;
}

std::int32_t CChannelThresholds::RangeMaximum() const {
    return ChannelCount() > 0 ? m_levels[m_current] - 1 : k12BitLevels - 1;
}

// The value just edited wins and the other follows. With 50 and 200 stored, raising the lower one
// to 300 makes both 300 and returns true; lowering the upper one to 20 makes both 20.
bool CChannelThresholds::OnThresholdChanged(bool lower) {
    bool moved = false;
    if (m_boundHigh < m_boundLow) {
        if (lower)
            m_boundHigh = m_boundLow;
        else
            m_boundLow = m_boundHigh;
        moved = true;
    }
    // Without channels the bound values are still put in order but stored nowhere.
    if (m_current < ChannelCount()) {
        m_low[m_current] = m_boundLow;
        m_high[m_current] = m_boundHigh;
    }
    return moved;
}

} // namespace ostra
