// The linked mesh the decimated iso-surface builds while it is extracted: the links and vertex
// triangles of the fan and listed emitters on small hand-made polygons, and on sphere and torus
// volumes a mesh whose every link is mutual, closed where the surface is, of the very triangles
// the extraction's test sink keeps (pentagons fanned from their first corner), published with the
// same oriented triangles and the volume's extents.
#include <data-server/graphics/surface/streaming_surface_extractor.h>

#include <data-server/graphics/surface/cell_cases.h>
#include <data-server/graphics/surface/tests/inspected_mesh.h>
#include <data-server/graphics/surface/tests/mesh_read_back.h>
#include <data-server/graphics/surface/tests/test_surfaces.h>
#include <data-server/graphics/surface/tests/test_volumes.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ostra {
namespace {

using testing::InspectedMesh;
using testing::Oriented;
using testing::Position;
using testing::VolumeHolder;

// An extractor with vertices placed by the test and spare triangles ready.
class HandMesh : public ::testing::Test {
protected:
    void SetUp() override {
        surface.SetPoolInitialCapacity(64);
        ASSERT_TRUE(surface.EnsureTriangleStack(20));
    }
    PoolIndex vertex(float x, float y, float z) {
        PoolIndex v = kNoRecord;
        EXPECT_TRUE(surface.AllocVertices(&v, 1));
        surface.Vertices()[v] = SurfaceVertex{x, y, z, kNoRecord, -1, 0, 0, 0, 0};
        return v;
    }
    const SurfaceTriangle& tri(PoolIndex t) { return surface.Triangles()[t]; }
    PoolIndex tri(PoolIndex v, int) { return surface.Vertices()[v].tri; }
    // The next n triangles the stack will hand out, in order.
    std::vector<PoolIndex> next(int n) {
        std::vector<PoolIndex> out;
        for (int k = 1; k <= n; ++k)
            out.push_back(surface.GetStack()[surface.GetStackCount() - k]);
        return out;
    }

    CStreamingSurfaceExtractor surface;
};

TEST_F(HandMesh, AQuadrilateralIsCutAlongItsShorterDiagonalAndLinkedAcrossIt) {
    struct Row {
        float bx; // b at (bx, 0): the a-c diagonal is the shorter one for a wide b-d
        bool alongAC;
    };
    for (const Row row : {Row{-3.0f, true}, Row{-0.5f, false}}) {
        SetUp();
        // a (0, -1), b (row.bx, 0), c (0, 1), d (1, 0): |ac|^2 = 4, |bd|^2 = (1 - bx)^2.
        const PoolIndex a = vertex(0, -1, 0), b = vertex(row.bx, 0, 0), c = vertex(0, 1, 0),
                        d = vertex(1, 0, 0);
        const std::vector<PoolIndex> pq = next(2);
        const PoolIndex p = pq[0], q = pq[1];
        surface.AddQuadFan(a, b, c, d);
        if (row.alongAC) {
            EXPECT_EQ(tri(p).v[0], a);
            EXPECT_EQ(tri(p).v[2], c);
            EXPECT_EQ(tri(p).n[2], q);
            EXPECT_EQ(tri(q).n[0], p);
            EXPECT_EQ(tri(b, 0), p);
            for (const PoolIndex v : {a, c, d})
                EXPECT_EQ(tri(v, 0), q);
        } else {
            EXPECT_EQ(tri(p).v[2], d);
            EXPECT_EQ(tri(q).v[0], b);
            EXPECT_EQ(tri(p).n[1], q);
            EXPECT_EQ(tri(q).n[2], p);
            EXPECT_EQ(tri(a, 0), p);
            for (const PoolIndex v : {b, c, d})
                EXPECT_EQ(tri(v, 0), q);
        }
        // The four outer edges lie on the open border.
        int open = 0;
        for (const PoolIndex t : {p, q})
            for (const PoolIndex n : tri(t).n)
                open += n == kNoRecord ? 1 : 0;
        EXPECT_EQ(open, 4) << row.bx;
        surface.ResetExtraction();
    }
}

TEST_F(HandMesh, APentagonIsFannedFromItsFirstCornerAndLinkedToAFanNextToIt) {
    PoolIndex v[5];
    for (int i = 0; i < 5; ++i) {
        const double angle = 2 * std::acos(-1.0) * i / 5;
        v[i] = vertex(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)), 0);
    }
    const std::vector<PoolIndex> fan = next(3);
    const PoolIndex t1 = fan[0], t2 = fan[1], t3 = fan[2];
    surface.AddPentagonFan(v);
    const std::vector<std::vector<PoolIndex>> corners = {
        {v[0], v[1], v[2]}, {v[2], v[3], v[0]}, {v[3], v[4], v[0]}};
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(tri(fan[static_cast<std::size_t>(k)]).v[j],
                      corners[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)]);
    EXPECT_EQ(tri(t1).n[2], t2);
    EXPECT_EQ(tri(t2).n[2], t1);
    EXPECT_EQ(tri(t2).n[1], t3);
    EXPECT_EQ(tri(t3).n[2], t2);
    EXPECT_EQ(tri(v[1], 0), t1);
    for (const int i : {0, 2, 3})
        EXPECT_EQ(tri(v[i], 0), t2);
    EXPECT_EQ(tri(v[4], 0), t3);
    // A triangle over the side V1 -> V2, run the other way, links to the fan through V2's
    // triangle, in both directions; its other sides stay open.
    const PoolIndex outside = vertex(1.5f, 1.5f, 0);
    const PoolIndex t = next(1)[0];
    surface.AddTriangleFan(v[2], v[1], outside);
    EXPECT_EQ(tri(t).n[0], t1);
    EXPECT_EQ(tri(t1).n[1], t);
    EXPECT_EQ(tri(t).n[1], kNoRecord);
    EXPECT_EQ(tri(t).n[2], kNoRecord);
}

