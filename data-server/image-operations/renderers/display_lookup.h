// What the renderers share about samples: 8-bit or 12-bit by the sample word, the largest
// value, and the display lookup table applied to fetched source lines.
#pragma once

#include <data-server/display/channel_display_table.h>

#include <cstdint>
#include <vector>

namespace ostra {

template <class T>
constexpr bool kTwelveBit = sizeof(T) == 2;

template <class T>
constexpr std::int32_t kMostValue = kTwelveBit<T> ? 4095 : 255;

// The display lookup table of `channel` into `table` (256 bytes or 4096 words); left empty when
// the display table is absent or the identity for every channel. False when it cannot be had.
template <class T>
bool DisplayTableOf(CChannelDisplayTable* display, std::uint32_t channel, std::vector<T>& table) {
    if (display == nullptr || display->IsIdentity(-1))
        return true;
    table.resize(kTwelveBit<T> ? 4096 : 256);
    if constexpr (kTwelveBit<T>)
        return display->GetInputLut12(static_cast<std::int32_t>(channel), table.data());
    else
        return display->GetOutputLut(static_cast<std::int32_t>(channel), table.data(), false);
}

} // namespace ostra
