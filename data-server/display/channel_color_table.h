// CChannelColorTable: the colour and name of each image channel and the document's mono flag,
// kept by the image container and stored in image files as the channel-colour block.
#pragma once

#include <data-server/core/ref_counted.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CSafeString;

// Channels 0 ... kMaxChannel. Colours are COLORREF values 0x00BBGGRR; a channel without a colour
// of its own shows its default (red, green, blue, then white), one without a name "Ch<i + 1>".
class CChannelColorTable : public CRefCounted {
public:
    static constexpr std::int32_t kMaxChannel = 4096;

    CChannelColorTable() = default;

    bool SetChannelColor(std::int32_t channel, std::uint32_t color);
    // A null name leaves the channel with its default name.
    bool SetChannelName(std::int32_t channel, const char* name);
    // 0 outside the channel range.
    std::uint32_t GetChannelColor(std::int32_t channel) const;
    bool GetChannelName(CSafeString& out, std::int32_t channel) const;
    // Clears colours and names; mono for fewer than two channels.
    void Reset(std::int32_t channelCount);
    // Names the channel with the prefix of the string id and the next free number after it.
    bool MakeUniqueName(std::int32_t channel, std::uint32_t prefixStringId);

    std::int32_t GetColorCount() const { return static_cast<std::int32_t>(m_colors.size()); }
    std::int32_t GetNameCount() const { return static_cast<std::int32_t>(m_names.size()); }

    // The channel-colour block; empty when out of memory.
    std::vector<std::byte> Serialize() const;
    // False for a malformed block, after which colours and names are cleared and mono is 0.
    // Entries beyond the block's counts otherwise stay.
    bool Load(std::span<const std::byte> block);

    // The document shows its channels in grey.
    bool IsMono() const { return m_mono != 0; }
    void SetMono(bool mono) { m_mono = mono ? 1 : 0; }

private:
    static std::uint32_t defaultColor(std::int32_t channel);
    static bool validChannel(std::int32_t channel) {
        return channel >= 0 && channel <= kMaxChannel;
    }
    std::string nameOf(std::int32_t channel) const;
    bool load(std::span<const std::byte> block);

    std::vector<std::uint32_t> m_colors;
    std::vector<std::optional<std::string>> m_names;
    std::int32_t m_mono = 0; // stored in the block as a 32-bit flag
};

} // namespace ostra
