// The unstretched renderers of pure primary-colour displays (each channel drives whole colour
// components) and of mono displays (channels summed into one grey intensity).
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <array>
#include <cstdint>
#include <span>

namespace ostra {

// All three draw the view into the rows of the target, clear what the image does not cover,
// and return false, without a report, for a plane mode outside 0..11, a scratch buffer that
// cannot be had or a paged line that cannot be mapped (rows drawn before stay drawn). Byte
// tables are indexed by sample value (256 or 4096 entries); the output palette is 256 entries
// of blue, green, red, reserved. A channel whose sample type is not 1 or 2, or not the type
// its memory holds, contributes nothing.

// Red, green and blue in that order: channel -1 for none.
struct PrimaryChannels {
    std::array<std::int32_t, 3> channels{-1, -1, -1};
    std::array<std::int32_t, 3> sampleTypes{};
    std::array<const std::uint8_t*, 3> tables{};
};
bool RenderPrimaryRows(const RowRenderTarget& target, const RowRenderView& view,
                       const PrimaryChannels& primaries, const std::uint8_t* outputPalette);

struct GreyChannel {
    std::int32_t channel = -1; // skipped when -1
    std::int32_t sampleType = 0;
    const std::uint8_t* table = nullptr;
};
// The byte values of the channels are added and shown grey (at most 255) or through the
// palette. One channel without a palette takes the single-channel shortcut first.
bool RenderSummedGreyRows(const RowRenderTarget& target, const RowRenderView& view,
                          std::span<const GreyChannel> channels, const std::uint8_t* outputPalette);
// One channel in grey; false for a mirrored view (the summed path draws it).
bool RenderSingleGreyRows(const RowRenderTarget& target, const RowRenderView& view,
                          const GreyChannel& channel);

} // namespace ostra
