// Paints the marked pixels of a byte plane (one code per view pixel, 0 = unmarked) in the
// colours of a 256-entry mask table over a rendered surface.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <cstdint>

namespace ostra {

struct OverlayPlane {
    const std::uint8_t* const* rows = nullptr; // row r holds the codes of view row r
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Marked pixels take blue, green and red of their mask-table entry (4-byte entries; the fourth
// byte of a pixel is not written); unmarked pixels stay. At half size every second row and
// byte of the plane is read, never past its end. The view's clip, when given, is in view
// coordinates at full size. False only for a plane mode outside 0..11.
bool PaintOverlayPlane(const RowRenderTarget& target, const RowRenderView& view,
                       const OverlayPlane& plane, const std::uint8_t* maskTable);

} // namespace ostra
