// CPolygonCanvas3D: a small software renderer for schematic 3-D pictures: a perspective camera
// looking at a target point, 24-bit bottom-up pixel rows (blue, green, red) and a 32-bit depth
// word per pixel (bits 0-30 the depth, larger = nearer; bit 31 marks polygon edges while a
// polygon is filled), with filled polygons, open and closed polylines. No graphics library.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

struct CanvasPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class CPolygonCanvas3D {
public:
    using Matrix3 = std::array<std::array<double, 3>, 3>;
    static constexpr std::uint32_t kEdgeFlag = 0x80000000U;
    static constexpr std::uint32_t kDepthMax = 2147483647U;

    CPolygonCanvas3D();

    // Frees the old buffers, allocates width x height pixels of `background` (a 0x00BBGGRR
    // colour) with depth words 0 and sets up the camera: it stands `size` / tan(fov / 2) from
    // `target` along the third row of Rz(gamma) Rx(beta) Rz(alpha) (degrees), the canvas
    // diagonal spans the field of view and depth runs linearly from 0 at `nearZ` to kDepthMax at
    // `farZ` (both along the viewing axis, measured from the target). 0 on failure (no memory,
    // field of view outside 0 ... 180 or with a tangent below 1e-10, an empty canvas, a size or
    // depth range that is not positive, a target, angle or depth that is not finite).
    int Create(int width, int height, double nearZ, double farZ, const CanvasPoint& target,
               double size, double alpha, double beta, double gamma, double fieldOfView,
               std::uint32_t background);

    // A filled polygon with its edges in `edgeColor`; the depth inside follows the plane of
    // `plane` (three points) or, without it, of the first three points. 0 when fewer than three
    // points are given or remain after clipping, or when the plane is degenerate on screen.
    int FillPolygon(std::span<const CanvasPoint> points, std::uint32_t fillColor,
                    std::uint32_t edgeColor, const std::array<CanvasPoint, 3>* plane = nullptr);
    // count - 1 segments; 0 without buffers.
    int DrawPolyline(std::span<const CanvasPoint> points, std::uint32_t color);
    // count segments, the last back to the first; 0 without buffers.
    int DrawPolygonOutline(std::span<const CanvasPoint> points, std::uint32_t color);

    // The polygon clipped to the box (closed: the last point joins the first); empty when
    // nothing remains or fewer than two points are given. Points that are not finite lie
    // outside and are left out. The result grows as needed.
    static std::vector<CanvasPoint> ClipPolygon(std::span<const CanvasPoint> points, double xmin,
                                                double xmax, double ymin, double ymax, double zmin,
                                                double zmax);

    // Screen x, y (y up, row 0 at the bottom) and depth of a world point.
    CanvasPoint Project(const CanvasPoint& point) const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool HasPixels() const { return !m_pixels.empty(); }
    int PixelRowStride() const { return m_pixelStride; }
    // Bottom-up rows of PixelRowStride() bytes.
    const std::uint8_t* Pixels() const { return m_pixels.data(); }
    // The 0x00BBGGRR colour and the depth word at (x, y), row 0 at the bottom.
    std::uint32_t ColorAt(int x, int y) const;
    std::uint32_t DepthAt(int x, int y) const { return m_depth[Index(x, y)]; }
    // World to camera (scaled to pixels and depth units) and its inverse.
    const Matrix3& ForwardMatrix() const { return m_forward; }
    const Matrix3& InverseMatrix() const { return m_inverse; }
    const CanvasPoint& CameraPosition() const { return m_camera; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }
    // edge: a polygon's edge, already clipped; marks its pixels for the fill.
    void DrawSegment(CanvasPoint a, CanvasPoint b, std::uint32_t color, bool edge);
    template <bool kEdge>
    void Walk(const CanvasPoint& from, const CanvasPoint& to, std::uint32_t color);
    // ClipPolygon into reused buffers; box: xmin, xmax, ymin, ymax, zmin, zmax.
    static void ClipInto(std::span<const CanvasPoint> points, const std::array<double, 6>& box,
                         std::vector<CanvasPoint>& result, std::vector<CanvasPoint>& scratch);
    // slope: the depth's step from one pixel to the next (0 for a plane seen edge-on).
    void FillRow(int y, const CanvasPoint& normal, double constant, double slope,
                 std::uint32_t color);

    int m_width = 0;
    int m_height = 0;
    int m_pixelStride = 0;
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::uint32_t> m_depth;
    // Reused by FillPolygon.
    std::vector<CanvasPoint> m_projected;
    std::vector<CanvasPoint> m_clipped;
    std::vector<CanvasPoint> m_scratch;
    // Per row: the leftmost and rightmost pixel the edges of the polygon being filled marked.
    std::vector<int> m_rowLeft;
    std::vector<int> m_rowRight;
    Matrix3 m_forward{};
    Matrix3 m_inverse{};
    CanvasPoint m_translation;
    CanvasPoint m_camera;
    double m_centreX = 0.0;
    double m_centreY = 0.0;
    double m_depthOffset = 0.0;
    double m_distance = 0.0;
    double m_near = 0.0;
    double m_far = 0.0;
};

} // namespace ostra
