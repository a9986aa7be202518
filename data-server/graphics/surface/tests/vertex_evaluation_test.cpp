// The evaluation of a vertex for removal on fans the test links by hand: the ring limits of both
// builds, the closed-form errors of small fans (three triangles: three determinants; two glued
// triangles: nothing; four neighbours: the cheaper diagonal), the lone border triangle that
// waits for its neighbours, pinched rings, the small-vertex distance, the border vertex's first
// triangle, the face measure of convex and reflex holes, how the interior error moves with the
// fan, and every face vertex of the caps of a full volume.
#include <data-server/graphics/surface/streaming_surface_extractor.h>

#include <data-server/graphics/surface/tests/test_volumes.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace ostra {
namespace {

using Point = std::array<double, 3>;
using Build = CStreamingSurfaceExtractor;

const double kTurn = 2 * std::acos(-1.0);

// Triangles (V, r_i, r_i+1) around V linked to each other around V (the last to the first when
// closed), their outer sides open.
struct Fan {
    explicit Fan(bool family6 = true) : surface(family6) { surface.SetPoolInitialCapacity(64); }

    PoolIndex vertex(const Point& p, std::uint32_t flags = 1) {
        PoolIndex v = kNoRecord;
        EXPECT_TRUE(surface.AllocVertices(&v, 1));
        surface.Vertices()[v] = SurfaceVertex{static_cast<float>(p[0]),
                                              static_cast<float>(p[1]),
                                              static_cast<float>(p[2]),
                                              kNoRecord,
                                              -1,
                                              flags,
                                              0,
                                              0,
                                              0};
        return v;
    }
    // The fan around a new vertex at `centre` over the ring vertices (made from `points` when
    // `ring` is empty).
    void make(const Point& centre, const std::vector<Point>& points, bool closed,
              std::uint32_t flags = 1, std::vector<PoolIndex> ring = {}) {
        v = vertex(centre, flags);
        if (ring.empty())
            for (const Point& p : points)
                ring.push_back(vertex(p, flags));
        const int k = static_cast<int>(ring.size());
        const int m = closed ? k : k - 1;
        triangles.assign(static_cast<std::size_t>(m), kNoRecord);
        ASSERT_TRUE(surface.AllocTriangles(triangles.data(), m));
        for (int i = 0; i < m; ++i) {
            SurfaceTriangle& t = surface.Triangles()[triangles[static_cast<std::size_t>(i)]];
            t = SurfaceTriangle{
                {v, ring[static_cast<std::size_t>(i)], ring[static_cast<std::size_t>((i + 1) % k)]},
                {kNoRecord, kNoRecord, kNoRecord},
                0,
                0};
            if (i + 1 < m || closed)
                t.n[2] = triangles[static_cast<std::size_t>((i + 1) % m)];
            if (i > 0 || closed)
                t.n[0] = triangles[static_cast<std::size_t>((i + m - 1) % m)];
        }
        surface.Vertices()[v].tri = triangles[static_cast<std::size_t>(m / 2)];
        this->ring = ring;
    }
    std::int32_t interior(float& error) { return surface.EvaluateInteriorVertex(error, v); }
    std::int32_t face(float& error) { return surface.EvaluateFaceVertex(error, v); }

