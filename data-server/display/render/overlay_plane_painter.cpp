// The overlay plane painter.
#include <data-server/display/render/overlay_plane_painter.h>

#include <algorithm>
#include <cstring>

namespace ostra {

// Walks the view pixels inside the clip and writes three mask-table bytes over the surface pixel
// of each non-zero plane code. GetViewGeometry supplies the view's extents and mirror flags; the
// loop limits are the smallest of surface, view and plane extents, so plane reads stay inside its
// stated width and height. An empty image or surface, a null table or null rows succeed with
// nothing painted.
bool PaintOverlayPlane(const RowRenderTarget& target, const RowRenderView& view,
                       const OverlayPlane& plane, const std::uint8_t* maskTable) {
    const ImageDimensions& d = *view.dimensions;
    if (d.stacks == 0 || d.planes == 0 || d.lines == 0 || d.samples == 0 || target.width <= 0 ||
        target.height <= 0 || target.pitch <= 0)
        return true;
    ViewGeometry g;
    if (!GetViewGeometry(g, view.planeMode, d, view.reverseX, view.reverseY, view.reverseZ,
                         view.reverseT, view.halfSize))
        return false;
    const std::int32_t step = view.halfSize ? 2 : 1;
    // At half size view pixel x reads plane byte 2x, which must lie inside the plane.
    const std::int32_t planeColumns = (plane.width + step - 1) / step;
    // Rounded up so that an odd last row still counts: 5 plane rows at step 2 give (5 + 1) / 2 = 3
    // view rows, read from plane rows 0, 2 and 4.
    const std::int32_t planeRows = (plane.height + step - 1) / step;
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t n = std::min({target.width, g.horizontalExtent, planeColumns});
    std::int32_t m = std::min({target.height, g.verticalExtent, planeRows});
    // Right and bottom are exclusive; a clip wholly outside the view leaves x0 >= n or y0 >= m and
    // the loops do not run.
    if (view.clip != nullptr) {
        x0 = std::max(view.clip->left, 0);
        y0 = std::max(view.clip->top, 0);
        n = std::min(n, view.clip->right);
        m = std::min(m, view.clip->bottom);
    }
    // Tested after the geometry, so a bad plane mode is reported even when there is nothing to
    // paint.
    if (maskTable == nullptr || plane.rows == nullptr || !IsPixelSize(target.bytesPerPixel))
        return true;
    const std::int64_t bpp = target.bytesPerPixel;
    for (std::int32_t y = y0; y < m; ++y) {
        // Without verticalFlag the view is flipped: at height 100, view row 0 lands on surface row
        // 99.
        const std::int64_t surfaceRow = g.verticalFlag ? y : target.height - 1 - y;
        std::uint8_t* out = target.bits + surfaceRow * target.pitch;
        const std::uint8_t* codes = plane.rows[static_cast<std::int64_t>(y) * step];
        for (std::int32_t x = x0; x < n; ++x) {
            const std::uint8_t code = codes[static_cast<std::int64_t>(x) * step];
            if (code == 0)
                continue;
            // A mirrored view wider than the surface puts some positions beyond its edge.
            const std::int64_t column = g.horizontalFlag ? g.horizontalExtent - 1 - x : x;
            if (column >= target.width)
                continue;
            std::memcpy(out + column * bpp, maskTable + 4 * code, 3);
        }
    }
    return true;
}

} // namespace ostra
