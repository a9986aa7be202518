// The bounding frame of a rendered volume: the 12 edges of its box as a wire frame, those that
// run behind the box's own faces dimmed towards the background. One rule for every renderer
// that draws one: the surface drawers (OpenGL and Direct3D, with the box's corners projected by
// the device's matrices) and the shear-warp picture (its own frame matrix, depth the other way).
//
// A corner is hidden when a triangle of three other corners covers it in the picture and lies
// nearer there: all 35 triples are tried; a triple whose picture is a line (its matrix cannot be
// inverted) covers nothing. An edge is drawn in the hidden colour when either of its corners is
// hidden.
#pragma once

#include <data-server/graphics/volume/matrix3d.h>

#include <array>

namespace ostra {

// Which projected depth lies nearer to the viewer.
enum class FrameDepth { kSmallerIsNearer, kLargerIsNearer };

struct FrameColours {
    float visible[3];
    float hidden[3];
};

// Visible edges black on a light background (r + g + b above 1.5), else white; hidden edges
// (1 - blend) x visible + blend x background.
inline FrameColours FrameColoursFor(float r, float g, float b, float blend) {
    const float o = r + g + b > 1.5f ? 0.0f : 1.0f;
    const float background[3] = {r, g, b};
    FrameColours c{};
    for (int i = 0; i < 3; ++i) {
        c.visible[i] = o;
        c.hidden[i] = (1.0f - blend) * o + blend * background[i];
    }
    return c;
}

// The edges: every pair of corners a < b whose numbers differ in one bit, in the order a, b.
inline constexpr std::array<std::array<int, 2>, 12> kFrameEdges = {{{0, 1},
                                                                    {0, 2},
                                                                    {0, 4},
                                                                    {1, 3},
                                                                    {1, 5},
                                                                    {2, 3},
                                                                    {2, 6},
                                                                    {3, 7},
                                                                    {4, 5},
                                                                    {4, 6},
                                                                    {5, 7},
                                                                    {6, 7}}};

// Corner k of the box from `low` to `high`: bit 0 of k picks the x of high, bit 1 y, bit 2 z.
inline Point3D FrameCorner(int k, const Point3D& low, const Point3D& high) {
    return {(k & 1) != 0 ? high.x : low.x, (k & 2) != 0 ? high.y : low.y,
            (k & 4) != 0 ? high.z : low.z};
}

// The eight corners of the box as `projection` maps them (with its division by w).
inline std::array<Point3D, 8> ProjectFrameCorners(const CMatrix3D& projection, const Point3D& low,
                                                  const Point3D& high) {
    std::array<Point3D, 8> p;
    for (int k = 0; k < 8; ++k)
        p[static_cast<std::size_t>(k)] = projection.TransformPoint(FrameCorner(k, low, high));
    return p;
}

// Whether the triangle (a, b, c) covers p in the picture and lies nearer there.
inline bool FrameTriangleHides(const Point3D& a, const Point3D& b, const Point3D& c,
                               const Point3D& p, FrameDepth depth) {
    CMatrix3D m;
    const double rows[3][3] = {{a.x, b.x, c.x}, {a.y, b.y, c.y}, {1, 1, 1}};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            m.SetElement(r, col, rows[r][col]);
    if (!m.Invert())
        return false;
    double weight[3];
    for (int r = 0; r < 3; ++r) {
        weight[r] = m.GetElement(r, 0) * p.x + m.GetElement(r, 1) * p.y + m.GetElement(r, 2);
        if (!(weight[r] >= 0.0 && weight[r] <= 1.0))
            return false;
    }
    const double z = weight[0] * a.z + weight[1] * b.z + weight[2] * c.z;
    return depth == FrameDepth::kSmallerIsNearer ? z < p.z : z > p.z;
}

// Which of the eight projected corners the box hides.
inline std::array<bool, 8> HiddenFrameCorners(const std::array<Point3D, 8>& corners,
                                              FrameDepth depth) {
    std::array<bool, 8> hidden{};
    for (int k = 0; k < 8; ++k)
        for (int a = 0; a < 8 && !hidden[static_cast<std::size_t>(k)]; ++a)
            for (int b = a + 1; b < 8 && !hidden[static_cast<std::size_t>(k)]; ++b)
                for (int c = b + 1; c < 8; ++c) {
                    if (a == k || b == k || c == k)
                        continue;
                    const auto at = [&](int i) { return corners[static_cast<std::size_t>(i)]; };
                    if (FrameTriangleHides(at(a), at(b), at(c), at(k), depth)) {
                        hidden[static_cast<std::size_t>(k)] = true;
                        break;
                    }
                }
    return hidden;
}

// `line`(a, b, colour) for each of the 12 edges in order, with the hidden colour where a corner
// is hidden.
template <class Line>
void ForEachFrameEdge(const std::array<bool, 8>& hidden, const FrameColours& colours, Line line) {
    for (const auto& [a, b] : kFrameEdges) {
        const bool dim = hidden[static_cast<std::size_t>(a)] || hidden[static_cast<std::size_t>(b)];
        line(a, b, dim ? colours.hidden : colours.visible);
    }
}

} // namespace ostra
