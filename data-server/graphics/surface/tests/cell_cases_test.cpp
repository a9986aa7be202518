// The cases of cells and squares: every case cuts exactly the edges between corners of unlike
// sides and shares them with its complement; the orientation of a triangle; ties on an ambiguous
// face and their twins; the checkerboard case at both ends of its face tests; the tunnel closed
// by the smaller perimeter; the squares, the quadrilateral rule and the cutting of polygons.
#include <data-server/graphics/surface/cell_cases.h>

#include <data-server/graphics/surface/tests/linked_meshes.h>
#include <data-server/graphics/surface/tests/test_surfaces.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <vector>

namespace ostra {
namespace {

constexpr int kEdgeCorners[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// What the dispatcher emits, by pool index.
struct RecordingEmitter final : IPolygonEmitter {
    struct Polygon {
        bool direct;
        std::vector<PoolIndex> v;
    };
    void AddTriangleDirect(PoolIndex a, PoolIndex b, PoolIndex c) override {
        polygons.push_back({true, {a, b, c}});
    }
    void AddQuadDirect(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) override {
        polygons.push_back({true, {a, b, c, d}});
    }
    void AddPentagonDirect(const PoolIndex* p) override { polygons.push_back({true, {p, p + 5}}); }
    void BeginListed(const PoolIndex*, int count) override { listed.push_back(count); }
    void AddTriangle(PoolIndex a, PoolIndex b, PoolIndex c) override {
        polygons.push_back({false, {a, b, c}});
    }
    void AddQuad(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) override {
        polygons.push_back({false, {a, b, c, d}});
    }
    void AddPolygon(int n, const PoolIndex* p) override { polygons.push_back({false, {p, p + n}}); }
    void EndListed(const PoolIndex*, int count) override { ended.push_back(count); }

    std::vector<Polygon> polygons;
    std::vector<int> listed, ended;
};

// Vertex e of the pool lies on cell edge e at t[e] from its first corner.
struct EdgePool {
    RecordPool<SurfaceVertex> pool;
    explicit EdgePool(const std::array<double, 12>& t) { fill(t); }
    void fill(const std::array<double, 12>& t);
};

void EdgePool::fill(const std::array<double, 12>& t) {
    pool.Reset();
    testing::MeshSpec spec;
    for (int e = 0; e < 12; ++e) {
        const int a = kEdgeCorners[e][0], b = kEdgeCorners[e][1];
        const auto at = [&](int k, int axis) { return double(k >> axis & 1); };
        double p[3];
        for (int axis = 0; axis < 3; ++axis)
            p[axis] = at(a, axis) + (at(b, axis) - at(a, axis)) * t[static_cast<std::size_t>(e)];
        spec.vertices.push_back(testing::SpecVertex(p[0], p[1], p[2]));
    }
    PoolIndex v[12];
    EXPECT_TRUE(AllocRecords(pool, v, 12));
    for (int e = 0; e < 12; ++e)
        pool[v[e]] = spec.vertices[static_cast<std::size_t>(e)];
}

// The case's polygons with vertex e on edge e.
RecordingEmitter emitCase(int c, const RecordPool<SurfaceVertex>& pool) {
    const CellCase& cell = CubeCase(c);
    PoolIndex v[12];
    for (int k = 0; k < PolygonKindPoints(cell.kind); ++k)
        v[k] = cell.points[k];
    RecordingEmitter emitter;
    EmitPolygonKind(cell.kind, v, pool, emitter);
    return emitter;
}

std::array<double, 12> halfway() {
    std::array<double, 12> t;
    t.fill(0.5);
    return t;
}

TEST(CellCases, EveryCaseCutsTheEdgesBetweenUnlikeCornersAndSharesThemWithItsComplement) {
    EXPECT_EQ(CubeCase(0).kind, PolygonKind::kNone);
    EXPECT_EQ(CubeCase(255).kind, PolygonKind::kNone);
    for (int c = 1; c < 255; ++c) {
        const CellCase& cell = CubeCase(c);
        std::set<int> cut, listed;
        for (int e = 0; e < 12; ++e)
            if ((c >> kEdgeCorners[e][0] & 1) != (c >> kEdgeCorners[e][1] & 1))
                cut.insert(e);
        const int n = PolygonKindPoints(cell.kind);
        for (int k = 0; k < n; ++k)
            listed.insert(cell.points[k]);
        EXPECT_EQ(listed, cut) << "case " << c;
        EXPECT_EQ(static_cast<std::size_t>(n), cut.size()) << "case " << c;
        const CellCase& other = CubeCase(255 - c);
        std::set<int> otherListed;
        for (int k = 0; k < PolygonKindPoints(other.kind); ++k)
            otherListed.insert(other.points[k]);
        EXPECT_EQ(otherListed, listed) << "cases " << c << " and " << 255 - c;
        const auto twin = [](PolygonKind k) {
            switch (k) {
            case PolygonKind::kA6:
                return PolygonKind::kA6Twin;
            case PolygonKind::kA6Twin:
                return PolygonKind::kA6;
            case PolygonKind::kA7:
                return PolygonKind::kA7Twin;
            case PolygonKind::kA7Twin:
                return PolygonKind::kA7;
            case PolygonKind::kA9:
                return PolygonKind::kA9Twin;
            case PolygonKind::kA9Twin:
                return PolygonKind::kA9;
            default:
                return k;
            }
        };
        EXPECT_EQ(other.kind, twin(cell.kind)) << "case " << c;
    }
    // The twins: the one with fewer inside corners breaks ties by separating (case 6), its
    // complement by joining (case 249); in the streaming extractor's names, Ha and Hb.
    EXPECT_EQ(CubeCase(6).kind, PolygonKinds::kHa);
    EXPECT_EQ(CubeCase(249).kind, PolygonKinds::kHb);
    EXPECT_EQ(CubeCase(22).kind, PolygonKinds::kNa);
    EXPECT_EQ(CubeCase(105).kind, PolygonKinds::kC);
}

TEST(CellCases, CaseOneHalfwayIsATriangleFacingAwayFromTheInsideCorner) {
    const EdgePool edges(halfway());
    const RecordPool<SurfaceVertex>& pool = edges.pool;
    const RecordingEmitter e = emitCase(1, pool);
    ASSERT_EQ(e.polygons.size(), 1u);
    ASSERT_TRUE(e.polygons[0].direct);
    const SurfaceVertex &a = pool[e.polygons[0].v[0]], &b = pool[e.polygons[0].v[1]],
                        &c = pool[e.polygons[0].v[2]];
    const double u[3] = {a.x - b.x, a.y - b.y, a.z - b.z}, w[3] = {a.x - c.x, a.y - c.y, a.z - c.z};
    const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                         u[0] * w[1] - u[1] * w[0]};
    // From corner 0 (inside, at the origin) to the triangle and on: the normal points on.
    EXPECT_GT(n[0] * a.x + n[1] * a.y + n[2] * a.z, 0.0);
    EXPECT_TRUE(e.listed.empty()); // a lone triangle goes direct
}

TEST(CellCases, AnAmbiguousFaceJoinsByTheShorterEdgesAndTiesSeparateTheInsideCorners) {
    // Halfway on every edge the two ways across face z = 0 are equally long.
    const EdgePool tieEdges(halfway());
    const RecordPool<SurfaceVertex>& tie = tieEdges.pool;
    const RecordingEmitter separated = emitCase(6, tie);
    ASSERT_EQ(separated.polygons.size(), 2u);
    EXPECT_EQ(separated.polygons[0].v.size(), 3u);
    EXPECT_EQ(separated.polygons[1].v.size(), 3u);
    EXPECT_EQ(separated.listed, (std::vector<int>{6}));
    EXPECT_EQ(separated.ended, (std::vector<int>{6}));
    const RecordingEmitter joined = emitCase(249, tie);
    ASSERT_EQ(joined.polygons.size(), 2u);
    EXPECT_EQ(joined.polygons[0].v.size(), 4u);
    EXPECT_EQ(joined.polygons[1].v.size(), 4u);
    // Crossings near corners 0 and 3 (the outside ones of case 6) make the edges that join the
    // inside corners 1 and 2 short: the quadrilaterals that join them.
    std::array<double, 12> t = halfway();
    t[0] = 0.2; // edge 0 from corner 0 to 1
    t[5] = 0.8; // edge 5 from corner 1 to 3
    t[1] = 0.8; // edge 1 from corner 2 to 3
    t[4] = 0.2; // edge 4 from corner 0 to 2
    const EdgePool nearEdges(t);
    const RecordingEmitter near = emitCase(6, nearEdges.pool);
    ASSERT_EQ(near.polygons.size(), 2u);
    EXPECT_EQ(near.polygons[0].v.size(), 4u);
}

// Positions of the twelve crossings, searched from a seed until `wanted` holds.
std::array<double, 12>
searchCrossings(std::uint32_t seed,
                const std::function<bool(const RecordPool<SurfaceVertex>&)>& wanted) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> along(0.02, 0.98);
    EdgePool edges(halfway());
    for (int tries = 0; tries < 200000; ++tries) {
        std::array<double, 12> t;
        for (double& x : t)
            x = along(random);
        edges.fill(t);
        if (wanted(edges.pool))
            return t;
    }
    ADD_FAILURE() << "no crossings found";
    return halfway();
}

double dist(const RecordPool<SurfaceVertex>& pool, PoolIndex a, PoolIndex b) {
    return VectorDistance(pool[a], pool[b]);
}

TEST(CellCases, TheCheckerboardCaseAtBothEndsOfItsSixFaceTests) {
    // Case 105 lists edges 0 ... 11 in order: vertex e is V_e.
    const auto tests = [](const RecordPool<SurfaceVertex>& p) {
        const auto d = [&](int a, int b) { return dist(p, a, b); };
        return std::array<bool, 6>{
            d(2, 6) + d(3, 7) >= d(3, 6) + d(2, 7),   d(1, 4) + d(0, 5) >= d(0, 4) + d(1, 5),
            d(8, 6) + d(4, 10) >= d(4, 8) + d(6, 10), d(5, 9) + d(7, 11) >= d(7, 9) + d(5, 11),
            d(0, 9) + d(2, 8) >= d(0, 8) + d(2, 9),   d(1, 11) + d(3, 10) <= d(1, 10) + d(3, 11)};
    };
    const auto all = [&](bool value) {
        return [&, value](const RecordPool<SurfaceVertex>& p) {
            const std::array<bool, 6> t = tests(p);
            return std::all_of(t.begin(), t.end(), [value](bool b) { return b == value; });
        };
    };
    const auto triangles = [](const RecordingEmitter& e) {
        std::vector<std::vector<PoolIndex>> out;
        for (const auto& p : e.polygons)
            out.push_back(p.v);
        return out;
    };
    const EdgePool holdingEdges(searchCrossings(105, all(true)));
    const RecordingEmitter holding = emitCase(105, holdingEdges.pool);
    EXPECT_EQ(triangles(holding),
              (std::vector<std::vector<PoolIndex>>{{8, 0, 4}, {5, 11, 1}, {2, 7, 9}, {3, 6, 10}}));
    const EdgePool failingEdges(searchCrossings(150, all(false)));
    const RecordingEmitter failing = emitCase(105, failingEdges.pool);
    EXPECT_EQ(triangles(failing),
              (std::vector<std::vector<PoolIndex>>{{2, 6, 8}, {3, 7, 11}, {4, 10, 1}, {0, 5, 9}}));
    EXPECT_EQ(holding.listed, (std::vector<int>{12}));
}

TEST(CellCases, TheTunnelOfKindC8IsClosedByTheQuadrilateralOfTheSmallerPerimeter) {
    for (const int c : {60, 90, 102, 153, 165, 195}) {
        const CellCase& cell = CubeCase(c);
        ASSERT_EQ(cell.kind, PolygonKind::kC8) << c;
        const auto v = [&](const RecordPool<SurfaceVertex>& p, int k) { return p[cell.points[k]]; };
        const auto d = [&](const RecordPool<SurfaceVertex>& p, int a, int b) {
            return VectorDistance(v(p, a), v(p, b));
        };
        // Exactly one face joins, and the perimeters say the other than the diagonals would.
        const auto wanted = [&](const RecordPool<SurfaceVertex>& p) {
            const bool f = d(p, 1, 2) + d(p, 0, 3) >= d(p, 0, 1) + d(p, 2, 3);
            const bool g = d(p, 5, 6) + d(p, 4, 7) >= d(p, 4, 5) + d(p, 6, 7);
            const bool perimeter = d(p, 0, 7) + d(p, 7, 2) + d(p, 2, 5) + d(p, 5, 0) >=
                                   d(p, 3, 6) + d(p, 6, 1) + d(p, 1, 4) + d(p, 4, 3);
            const bool diagonal = d(p, 0, 7) >= d(p, 3, 6);
            return f != g && perimeter != diagonal;
        };
        const EdgePool edges(searchCrossings(static_cast<std::uint32_t>(c), wanted));
        const RecordPool<SurfaceVertex>& pool = edges.pool;
        const bool perimeter = d(pool, 0, 7) + d(pool, 7, 2) + d(pool, 2, 5) + d(pool, 5, 0) >=
                               d(pool, 3, 6) + d(pool, 6, 1) + d(pool, 1, 4) + d(pool, 4, 3);
        const RecordingEmitter e = emitCase(c, pool);
        ASSERT_EQ(e.polygons.size(), 5u) << c;
        // The last polygon closes the tunnel: (V4 V1 V6 V3) or (V3 V6 V1 V4) by the perimeter
        // holding, else (V7 V0 V5 V2) or (V0 V7 V2 V5).
        std::set<PoolIndex> quad(e.polygons[4].v.begin(), e.polygons[4].v.end());
        const std::set<PoolIndex> expected =
            perimeter ? std::set<PoolIndex>{cell.points[1], cell.points[3], cell.points[4],
                                            cell.points[6]}
                      : std::set<PoolIndex>{cell.points[0], cell.points[2], cell.points[5],
                                            cell.points[7]};
        EXPECT_EQ(quad, expected) << "case " << c;
    }
}

TEST(CellCases, SquaresQuadrilateralsAndPolygons) {
    // Square 15: the whole square as one quadrilateral of its corners.
    EXPECT_EQ(SquareCase(15).kind, PolygonKind::kQ);
    EXPECT_EQ(std::vector<int>(SquareCase(15).points, SquareCase(15).points + 4),
              (std::vector<int>{2, 4, 6, 0}));
    EXPECT_EQ(SquareCase(0).kind, PolygonKind::kNone);

    testing::MeshSpec spec;
    spec.vertices = {testing::SpecVertex(0, 0, 0), testing::SpecVertex(1, 0, 0),
                     testing::SpecVertex(1, 1, 0), testing::SpecVertex(0, 1, 0)};
    RecordPool<SurfaceVertex> pool;
    PoolIndex v[4];
    ASSERT_TRUE(AllocRecords(pool, v, 4));
    for (int i = 0; i < 4; ++i)
        pool[v[i]] = spec.vertices[static_cast<std::size_t>(i)];
    std::vector<std::array<PoolIndex, 3>> t;
    const auto keep = [&](PoolIndex a, PoolIndex b, PoolIndex c) { t.push_back({a, b, c}); };
    SplitQuadrilateral(0, 1, 2, 3, pool, keep); // a square: a tie takes b-d
    EXPECT_EQ(t, (std::vector<std::array<PoolIndex, 3>>{{0, 1, 3}, {1, 2, 3}}));
    t.clear();
    pool[2].x = 3; // b-d now the longer diagonal: along a-c
    pool[3].x = -3;
    SplitQuadrilateral(0, 1, 2, 3, pool, keep);
    EXPECT_EQ(t, (std::vector<std::array<PoolIndex, 3>>{{0, 1, 2}, {0, 2, 3}}));

    // A regular 9-gon: every short diagonal equal, so the first ear goes first, n - 2 in all.
    RecordPool<SurfaceVertex> ring;
    PoolIndex h[9];
    ASSERT_TRUE(AllocRecords(ring, h, 9));
    for (int i = 0; i < 9; ++i)
        ring[h[i]] = testing::SpecVertex(std::cos(i * 2 * 3.14159265358979 / 9),
                                         std::sin(i * 2 * 3.14159265358979 / 9), 0);
    t.clear();
    TriangulatePolygon(9, h, ring, keep);
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0], (std::array<PoolIndex, 3>{0, 1, 2}));
    std::set<PoolIndex> used;
    for (const auto& tri : t)
        used.insert(tri.begin(), tri.end());
    EXPECT_EQ(used.size(), 9u);
    // A pentagon with one short diagonal: that ear first.
    ring[h[3]] = testing::SpecVertex(0.2, 0.9, 0);
    t.clear();
    const PoolIndex five[5] = {h[0], h[1], h[2], h[3], h[4]};
    TriangulatePolygon(5, five, ring, keep);
    ASSERT_EQ(t.size(), 3u);
}

