// COverlayTransform: the mapping between image coordinates (doubles) and the integer window
// coordinates of the view that shows an overlay, and back.
//
// Forward (image to window): x' = a11·x + a12·y + tx, y' = a21·x + a22·y + ty; inverse
// (window to image): x = b11·x' + b12·y' + ux, y = b21·x' + b22·y' + uy. The cross terms are
// always 0 but kept in the formulas. The default maps every point onto itself.
#pragma once

#include <data-server/overlay/overlay_geometry.h>

namespace ostra {

class COverlayTransform {
public:
    virtual ~COverlayTransform() = default;

    // Builds the mapping of `image` shown at the zoom into `window`. A zoom below 1e-6 counts as
    // 1. False, with the mapping unchanged, for a window or an image extent of width or height 0.
    virtual bool Set(const OverlayRect& window, const OverlayRect& image, double zoomX,
                     double zoomY);

    // Each result says whether the truncated point lies in the target rectangle (the right and
    // bottom edges excluded).
    bool ImageToWindow(double x, double y, double& wx, double& wy) const;
    bool ImageToWindow(std::int32_t x, std::int32_t y, std::int32_t& wx, std::int32_t& wy) const;
    bool WindowToImage(double wx, double wy, double& x, double& y) const;
    bool WindowToImage(std::int32_t wx, std::int32_t wy, std::int32_t& x, std::int32_t& y) const;

    // Both corners mapped forward and ordered; true when the result overlaps the window.
    bool ImageRectToWindow(OverlayRect& out, std::int32_t left, std::int32_t top,
                           std::int32_t right, std::int32_t bottom) const;
    // Both corners mapped back, ordered and clipped to the image; true when something is left.
    bool WindowRectToImage(OverlayRect& out, std::int32_t left, std::int32_t top,
                           std::int32_t right, std::int32_t bottom) const;

    double GetZoom() const;

    const OverlayRect& ImageRect() const { return m_image; }
    const OverlayRect& WindowRect() const { return m_window; }

private:
    double m_a11 = 1, m_a12 = 0, m_a21 = 0, m_a22 = 1;
    double m_b11 = 1, m_b12 = 0, m_b21 = 0, m_b22 = 1;
    double m_tx = 0, m_ty = 0;
    double m_ux = 0, m_uy = 0;
    OverlayRect m_image{0, 0, 1, 1};
    OverlayRect m_window{0, 0, 1, 1};
};

// The window point of an image point: through the transform when there is one, else the point
// itself.
OverlayPoint MapToWindow(const COverlayTransform* transform, OverlayPoint p);

} // namespace ostra
