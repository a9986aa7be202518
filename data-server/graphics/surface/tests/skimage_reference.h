// The crossings of an extraction against scikit-image's marching cubes on the same samples
// (tests/reference/marching_cubes.py): every vertex lies on one grid edge, so both sides are
// matched edge by edge and compared by their place along it.
#pragma once

#include <data-server/graphics/surface/record_pool.h>
#include <data-server/graphics/surface/surface_records.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace ostra::testing {

struct MarchingCubesReference {
    std::vector<float> vertices; // x, y, z in voxels
    double area = 0;
    std::string error;
};

// The reference for samples indexed z, y, x (bytes or words) at `level`.
template <class Sample>
MarchingCubesReference ScikitMarchingCubes(const std::vector<Sample>& samples, std::size_t nz,
                                           std::size_t ny, std::size_t nx, double level) {
    using platform::testing::NpyArray;
    const std::vector<double> levels = {level};
    const auto reference = platform::testing::RunPythonReference(
        KYR_TEST_SOURCE_DIR "/data-server/graphics/surface/tests/reference/marching_cubes.py",
        {{"volume", NpyArray::Of<Sample>(samples, {nz, ny, nx})},
         {"level", NpyArray::Of<double>(levels, {1})}},
        {"vertices", "area"});
    MarchingCubesReference out;
    if (!reference.ok) {
        out.error = reference.error;
        return out;
    }
    out.vertices = reference.outputs.at("vertices").template As<float>();
    out.area = reference.outputs.at("area").template As<double>()[0];
    return out;
}

// Whether the pool's vertices in use, divided by the voxel sizes, are the reference's crossings
// within `tolerance` voxels along their edges.
inline ::testing::AssertionResult SameCrossings(const RecordPool<SurfaceVertex>& pool,
                                                const std::vector<float>& theirs, float sx,
                                                float sy, float sz, float tolerance) {
    using Edge = std::array<int, 4>;
    const auto edgeOf = [](float x, float y, float z, float& t) {
        const float p[3] = {x, y, z};
        Edge e{-1, 0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const float whole = std::round(p[k]);
            const bool onSample = std::fabs(p[k] - whole) < 1e-4f;
            const float low = onSample ? whole : std::floor(p[k]);
            e[static_cast<std::size_t>(k) + 1] = static_cast<int>(low);
            if (!onSample) {
                e[0] = k;
                t = p[k] - low;
            }
        }
        return e;
    };
    std::map<Edge, float> ours;
    for (PoolIndex i = 0; i < static_cast<PoolIndex>(pool.records.GetCount()); ++i) {
        if (!pool.IsInUse(i))
            continue;
        const SurfaceVertex& p = pool[i];
        float t = 0;
        if (!ours.emplace(edgeOf(p.x / sx, p.y / sy, p.z / sz, t), t).second)
            return ::testing::AssertionFailure() << "two vertices on one edge";
    }
    if (ours.size() * 3 != theirs.size())
        return ::testing::AssertionFailure()
               << ours.size() << " crossings, the reference has " << theirs.size() / 3;
    for (std::size_t i = 0; i + 2 < theirs.size(); i += 3) {
        float t = 0;
        const auto found = ours.find(edgeOf(theirs[i], theirs[i + 1], theirs[i + 2], t));
        if (found == ours.end())
            return ::testing::AssertionFailure() << "no crossing at " << theirs[i] << " "
                                                 << theirs[i + 1] << " " << theirs[i + 2];
        if (std::fabs(found->second - t) > tolerance)
            return ::testing::AssertionFailure()
                   << "at " << theirs[i] << " " << theirs[i + 1] << " " << theirs[i + 2] << ": "
                   << found->second << " against " << t;
    }
    return ::testing::AssertionSuccess();
}

} // namespace ostra::testing
