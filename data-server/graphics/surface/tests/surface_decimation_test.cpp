// The decimated iso-surface thinned slab by slab while it is extracted: when vertices are
// evaluated and removed against the budgets, the cap queue always drained, a stop during the
// last pass, small features collapsed (or kept by the ordinary build and without a collapse
// distance), and the quality of a sphere and a torus brought to 5000 triangles: closed, of their
// Euler characteristic, near the analytic surface and (SciPy's k-d tree) the full mesh, of the
// same volume, and never much above the budget on the way.
#include <data-server/graphics/surface/streaming_surface_extractor.h>

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/surface/tests/inspected_mesh.h>
#include <data-server/graphics/surface/tests/mesh_read_back.h>
#include <data-server/graphics/surface/tests/test_volumes.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace ostra {
namespace {

using testing::MeshFaults;
using testing::Oriented;
using testing::Position;
using testing::VolumeHolder;

// The decimated surface with what its driver did recorded slab by slab.
class DrivenSurface final : public CStreamingSurfaceExtractor {
public:
    explicit DrivenSurface(bool family6 = true) : CStreamingSurfaceExtractor(family6) {}

    // Wraps the base step with measurements. The triangle count is taken before the base call
    // because that call may thin the mesh, and the count before thinning is what the budget is
    // judged by.
    bool FinishSlab(std::int32_t z, CProgressThread* progress) override {
        front = z;
        const std::int32_t before = GetMeshTriangleCount();
        const std::int64_t removedBefore = surfaceRemovals;
        // Lets the overridden evaluation and removal methods, which the base calls back into, tell
        // work done in a slab from work done in the last pass, where the budget checks do not
        // apply.
        inSlab = true;
        const bool ok = CStreamingSurfaceExtractor::FinishSlab(z, progress);
        inSlab = false;
        peak = std::max(peak, GetMeshTriangleCount());
        peak = std::max(peak, before);
        // Growth since the previous slab ended, so it must be read before lastCount is renewed. If
        // the last slab ended at 9000 triangles and this one starts at 12400, its cells added
        // 3400, however many are removed afterwards.
        largestSlab = std::max(largestSlab, before - lastCount);
        lastCount = GetMeshTriangleCount();
        // Summed over the slabs rather than overwritten, so a cap queue left undrained after one
        // slab still shows at the end. An absent queue counts as empty.
        capsLeft += CapQueue() != nullptr ? CapQueue()->GetCount() : 0;
        if (surfaceRemovals > removedBefore) {
            // A drain ran: it began above the budget and ended at the floor or with a quarter
            // of the floor queued.
            budgetBroken += before > MaxTriangles ? 0 : 1;
            // With a floor of 5000, a drain may end at 5000 triangles or fewer, or earlier, once
            // 1250 or fewer vertices are queued. Stopping above both limits counts as a broken
            // budget.
            const bool ended = GetMeshTriangleCount() <= TargetTriangles ||
                               SurfaceQueue()->GetCount() <= TargetTriangles / 4;
            budgetBroken += ended ? 0 : 1;
        }
        // Checks the whole mesh after the base has finished the slab. The first fault is kept with
        // its slab number, since later ones may merely follow from it.
        if (checkEverySlab) {
            const std::string faults = MeshFaults(*this);
            if (!faults.empty() && fault.empty())
                fault = "slab " + std::to_string(z) + ": " + faults;
        }
        return ok;
    }
    bool FinishExtraction(CProgressThread* progress) override {
        // Set before the base call so that a progress object polled during the pass already sees
        // it. It is not cleared again.
        inLastPass = true;
        // The counter is reached without an object, so its absolute value says nothing about this
        // surface. The tests use the difference between the readings on either side of the pass.
        stepsAtLastPass = StepCounter().load();
        const bool ok = CStreamingSurfaceExtractor::FinishExtraction(progress);
        stepsAfterLastPass = StepCounter().load();
        return ok;
    }
    std::int32_t EvaluateInteriorVertex(float& error, PoolIndex v) override {
        noteEvaluation(v);
        return CStreamingSurfaceExtractor::EvaluateInteriorVertex(error, v);
    }
    std::int32_t EvaluateFaceVertex(float& error, PoolIndex v) override {
        noteEvaluation(v);
        return CStreamingSurfaceExtractor::EvaluateFaceVertex(error, v);
    }
    // The floor is compared before the base call, which lowers the count: a removal begun at or
    // below TargetTriangles within a slab is a breach, while one that starts just above it and
    // lands below is not.
    bool RemoveInteriorVertex(PoolIndex v) override {
        ++surfaceRemovals;
        if (inSlab && GetMeshTriangleCount() <= TargetTriangles)
            ++budgetBroken;
        return checked(CStreamingSurfaceExtractor::RemoveInteriorVertex(v));
    }
    // Cap removals are counted apart and not held to the triangle budget, because the cap queue is
    // drained whatever the mesh size.
    bool RemoveFaceVertex(PoolIndex v) override {
        ++capRemovals;
        return checked(CStreamingSurfaceExtractor::RemoveFaceVertex(v));
    }
    // Counts calls, whether or not the collapse succeeds, so zero means that the pre-pass did not
    // run at all.
    bool CollapseSmallVertex(PoolIndex v, float distance) override {
        ++collapseCalls;
        return CStreamingSurfaceExtractor::CollapseSmallVertex(v, distance);
    }

