// The strip builder on meshes linked as an extraction links them: a lone triangle, a long band
// cut into strips of 101 triangles, the face classes of cap and edge triangles, the normals of
// cap and boundary vertices, empty pools; and on an icosphere and a capped cube the very
// triangles of the pools come back from the strips, fans and triangles, within the run limits.
// A failing append leaves the pools as they were.
#include <data-server/graphics/surface/triangle_strip_builder.h>

#include <data-server/graphics/surface/tests/linked_meshes.h>
#include <data-server/graphics/surface/tests/test_page_system.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace ostra {
namespace {

using testing::CappedCube;
using testing::FillPools;
using testing::Icosphere;
using testing::MeshSpec;
using testing::SpecVertex;

using Position = std::tuple<float, float, float>;
using Oriented = std::array<Position, 3>;

// A successful build empties both pools, so a test that compares against them reads what it needs
// before it calls BuildFromPools.
struct Pools {
    RecordPool<SurfaceTriangle> triangles;
    RecordPool<SurfaceVertex> vertices;
};

// A triangle as a turn of three positions, starting at the least.
Oriented oriented(Position a, Position b, Position c) {
    // Rotating instead of sorting keeps the winding. (1,0,0), (0,1,0), (0,0,0) becomes (0,0,0),
    // (1,0,0), (0,1,0), while the same corners wound the other way become (0,0,0), (0,1,0),
    // (1,0,0), so a flipped triangle compares unequal.
    Oriented t{a, b, c};
    const auto least = std::min_element(t.begin(), t.end());
    std::rotate(t.begin(), least, t.end());
    return t;
}
// Positions are compared exactly, without tolerance: the mesh must carry the very floats of the
// pool vertices.
Position at(const MeshVertex& v) {
    return {v.x, v.y, v.z};
}

// A multiset, so that a triangle drawn twice differs from one drawn once. The lengths count
// vertices, not triangles.
struct ReadBack {
    std::multiset<Oriented> triangles;
    std::vector<std::int32_t> stripLengths, fanLengths;
    std::int64_t total = 0; // triangles + 2 of every run
};

// What the mesh draws, as OpenGL reads strips, fans and triangles.
ReadBack readBack(const CSurfaceMesh& mesh) {
    ReadBack out;
    // Cap and surface triangles go into one multiset, so comparing it with the pools does not tell
    // in which of the two classes a triangle was drawn.
    for (const bool cap : {false, true}) {
        const MeshGroup strips = cap ? MeshGroup::kCapStrips : MeshGroup::kSurfaceStrips;
        const MeshGroup fans = cap ? MeshGroup::kCapFans : MeshGroup::kSurfaceFans;
        const MeshGroup singles = cap ? MeshGroup::kCapTriangles : MeshGroup::kSurfaceTriangles;
        // The runs of a group lie end to end in one vertex array; `first` is where the current run
        // starts, advanced by each run's length.
        std::int64_t first = 0;
        const CPageArray<MeshVertex>& sv = mesh.Vertices(strips);
        for (std::int32_t s = 0; s < mesh.Lengths(strips)->GetCount(); ++s) {
            const std::int32_t n = (*mesh.Lengths(strips))[s];
            out.stripLengths.push_back(n);
            out.total += n;
            for (std::int32_t k = 0; k + 2 < n; ++k) {
                // Reading v[1] and v[2] through this pointer relies on the page array being
                // contiguous.
                const MeshVertex* v = &sv[first + k];
                // Every second triangle of a strip is wound the other way, so its first two
                // corners are swapped: a, b, c, d reads as (a, b, c) and (c, b, d). The parity
                // counts from the start of the strip, not of the array, since a strip may begin at
                // an odd index.
                out.triangles.insert(k % 2 == 0 ? oriented(at(v[0]), at(v[1]), at(v[2]))
                                                : oriented(at(v[1]), at(v[0]), at(v[2])));
            }
            first += n;
        }
        // Fans have their own vertex array, so the offset starts over.
        first = 0;
        const CPageArray<MeshVertex>& fv = mesh.Vertices(fans);
        for (std::int32_t f = 0; f < mesh.Lengths(fans)->GetCount(); ++f) {
            const std::int32_t n = (*mesh.Lengths(fans))[f];
            out.fanLengths.push_back(n);
            out.total += n;
            // The first vertex is the hub of all triangles in the fan; a run of 5 vertices gives k
            // = 1, 2, 3, hence 3 triangles.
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

// The same form as ReadBack::triangles, taken from the pool records, so the two can be compared
// directly.
std::multiset<Oriented> poolTriangles(const Pools& p) {
    std::multiset<Oriented> out;
    const auto pos = [&](PoolIndex v) {
        const SurfaceVertex& r = p.vertices[v];
        return Position{r.x, r.y, r.z};
    };
    // The record count includes freed slots, which must be skipped because their indices no longer
    // describe a triangle.
    for (PoolIndex t = 0; t < static_cast<PoolIndex>(p.triangles.records.GetCount()); ++t)
        if (p.triangles.IsInUse(t)) {
            const SurfaceTriangle& r = p.triangles[t];
            out.insert(oriented(pos(r.v[0]), pos(r.v[1]), pos(r.v[2])));
        }
    return out;
}

TEST(TriangleStripBuilder, ALoneTriangleBecomesOneTriangleAndEmptyPoolsAnEmptyMesh) {
    Pools p;
    CSurfaceMesh mesh;
    EXPECT_TRUE(mesh.BuildFromPools(&p.triangles, &p.vertices));
    EXPECT_EQ(mesh.GetStripVertexCount(), 0);
    // A missing pool is refused, whereas empty pools count as a successful build of nothing.
    EXPECT_FALSE(mesh.BuildFromPools(nullptr, &p.vertices));

    MeshSpec lone;
    lone.vertices = {SpecVertex(0, 0, 0), SpecVertex(1, 0, 0), SpecVertex(0, 1, 0)};
    lone.triangles = {{0, 1, 2}};
    ASSERT_TRUE(FillPools(lone, p.triangles, p.vertices));
    // The same mesh object is built again here, after an empty build and a refused one.
    ASSERT_TRUE(mesh.BuildFromPools(&p.triangles, &p.vertices));
    EXPECT_EQ(mesh.GetStripVertexCount(), 3);
    EXPECT_EQ(mesh.GetTriangleCount(), 1);
    const CPageArray<MeshVertex>& t = mesh.Vertices(MeshGroup::kSurfaceTriangles);
    ASSERT_EQ(t.GetCount(), 3);
    // The corners keep the order of the pool triangle: vertex 1 stays second.
    EXPECT_EQ(t[1].x, 1.0f);
    // (-1, 0, 0) x (0, -1, 0) = (0, 0, 1).
    EXPECT_EQ(t[0].nz, 1.0f); // the mean of its one triangle: (V0 - V1) x (V0 - V2)
    EXPECT_EQ(p.triangles.live, 0);
    EXPECT_EQ(p.vertices.records.GetCount(), 0);
}

TEST(TriangleStripBuilder, ABandOf150TrianglesGivesAStripOf101TrianglesFirst) {
    MeshSpec band;
    for (int i = 0; i <= 75; ++i) {
        band.vertices.push_back(SpecVertex(i, 0, 0));
        band.vertices.push_back(SpecVertex(i, 1, 0));
    }
    // Each unit square is cut along the diagonal from b1 to t, both halves wound counter-clockwise
    // seen from +z. Neighbouring squares share the edge b1-t1, so all 150 triangles form one
    // zigzag.
    for (std::uint32_t i = 0; i < 75; ++i) {
        const std::uint32_t b = 2 * i, t = 2 * i + 1, b1 = 2 * i + 2, t1 = 2 * i + 3;
        band.triangles.push_back({b, b1, t});
        band.triangles.push_back({t, b1, t1});
    }
    Pools p;
    ASSERT_TRUE(FillPools(band, p.triangles, p.vertices));
    const std::multiset<Oriented> before = poolTriangles(p);
    CSurfaceMesh mesh;
    ASSERT_TRUE(mesh.BuildFromPools(&p.triangles, &p.vertices));
    const ReadBack back = readBack(mesh);
    ASSERT_FALSE(back.stripLengths.empty());
    // 101 triangles need 101 + 2 vertices. How the other 49 are divided is left open; the next
    // check only demands that none is lost, doubled or flipped.
    EXPECT_EQ(back.stripLengths[0], 103);
    EXPECT_EQ(back.triangles, before);
    EXPECT_EQ(mesh.GetStripVertexCount(), back.total);
}

TEST(TriangleStripBuilder, TrianglesTakeTheClassOfTheirOneFaceOrOfTheirDominantNormalAxis) {
    constexpr std::uint32_t kEdge = SurfaceFlags::kFaceXMin | SurfaceFlags::kFaceYMin;
    struct Row {
        const char* what;
        std::array<std::array<float, 3>, 3> p;
        std::array<std::uint32_t, 3> flags;
        std::int32_t expected;
    };
    // The rules in order of precedence: one vertex without face bits gives 0; otherwise the first
    // vertex on exactly one face decides, even against the normal (row two faces +x yet gives
    // 0x200); otherwise the largest component of the normal decides. In the tie row the normal
    // points along (-1, -1, 0), so no axis wins and the result is 0. In the last row no vertex
    // carries 0x200; it comes from the normal alone.
    const Row rows[] = {
        {"a surface vertex", {{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {kEdge, 0, kEdge}, 0},
        {"the first vertex on one face",
         {{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
         {kEdge, SurfaceFlags::kFaceZMax, SurfaceFlags::kFaceYMin},
         0x200},
        {"on the edge, facing +x",
         {{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
         {kEdge, kEdge, kEdge},
         0x20},
        {"on the edge, facing -x",
         {{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
         {kEdge, kEdge, kEdge},
         0x10},
        {"on the edge, facing -y",
         {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
         {kEdge, kEdge, kEdge},
         0x40},
        {"on the edge, x and y tie",
         {{{0, 0, 0}, {1, -1, 0}, {0, 0, 1}}},
         {kEdge, kEdge, kEdge},
         0},
        {"at corners, facing +z",
         {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
         {0x150, 0x160, 0x190},
         0x200},
    };
    for (const Row& row : rows) {
        MeshSpec spec;
        for (int k = 0; k < 3; ++k)
            spec.vertices.push_back(SpecVertex(
                row.p[static_cast<std::size_t>(k)][0], row.p[static_cast<std::size_t>(k)][1],
                row.p[static_cast<std::size_t>(k)][2], row.flags[static_cast<std::size_t>(k)]));
        spec.triangles = {{0, 1, 2}};
        Pools p;
        ASSERT_TRUE(FillPools(spec, p.triangles, p.vertices));
        CSurfaceMesh mesh;
        CTriangleStripBuilder builder(mesh, p.triangles, p.vertices);
        // Classification is called directly on the pool's only triangle, with no build before it,
        // as a build would empty the pools.
        EXPECT_EQ(builder.ClassifyTriangle(0), row.expected) << row.what;
    }
}

TEST(TriangleStripBuilder, CapTrianglesKeepTheirFaceNormalAndAnOpenFanAveragesItsSurfaceTriangles) {
    // Three surface triangles around c = (0, 0, 1) that do not close, tilted differently, and
    // one cap triangle on the face z = 0 beside them.
    MeshSpec spec;
    spec.vertices = {SpecVertex(0, 0, 1), SpecVertex(1, 0, 0), SpecVertex(0, 1, 0.5),
                     SpecVertex(-1, 0, 0), SpecVertex(0, -1, 0.2)};
    // Consecutive triangles share an edge at vertex 0, but nothing joins vertex 4 back to vertex
    // 1, so the fan stays open.
    spec.triangles = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}};
    spec.vertices.push_back(SpecVertex(5, 5, 0, 0x102));
    spec.vertices.push_back(SpecVertex(6, 5, 0, 0x102));
    spec.vertices.push_back(SpecVertex(5, 6, 0, 0x102));
    // The order 5, 7, 6 makes the normal (0, -1, 0) x (-1, 0, 0) = (0, 0, -1), out of the volume;
    // 5, 6, 7 would face inwards.
    spec.triangles.push_back({5, 7, 6});
    Pools p;
    ASSERT_TRUE(FillPools(spec, p.triangles, p.vertices));
    // Going one way only from triangle 1 would miss triangle 0 or triangle 2 and give a different
    // mean.
    p.vertices[0].tri = 1; // the walk starts in the middle: forward, then back
    for (PoolIndex v = 5; v < 8; ++v) {
        p.vertices[v].nx = 7; // the vertex's own normal, which a cap does not show
    }
    CSurfaceMesh mesh;
    CTriangleStripBuilder normals(mesh, p.triangles, p.vertices);
    // Computed before the build, while the pool triangles still exist. It is the plain mean of the
    // three normals, neither weighted by area nor scaled back to unit length.
    double expected[3] = {0, 0, 0};
    for (PoolIndex t = 0; t < 3; ++t) {
        const FaceNormal n = normals.TriangleNormal(t);
        expected[0] += n.x / 3.0;
        expected[1] += n.y / 3.0;
        expected[2] += n.z / 3.0;
    }
    ASSERT_TRUE(mesh.BuildFromPools(&p.triangles, &p.vertices));
    const ReadBack back = readBack(mesh);
    EXPECT_EQ(back.triangles.size(), 4u);
    bool sawCentre = false;
    // The test does not fix which group the three surface triangles land in, so the centre is
    // looked up by its position in all of them.
    for (const MeshGroup g :
         {MeshGroup::kSurfaceFans, MeshGroup::kSurfaceStrips, MeshGroup::kSurfaceTriangles})
        for (std::int32_t i = 0; i < mesh.Vertices(g).GetCount(); ++i) {
            const MeshVertex& v = mesh.Vertices(g)[i];
            if (v.x == 0 && v.y == 0 && v.z == 1) {
                sawCentre = true;
                EXPECT_NEAR(v.nx, expected[0], 1e-6);
                EXPECT_NEAR(v.ny, expected[1], 1e-6);
                EXPECT_NEAR(v.nz, expected[2], 1e-6);
            }
        }
    // Without this the loop would pass without a single check if the centre were absent.
    EXPECT_TRUE(sawCentre);
    const CPageArray<MeshVertex>& cap = mesh.Vertices(MeshGroup::kCapTriangles);
    ASSERT_EQ(cap.GetCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        // A 7 here would mean that the vertex's own normal had been copied instead of the face
        // normal.
        EXPECT_EQ(cap[i].nx, 0.0f);
        EXPECT_EQ(cap[i].nz, -1.0f);
    }
}

TEST(TriangleStripBuilder, TheTrianglesOfAnIcosphereAndACappedCubeComeBackFromTheRuns) {
    struct Row {
        const char* what;
        MeshSpec spec;
    };
    const Row rows[] = {{"icosphere", Icosphere(32, 10.0, 10.0)}, {"capped cube", CappedCube(6)}};
    for (const Row& row : rows) {
        Pools p;
        ASSERT_TRUE(FillPools(row.spec, p.triangles, p.vertices));
        const std::multiset<Oriented> before = poolTriangles(p);
        CSurfaceMesh mesh;
        ASSERT_TRUE(mesh.BuildFromPools(&p.triangles, &p.vertices)) << row.what;
        const ReadBack back = readBack(mesh);
        EXPECT_EQ(back.triangles, before) << row.what;
        EXPECT_EQ(mesh.GetTriangleCount(), static_cast<std::int32_t>(row.spec.triangles.size()));
        // 103 vertices are 101 triangles in a strip; the 102 below are 100 triangles in a fan.
        for (const std::int32_t n : back.stripLengths)
            ASSERT_LE(n, 103) << row.what;
        for (const std::int32_t n : back.fanLengths)
            ASSERT_LE(n, 102) << row.what;
        EXPECT_EQ(mesh.GetStripVertexCount(), back.total) << row.what;
        // Separate triangles would cost 3 vertices each; staying under 2 on average shows that
        // most of the surface really goes into runs.
        EXPECT_LT(back.total, 2 * static_cast<std::int64_t>(before.size())) << row.what;
        EXPECT_EQ(p.triangles.live, 0);
        EXPECT_EQ(p.vertices.live, 0);
        EXPECT_EQ(p.triangles.records.GetCount(), 0);
        EXPECT_EQ(p.vertices.freeList.GetCount(), 0);
    }
    // 20 faces of the icosahedron, each cut into 32 x 32 triangles: 20 * 1024.
    EXPECT_EQ(rows[0].spec.triangles.size(), 20480u);
}

TEST(TriangleStripBuilder, AnAppendThatFailsIsFalseAndLeavesThePoolsAsTheyWere) {
    testing::CountingPageSystem pages;
    // Declared before the pools and the mesh, so those are destroyed while this page system is
    // still installed.
    testing::ScopedPageSystem scope(pages);
    Pools p;
    ASSERT_TRUE(FillPools(Icosphere(32, 10.0, 10.0), p.triangles, p.vertices));
    const std::multiset<Oriented> before = poolTriangles(p);
    // poolTriangles sees positions only. These copies also catch a changed neighbour link or a
    // triangle moved to another slot.
    std::vector<std::array<PoolIndex, 6>> links;
    for (PoolIndex t = 0; t < static_cast<PoolIndex>(p.triangles.records.GetCount()); ++t) {
        const SurfaceTriangle& r = p.triangles[t];
        links.push_back({r.v[0], r.v[1], r.v[2], r.n[0], r.n[1], r.n[2]});
    }
    // Set only after the pools are filled, so the limit hits the build and not the preparation.
    pages.failCommitsAfter = 3; // a few arrays of the mesh, then no more memory
    CSurfaceMesh mesh;
    EXPECT_FALSE(mesh.BuildFromPools(&p.triangles, &p.vertices));
    pages.failCommitsAfter = -1;
    EXPECT_EQ(p.triangles.live, 20480);
    EXPECT_EQ(p.vertices.live, static_cast<std::int32_t>(Icosphere(32, 10, 10).vertices.size()));
    EXPECT_EQ(poolTriangles(p), before);
    for (PoolIndex t = 0; t < static_cast<PoolIndex>(links.size()); ++t) {
        const SurfaceTriangle& r = p.triangles[t];
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        ASSERT_EQ((std::array<PoolIndex, 6>{r.v[0], r.v[1], r.v[2], r.n[0], r.n[1], r.n[2]}),
                  links[t]);
    }
    // Built again with memory: the whole surface.
    ASSERT_TRUE(mesh.BuildFromPools(&p.triangles, &p.vertices));
    // The mesh is the one whose build failed; leftovers of that attempt would show up as extra
    // triangles in the multiset.
    EXPECT_EQ(readBack(mesh).triangles, before);
}

} // namespace
} // namespace ostra
