// The removal of one vertex from meshes the test builds: a valence-3 vertex of a closed surface,
// lone border triangles, a closed four-triangle piece, an ear already covered by an outer
// triangle, the ear a four-entry ring and a convex face ring clip first, a fan too large to
// remove (the mesh untouched); and on extracted meshes, vertex after vertex, the counts a
// closed and an open fan leave, with the links, vertex triangles and queue positions checked
// after every removal.
#include <data-server/graphics/surface/streaming_surface_extractor.h>

#include <data-server/graphics/surface/tests/inspected_mesh.h>
#include <data-server/graphics/surface/tests/linked_meshes.h>
#include <data-server/graphics/surface/tests/mesh_checks.h>
#include <data-server/graphics/surface/tests/test_volumes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <vector>

namespace ostra {
namespace {

using testing::MeshFaults;
using testing::MeshSpec;
using testing::SpecVertex;

// A surface whose pools hold the spec (vertex i and triangle i at index i).
struct Built {
    explicit Built(const MeshSpec& spec) {
        surface.SetPoolInitialCapacity(64);
        EXPECT_TRUE(surface.CreateQueues());
        for (CVertexQueue* queue : {surface.SurfaceQueue(), surface.CapQueue()})
            queue->SetPositionWords(&surface.Vertices().records, offsetof(SurfaceVertex, state));
        EXPECT_TRUE(testing::FillPools(spec, surface.Triangles(), surface.Vertices()));
    }
    std::set<std::set<PoolIndex>> triangleSets() {
        std::set<std::set<PoolIndex>> out;
        for (PoolIndex t = 0; t < static_cast<PoolIndex>(surface.Triangles().records.GetCount());
             ++t)
            if (surface.Triangles().IsInUse(t)) {
                const SurfaceTriangle& r = surface.Triangles()[t];
                out.insert({r.v[0], r.v[1], r.v[2]});
            }
        return out;
    }
    CStreamingSurfaceExtractor surface;
};

// An octahedron about the origin whose face (0, 2, 4) is split at a vertex 6 slightly outside.
MeshSpec splitOctahedron() {
    MeshSpec spec;
    for (const auto& p : std::vector<std::array<double, 3>>{
             {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0.4, 0.4, 0.4}})
        spec.vertices.push_back(SpecVertex(p[0], p[1], p[2], 1));
    spec.triangles = {{6, 2, 4}, {6, 4, 0}, {6, 0, 2}, {0, 4, 3}, {0, 3, 5},
                      {0, 5, 2}, {1, 2, 5}, {1, 5, 3}, {1, 3, 4}, {1, 4, 2}};
    return spec;
}

TEST(VertexRemoval, AValenceThreeVertexLeavesOneTriangleInItsFirstFanTrianglesStorage) {
    Built b(splitOctahedron());
    b.surface.Vertices()[6].tri = 0;
    ASSERT_EQ(b.surface.Triangles().live, 10);
    ASSERT_TRUE(b.surface.RemoveInteriorVertex(6));
    EXPECT_EQ(MeshFaults(b.surface), "");
    EXPECT_EQ(b.surface.Triangles().live, 8);
    EXPECT_FALSE(b.surface.Vertices().IsInUse(6));
    ASSERT_TRUE(b.surface.Triangles().IsInUse(0));
    const SurfaceTriangle& kept = b.surface.Triangles()[0];
    EXPECT_EQ((std::set<PoolIndex>{kept.v[0], kept.v[1], kept.v[2]}),
              (std::set<PoolIndex>{0, 2, 4}));
    EXPECT_FALSE(b.surface.Triangles().IsInUse(1));
    EXPECT_FALSE(b.surface.Triangles().IsInUse(2));
}

TEST(VertexRemoval, ALoneBorderTriangleGoesAndItsCornersMoveToItsOuterNeighbourOrAreFreed) {
    // Triangle 0 = (0, 1, 2) alone, or beside triangle 1 = (2, 1, 3) across 1-2.
    for (const bool beside : {false, true}) {
        MeshSpec spec;
        for (const auto& p :
             std::vector<std::array<double, 3>>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}})
            spec.vertices.push_back(SpecVertex(p[0], p[1], p[2], 1));
        spec.triangles = {{0, 1, 2}};
        if (beside)
            spec.triangles.push_back({2, 1, 3});
        Built b(spec);
        for (const PoolIndex v : {1, 2})
            b.surface.Vertices()[v].tri = 0;
        b.surface.Vertices()[1].state = b.surface.Vertices()[2].state = -2; // not queued
        ASSERT_TRUE(b.surface.RemoveInteriorVertex(0));
        EXPECT_EQ(MeshFaults(b.surface), "") << beside;
        EXPECT_FALSE(b.surface.Triangles().IsInUse(0));
        EXPECT_EQ(b.surface.Triangles().live, beside ? 1 : 0);
        for (const PoolIndex v : {1, 2}) {
            if (beside) {
                EXPECT_EQ(b.surface.Vertices()[v].tri, 1u);
            } else {
                EXPECT_FALSE(b.surface.Vertices().IsInUse(v)) << v;
            }
        }
    }
}

