// The triangles a recorded OpenGL stream draws (glBegin(GL_TRIANGLES) ... glEnd with glNormal3f
// and glVertex3f between), or the Direct3D facade's recorded triangle lists: each triangle's
// corners in drawing order with the normal in effect for each, and how many normals it sent.
#pragma once

#include <data-server/graphics/device/direct3d_types.h>
#include <data-server/graphics/surface/tests/recording_gl.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace ostra::testing {

struct Point3 {
    float x = 0, y = 0, z = 0;
    auto key() const { return std::make_tuple(x, y, z); }
    bool operator<(const Point3& o) const { return key() < o.key(); }
    bool operator==(const Point3& o) const { return key() == o.key(); }
};

struct DrawnTriangle {
    std::array<Point3, 3> corners;
    std::array<Point3, 3> normals;
    int normalsSent = 0; // normals given between its first and third corner, the first's included
    auto key() const { return std::make_tuple(corners[0], corners[1], corners[2]); }
    bool operator<(const DrawnTriangle& o) const { return key() < o.key(); }
    bool operator==(const DrawnTriangle& o) const { return key() == o.key(); }
};

// What a stream of calls draws, and how its batches went.
struct DrawnStream {
    std::vector<DrawnTriangle> triangles;
    std::vector<int> batches;  // triangles of each glBegin ... glEnd, in order
    int swaps = 0;             // glEnd, glBegin after a question for the draw buffer
    std::vector<int> markers;  // the triangle count at each glColor3f (a test's marker)
    std::vector<float> marked; // the marker's red value
};

inline DrawnStream ParseDrawnStream(const std::vector<GlCall>& calls) {
    DrawnStream out;
    Point3 normal;
    int normalsInTriangle = 0;
    DrawnTriangle current;
    int corner = 0;
    int inBatch = -1;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const GlCall& c = calls[i];
        if (c.name == "glNormal3f") {
            normal = {static_cast<float>(c.args[0]), static_cast<float>(c.args[1]),
                      static_cast<float>(c.args[2])};
            ++normalsInTriangle;
        } else if (c.name == "glVertex3f") {
            current.corners[corner] = {static_cast<float>(c.args[0]), static_cast<float>(c.args[1]),
                                       static_cast<float>(c.args[2])};
            current.normals[corner] = normal;
            if (++corner == 3) {
                current.normalsSent = normalsInTriangle;
                out.triangles.push_back(current);
                corner = 0;
                normalsInTriangle = 0;
                if (inBatch >= 0)
                    ++inBatch;
            }
        } else if (c.name == "glBegin") {
            inBatch = 0;
        } else if (c.name == "glEnd") {
            if (inBatch >= 0)
                out.batches.push_back(inBatch);
            inBatch = -1;
            if (i >= 1 && calls[i - 1].name == "glGetIntegerv" && i + 1 < calls.size() &&
                calls[i + 1].name == "glBegin")
                ++out.swaps;
        } else if (c.name == "glColor3f") {
            out.markers.push_back(static_cast<int>(out.triangles.size()));
            out.marked.push_back(static_cast<float>(c.args[0]));
        }
    }
    return out;
}

// The triangles of the Direct3D facade's recorded lit primitives (triangle lists only).
inline std::vector<DrawnTriangle>
DrawnTriangleLists(const std::vector<std::pair<int, std::vector<LitVertex>>>& primitives) {
    std::vector<DrawnTriangle> out;
    for (const auto& [type, v] : primitives) {
        if (type != D3d::kTriangleList)
            continue;
        for (std::size_t k = 0; k + 2 < v.size(); k += 3) {
            DrawnTriangle t;
            for (std::size_t j = 0; j < 3; ++j) {
                t.corners[j] = {v[k + j].x, v[k + j].y, v[k + j].z};
                t.normals[j] = {v[k + j].nx, v[k + j].ny, v[k + j].nz};
            }
            t.normalsSent = 3;
            out.push_back(t);
        }
    }
    return out;
}

// The unit normal (V0 - V1) x (V0 - V2) of a drawn triangle, in double precision (zero for none).
inline std::array<double, 3> UnitNormal(const DrawnTriangle& t) {
    const Point3 &a = t.corners[0], &b = t.corners[1], &c = t.corners[2];
    const double ux = double(a.x) - b.x, uy = double(a.y) - b.y, uz = double(a.z) - b.z;
    const double wx = double(a.x) - c.x, wy = double(a.y) - c.y, wz = double(a.z) - c.z;
    std::array<double, 3> n = {uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length > 0)
        for (double& v : n)
            v /= length;
    return n;
}

} // namespace ostra::testing