    CStreamingSurfaceExtractor surface;
    PoolIndex v = kNoRecord;
    std::vector<PoolIndex> ring;
    std::vector<PoolIndex> triangles;
};

// n points on a circle of radius r about the z axis at height z, turning clockwise seen from +z
// (as a cap of the z-min face runs round an inner vertex).
std::vector<Point> circle(int n, double r = 1.0, double z = 0.0) {
    std::vector<Point> out;
    for (int i = 0; i < n; ++i)
        out.push_back({r * std::cos(-kTurn * i / n), r * std::sin(-kTurn * i / n), z});
    return out;
}

double det(const Point& v, const Point& a, const Point& b, const Point& c) {
    const Point p = {v[0] - a[0], v[1] - a[1], v[2] - a[2]};
    const Point q = {v[0] - b[0], v[1] - b[1], v[2] - b[2]};
    const Point s = {v[0] - c[0], v[1] - c[1], v[2] - c[2]};
    return p[0] * (q[1] * s[2] - q[2] * s[1]) + p[1] * (q[2] * s[0] - q[0] * s[2]) +
           p[2] * (q[0] * s[1] - q[1] * s[0]);
}

TEST(VertexEvaluation, RingsOfTwentyEntriesAreDeclinedInBothBuilds) {
    struct Row {
        bool closed;
        int points; // ring vertices
        bool family6;
        std::int32_t expected;
    };
    const Row rows[] = {
        {true, 19, true, Build::kEvaluated},   {true, 20, true, Build::kRingTooLarge},
        {true, 19, false, Build::kEvaluated},  {true, 20, false, Build::kRingTooLarge},
        {false, 19, true, Build::kEvaluated},  {false, 20, true, Build::kRingTooLarge},
        {false, 19, false, Build::kEvaluated}, {false, 20, false, Build::kRingTooLarge},
    };
    for (const Row& row : rows) {
        Fan fan(row.family6);
        fan.make({0, 0, 0.3}, circle(row.points), row.closed);
        float error = -1;
        EXPECT_EQ(fan.interior(error), row.expected)
            << (row.closed ? "closed " : "open ") << row.points << (row.family6 ? "" : " ordinary");
        if (row.expected == Build::kEvaluated) {
            EXPECT_GT(error, 0.0f);
        }
    }
}

TEST(VertexEvaluation, SmallClosedFansHaveTheirClosedFormErrors) {
    // Three triangles: three times |det| of V and its neighbours.
    Fan three;
    const std::vector<Point> ring = {{1, 0, 0}, {-0.5, -0.8, 0.2}, {-0.4, 0.9, -0.1}};
    const Point centre = {0.1, 0.05, 0.7};
    three.make(centre, ring, true);
    float error = -1;
    ASSERT_EQ(three.interior(error), Build::kEvaluated);
    EXPECT_NEAR(error, 3 * std::fabs(det(centre, ring[0], ring[1], ring[2])), 1e-5);
    // Two triangles glued along their sides: nothing to sweep.
    Fan two;
    two.make({0, 0, 1}, {{1, 0, 0}, {0, 1, 0}}, true);
    ASSERT_EQ(two.interior(error), Build::kEvaluated);
    EXPECT_EQ(error, 0.0f);
    // Four: the cheaper of the two diagonals of the quadrilateral of neighbours.
    Fan four;
    const std::vector<Point> quad = {{1, 0, 0.4}, {0, -1, -0.1}, {-1.3, 0, 0.5}, {0, 1, 0}};
    four.make(centre, quad, true);
    ASSERT_EQ(four.interior(error), Build::kEvaluated);
    const auto vol = [&](int i) {
        return std::fabs(det(centre, quad[static_cast<std::size_t>(i % 4)],
                             quad[static_cast<std::size_t>((i + 1) % 4)],
                             quad[static_cast<std::size_t>((i + 2) % 4)]));
    };
    const double one = vol(0) + vol(2), other = vol(1) + vol(3);
    ASSERT_GT(std::fabs(one - other), 0.1); // the two diagonals differ
    EXPECT_NEAR(error, std::min(one, other), 1e-5);
}

TEST(VertexEvaluation, ALoneBorderTriangleWaitsUntilBothNeighboursAreEvaluated) {
    Fan fan;
    fan.make({0, 0, 0}, {{1, 0, 0}, {0, 1, 0}}, false);
    float error = -1;
    EXPECT_EQ(fan.interior(error), Build::kLoneTriangleWaits);
    fan.surface.Vertices()[fan.ring[0]].state = 0;
    EXPECT_EQ(fan.interior(error), Build::kLoneTriangleWaits);
    fan.surface.Vertices()[fan.ring[1]].state = Build::kRingTooLarge;
    ASSERT_EQ(fan.interior(error), Build::kEvaluated);
    EXPECT_EQ(error, 0.0f);
}

TEST(VertexEvaluation, ARingThroughOneNeighbourTwiceIsPinchedAndNeverSmall) {
    Fan fan;
    const PoolIndex a = fan.vertex({1, 0, 0}, 0x102), b = fan.vertex({0, -1, 0}, 0x102),
                    c = fan.vertex({-1, 0, 0}, 0x102), d = fan.vertex({0, 1, 0}, 0x102);
    fan.make({0, 0, 0}, {}, true, 0x102, {a, b, c, a, d});
    float error = -1;
    EXPECT_EQ(fan.interior(error), Build::kPinched);
    EXPECT_EQ(fan.face(error), Build::kPinched);
    EXPECT_FALSE(fan.surface.IsSmallVertex(fan.v, 10.0f));
}

TEST(VertexEvaluation, ANeighbourAtExactlyTheDistanceIsNearAndTheOrdinaryBuildFindsNothingSmall) {
    for (const bool family6 : {true, false}) {
        Fan fan(family6);
        fan.make({0, 0, 0}, {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}}, true);
        EXPECT_EQ(fan.surface.IsSmallVertex(fan.v, 1.0f), family6);
        EXPECT_FALSE(fan.surface.IsSmallVertex(fan.v, 0.999f));
    }
}