TEST(CellCases, ARowOfTwoPointsHoldsOneSquareAndARowOfPlainCellsOnlyFillsTheSpares) {
    testing::KeptSurface surface;
    ASSERT_TRUE(surface.CreateRing(2));
    PoolIndex rows[8][2];
    for (int k = 0; k < 8; ++k) {
        rows[k][0] = surface.NewVertex(static_cast<float>(k), 0, 0, 0x101);
        rows[k][1] = kNoRecord; // a second square would read these
    }
    const PoolIndex* points[8];
    for (int k = 0; k < 8; ++k)
        points[k] = rows[k];
    const std::uint8_t inside[3] = {1, 1, 1};
    ASSERT_TRUE(surface.EmitCapCells(points, inside, inside + 1, inside, inside + 1, 2));
    ASSERT_EQ(surface.polygons.size(), 1u); // square 15: its four corners
    EXPECT_EQ(surface.polygons[0].corners,
              (std::vector<PoolIndex>{rows[2][0], rows[4][0], rows[6][0], rows[0][0]}));

    // Cells all outside or all inside: nothing, but the spares for ten triangles a cell.
    const std::uint8_t plain[5] = {0, 255, 0, 255, 0};
    const PoolIndex* edges[12];
    for (int k = 0; k < 12; ++k)
        edges[k] = rows[0];
    ASSERT_TRUE(surface.EmitCellRow(edges, plain, 5));
    EXPECT_EQ(surface.polygons.size(), 1u);
    EXPECT_GE(surface.GetStackCount(), 40);
    surface.ReleaseWorkBuffers();
}

} // namespace
} // namespace ostra
