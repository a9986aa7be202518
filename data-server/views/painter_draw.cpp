// The drawing operations of a view's painter.
#include <data-server/views/painter_draw.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/render_point_mapping.h>
#include <data-server/views/view_context.h>

namespace ostra {

// Joins a painter, which renders and maps points, with the view that supplies the image container
// and the image rectangle. Each operation asks the view for these again, so a changed image or
// placement is picked up by the next call. Drawing and extents need only the painter and hand on a
// null container when there is no view; the point mappings need both.
CImageContainer* IPainterDraw::Container() const {
    return m_view ? m_view->GetImageContainer() : nullptr;
}

bool IPainterDraw::Draw(PainterDevice* device, const ClipRect& client, const ClipRect& image,
                        bool forceRender) {
    // The argument order differs from this method's own: forceRender goes before the two
    // rectangles. The result is false without a painter, and otherwise the painter's own answer.
    return m_painter && m_painter->Draw(Container(), device, forceRender, client, image, true);
}

bool IPainterDraw::DrawUnkept(PainterDevice& device, const ClipRect& client, const ClipRect& image,
                              bool forceRender) {
    return m_painter &&
           m_painter->DrawUnkept(Container(), device, forceRender, client, image, true);
}

bool IPainterDraw::IsCurrentSurfaceValid() {
    return m_painter && m_painter->IsCurrentSurfaceValid();
}

void IPainterDraw::InvalidateSurfaces() {
    // Goes through the format's change notice; no drawing is started from here.
    if (m_painter)
        m_painter->GetFormat().OnFormatChanged(true);
}

bool IPainterDraw::WindowPointToPosition(IntPoint point, double& x, double& y, double& z,
                                         double& t) {
    // The view is tested too because its image rectangle is read in the call. When either pointer
    // is null the result is false and the output arguments keep their old values, so callers must
    // check the result before using them.
    return m_painter && m_view &&
           m_painter->WindowPointToPosition(&x, &y, &z, &t, point, Container(),
                                            m_view->GetImageRect(), true);
}

bool IPainterDraw::WindowPointToIndices(IntPoint point, std::int32_t& sample, std::int32_t& line,
                                        std::int32_t& plane, std::int32_t& time) {
    return m_painter && m_view &&
           m_painter->WindowPointToIndices(&sample, &line, &plane, &time, point, Container(),
                                           m_view->GetImageRect(), true);
}

bool IPainterDraw::PositionToWindowPoint(double x, double y, double z, double t, IntPoint& point) {
    return m_painter && m_view &&
           m_painter->PositionToWindowPoint(point, x, y, z, t, Container(), m_view->GetImageRect(),
                                            true);
}

bool IPainterDraw::IndicesToWindowPoint(std::int32_t sample, std::int32_t line, std::int32_t plane,
                                        std::int32_t time, IntPoint& point) {
    return m_painter && m_view &&
           m_painter->IndicesToWindowPoint(sample, line, plane, time, point, Container(),
                                           m_view->GetImageRect(), true);
}

bool IPainterDraw::GetZoomedExtent(ClipRect& extent) {
    // The two extent methods differ only in the extent type; both read the painter's current
    // format, and neither touches the extent when there is no painter.
    return m_painter && GetRenderExtent(extent, m_painter->GetFormat(), Container(),
                                        RenderExtentType::kZoomed, 1.0, true);
}

bool IPainterDraw::GetUnzoomedExtent(ClipRect& extent) {
    return m_painter && GetRenderExtent(extent, m_painter->GetFormat(), Container(),
                                        RenderExtentType::kUnzoomed, 1.0, true);
}

void IPainterDraw::ClearClipRegion() {
    if (m_painter)
        m_painter->GetFormat().ClearClipRegion();
}

bool IPainterDraw::HasWindowCoordinateOverlays() const {
    return m_painter && m_painter->m_windowCoordinateOverlays;
}

void IPainterDraw::SetClipRegion(std::int32_t xFirst, std::int32_t xEnd, std::int32_t yFirst,
                                 std::int32_t yEnd, std::int32_t zFirst, std::int32_t zEnd,
                                 std::int32_t tFirst, std::int32_t tEnd) {
    if (m_painter)
        m_painter->GetFormat().SetClipRegion(xFirst, xEnd, yFirst, yEnd, zFirst, zEnd, tFirst,
                                             tEnd);
}

} // namespace ostra
