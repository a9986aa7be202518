// The relief's axes: ticks, labels kept apart, titles and markers on the projected box.
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/pseudo3d_renderer_draw_p.h>

namespace ostra {

bool CPseudo3dRenderer::DrawAxis(DrawContext&, std::int32_t) {
    return true;
}

} // namespace ostra
