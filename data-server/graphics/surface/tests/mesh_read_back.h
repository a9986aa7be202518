// What a published surface mesh draws, read back as OpenGL reads its strips, fans and triangles:
// each triangle as a turn of three positions starting at the least, so that two meshes of the
// same oriented triangles compare equal however they were cut into runs.
#pragma once

#include <data-server/graphics/surface/surface_mesh.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

namespace ostra::testing {

using Position = std::tuple<float, float, float>;
using Oriented = std::array<Position, 3>;

// A triangle as a turn of three positions, starting at the least.
inline Oriented oriented(Position a, Position b, Position c) {
    Oriented t{a, b, c};
    const auto least = std::min_element(t.begin(), t.end());
    std::rotate(t.begin(), least, t.end());
    return t;
}
inline Position at(const MeshVertex& v) {
    return {v.x, v.y, v.z};
}

struct ReadBack {
    std::multiset<Oriented> triangles;
    std::vector<std::int32_t> stripLengths, fanLengths;
    std::int64_t total = 0; // triangles + 2 of every run
};

// What the mesh draws, as OpenGL reads strips, fans and triangles.
inline ReadBack ReadBackMesh(const CSurfaceMesh& mesh) {
    ReadBack out;
    for (const bool cap : {false, true}) {
        const MeshGroup strips = cap ? MeshGroup::kCapStrips : MeshGroup::kSurfaceStrips;
        const MeshGroup fans = cap ? MeshGroup::kCapFans : MeshGroup::kSurfaceFans;
        const MeshGroup singles = cap ? MeshGroup::kCapTriangles : MeshGroup::kSurfaceTriangles;
        std::int64_t first = 0;
        const CPageArray<MeshVertex>& sv = mesh.Vertices(strips);
        for (std::int32_t s = 0; s < mesh.Lengths(strips)->GetCount(); ++s) {
            const std::int32_t n = (*mesh.Lengths(strips))[s];
            out.stripLengths.push_back(n);
            out.total += n;
            for (std::int32_t k = 0; k + 2 < n; ++k) {
                const MeshVertex* v = &sv[first + k];
                out.triangles.insert(k % 2 == 0 ? oriented(at(v[0]), at(v[1]), at(v[2]))
                                                : oriented(at(v[1]), at(v[0]), at(v[2])));
            }
            first += n;
        }
        first = 0;
        const CPageArray<MeshVertex>& fv = mesh.Vertices(fans);
        for (std::int32_t f = 0; f < mesh.Lengths(fans)->GetCount(); ++f) {
            const std::int32_t n = (*mesh.Lengths(fans))[f];
            out.fanLengths.push_back(n);
            out.total += n;
            for (std::int32_t k = 1; k + 1 < n; ++k)
                out.triangles.insert(
                    oriented(at(fv[first]), at(fv[first + k]), at(fv[first + k + 1])));
            first += n;
        }
        const CPageArray<MeshVertex>& tv = mesh.Vertices(singles);
        for (std::int32_t i = 0; i + 2 < tv.GetCount(); i += 3) {
            out.triangles.insert(oriented(at(tv[i]), at(tv[i + 1]), at(tv[i + 2])));
            out.total += 3;
        }
    }
    return out;
}

} // namespace ostra::testing