    // Both switches run a check of the entire mesh, which is costly, so they are off by default
    // and used with small volumes.
    bool checkEverySlab = false, checkEveryRemoval = false;
    std::string fault;
    std::int32_t front = -2, peak = 0;
    std::int32_t largestSlab = 0, lastCount = 0; // the most triangles one slab's cells added
    // None of these tallies is reset between extractions, so each extraction needs a new
    // DrivenSurface for its figures to mean anything.
    std::int64_t surfaceRemovals = 0, capRemovals = 0, collapseCalls = 0, capsLeft = 0;
    std::int64_t budgetBroken = 0, evaluatedNearFront = 0, evaluatedInSlabs = 0;
    bool inSlab = false, inLastPass = false;
    std::uint32_t stepsAtLastPass = 0, stepsAfterLastPass = 0;

private:
    // Called before the base evaluates the vertex. Evaluations outside FinishSlab are ignored, as
    // there is no moving front to compare them with.
    void noteEvaluation(PoolIndex v) {
        if (!inSlab)
            return;
        ++evaluatedInSlabs;
        // At FinishSlab (z) the front is plane z + 1; the bin that comes round holds what was
        // made ring-size slices before it.
        const float newest = static_cast<float>(front + 2 - GetRingSize()) * GetVoxelSize(2);
        if (Vertices()[v].z > newest + 1e-4f)
            ++evaluatedNearFront;
    }
    // The argument is the result of a removal that has already happened, so the check sees the
    // mesh as that removal left it. The result is passed through unchanged, and the first fault is
    // kept.
    bool checked(bool ok) {
        if (checkEveryRemoval) {
            const std::string faults = MeshFaults(*this);
            if (!faults.empty() && fault.empty())
                fault = faults;
        }
        return ok;
    }
};

// What the published mesh holds, by positions.
struct Published {
    std::vector<Oriented> triangles;
    bool closed = false;
    std::int64_t euler = 0;
    double volume = 0;
    int components = 0;
    std::vector<int> componentSizes; // triangles of each
};

// Judges the mesh by corner positions instead of indices, so vertices with exactly equal
// coordinates count as one. The reference obtained from GetSurfaceData is given back as soon as
// the triangles are copied out.
Published publishedOf(CStreamingSurfaceExtractor& s) {
    Published out;
    CSurfaceMesh* mesh = s.GetSurfaceData();
    const std::multiset<Oriented> all = testing::ReadBackMesh(*mesh).triangles;
    CSurfaceMesh::Release(mesh);
    out.triangles.assign(all.begin(), all.end());
    std::map<std::pair<Position, Position>, int> edges;
    std::set<Position> vertices;
    for (const Oriented& t : out.triangles)
        for (int k = 0; k < 3; ++k) {
            // Edges are counted by direction, 0 to 1, 1 to 2 and 2 to 0, so that two neighbours
            // wound the same way round use their shared edge in opposite directions.
            edges[{t[static_cast<std::size_t>(k)], t[static_cast<std::size_t>((k + 1) % 3)]}] += 1;
            vertices.insert(t[static_cast<std::size_t>(k)]);
        }
    out.closed = true;
    std::set<std::pair<Position, Position>> undirected;
    for (const auto& [e, n] : edges) {
        const auto twin = edges.find({e.second, e.first});
        // Closed means that each directed edge occurs once and its reverse once. A border lacks
        // the reverse, and a flipped or duplicated triangle raises a count to 2. A mesh without
        // triangles passes as closed.
        out.closed = out.closed && n == 1 && twin != edges.end() && twin->second == 1;
        // Ordering the two ends folds both directions into one entry, as the Euler sum needs
        // undirected edges.
        undirected.insert(std::min(e, std::make_pair(e.second, e.first)));
    }
    // Vertices minus edges plus triangles: a tetrahedron gives 4 - 6 + 4 = 2, as does any closed
    // sphere-like surface, and a torus gives 0.
    out.euler = static_cast<std::int64_t>(vertices.size()) -
                static_cast<std::int64_t>(undirected.size()) +
                static_cast<std::int64_t>(out.triangles.size());
    for (const Oriented& t : out.triangles) {
        const auto& [ax, ay, az] = t[0];
        const auto& [bx, by, bz] = t[1];
        const auto& [cx, cy, cz] = t[2];
        // Signed volume of the tetrahedron from the origin to the triangle. Over a closed,
        // consistently wound surface the parts outside cancel, wherever the origin lies; reversed
        // winding would turn the sum negative.
        out.volume += (double(ax) * (double(by) * cz - double(bz) * cy) +
                       double(ay) * (double(bz) * cx - double(bx) * cz) +
                       double(az) * (double(bx) * cy - double(by) * cx)) /
                      6.0;
    }
    // Components: triangles joined through shared corners.
    std::map<Position, Position> parent;
    // Union-find lookup that points each visited entry at its grandparent on the way up, which
    // keeps the chains short.
    const std::function<Position(Position)> root = [&](Position p) {
        while (parent[p] != p)
            p = parent[p] = parent[parent[p]];
        return p;
    };
    // Each vertex must start as its own root. Otherwise the map would create a zero position as
    // its parent on first lookup and join unrelated components.
    for (const Position& v : vertices)
        parent[v] = v;
    for (const Oriented& t : out.triangles)
        for (int k = 1; k < 3; ++k)
            parent[root(t[static_cast<std::size_t>(k)])] = root(t[0]);
    std::map<Position, int> sizes;
    for (const Oriented& t : out.triangles)
        ++sizes[root(t[0])];
    out.components = static_cast<int>(sizes.size());
    // Sizes come out in the order of the root positions, not by size, so a caller that wants the
    // largest has to sort.
    for (const auto& [r, n] : sizes)
        out.componentSizes.push_back(n);
    return out;
}

// Points spread over every triangle on a grid of barycentric steps no longer than `spacing`
// along its longest side.
std::vector<double> densePoints(const std::vector<Oriented>& triangles, double spacing = 0.3) {
    std::vector<double> out;
    for (const Oriented& t : triangles) {
        const auto& [ax, ay, az] = t[0];
        const auto& [bx, by, bz] = t[1];
        const auto& [cx, cy, cz] = t[2];
        const auto length = [](double x, double y, double z) {
            return std::sqrt(x * x + y * y + z * z);
        };
        const double longest =
            std::max({length(bx - ax, by - ay, bz - az), length(cx - bx, cy - by, cz - bz),
                      length(ax - cx, ay - cy, az - cz)});
        // A longest side of 1.0 with spacing 0.3 gives 4 steps of 0.25 and 15 points. At least one
        // step is taken, so a degenerate triangle still yields its corners and nothing is divided
        // by zero.
        const int steps = std::max(1, static_cast<int>(std::ceil(longest / spacing)));
        for (int i = 0; i <= steps; ++i)
            for (int j = 0; i + j <= steps; ++j) {
                const double u = double(i) / steps, w = double(j) / steps, s = 1 - u - w;
                out.push_back(s * ax + u * bx + w * cx);
                out.push_back(s * ay + u * by + w * cy);
                out.push_back(s * az + u * bz + w * cz);
            }
    }
    return out;
}

// Takes flat x, y, z triples. If the reference run fails, the huge return value makes a distance
// check fail too, while the error text tells why.
double symmetricDistance(const std::vector<double>& a, const std::vector<double>& b,
                         std::string& error) {
    using platform::testing::NpyArray;
    const auto reference = platform::testing::RunPythonReference(
        KYR_TEST_SOURCE_DIR "/data-server/graphics/surface/tests/reference/mesh_distance.py",
        {{"a", NpyArray::Of<double>(a, {a.size() / 3, 3})},
         {"b", NpyArray::Of<double>(b, {b.size() / 3, 3})}},
        {"distance"});
    if (!reference.ok) {
        error = reference.error;
        return 1e30;
    }
    return reference.outputs.at("distance").As<double>()[0];
}

TEST(SurfaceDecimation, VerticesAreEvaluatedBehindTheFrontAndRemovedOnlyAboveTheBudget) {
    // The centre lies at 63.5, so radius 62 spans 1.5 to 125.5 and the sphere stays inside the
    // box.
    VolumeHolder sphere(testing::SphereVolume(128, 62));
    DrivenSurface surface;
    surface.MaxTriangles = 50000;
    surface.TargetTriangles = 25000;
    ASSERT_EQ(surface.ExtractSurface(sphere.volume, 0, 0, 0.5, nullptr), 1);
    EXPECT_GT(surface.peak, 50000) << "the sphere is large enough to reach the budget";
    EXPECT_GT(surface.surfaceRemovals, 0);
    EXPECT_EQ(surface.budgetBroken, 0);
    EXPECT_EQ(surface.collapseCalls, 0) << "depth 0: no pre-pass";
    EXPECT_GT(surface.evaluatedInSlabs, 10000);
    EXPECT_EQ(surface.evaluatedNearFront, 0);
    EXPECT_LE(surface.GetTriangleCount(), 25000);
}

TEST(SurfaceDecimation, TheCapQueueIsDrainedAfterEverySlabWhateverTheBudget) {
    VolumeHolder cut(testing::SphereVolume(40, 22)); // cut by every face of the box
    DrivenSurface surface;
    // No 32-bit count can exceed this limit, so surface thinning never becomes due and the
    // removals seen here are those of the caps.
    surface.MaxTriangles = surface.TargetTriangles = 0x7FFFFFFF;
    surface.checkEverySlab = true;
    ASSERT_EQ(surface.ExtractSurface(cut.volume, 0, 0, 0.5, nullptr), 1);
    EXPECT_GT(surface.capRemovals, 100);
    EXPECT_EQ(surface.capsLeft, 0);
    EXPECT_EQ(surface.surfaceRemovals, 0);
    EXPECT_EQ(surface.fault, "");
    const Published mesh = publishedOf(surface);
    EXPECT_TRUE(mesh.closed);
    EXPECT_EQ(mesh.euler, 2);
}

TEST(SurfaceDecimation, EveryRemovalLeavesTheMeshLinkedManifoldAndTheQueuesInPlace) {
    VolumeHolder sphere(testing::SphereVolume(32, 12.6));
    DrivenSurface surface;
    // A low budget forces many removals, while the small sphere keeps a full mesh check after each
    // one affordable.
    surface.MaxTriangles = 600;
    surface.TargetTriangles = 300;
    surface.checkEveryRemoval = true;
    ASSERT_EQ(surface.ExtractSurface(sphere.volume, 0, 0, 0.5, nullptr), 1);
    EXPECT_GT(surface.surfaceRemovals, 500);
    EXPECT_EQ(surface.fault, "");
    const Published mesh = publishedOf(surface);
    EXPECT_TRUE(mesh.closed);
    EXPECT_EQ(mesh.euler, 2);
}

// Stops once the last pass has begun.
class StopInTheLastPass : public CProgressThread {
public:
    explicit StopInTheLastPass(const DrivenSurface& s) : m_s(s) {}
    // Reads the flag that FinishExtraction sets, so slabs run undisturbed and each poll from the
    // last pass on asks for a stop. The surface must outlive this object, which holds a reference
    // to it.
    bool WaitForStopRequest(std::int64_t) override {
        if (m_s.inLastPass && asked == 0)
            asked = CStreamingSurfaceExtractor::StepCounter().load();
        return m_s.inLastPass;
    }
    std::uint32_t asked = 0;

private:
    const DrivenSurface& m_s;
};

TEST(SurfaceDecimation, AStopDuringTheLastPassEndsItWithin256Steps) {
    VolumeHolder sphere(testing::SphereVolume(48, 20));
    DrivenSurface surface;
    surface.MaxTriangles = 0x7FFFFFFF; // nothing removed until the last pass
    surface.TargetTriangles = 500;
    auto* job = new StopInTheLastPass(surface);
    job->SetStep(1.0);
    // A stop in the last pass is still expected to return 1: the surface is complete, just not
    // thinned down to the floor.
    EXPECT_EQ(surface.ExtractSurface(sphere.volume, 0, 0, 0.5, job), 1);
    EXPECT_LE(surface.stepsAfterLastPass - surface.stepsAtLastPass, 257u);
    EXPECT_GT(surface.GetTriangleCount(), 500) << "stopped before the floor";
    job->Release();
}

// A sphere of radius 30 and 20 one-voxel specks in a 128^3 volume.
CImageContainer* sphereAndSpecks() {
    return testing::MakeVolume(128, 128, 128, SampleType::k8Bit, [](int x, int y, int z) {
        const double c = 63.5;
        const double r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c));
        if (r <= 30)
            return 255;
        // Four voxels apart in x and y, six in z, far from the sphere.
        for (int k = 0; k < 20; ++k)
            if (x == 10 + (k % 4) * 4 && y == 10 + (k / 4) * 4 && z == 5 + 6 * k)
                return 255;
        return 0;
    });
}