TEST(VertexRemoval, AVertexOfAClosedTetrahedronRemovesThePiece) {
    MeshSpec spec;
    for (const auto& p :
         std::vector<std::array<double, 3>>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}})
        spec.vertices.push_back(SpecVertex(p[0], p[1], p[2], 1));
    spec.triangles = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    Built b(spec);
    ASSERT_EQ(testing::OpenEdges(testing::Triangles{{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}),
              "");
    ASSERT_TRUE(b.surface.RemoveInteriorVertex(0));
    EXPECT_EQ(b.surface.Triangles().live, 0);
    EXPECT_EQ(b.surface.Vertices().live, 0);
}

TEST(VertexRemoval, TwoHoleEdgesOnOneOuterTriangleAbsorbItWithoutADoubledTriangle) {
    // V = 0 over the ring 1 ... 5 of an irregular pentagon, closed below by F = (1, 3, 2), which
    // borders the hole along 1-2 and 2-3, and by (1, 5, 4), (1, 4, 3).
    MeshSpec spec;
    spec.vertices.push_back(SpecVertex(0, 0, 1, 1));
    for (int i = 0; i < 5; ++i) {
        const double a = -2 * std::acos(-1.0) * i / 5;
        spec.vertices.push_back(SpecVertex(std::cos(a) * (1 + 0.1 * i), std::sin(a), 0, 1));
    }
    spec.triangles = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5},
                      {0, 5, 1}, {1, 3, 2}, {1, 5, 4}, {1, 4, 3}};
    Built b(spec);
    b.surface.Vertices()[0].tri = 0;
    ASSERT_TRUE(b.surface.RemoveInteriorVertex(0));
    EXPECT_EQ(MeshFaults(b.surface), "");
    EXPECT_FALSE(b.surface.Triangles().IsInUse(5)) << "F absorbed";
    EXPECT_FALSE(b.surface.Vertices().IsInUse(2)) << "the vertex only F held";
    // What is left is closed and holds no triangle twice (also not turned round).
    testing::Triangles left;
    std::set<std::set<PoolIndex>> sets;
    for (PoolIndex t = 0; t < static_cast<PoolIndex>(b.surface.Triangles().records.GetCount()); ++t)
        if (b.surface.Triangles().IsInUse(t)) {
            const SurfaceTriangle& r = b.surface.Triangles()[t];
            left.push_back({r.v[0], r.v[1], r.v[2]});
            EXPECT_TRUE(sets.insert({r.v[0], r.v[1], r.v[2]}).second) << "doubled " << t;
        }
    EXPECT_EQ(testing::OpenEdges(left), "");
}

// A fan around V = 0 of the ring vertices 1 ... n, closed, its outer sides open.
MeshSpec fanSpec(const std::array<double, 3>& centre,
                 const std::vector<std::array<double, 3>>& ring, std::uint32_t flags) {
    MeshSpec spec;
    spec.vertices.push_back(SpecVertex(centre[0], centre[1], centre[2], flags));
    for (const auto& p : ring)
        spec.vertices.push_back(SpecVertex(p[0], p[1], p[2], flags));
    const std::uint32_t n = static_cast<std::uint32_t>(ring.size());
    for (std::uint32_t i = 0; i < n; ++i)
        spec.triangles.push_back({0, 1 + i, 1 + (i + 1) % n});
    return spec;
}

double volume(const SurfaceVertex& v, const SurfaceVertex& a, const SurfaceVertex& b,
              const SurfaceVertex& c) {
    const double p[3] = {v.x - a.x, v.y - a.y, v.z - a.z}, q[3] = {v.x - b.x, v.y - b.y, v.z - b.z},
                 s[3] = {v.x - c.x, v.y - c.y, v.z - c.z};
    return std::fabs(p[0] * (q[1] * s[2] - q[2] * s[1]) + p[1] * (q[2] * s[0] - q[0] * s[2]) +
                     p[2] * (q[0] * s[1] - q[1] * s[0]));
}

