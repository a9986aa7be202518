// The general unstretched colour display: every channel through its own colour table, the
// colours added per pixel with saturation.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <cstdint>
#include <span>

namespace ostra {

struct MixChannel {
    std::int32_t channel = -1;                 // skipped when -1
    std::int32_t sampleType = 0;               // 1 or 2; others are skipped
    const std::uint8_t* colourTable = nullptr; // 256 or 4096 entries; skipped when null
};

// Draws the view into the target's rows; rows where no channel draws are black. With scratch
// composition each row is composed in a scratch row and then moved into the surface. The
// output palette (256 entries) maps each colour byte afterwards. False, without a report, for
// a plane mode outside 0..11, a scratch buffer that cannot be had or a paged line that cannot
// be mapped; rows drawn before stay.
bool RenderMixedRows(const RowRenderTarget& target, const RowRenderView& view,
                     bool scratchComposition, std::span<const MixChannel> channels,
                     const std::uint8_t* outputPalette);

} // namespace ostra