TEST(VertexEvaluation, ABorderVertexTakesTheFirstTriangleOfItsFan) {
    Fan fan;
    fan.make({0, 0, 0.2}, circle(7), false);
    ASSERT_NE(fan.surface.Vertices()[fan.v].tri, fan.triangles.front());
    float error = -1;
    ASSERT_EQ(fan.interior(error), Build::kEvaluated);
    EXPECT_EQ(fan.surface.Vertices()[fan.v].tri, fan.triangles.front());
}

TEST(VertexEvaluation, AConvexFaceHoleCostsTwiceItsEarsAndAReflexCornerCostsTheMost) {
    constexpr std::uint32_t kInZMin = 0x102;
    for (int n = 3; n <= 9; ++n) {
        Fan fan;
        fan.make({0, 0, 0}, circle(n), true, kInZMin);
        float error = -1;
        ASSERT_EQ(fan.face(error), Build::kEvaluated);
        // The area of one ear of a regular n-gon on the unit circle: (1 - cos a) sin a.
        const double ear = (1 - std::cos(kTurn / n)) * std::sin(kTurn / n);
        EXPECT_NEAR(error, n * 2 * ear, 1e-5) << n;
    }
    std::vector<Point> dented = circle(6);
    dented[2] = {0.1 * dented[2][0], 0.1 * dented[2][1], 0}; // pulled in past its neighbours
    Fan reflex;
    reflex.make({0, 0, 0}, dented, true, kInZMin);
    float error = -1;
    ASSERT_EQ(reflex.face(error), Build::kEvaluated);
    EXPECT_EQ(error, std::numeric_limits<float>::max());
}