TEST(VertexRemoval, FourRingEntriesClipTheEarOfLeastVolumeFirst) {
    // Four ears of four different volumes.
    const MeshSpec spec =
        fanSpec({0, 0, 0.5}, {{1.2, 0.1, 0.3}, {0, -1, 0.45}, {-0.8, 0.2, 0.1}, {0.1, 1, -0.6}}, 1);
    Built b(spec);
    b.surface.Vertices()[0].tri = 0;
    const auto& v = b.surface.Vertices();
    double least = 1e30, second = 1e30;
    std::set<PoolIndex> ear;
    for (PoolIndex i = 0; i < 4; ++i) {
        // The walk's ring runs 2, 3, 4, 1 (each triangle's corner before V), the ears likewise.
        const PoolIndex r[3] = {1 + (i + 1) % 4, 1 + (i + 2) % 4, 1 + (i + 3) % 4};
        const double vol = volume(v[0], v[r[0]], v[r[1]], v[r[2]]);
        if (vol < least) {
            second = least;
            least = vol;
            ear = {r[0], r[1], r[2]};
        } else {
            second = std::min(second, vol);
        }
    }
    ASSERT_GT(second - least, 0.05);
    ASSERT_TRUE(b.surface.RemoveInteriorVertex(0));
    EXPECT_EQ(MeshFaults(b.surface), "");
    EXPECT_EQ(b.surface.Triangles().live, 2);
    const SurfaceTriangle& first = b.surface.Triangles()[0];
    EXPECT_EQ((std::set<PoolIndex>{first.v[0], first.v[1], first.v[2]}), ear);
}

