// The image-to-window mapping of an overlay.
#include <data-server/overlay/overlay_transform.h>

#include <algorithm>
#include <cmath>

namespace ostra {

bool COverlayTransform::Set(const OverlayRect& window, const OverlayRect& image, double zoomX,
                            double zoomY) {
    // A zoom that is no number counts as too small as well.
    if (!(zoomX >= 1e-6))
        zoomX = 1.0;
    if (!(zoomY >= 1e-6))
        zoomY = 1.0;
    const double ex = image.left + (double(image.right) - image.left) / zoomX;
    const double ey = image.top + (double(image.bottom) - image.top) / zoomY;
    if (window.right == window.left || window.bottom == window.top)
        return false;
    if (std::abs(ex - image.left) < 1e-6 || std::abs(ey - image.top) < 1e-6)
        return false;
    m_window = window;
    m_a11 = (double(window.right) - window.left) / (ex - image.left);
    m_a22 = (double(window.bottom) - window.top) / (ey - image.top);
    m_a12 = m_a21 = 0;
    m_tx = window.left - image.left * m_a11;
    m_ty = window.top - image.top * m_a22;
    m_b11 = 1 / m_a11;
    m_b22 = 1 / m_a22;
    m_b12 = m_b21 = 0;
    m_ux = image.left - m_b11 * window.left;
    m_uy = image.top - m_b22 * window.top;
    m_image = {
        TruncToInt(std::min<double>(image.left, ex)), TruncToInt(std::min<double>(image.top, ey)),
        TruncToInt(std::max<double>(image.left, ex)), TruncToInt(std::max<double>(image.top, ey))};
    return true;
}

bool COverlayTransform::ImageToWindow(double x, double y, double& wx, double& wy) const {
    wx = m_a11 * x + m_a12 * y + m_tx;
    wy = m_a21 * x + m_a22 * y + m_ty;
    return m_window.Contains(TruncToInt(wx), TruncToInt(wy));
}

bool COverlayTransform::ImageToWindow(std::int32_t x, std::int32_t y, std::int32_t& wx,
                                      std::int32_t& wy) const {
    double dx = 0, dy = 0;
    ImageToWindow(double(x), double(y), dx, dy);
    wx = TruncToInt(dx);
    wy = TruncToInt(dy);
    return m_window.Contains(wx, wy);
}

bool COverlayTransform::WindowToImage(double wx, double wy, double& x, double& y) const {
    x = m_b11 * wx + m_b12 * wy + m_ux;
    y = m_b21 * wx + m_b22 * wy + m_uy;
    return m_image.Contains(TruncToInt(x), TruncToInt(y));
}

bool COverlayTransform::WindowToImage(std::int32_t wx, std::int32_t wy, std::int32_t& x,
                                      std::int32_t& y) const {
    double dx = 0, dy = 0;
    WindowToImage(double(wx), double(wy), dx, dy);
    x = TruncToInt(dx);
    y = TruncToInt(dy);
    return m_image.Contains(x, y);
}

namespace {
OverlayRect ordered(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}
} // namespace

bool COverlayTransform::ImageRectToWindow(OverlayRect& out, std::int32_t left, std::int32_t top,
                                          std::int32_t right, std::int32_t bottom) const {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ImageToWindow(left, top, x1, y1);
    ImageToWindow(right, bottom, x2, y2);
    out = ordered(x1, y1, x2, y2);
    return !IntersectRect(out, m_window).IsEmpty();
}

bool COverlayTransform::WindowRectToImage(OverlayRect& out, std::int32_t left, std::int32_t top,
                                          std::int32_t right, std::int32_t bottom) const {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    WindowToImage(left, top, x1, y1);
    WindowToImage(right, bottom, x2, y2);
    out = IntersectRect(ordered(x1, y1, x2, y2), m_image);
    return !out.IsEmpty();
}

double COverlayTransform::GetZoom() const {
    return std::abs(m_a11);
}

OverlayPoint MapToWindow(const COverlayTransform* transform, OverlayPoint p) {
    if (!transform)
        return p;
    OverlayPoint w;
    transform->ImageToWindow(p.x, p.y, w.x, w.y);
    return w;
}

} // namespace ostra
