// What the extraction tests measure of a triangle soup over a vertex pool: whether it is closed
// (every edge in exactly two triangles, once in each direction; or, of the polygons before they
// are cut, every side in two polygons), the volume it encloses, its area and its Euler
// characteristic.
#pragma once

#include <data-server/graphics/surface/record_pool.h>
#include <data-server/graphics/surface/surface_records.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ostra::testing {

using Triangles = std::vector<std::array<PoolIndex, 3>>;

using DirectedSides = std::map<std::pair<PoolIndex, PoolIndex>, int>;

// How often each side (a, b) between corners next to each other occurs, of every polygon.
template <class Polygons>
DirectedSides CountSides(const Polygons& polygons) {
    DirectedSides directed;
    for (const auto& p : polygons)
        for (std::size_t k = 0; k < p.size(); ++k)
            ++directed[{p[k], p[(k + 1) % p.size()]}];
    return directed;
}

// Empty when every side occurs as often as `wanted` says for its count and its reverse's, else
// what is wrong with the first that does not.
template <class Wanted>
std::string FirstBadSide(const DirectedSides& directed, Wanted wanted) {
    for (const auto& [side, count] : directed) {
        const auto back = directed.find({side.second, side.first});
        const int reverse = back == directed.end() ? 0 : back->second;
        if (!wanted(count, reverse)) {
            std::ostringstream out;
            out << "edge " << side.first << "-" << side.second << " " << count << " times, back "
                << reverse << " times";
            return out.str();
        }
    }
    return {};
}

// Empty when closed, else what is wrong with the first bad edge.
inline std::string OpenEdges(const Triangles& triangles) {
    return FirstBadSide(CountSides(triangles),
                        [](int count, int reverse) { return count == 1 && reverse == 1; });
}

// The same of the polygons as the cases emit them.
inline std::string OpenPolygonSides(const std::vector<std::vector<PoolIndex>>& polygons) {
    return FirstBadSide(CountSides(polygons),
                        [](int count, int reverse) { return count == 1 && reverse == 1; });
}

// Empty when every edge of the triangles is met as often in one direction as in the other (a
// closed surface, which may touch itself where two cells cut their polygons along one line).
inline std::string UnbalancedEdges(const Triangles& triangles) {
    return FirstBadSide(CountSides(triangles),
                        [](int count, int reverse) { return count == reverse; });
}

inline double EnclosedVolume(const Triangles& triangles, const RecordPool<SurfaceVertex>& pool) {
    double volume = 0;
    for (const auto& t : triangles) {
        const SurfaceVertex &a = pool[t[0]], &b = pool[t[1]], &c = pool[t[2]];
        volume += (double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
                   double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
                   double(a.z) * (double(b.x) * c.y - double(b.y) * c.x)) /
                  6.0;
    }
    return volume;
}

inline double SurfaceArea(const Triangles& triangles, const RecordPool<SurfaceVertex>& pool) {
    double area = 0;
    for (const auto& t : triangles) {
        const SurfaceVertex &a = pool[t[0]], &b = pool[t[1]], &c = pool[t[2]];
        const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
        const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        area += std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
    }
    return area;
}

inline std::int64_t EulerCharacteristic(const Triangles& triangles) {
    std::set<PoolIndex> vertices;
    std::set<std::pair<PoolIndex, PoolIndex>> edges;
    for (const auto& t : triangles)
        for (int k = 0; k < 3; ++k) {
            const PoolIndex a = t[static_cast<std::size_t>(k)];
            const PoolIndex b = t[static_cast<std::size_t>((k + 1) % 3)];
            vertices.insert(a);
            edges.insert({std::min(a, b), std::max(a, b)});
        }
    return static_cast<std::int64_t>(vertices.size()) - static_cast<std::int64_t>(edges.size()) +
           static_cast<std::int64_t>(triangles.size());
}

} // namespace ostra::testing