TEST_F(HandMesh, ListedPolygonsOfOneCellLinkAcrossBothSharedSidesAndGiveEachCornerATriangle) {
    // Two quadrilaterals sharing the sides b-c and c-d, emitted as one listed cell, beside a
    // triangle made before over a-b.
    const PoolIndex a = vertex(0, 0, 0), b = vertex(1, 0, 0), c = vertex(1, 1, 0),
                    d = vertex(0, 1, 0), e = vertex(2, 2, 1), f = vertex(0.5f, -1, 0);
    const PoolIndex before = next(1)[0];
    surface.AddTriangleFan(b, a, f);
    const PoolIndex corners[5] = {a, b, c, d, e};
    const std::vector<PoolIndex> made4 = next(4);
    surface.BeginListed(corners, 5);
    surface.AddQuadListed(a, b, c, d);
    surface.AddQuadListed(c, b, e, d);
    surface.EndListed(corners, 5);
    // Every side that two of them share is linked both ways; the side a-b to the triangle before.
    std::map<std::pair<PoolIndex, PoolIndex>, std::pair<PoolIndex, int>> sides;
    for (const PoolIndex t : made4)
        for (int k = 0; k < 3; ++k)
            sides[{tri(t).v[k], tri(t).v[(k + 1) % 3]}] = {t, k};
    sides[{b, a}] = {before, 0};
    for (const auto& [side, where] : sides) {
        const auto twin = sides.find({side.second, side.first});
        const PoolIndex n = tri(where.first).n[where.second];
        if (twin == sides.end()) {
            EXPECT_EQ(n, kNoRecord) << side.first << "-" << side.second;
        } else {
            EXPECT_EQ(n, twin->second.first) << side.first << "-" << side.second;
        }
    }
    EXPECT_NE(tri(before).n[0], kNoRecord);
    // After the cell every corner names a triangle holding it.
    for (const PoolIndex v : corners) {
        const PoolIndex t = tri(v, 0);
        ASSERT_FALSE(IsScratchSlot(t));
        ASSERT_NE(t, kNoRecord);
        EXPECT_TRUE(tri(t).v[0] == v || tri(t).v[1] == v || tri(t).v[2] == v);
    }
}