TEST(SurfaceDecimation, SmallFeaturesAreCollapsedOnlyWithACollapseDistanceInTheFamily6Build) {
    VolumeHolder volume(sphereAndSpecks());
    struct Row {
        bool family6;
        double distance;
        bool collapsed;
    };
    int specks = 0;
    // The uncollapsed row comes first because the speck count is taken from it. The second shows
    // that a distance alone does nothing in the ordinary build.
    for (const Row row : {Row{true, 0, false}, Row{false, 3, false}, Row{true, 3, true}}) {
        DrivenSurface surface(row.family6);
        surface.CollapseDistance = row.distance;
        ASSERT_EQ(surface.ExtractSurface(volume.volume, 0, 0, 0.5, nullptr), 1);
        const Published mesh = publishedOf(surface);
        if (specks == 0)
            specks = mesh.components - 1;
        std::vector<int> sizes = mesh.componentSizes;
        std::sort(sizes.begin(), sizes.end());
        ASSERT_FALSE(sizes.empty());
        // The largest component is taken to be the sphere; what remains in sizes after the pop is
        // specks.
        const int sphere = sizes.back();
        sizes.pop_back();
        if (!row.collapsed) {
            EXPECT_EQ(mesh.components, 21) << row.family6 << " " << row.distance;
            EXPECT_TRUE(mesh.closed);
        } else {
            // A speck may vanish or survive as at most 4 triangles, the fewest that can close a
            // surface, as in a tetrahedron. With none left the loop has nothing to check.
            for (const int n : sizes)
                EXPECT_LE(n, 4);
            EXPECT_GT(sphere, 1000);
        }
        // Each closed speck contributes 2. With 20 of them and the sphere the total is 42, and 42
        // - 40 leaves the sphere's own 2.
        EXPECT_EQ(mesh.euler - 2 * static_cast<std::int64_t>(sizes.size()), 2)
            << "the sphere stays a sphere";
    }
    EXPECT_EQ(specks, 20);
}

