// IPainterDraw: the drawing operations of a view's painter: drawing the view's image into a
// device, the state of its cached pictures, the mapping between window points and the image,
// the render extents and the clip region. Without a painter every operation answers 0 or none.
#pragma once

#include <data-server/display/render/row_render_frame.h>
#include <data-server/overlay/overlay_geometry.h>

#include <cstdint>

namespace ostra {

class CImageContainer;
class CImagePainter;
class IViewContext;
class PainterDevice;

class IPainterDraw {
public:
    void Bind(CImagePainter* painter, IViewContext* view) {
        m_painter = painter;
        m_view = view;
    }

    // Draws the view's image placed at `image` into the `client` part of the device; quiet.
    // `forceRender` renders the picture again rather than take the painter's cached one.
    bool Draw(PainterDevice* device, const ClipRect& client, const ClipRect& image,
              bool forceRender = false);
    // Draws a picture shown for this draw alone: rendered straight into the device's memory
    // where it can be, the painter's cached picture left stale (CImagePainter::DrawUnkept).
    bool DrawUnkept(PainterDevice& device, const ClipRect& client, const ClipRect& image,
                    bool forceRender = false);
    bool IsCurrentSurfaceValid();
    // Every cached picture must be rendered again.
    void InvalidateSurfaces();
    // Window point (at the view's image rectangle) to physical coordinates and voxel indices,
    // and back.
    bool WindowPointToPosition(IntPoint point, double& x, double& y, double& z, double& t);
    bool WindowPointToIndices(IntPoint point, std::int32_t& sample, std::int32_t& line,
                              std::int32_t& plane, std::int32_t& time);
    bool PositionToWindowPoint(double x, double y, double z, double t, IntPoint& point);
    bool IndicesToWindowPoint(std::int32_t sample, std::int32_t line, std::int32_t plane,
                              std::int32_t time, IntPoint& point);
    // The render extent of the view's image at the current zoom, and unzoomed; quiet.
    bool GetZoomedExtent(ClipRect& extent);
    bool GetUnzoomedExtent(ClipRect& extent);
    void ClearClipRegion();
    // The painter's window-coordinate overlay flag: the background is the painter's to draw.
    bool HasWindowCoordinateOverlays() const;
    void SetClipRegion(std::int32_t xFirst, std::int32_t xEnd, std::int32_t yFirst,
                       std::int32_t yEnd, std::int32_t zFirst, std::int32_t zEnd,
                       std::int32_t tFirst, std::int32_t tEnd);

private:
    CImageContainer* Container() const;

    CImagePainter* m_painter = nullptr;
    IViewContext* m_view = nullptr;
};

} // namespace ostra
