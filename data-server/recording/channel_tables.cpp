// The stand-in channel display and colour tables.
#include <data-server/recording/channel_tables.h>

#include <algorithm>

namespace ostra {

// Maps channel values to display bytes through per-channel tables, and keeps a colour and a name
// per channel in a second class. The linear tables built here are the starting state of each new
// display channel and the fallback for missing ones in GetPalette. Reads outside the channel range
// give defaults, while writes are ignored or, for a palette, a colour or a name, can grow the
// storage.
CChannelDisplayTable::Channel CChannelDisplayTable::linear() {
    Channel channel;
    for (std::size_t v = 0; v < channel.lut8.size(); ++v)
        channel.lut8[v] = static_cast<std::uint8_t>(v);
    for (std::size_t v = 0; v < channel.lut12.size(); ++v)
        channel.lut12[v] = static_cast<std::uint8_t>(v >> 4);
    return channel;
}

// Channels that remain keep their tables and added ones start linear; a negative count removes all
// channels.
void CChannelDisplayTable::SetChannelCount(std::int32_t n) {
    m_channels.resize(static_cast<std::size_t>(std::max(n, 0)), linear());
}

void CChannelDisplayTable::SetPalette(const std::uint8_t* red, const std::uint8_t* green,
                                      const std::uint8_t* blue) {
    const std::uint8_t* tables[3] = {red, green, blue};
    if (m_channels.size() < 3)
        m_channels.resize(3, linear());
    for (std::size_t c = 0; c < 3; ++c) {
        // A null table leaves that channel as it is, so a single colour can be replaced.
        if (tables[c] == nullptr)
            continue;
        std::copy_n(tables[c], 256, m_channels[c].lut8.begin());
        // Sixteen neighbouring 12-bit values share one palette entry: 2730 >> 4 reads entry 170.
        for (std::size_t v = 0; v < 4096; ++v)
            m_channels[c].lut12[v] = tables[c][v >> 4];
    }
}

// Only the 8-bit tables are returned, so entries changed by SetLookup12 do not show here.
void CChannelDisplayTable::GetPalette(std::uint8_t* red, std::uint8_t* green,
                                      std::uint8_t* blue) const {
    std::uint8_t* tables[3] = {red, green, blue};
    const Channel fallback = linear();
    for (std::size_t c = 0; c < 3; ++c)
        if (tables[c] != nullptr)
            std::copy_n((c < m_channels.size() ? m_channels[c] : fallback).lut8.begin(), 256,
                        tables[c]);
}

std::uint8_t CChannelDisplayTable::Map8(std::int32_t channel, std::uint8_t value) const {
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_channels.size())
        return value;
    return m_channels[static_cast<std::size_t>(channel)].lut8[value];
}

std::uint8_t CChannelDisplayTable::Map12(std::int32_t channel, std::uint32_t value) const {
    // Cutting first keeps the index inside the 4096 entries and the linear result inside a byte:
    // 5000 becomes 4095, which shifts to 255.
    value = std::min<std::uint32_t>(value, 4095);
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_channels.size())
        return static_cast<std::uint8_t>(value >> 4);
    return m_channels[static_cast<std::size_t>(channel)].lut12[value];
}

void CChannelDisplayTable::SetLookup12(std::int32_t channel, std::uint32_t value,
                                       std::uint8_t display) {
    if (channel >= 0 && static_cast<std::size_t>(channel) < m_channels.size() && value < 4096)
        m_channels[static_cast<std::size_t>(channel)].lut12[value] = display;
}

// Callers must refuse negative channels first. Both vectors grow together to keep one index valid
// for both; channel 3 on an empty table also creates 0 to 2, white and unnamed.
void CChannelColorTable::grow(std::int32_t channel) {
    const auto needed = static_cast<std::size_t>(channel) + 1;
    if (m_colors.size() < needed) {
        m_colors.resize(needed, 0xFFFFFFu);
        m_names.resize(needed);
    }
}

std::uint32_t CChannelColorTable::GetChannelColor(std::int32_t channel) const {
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_colors.size())
        return 0xFFFFFFu;
    return m_colors[static_cast<std::size_t>(channel)];
}

void CChannelColorTable::SetChannelColor(std::int32_t channel, std::uint32_t color) {
    if (channel < 0)
        return;
    grow(channel);
    m_colors[static_cast<std::size_t>(channel)] = color;
}

// True means that the channel has an entry, whose name may still be empty; on false, `name` is
// left unchanged.
bool CChannelColorTable::GetChannelName(std::string& name, std::int32_t channel) const {
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_names.size())
        return false;
    name = m_names[static_cast<std::size_t>(channel)];
    return true;
}

void CChannelColorTable::SetChannelName(std::int32_t channel, std::string name) {
    if (channel < 0)
        return;
    grow(channel);
    m_names[static_cast<std::size_t>(channel)] = std::move(name);
}

} // namespace ostra