// The test sink's triangles, its lone pentagons fanned from their first corner.
std::multiset<Oriented> fannedSinkTriangles(CImageContainer* volume, int caps) {
    testing::KeptSurface sink;
    sink.Closed = caps;
    EXPECT_EQ(sink.ExtractSurface(volume, 0, 0, 0.5, nullptr), 1);
    const auto pos = [&sink](PoolIndex v) {
        const SurfaceVertex& r = sink.Vertices()[v];
        return Position{r.x, r.y, r.z};
    };
    std::multiset<Oriented> out;
    const auto add = [&](PoolIndex a, PoolIndex b, PoolIndex c) {
        out.insert(testing::oriented(pos(a), pos(b), pos(c)));
    };
    for (const testing::EmittedPolygon& p : sink.polygons) {
        const std::vector<PoolIndex>& v = p.corners;
        if (v.size() == 3)
            add(v[0], v[1], v[2]);
        else if (v.size() == 4)
            SplitQuadrilateral(v[0], v[1], v[2], v[3], sink.Vertices(), add);
        else if (v.size() == 5 && p.way == testing::EmittedPolygon::Way::kDirect) {
            add(v[0], v[1], v[2]);
            add(v[2], v[3], v[0]);
            add(v[3], v[4], v[0]);
        } else
            TriangulatePolygon(static_cast<int>(v.size()), v.data(), sink.Vertices(), add);
    }
    return out;
}

TEST(LinkedMeshBuilding,
     SpheresAndATorusBuildMutuallyLinkedMeshesOfTheSinksTrianglesPublishedAsBuilt) {
    VolumeHolder inside(testing::SphereVolume(32, 12.3));
    VolumeHolder cut(testing::SphereVolume(24, 14.2)); // cut by the box on every face
    VolumeHolder torus(testing::TorusVolume(48, 14, 5.2));
    struct Row {
        const char* name;
        CImageContainer* volume;
        int caps;
        bool closed;
    };
    const Row rows[] = {
        {"inside sphere", inside.volume, 0, true}, {"inside sphere, caps", inside.volume, 1, true},
        {"torus", torus.volume, 0, true},          {"cut sphere", cut.volume, 0, false},
        {"cut sphere, caps", cut.volume, 1, true},
    };
    for (const Row& row : rows) {
        InspectedMesh surface;
        surface.Closed = row.caps;
        surface.MaxTriangles = surface.TargetTriangles = 0x7FFFFFFF;
        ASSERT_EQ(surface.ExtractSurface(row.volume, 0, 0, 0.5, nullptr), 1) << row.name;
        EXPECT_EQ(surface.fault, "") << row.name;
        if (row.closed)
            EXPECT_EQ(surface.open, 0) << row.name;
        else
            EXPECT_GT(surface.open, 0) << row.name;
        ASSERT_GT(surface.triangles.size(), 1000u) << row.name;
        EXPECT_TRUE(surface.triangles == fannedSinkTriangles(row.volume, row.caps)) << row.name;
        EXPECT_EQ(surface.GetTriangleCount(), static_cast<std::int32_t>(surface.triangles.size()))
            << row.name;
        CSurfaceMesh* mesh = surface.GetSurfaceData();
        ASSERT_NE(mesh, nullptr);
        // Every triangle once: a strip that came round to one of its own drew it twice.
        EXPECT_TRUE(testing::ReadBackMesh(*mesh).triangles == surface.triangles) << row.name;
        CSurfaceMesh::Release(mesh);
        const float extent = static_cast<float>(row.volume->GetDimensions().samples - 1);
        EXPECT_EQ(surface.GetExtentX(), extent);
        EXPECT_EQ(surface.GetExtentY(), extent);
        EXPECT_EQ(surface.GetExtentZ(), extent);
        EXPECT_EQ(surface.Triangles().live, 0) << "the pools are handed to the mesh";
    }
}

TEST(LinkedMeshBuilding, ARowOfEmptyAndFullCellsEmitsNothingButFillsTheStack) {
    VolumeHolder full(
        testing::MakeVolume(9, 4, 3, SampleType::k8Bit, [](int, int, int) { return 200; }));
    InspectedMesh surface;
    surface.Closed = 0;
    ASSERT_EQ(surface.ExtractSurface(full.volume, 0, 0, 0.5, nullptr), 1);
    EXPECT_TRUE(surface.triangles.empty());
    EXPECT_GE(surface.stackAtEnd, 10 * 8);
    EXPECT_EQ(surface.GetTriangleCount(), 0);
}

} // namespace
} // namespace ostra
