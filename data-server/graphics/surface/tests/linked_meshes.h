// Linked meshes for the surface tests and the benchmark, as an extraction leaves them in the
// pools: vertex records (position, flags) and triangles turning counter-clockwise seen from
// outside, each triangle linked to its neighbours across its edges and each vertex to one of its
// triangles. An icosphere (surface vertices) and a cube whose faces are caps.
#pragma once

#include <data-server/graphics/surface/record_pool.h>
#include <data-server/graphics/surface/surface_records.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ostra::testing {

struct MeshSpec {
    std::vector<SurfaceVertex> vertices;
    std::vector<std::array<std::uint32_t, 3>> triangles;
};

inline SurfaceVertex SpecVertex(double x, double y, double z, std::uint32_t flags = 0) {
    return SurfaceVertex{static_cast<float>(x),
                         static_cast<float>(y),
                         static_cast<float>(z),
                         kNoRecord,
                         -1,
                         flags,
                         0,
                         0,
                         0};
}

// The icosahedron's faces cut into frequency x frequency triangles each, on a sphere of radius r
// about (c, c, c): 20 x frequency^2 triangles. A point shared by faces is made once, from its
// weights of the icosahedron's corners in one order, so that every face meets the same point.
inline MeshSpec Icosphere(int frequency, double r, double c) {
    const double t = (1.0 + std::sqrt(5.0)) / 2.0;
    const double corners[12][3] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                   {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                   {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    MeshSpec spec;
    std::map<std::vector<std::pair<int, int>>, std::uint32_t> made;
    const auto point = [&](const int face[3], int i, int j) {
        std::vector<std::pair<int, int>> key;
        const int weights[3] = {frequency - i - j, i, j};
        for (int k = 0; k < 3; ++k)
            if (weights[k] != 0)
                key.emplace_back(face[k], weights[k]);
        std::sort(key.begin(), key.end());
        const auto found = made.find(key);
        if (found != made.end())
            return found->second;
        double p[3] = {0, 0, 0};
        for (const auto& [corner, weight] : key)
            for (int a = 0; a < 3; ++a)
                p[a] += corners[corner][a] * weight / frequency;
        const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const auto index = static_cast<std::uint32_t>(spec.vertices.size());
        spec.vertices.push_back(
            SpecVertex(c + r * p[0] / length, c + r * p[1] / length, c + r * p[2] / length));
        made.emplace(key, index);
        return index;
    };
    for (const auto& face : faces)
        for (int i = 0; i < frequency; ++i)
            for (int j = 0; i + j < frequency; ++j) {
                spec.triangles.push_back(
                    {point(face, i, j), point(face, i + 1, j), point(face, i, j + 1)});
                if (i + j + 1 < frequency)
                    spec.triangles.push_back(
                        {point(face, i + 1, j), point(face, i + 1, j + 1), point(face, i, j + 1)});
            }
    return spec;
}

// The box 0 ... n on every axis, each face cut into n x n squares of two cap triangles; every
// vertex flagged with the faces it lies on (kind 3 minus their number).
inline MeshSpec CappedCube(int n) {
    MeshSpec spec;
    std::map<std::array<int, 3>, std::uint32_t> made;
    const auto point = [&](std::array<int, 3> p) {
        const auto found = made.find(p);
        if (found != made.end())
            return found->second;
        std::uint32_t flags = 0;
        int faces = 0;
        for (int a = 0; a < 3; ++a) {
            if (p[static_cast<std::size_t>(a)] == 0)
                flags |= SurfaceFlags::kFaceXMin << (2 * a);
            if (p[static_cast<std::size_t>(a)] == n)
                flags |= SurfaceFlags::kFaceXMax << (2 * a);
            faces += p[static_cast<std::size_t>(a)] == 0 || p[static_cast<std::size_t>(a)] == n;
        }
        const auto index = static_cast<std::uint32_t>(spec.vertices.size());
        spec.vertices.push_back(
            SpecVertex(p[0], p[1], p[2], flags | static_cast<std::uint32_t>(3 - faces)));
        made.emplace(p, index);
        return index;
    };
    // Each face: an origin and two axes whose cross product points out of the box.
    struct Face {
        std::array<int, 3> origin, u, v;
    };
    const Face faces[6] = {{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{n, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                           {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, n, 0}, {0, 0, 1}, {1, 0, 0}},
                           {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, n}, {1, 0, 0}, {0, 1, 0}}};
    for (const Face& f : faces)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const auto at = [&](int a, int b) {
                    std::array<int, 3> p{};
                    for (std::size_t k = 0; k < 3; ++k)
                        p[k] = f.origin[k] + a * f.u[k] + b * f.v[k];
                    return point(p);
                };
                spec.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
                spec.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
            }
    return spec;
}

// The spec's vertices and triangles into the pools (first index of each: the return values),
// triangles linked across their shared edges, each vertex to its first triangle.
inline bool FillPools(const MeshSpec& spec, RecordPool<SurfaceTriangle>& triangles,
                      RecordPool<SurfaceVertex>& vertices) {
    std::vector<PoolIndex> v(spec.vertices.size()), t(spec.triangles.size());
    if (!AllocRecords(vertices, v.data(), static_cast<std::int32_t>(v.size())) ||
        !AllocRecords(triangles, t.data(), static_cast<std::int32_t>(t.size())))
        return false;
    for (std::size_t i = 0; i < v.size(); ++i)
        vertices[v[i]] = spec.vertices[i];
    std::unordered_map<std::uint64_t, std::pair<PoolIndex, int>> edges;
    const auto key = [](PoolIndex a, PoolIndex b) { return std::uint64_t{a} << 32 | b; };
    for (std::size_t i = 0; i < t.size(); ++i) {
        SurfaceTriangle& r = triangles[t[i]];
        for (int k = 0; k < 3; ++k) {
            r.v[k] = v[spec.triangles[i][static_cast<std::size_t>(k)]];
            r.n[k] = kNoRecord;
        }
        r.faceClass = -1;
        r.available = 0;
        for (int k = 0; k < 3; ++k) {
            SurfaceVertex& corner = vertices[r.v[k]];
            if (corner.tri == kNoRecord)
                corner.tri = t[i];
            const PoolIndex a = r.v[k], b = r.v[(k + 1) % 3];
            const auto twin = edges.find(key(b, a));
            if (twin != edges.end()) {
                r.n[k] = twin->second.first;
                triangles[twin->second.first].n[twin->second.second] = t[i];
                edges.erase(twin);
            } else {
                edges.emplace(key(a, b), std::make_pair(t[i], k));
            }
        }
    }
    return true;
}

} // namespace ostra::testing
