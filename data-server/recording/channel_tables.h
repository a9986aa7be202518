// The smallest stand-ins for the renderer's channel display table and channel colour table that
// the image container hands out: reference-counted, created on first request, with the members
// the container uses. The renderer replaces them with the full tables.
#pragma once

#include <data-server/core/ref_counted.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

// Per channel a 256-entry table for 8-bit values and a 4096-entry table for 12-bit values,
// both giving a display value 0..255. New tables are linear (8-bit: as is; 12-bit: >> 4).
class CChannelDisplayTable : public CRefCounted {
public:
    explicit CChannelDisplayTable(std::int32_t channels = 0) { SetChannelCount(channels); }

    void SetChannelCount(std::int32_t n);
    std::int32_t GetChannelCount() const { return static_cast<std::int32_t>(m_channels.size()); }

    // Channel 0 to 2 take the red, green and blue tables; the palette switches every channel
    // to custom tables.
    void SetPalette(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue);
    void GetPalette(std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) const;

    // Out-of-range channels map linearly.
    std::uint8_t Map8(std::int32_t channel, std::uint8_t value) const;
    // Values above 4095 are cut at 4095.
    std::uint8_t Map12(std::int32_t channel, std::uint32_t value) const;
    void SetLookup12(std::int32_t channel, std::uint32_t value, std::uint8_t display);

private:
    struct Channel {
        std::array<std::uint8_t, 256> lut8{};
        std::array<std::uint8_t, 4096> lut12{};
    };
    static Channel linear();
    std::vector<Channel> m_channels;
};

class CChannelColorTable : public CRefCounted {
public:
    // Colours are COLORREF values 0x00BBGGRR; new channels are white.
    std::uint32_t GetChannelColor(std::int32_t channel) const;
    void SetChannelColor(std::int32_t channel, std::uint32_t color);
    bool GetChannelName(std::string& name, std::int32_t channel) const;
    void SetChannelName(std::int32_t channel, std::string name);
    std::int16_t m_mono = 0;

private:
    void grow(std::int32_t channel);
    std::vector<std::uint32_t> m_colors;
    std::vector<std::string> m_names;
};

} // namespace ostra