TEST(VertexEvaluation, TheInteriorErrorIsZeroWhenFlatAndMovesWithTheFanAsAVolume) {
    Fan flat;
    flat.make({0, 0, 0}, circle(8), true);
    float error = -1;
    ASSERT_EQ(flat.interior(error), Build::kEvaluated);
    EXPECT_EQ(error, 0.0f);

    const Point centre = {0.1, -0.2, 0.6};
    const std::vector<Point> ring = {{1, 0, 0.2},     {0.6, -0.8, -0.3}, {-0.2, -1, 0.4},
                                     {-0.9, -0.3, 0}, {-0.8, 0.5, 0.5},  {0, 1.1, -0.2},
                                     {0.7, 0.7, 0.1}};
    const auto errorOf = [](const Point& c, const std::vector<Point>& r) {
        Fan fan;
        fan.make(c, r, true);
        float e = -1;
        EXPECT_EQ(fan.interior(e), Build::kEvaluated);
        return double(e);
    };
    const double base = errorOf(centre, ring);
    ASSERT_GT(base, 0.1);
    // Turned about (1, 2, 3) by 40 degrees and moved by (5, -3, 2).
    const double angle = 40 * kTurn / 360, len = std::sqrt(14.0);
    const double ux = 1 / len, uy = 2 / len, uz = 3 / len, c = std::cos(angle), s = std::sin(angle);
    const double m[3][3] = {
        {c + ux * ux * (1 - c), ux * uy * (1 - c) - uz * s, ux * uz * (1 - c) + uy * s},
        {uy * ux * (1 - c) + uz * s, c + uy * uy * (1 - c), uy * uz * (1 - c) - ux * s},
        {uz * ux * (1 - c) - uy * s, uz * uy * (1 - c) + ux * s, c + uz * uz * (1 - c)}};
    const auto moved = [&](const Point& p, double scale) {
        Point out{};
        for (int r = 0; r < 3; ++r)
            out[static_cast<std::size_t>(r)] =
                scale * (m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2]) + (r == 0   ? 5
                                                                              : r == 1 ? -3
                                                                                       : 2);
        return out;
    };
    for (const double scale : {1.0, 2.0, 0.5}) {
        std::vector<Point> turned;
        for (const Point& p : ring)
            turned.push_back(moved(p, scale));
        EXPECT_NEAR(errorOf(moved(centre, scale), turned), base * scale * scale * scale,
                    2e-5 * base * scale * scale * scale + 1e-5)
            << scale;
    }
}

// Every face vertex of the caps of a full volume, evaluated before the mesh is published.
class FaceVerticesEvaluated final : public CStreamingSurfaceExtractor {
public:
    bool FinishExtraction(CProgressThread* progress) override {
        for (PoolIndex v = 0; v < static_cast<PoolIndex>(Vertices().records.GetCount()); ++v) {
            if (!Vertices().IsInUse(v))
                continue;
            const SurfaceVertex& r = Vertices()[v];
            if ((r.flags & SurfaceFlags::kKindMask) != 2 || r.tri == kNoRecord)
                continue;
            float error = -1;
            const std::int32_t result = EvaluateFaceVertex(error, v);
            Tally& tally = faces[r.flags & SurfaceFlags::kFaceMask];
            ++tally.vertices;
            if (result == kEvaluated && std::isfinite(error) &&
                error < std::numeric_limits<float>::max() && error > 0)
                ++tally.finite;
        }
        (void)progress;
        return PublishMesh();
    }
    bool FinishSlab(std::int32_t, CProgressThread*) override { return AdvanceRing(); }
    struct Tally {
        int vertices = 0, finite = 0;
    };
    std::map<std::uint32_t, Tally> faces;
};

TEST(VertexEvaluation, EveryFaceVertexOfTheCapsOfAFullVolumeHasAFiniteErrorOnEachFace) {
    testing::VolumeHolder full(
        testing::MakeVolume(8, 8, 8, SampleType::k8Bit, [](int, int, int) { return 200; }));
    FaceVerticesEvaluated surface;
    ASSERT_EQ(surface.ExtractSurface(full.volume, 0, 0, 0.5, nullptr), 1);
    ASSERT_EQ(surface.faces.size(), 6u);
    for (const auto& [face, tally] : surface.faces) {
        EXPECT_EQ(tally.vertices, 36) << std::hex << face; // the 6 x 6 inner grid points
        EXPECT_EQ(tally.finite, tally.vertices) << std::hex << face;
    }
}

} // namespace
} // namespace ostra