struct QualityRow {
    const char* name;
    int side;
    double ring, tube; // a sphere of radius `ring` when tube is 0
    std::int64_t euler;
};

// The torus lies around the z axis: d is the offset from the ring circle within the plane. From
// the centre, (55, 0, 0) with ring 40 and tube 15 gives d = 15 and distance 0.
double analyticDistance(const QualityRow& row, double x, double y, double z) {
    const double c = (row.side - 1) / 2.0;
    x -= c, y -= c, z -= c;
    if (row.tube == 0)
        return std::fabs(std::sqrt(x * x + y * y + z * z) - row.ring);
    const double d = std::sqrt(x * x + y * y) - row.ring;
    return std::fabs(std::sqrt(d * d + z * z) - row.tube);
}

TEST(SurfaceDecimation, ASphereAndATorusBroughtTo5000TrianglesStayClosedNearAndOfTheirVolume) {
    // Both shapes fit inside their boxes: the sphere reaches 40 from a centre at 47.5, the torus
    // 40 + 15 = 55 from one at 63.5. No caps therefore disturb the Euler numbers.
    const QualityRow rows[] = {{"sphere", 96, 40, 0, 2}, {"torus", 128, 40, 15, 0}};
    for (const QualityRow& row : rows) {
        VolumeHolder volume(row.tube == 0 ? testing::SphereVolume(row.side, row.ring)
                                          : testing::TorusVolume(row.side, row.ring, row.tube));
        // The full mesh, and the most triangles one slab adds to it.
        DrivenSurface full;
        full.MaxTriangles = full.TargetTriangles = 0x7FFFFFFF;
        ASSERT_EQ(full.ExtractSurface(volume.volume, 0, 0, 0.5, nullptr), 1);
        const Published whole = publishedOf(full);
        ASSERT_TRUE(whole.closed) << row.name;
        DrivenSurface thin;
        thin.MaxTriangles = 10000;
        thin.TargetTriangles = 5000;
        ASSERT_EQ(thin.ExtractSurface(volume.volume, 0, 0, 0.5, nullptr), 1);
        const Published mesh = publishedOf(thin);
        // On a closed surface of fixed Euler number, removing a vertex costs two triangles; a
        // sphere of 5000 has 2502 vertices. The narrow range shows that the last pass reaches the
        // floor without overshooting far.
        EXPECT_GE(mesh.triangles.size(), 4990u) << row.name;
        EXPECT_LE(mesh.triangles.size(), 5000u) << row.name;
        EXPECT_TRUE(mesh.closed) << row.name;
        EXPECT_EQ(mesh.euler, row.euler) << row.name;
        // The tolerance is a share of the full volume, so inward winding, which makes that volume
        // negative, would fail here as well.
        EXPECT_NEAR(mesh.volume, whole.volume, 0.01 * whole.volume) << row.name;
        const std::vector<double> points = densePoints(mesh.triangles);
        double farthest = 0;
        // Measures from the thinned mesh to the ideal shape, which alone would not reveal a
        // missing piece. The comparison with the full mesh below complements it.
        for (std::size_t i = 0; i < points.size(); i += 3)
            farthest =
                std::max(farthest, analyticDistance(row, points[i], points[i + 1], points[i + 2]));
        EXPECT_LE(farthest, 0.5) << row.name;
        std::string error;
        const double apart = symmetricDistance(points, densePoints(whole.triangles), error);
        EXPECT_EQ(error, "");
        EXPECT_LE(apart, 1.0) << row.name;
        // On the way: at most the budget and three slabs' triangles.
        ASSERT_GT(full.largestSlab, 100);
        // Thinning happens at slab ends and may stop above the floor when few vertices are queued,
        // so the count can pass the budget for a while. The unthinned run supplies the slab size
        // for the allowance.
        EXPECT_LE(thin.peak, 10000 + 3 * full.largestSlab) << row.name;
        std::printf("%s: %zu -> %zu triangles, peak %d, %.3f voxels from the surface, %.3f from "
                    "the full mesh, slabs of up to %d\n",
                    row.name, whole.triangles.size(), mesh.triangles.size(), thin.peak, farthest,
                    apart, full.largestSlab);
    }
}

} // namespace
} // namespace ostra
