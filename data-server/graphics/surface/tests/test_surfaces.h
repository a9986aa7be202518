// A streaming iso-surface for the tests: its polygons kept as they come (and cut into triangles
// as the streamed build cuts them: quadrilaterals along the shorter diagonal, polygons at their
// shortest diagonals), the slice operations of the simplification recorded and otherwise left
// out.
#pragma once

#include <data-server/graphics/surface/streaming_surface_extractor.h>

#include <array>
#include <vector>

namespace ostra::testing {

struct EmittedPolygon {
    enum class Way { kDirect, kListed };
    Way way;
    std::vector<PoolIndex> corners;
};

class KeptSurface final : public CStreamingSurfaceExtractor {
public:
    void AddTriangleDirect(PoolIndex a, PoolIndex b, PoolIndex c) override {
        keep(EmittedPolygon::Way::kDirect, {a, b, c});
    }
    void AddQuadDirect(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) override {
        keep(EmittedPolygon::Way::kDirect, {a, b, c, d});
    }
    void AddPentagonDirect(const PoolIndex* five) override {
        keep(EmittedPolygon::Way::kDirect, {five, five + 5});
    }
    void AddTriangle(PoolIndex a, PoolIndex b, PoolIndex c) override {
        keep(EmittedPolygon::Way::kListed, {a, b, c});
    }
    void AddQuad(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) override {
        keep(EmittedPolygon::Way::kListed, {a, b, c, d});
    }
    void AddPolygon(int n, const PoolIndex* corners) override {
        keep(EmittedPolygon::Way::kListed, {corners, corners + n});
    }

    bool BeginExtraction() override {
        ++begun;
        return CStreamingSurfaceExtractor::BeginExtraction();
    }
    bool FinishSlab(std::int32_t z, CProgressThread*) override {
        slabs.push_back(z);
        return true;
    }
    bool FinishExtraction(CProgressThread*) override {
        ++finished;
        return true;
    }

    std::vector<EmittedPolygon> polygons;
    std::vector<std::array<PoolIndex, 3>> triangles;
    std::vector<std::int32_t> slabs;
    int begun = 0;
    int finished = 0;

private:
    void keep(EmittedPolygon::Way way, std::vector<PoolIndex> corners) {
        const auto triangle = [this](PoolIndex a, PoolIndex b, PoolIndex c) {
            triangles.push_back({a, b, c});
        };
        if (corners.size() == 3)
            triangle(corners[0], corners[1], corners[2]);
        else if (corners.size() == 4)
            SplitQuadrilateral(corners[0], corners[1], corners[2], corners[3], Vertices(),
                               triangle);
        else
            TriangulatePolygon(static_cast<int>(corners.size()), corners.data(), Vertices(),
                               triangle);
        polygons.push_back({way, std::move(corners)});
    }
};

// The surface of the pool tests.
using PoolSurface = KeptSurface;

} // namespace ostra::testing
