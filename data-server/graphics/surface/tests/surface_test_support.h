// What the surface tests share: a progress job whose stop request they control, and meshes they
// build (a sphere of strips and fans with outward normals, turning counter-clockwise seen from
// outside).
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/surface/surface_mesh.h>

#include <atomic>
#include <cmath>
#include <cstdint>

namespace ostra::testing {

// A job created with new and ended with Release(), whose stop request the test sets: after
// `stopAfter` questions answered "no" (negative: never).
class TestProgress : public CProgressThread {
public:
    bool WaitForStopRequest(std::int64_t) override {
        const std::int64_t asked = questions.fetch_add(1);
        return stopAfter.load() >= 0 && asked >= stopAfter.load();
    }
    std::atomic<std::int64_t> stopAfter{-1};
    std::atomic<std::int64_t> questions{0};
};

struct ProgressHolder {
    TestProgress* job = new TestProgress;
    ProgressHolder() { job->SetStep(1.0); }
    ~ProgressHolder() { job->Release(); }
    ProgressHolder(const ProgressHolder&) = delete;
    ProgressHolder& operator=(const ProgressHolder&) = delete;
};

// A sphere of radius r about (cx, cy, cz): `bands` latitude bands of `segments` quads, the inner
// bands as surface strips, the two polar caps as surface fans.
inline bool BuildSphereMesh(CSurfaceMesh& mesh, double r, double cx, double cy, double cz,
                            int bands, int segments) {
    const double pi = std::acos(-1.0);
    const auto point = [&](int band, int segment) {
        const double theta = pi * band / bands; // from the +z pole
        const double phi = 2 * pi * segment / segments;
        const double nx = std::sin(theta) * std::cos(phi), ny = std::sin(theta) * std::sin(phi),
                     nz = std::cos(theta);
        return MeshVertex{static_cast<float>(cx + r * nx), static_cast<float>(cy + r * ny),
                          static_cast<float>(cz + r * nz), static_cast<float>(nx),
                          static_cast<float>(ny),          static_cast<float>(nz)};
    };
    CPageArray<MeshVertex>& strips = mesh.Vertices(MeshGroup::kSurfaceStrips);
    CPageArray<MeshVertex>& fans = mesh.Vertices(MeshGroup::kSurfaceFans);
    for (int band = 1; band + 1 < bands; ++band) {
        MeshVertex* v = strips.Append(2 * (segments + 1));
        if (v == nullptr || !mesh.Lengths(MeshGroup::kSurfaceStrips)->PushValue(2 * (segments + 1)))
            return false;
        for (int s = 0; s <= segments; ++s) {
            *v++ = point(band, s);
            *v++ = point(band + 1, s);
        }
    }
    // The poles: centre first, the rim turning so that the faces point outwards.
    for (const bool north : {true, false}) {
        MeshVertex* v = fans.Append(segments + 2);
        if (v == nullptr || !mesh.Lengths(MeshGroup::kSurfaceFans)->PushValue(segments + 2))
            return false;
        *v++ = point(north ? 0 : bands, 0);
        for (int s = 0; s <= segments; ++s)
            *v++ = point(north ? 1 : bands - 1, north ? s : segments - s);
    }
    return true;
}

} // namespace ostra::testing