TEST(VertexRemoval, AConvexFaceRingClipsItsLargestEarFirst) {
    // A hexagon in the z-min face, clockwise seen from +z, one corner pushed far out.
    std::vector<std::array<double, 3>> ring;
    for (int i = 0; i < 6; ++i) {
        const double a = -2 * std::acos(-1.0) * i / 6, r = i == 3 ? 1.6 : 1.0;
        ring.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    Built b(fanSpec({0, 0, 0}, ring, 0x102));
    b.surface.Vertices()[0].tri = 0;
    float error = 0;
    ASSERT_EQ(b.surface.EvaluateFaceVertex(error, 0), CStreamingSurfaceExtractor::kEvaluated);
    ASSERT_LT(error, 1e30f);
    ASSERT_TRUE(b.surface.RemoveFaceVertex(0));
    EXPECT_EQ(MeshFaults(b.surface), "");
    EXPECT_EQ(b.surface.Triangles().live, 4);
    // The largest ear is the one whose middle corner stands out: 3, 4, 5 (vertex 4 at 1.6).
    const SurfaceTriangle& first = b.surface.Triangles()[0];
    EXPECT_EQ((std::set<PoolIndex>{first.v[0], first.v[1], first.v[2]}),
              (std::set<PoolIndex>{3, 4, 5}));
}

TEST(VertexRemoval, AFanOfTwentyTrianglesIsRefusedWithTheMeshUntouched) {
    std::vector<std::array<double, 3>> ring;
    for (int i = 0; i < 20; ++i) {
        const double a = -2 * std::acos(-1.0) * i / 20;
        ring.push_back({std::cos(a), std::sin(a), 0.1 * (i % 2)});
    }
    MeshSpec spec = fanSpec({0, 0, 0.5}, ring, 1);
    // Outer triangles over every ring side, so that a detached link would show.
    for (std::uint32_t i = 0; i < 20; ++i) {
        spec.vertices.push_back(SpecVertex(2 * ring[i][0], 2 * ring[i][1], 0, 1));
        spec.triangles.push_back({1 + (i + 1) % 20, 1 + i, 21 + i});
    }
    Built b(spec);
    std::vector<SurfaceTriangle> before;
    for (PoolIndex t = 0; t < 40; ++t)
        before.push_back(b.surface.Triangles()[t]);
    EXPECT_FALSE(b.surface.RemoveInteriorVertex(0));
    for (PoolIndex t = 0; t < 40; ++t)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(b.surface.Triangles()[t].n[k], before[t].n[k]) << t << " " << k;
    EXPECT_EQ(MeshFaults(b.surface), "");
    EXPECT_EQ(b.surface.Triangles().live, 40);
}

TEST(VertexRemoval, AVertexWhoseFanPassesOneSideTwiceIsSplitWithItsNeighbourIntoTwoDiscs) {
    // Two tetrahedra sharing the side v - R (v = 0, R = 1), linked so that v's fan runs through
    // both: a ring that passes R twice.
    MeshSpec spec;
    for (const auto& p : std::vector<std::array<double, 3>>{
             {0, 0, 0}, {0, 0, 1}, {1, 0, 0.5}, {1, 1, 0.5}, {-1, 0, 0.5}, {-1, -1, 0.5}})
        spec.vertices.push_back(SpecVertex(p[0], p[1], p[2], 1));
    // v -> R of the first links to R -> v of the second, and the other way round.
    spec.triangles = {{0, 1, 3}, {0, 4, 1}, {0, 1, 5}, {0, 2, 1},
                      {0, 3, 2}, {1, 2, 3}, {0, 5, 4}, {1, 4, 5}};
    Built b(spec);
    float error = 0;
    ASSERT_EQ(b.surface.EvaluateInteriorVertex(error, 0), CStreamingSurfaceExtractor::kPinched);
    ASSERT_TRUE(b.surface.EvaluateQueuedVertex(1)); // R: pinched, v not evaluated yet: waits
    ASSERT_EQ(b.surface.Vertices().live, 6);
    ASSERT_TRUE(b.surface.EvaluateQueuedVertex(0));
    EXPECT_EQ(MeshFaults(b.surface), "");
    EXPECT_EQ(b.surface.Vertices().live, 8) << "v and R each split in two";
    // Every vertex now has a single disc of three triangles, each tetrahedron a closed piece of
    // its own.
    for (PoolIndex v = 0; v < 8; ++v) {
        ASSERT_TRUE(b.surface.Vertices().IsInUse(v)) << v;
        EXPECT_EQ(b.surface.EvaluateInteriorVertex(error, v),
                  CStreamingSurfaceExtractor::kEvaluated)
            << v;
    }
    testing::Triangles all;
    for (PoolIndex t = 0; t < 8; ++t) {
        const SurfaceTriangle& r = b.surface.Triangles()[t];
        all.push_back({r.v[0], r.v[1], r.v[2]});
    }
    EXPECT_EQ(testing::OpenEdges(all), "");
    EXPECT_EQ(testing::EulerCharacteristic(all), 4) << "two spheres";
}

// Removes vertices of its extracted mesh one after another before it is published: the count
// each fan leaves and the mesh checked after every removal.
class RemovingMesh final : public CStreamingSurfaceExtractor {
public:
    bool FinishSlab(std::int32_t, CProgressThread*) override { return AdvanceRing(); }
    bool FinishExtraction(CProgressThread*) override {
        ReleaseWorkBuffers();
        VertexPool& vertices = Vertices();
        const PoolIndex records = static_cast<PoolIndex>(vertices.records.GetCount());
        for (PoolIndex v = 0; v < records && removed < 300; v += 7) {
            if (!vertices.IsInUse(v) || vertices[v].tri == kNoRecord ||
                (vertices[v].flags & SurfaceFlags::kKindMask) != 1)
                continue;
            float error = 0;
            if (EvaluateInteriorVertex(error, v) != kEvaluated)
                continue;
            // The test's own walk: the fan's size, whether it is open, and whether any two
            // sides of the hole share an outer triangle (then a covered ear saves more).
            int m = 0;
            bool open = false, covered = false;
            std::vector<PoolIndex> outers;
            for (PoolIndex t = vertices[v].tri;;) {
                const SurfaceTriangle& r = Triangles()[t];
                int k = 0;
                while (r.v[k] != v)
                    ++k;
                ++m;
                outers.push_back(r.n[(k + 1) % 3]);
                const PoolIndex next = r.n[(k + 2) % 3];
                if (next == kNoRecord) {
                    open = true;
                    break;
                }
                if (next == vertices[v].tri)
                    break;
                t = next;
            }
            for (std::size_t i = 0; i < outers.size(); ++i)
                for (std::size_t j = i + 1; j < outers.size(); ++j)
                    covered = covered || (outers[i] != kNoRecord && outers[i] == outers[j]);
            const std::int32_t before = Triangles().live;
            if (!RemoveInteriorVertex(v)) {
                fault = "refused";
                break;
            }
            ++removed;
            if (!covered && m >= 2) {
                const std::int32_t expected = open ? m - 1 : m - 2;
                if (before - Triangles().live != m - expected)
                    ++wrongCounts;
                ++(open ? openChecked : closedChecked);
            }
            const std::string faults = MeshFaults(*this);
            if (!faults.empty() && fault.empty())
                fault = faults;
        }
        return PublishMesh();
    }
    std::string fault;
    int removed = 0, wrongCounts = 0, openChecked = 0, closedChecked = 0;
};

TEST(VertexRemoval, VertexAfterVertexOfExtractedMeshesLeavesClosedFansTwoLessAndOpenOnesOneLess) {
    testing::VolumeHolder inside(testing::SphereVolume(32, 12.3));
    testing::VolumeHolder cut(testing::SphereVolume(24, 14.2));
    for (CImageContainer* volume : {inside.volume, cut.volume}) {
        RemovingMesh mesh;
        mesh.Closed = 0;
        mesh.MaxTriangles = mesh.TargetTriangles = 0x7FFFFFFF;
        ASSERT_EQ(mesh.ExtractSurface(volume, 0, 0, 0.5, nullptr), 1);
        EXPECT_EQ(mesh.fault, "");
        EXPECT_GT(mesh.removed, 100);
        EXPECT_EQ(mesh.wrongCounts, 0);
        EXPECT_GT(mesh.closedChecked, 50);
    }
}

} // namespace
} // namespace ostra
