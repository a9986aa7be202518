// The streamed iso-surface on the recording OpenGL library and the Direct3D facade's recording
// devices: presentation once per slab unless drawing into a front buffer, flat caps and smooth
// surfaces with the summed normals, the batches, the order one slab behind the front, what stays
// in memory, stops and failed reservations, and the same triangles as the extraction's test sink.
#include <data-server/graphics/surface/streamed_iso_surface.h>

#include <data-server/graphics/device/tests/fake_direct_draw.h>
#include <data-server/graphics/surface/tests/drawn_triangles.h>
#include <data-server/graphics/surface/tests/offscreen_targets.h>
#include <data-server/graphics/surface/tests/surface_test_support.h>
#include <data-server/graphics/surface/tests/test_page_system.h>
#include <data-server/graphics/surface/tests/test_surfaces.h>
#include <data-server/graphics/surface/tests/test_volumes.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace ostra {
namespace {

using testing::DrawnStream;
using testing::DrawnTriangle;
using testing::MakeVolume;
using testing::ParseDrawnStream;
using testing::Point3;
using testing::RecordingGl;
using testing::VolumeHolder;

// A streamed surface that marks the end of each FinishSlab and of FinishExtraction in the stream
// (glColor3f with the plane, or 1000 for the end) and counts what each period made.
class MarkedSurface final : public CStreamedIsoSurface {
public:
    explicit MarkedSurface(const CGlLibrary* gl) : m_gl(gl) {}
    PoolIndex NewVertex(float x, float y, float z, std::uint32_t flags) override {
        ++madeNow;
        return CStreamedIsoSurface::NewVertex(x, y, z, flags);
    }
    bool FinishSlab(std::int32_t z, CProgressThread* progress) override {
        const std::int32_t emitted = TriangleList(GetCurrentTriangleList()).GetSpare();
        const bool ok = CStreamedIsoSurface::FinishSlab(z, progress);
        m_gl->glColor3f(static_cast<float>(z), 0, 0);
        made.push_back(madeNow);
        madeNow = 0;
        if (checkMemory)
            checkAfterSlab(emitted);
        return ok;
    }
    bool FinishExtraction(CProgressThread* progress) override {
        const bool ok = CStreamedIsoSurface::FinishExtraction(progress);
        m_gl->glColor3f(1000, 0, 0);
        return ok;
    }

    bool checkMemory = false;
    std::vector<std::int32_t> made;
    std::int32_t madeNow = 0;
    std::int32_t worstVertexExcess = -1; // live - prepared - the last three periods' vertices
    bool drawnRecordsFree = true;

private:
    void checkAfterSlab(std::int32_t emitted) {
        std::int32_t lastThree = 0;
        for (std::size_t k = made.size() >= 3 ? made.size() - 3 : 0; k < made.size(); ++k)
            lastThree += made[k];
        const std::int32_t handedOut = Vertices().live - GetPreparedVertexCount();
        worstVertexExcess = std::max(worstVertexExcess, handedOut - lastThree);
        // Only the slab just emitted waits to be drawn; every drawn record is free again.
        std::int32_t preparedTriangles = 0;
        for (int i = 0; i < 2; ++i)
            preparedTriangles += TriangleList(i).GetCount() - TriangleList(i).GetSpare();
        drawnRecordsFree = drawnRecordsFree && Triangles().live - preparedTriangles == emitted &&
                           TriangleList(GetCurrentTriangleList()).GetSpare() == 0;
    }
    const CGlLibrary* m_gl;
};

class StreamedIsoSurfaceTest : public ::testing::Test {
protected:
    // The surface of `volume` at a half into the recording library, inside one batch the test
    // opens and closes as the precise renderer does.
    std::int32_t stream(CStreamedIsoSurface& surface, CImageContainer* volume,
                        CProgressThread* progress = nullptr) {
        surface.SetOpenGlOutput(&rec.gl);
        rec.gl.glBegin(GL_TRIANGLES);
        const std::int32_t result = surface.ExtractSurface(volume, 0, 0, 0.5, progress);
        rec.gl.glEnd();
        return result;
    }
    DrawnStream drawn() const { return ParseDrawnStream(rec.Calls()); }

    RecordingGl rec;
};

TEST_F(StreamedIsoSurfaceTest, AVolumeWithoutCrossingsDrawsNothingAndSwapsOncePerSlab) {
    VolumeHolder v(MakeVolume(6, 5, 7, SampleType::k8Bit, [](int, int, int) { return 10; }));
    CStreamedIsoSurface surface;
    ASSERT_EQ(stream(surface, v.volume), 1);
    const DrawnStream s = drawn();
    EXPECT_TRUE(s.triangles.empty());
    EXPECT_EQ(s.swaps, 7); // E = 7 sampled planes: FinishSlab for -1, 0, ..., 5
    // Into a front buffer there is nothing to swap.
    for (const int front : {GL_FRONT, GL_FRONT_LEFT, GL_FRONT_RIGHT, GL_FRONT_AND_BACK}) {
        rec.Reset();
        rec.SetDrawBuffer(front);
        CStreamedIsoSurface other;
        ASSERT_EQ(stream(other, v.volume), 1);
        EXPECT_EQ(drawn().swaps, 0) << front;
        EXPECT_EQ(drawn().batches, std::vector<int>{0}) << front;
    }
}

TEST_F(StreamedIsoSurfaceTest, AnAllInsideVolumeDrawsOnlyFlatCapsFacingOutOfTheBox) {
    VolumeHolder v(MakeVolume(5, 4, 6, SampleType::k8Bit, [](int, int, int) { return 200; }));
    CStreamedIsoSurface surface;
    ASSERT_EQ(stream(surface, v.volume), 1);
    const DrawnStream s = drawn();
    // Two triangles per square of each face: 2 (4 x 3 + 4 x 5 + 3 x 5) squares.
    ASSERT_EQ(s.triangles.size(), 2u * 2 * (4 * 3 + 4 * 5 + 3 * 5));
    const float far[3] = {4, 3, 5};
    std::map<std::array<float, 3>, int> faces;
    for (const DrawnTriangle& t : s.triangles) {
        ASSERT_EQ(t.normalsSent, 1);
        const Point3 n = t.normals[0];
        faces[{n.x, n.y, n.z}] += 1;
        // The face the normal names holds all three corners.
        const float along[3] = {n.x, n.y, n.z};
        for (int axis = 0; axis < 3; ++axis) {
            if (along[axis] == 0)
                continue;
            ASSERT_EQ(std::fabs(along[axis]), 1.0f);
            const float plane = along[axis] < 0 ? 0 : far[axis];
            for (const Point3& p : t.corners) {
                const float c[3] = {p.x, p.y, p.z};
                ASSERT_EQ(c[axis], plane) << axis;
            }
        }
    }
    const std::map<std::array<float, 3>, int> expected = {
        {{-1, 0, 0}, 2 * 3 * 5}, {{1, 0, 0}, 2 * 3 * 5},  {{0, -1, 0}, 2 * 4 * 5},
        {{0, 1, 0}, 2 * 4 * 5},  {{0, 0, -1}, 2 * 4 * 3}, {{0, 0, 1}, 2 * 4 * 3}};
    EXPECT_EQ(faces, expected);
}

TEST_F(StreamedIsoSurfaceTest, SurfaceTrianglesAreSmoothWithTheSummedUnitNormalsOfTheirVertices) {
    VolumeHolder v(testing::SphereVolume(24, 8.3));
    CStreamedIsoSurface surface;
    surface.Closed = 0;
    ASSERT_EQ(stream(surface, v.volume), 1);
    const DrawnStream s = drawn();
    ASSERT_GT(s.triangles.size(), 500u);
    // The test's own sums over the same triangles, by corner position.
    std::map<Point3, std::array<double, 3>> sums;
    for (const DrawnTriangle& t : s.triangles) {
        const std::array<double, 3> n = testing::UnitNormal(t);
        for (const Point3& p : t.corners)
            for (int k = 0; k < 3; ++k)
                sums[p][static_cast<std::size_t>(k)] += n[static_cast<std::size_t>(k)];
    }
    for (const DrawnTriangle& t : s.triangles) {
        ASSERT_EQ(t.normalsSent, 3);
        for (int j = 0; j < 3; ++j) {
            const Point3& n = t.normals[static_cast<std::size_t>(j)];
            const std::array<double, 3>& sum = sums[t.corners[static_cast<std::size_t>(j)]];
            const double ln = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
            const double ls = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
            ASSERT_GT(ln, 0.0);
            EXPECT_NEAR(n.x / ln, sum[0] / ls, 1e-4);
            EXPECT_NEAR(n.y / ln, sum[1] / ls, 1e-4);
            EXPECT_NEAR(n.z / ln, sum[2] / ls, 1e-4);
        }
    }
}

TEST_F(StreamedIsoSurfaceTest, BatchesHoldAThousandTrianglesAndTheNextOneOpensANewBatch) {
    rec.SetDrawBuffer(GL_FRONT); // no swaps: only the count closes batches
    VolumeHolder v(testing::SphereVolume(32, 12));
    CStreamedIsoSurface surface;
    ASSERT_EQ(stream(surface, v.volume), 1);
    const DrawnStream s = drawn();
    ASSERT_GT(s.triangles.size(), 2500u);
    ASSERT_GE(s.batches.size(), 3u);
    for (std::size_t i = 0; i + 1 < s.batches.size(); ++i)
        EXPECT_EQ(s.batches[i], 1000) << i;
    EXPECT_EQ(s.batches.back(), static_cast<int>(s.triangles.size() % 1000));
}

TEST_F(StreamedIsoSurfaceTest, ACapTriangleWhoseNormalHasNoOneLargestAxisIsDrawnSmooth) {
    CStreamedIsoSurface surface;
    PoolIndex v[3], t;
    ASSERT_TRUE(surface.AllocVertices(v, 3));
    ASSERT_TRUE(surface.AllocTriangles(&t, 1));
    struct Row {
        SurfaceVertex a, b, c;
        int normals;
        Point3 flat;
    };
    // On the box edge x = 0, y = 0: the normal (-1, -1, 0) ties; (-1, -2, 0) leans to -y; one face
    // bit on V0 names its face whatever the triangle's normal.
    const Row rows[] = {
        {{0, 0, 0, kNoRecord, -1, 0x151, 0.1f, 0.2f, 0.3f},
         {1, -1, 0, kNoRecord, -1, 0x041, 0.4f, 0.5f, 0.6f},
         {0, 0, 1, kNoRecord, -1, 0x051, 0.7f, 0.8f, 0.9f},
         3,
         {}},
        {{0, 0, 0, kNoRecord, -1, 0x151, 0, 0, 0},
         {2, -1, 0, kNoRecord, -1, 0x041, 0, 0, 0},
         {0, 0, 1, kNoRecord, -1, 0x051, 0, 0, 0},
         1,
         {0, -1, 0}},
        {{0, 0, 0, kNoRecord, -1, 0x012, 0, 0, 0},
         {2, -1, 0, kNoRecord, -1, 0x041, 0, 0, 0},
         {0, 0, 1, kNoRecord, -1, 0x051, 0, 0, 0},
         1,
         {-1, 0, 0}},
    };
    for (const Row& row : rows) {
        surface.Vertices()[v[0]] = row.a;
        surface.Vertices()[v[1]] = row.b;
        surface.Vertices()[v[2]] = row.c;
        surface.Triangles()[t] = SurfaceTriangle{{v[0], v[1], v[2]}, {}, 0, 0};
        rec.Reset();
        surface.SetOpenGlOutput(&rec.gl);
        surface.DrawTriangle(t);
        const std::vector<DrawnTriangle> drawnTriangles = drawn().triangles;
        ASSERT_EQ(drawnTriangles.size(), 1u);
        EXPECT_EQ(drawnTriangles[0].normalsSent, row.normals);
        if (row.normals == 3) {
            EXPECT_EQ(drawnTriangles[0].normals[1], (Point3{0.4f, 0.5f, 0.6f}));
        } else {
            EXPECT_EQ(drawnTriangles[0].normals[0], row.flat);
        }
    }
}

TEST_F(StreamedIsoSurfaceTest, ATriangleIsDrawnOnlyAfterTheSlabFollowingItsOwn) {
    // Planes half a unit apart (a voxel size above 1 would be taken for micrometres), so that a
    // triangle's slab reads from its corners' z.
    VolumeHolder v(testing::SphereVolume(20, 7, 1.0, 1.0, 0.5));
    MarkedSurface surface(&rec.gl);
    ASSERT_EQ(stream(surface, v.volume), 1);
    const DrawnStream s = drawn();
    ASSERT_EQ(s.marked.size(), 21u); // 20 FinishSlab and FinishExtraction
    ASSERT_GT(s.triangles.size(), 300u);
    std::size_t t = 0;
    for (std::size_t m = 0; m < s.marked.size(); ++m) {
        const bool last = s.marked[m] == 1000;
        // FinishSlab(z) draws the cells between planes z - 1 and z (the z-min caps for z = 0);
        // FinishExtraction the last slab.
        const float z = last ? 19.0f : s.marked[m];
        for (; t < static_cast<std::size_t>(s.markers[m]); ++t) {
            float low = 1e9f, high = -1e9f;
            for (const Point3& p : s.triangles[t].corners) {
                low = std::min(low, p.z / 0.5f);
                high = std::max(high, p.z / 0.5f);
            }
            EXPECT_GE(low, std::max(z - 1.0f, 0.0f) - 1e-4f) << "mark " << m;
            EXPECT_LE(high, z + 1e-4f) << "mark " << m;
            if (!last) {
                EXPECT_GT(high, z - 1.0f + 1e-4f) << "mark " << m; // not an earlier slab's
            }
        }
    }
    EXPECT_EQ(t, s.triangles.size());
}

TEST_F(StreamedIsoSurfaceTest, OnlyTheLastThreeSlabsStayAndADrawnTriangleIsFreedAtOnce) {
    rec.SetRecording(false);
    VolumeHolder v(testing::SphereVolume(64, 25));
    MarkedSurface surface(&rec.gl);
    surface.checkMemory = true;
    ASSERT_EQ(stream(surface, v.volume), 1);
    EXPECT_LE(surface.worstVertexExcess, 0);
    EXPECT_TRUE(surface.drawnRecordsFree);
    EXPECT_GT(surface.GetDrawnTriangleCount(), 10000);
}

TEST_F(StreamedIsoSurfaceTest, PoolsThatMoveWhileTheyGrowChangeNoDrawnCall) {
    VolumeHolder v(testing::SphereVolume(40, 15));
    CStreamedIsoSurface reference;
    ASSERT_EQ(stream(reference, v.volume), 1);
    const std::vector<testing::GlCall> calls = rec.Calls();
    rec.Reset();
    CStreamedIsoSurface moving;
    moving.SetPoolInitialCapacity(8);
    ASSERT_EQ(stream(moving, v.volume), 1);
    const std::vector<testing::GlCall> again = rec.Calls();
    ASSERT_EQ(again.size(), calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        ASSERT_EQ(again[i].name, calls[i].name) << i;
        ASSERT_EQ(again[i].args, calls[i].args) << i;
    }
}

// A job that asks to stop once the surface has drawn `after` triangles.
class StopAfterDrawing : public CProgressThread {
public:
    StopAfterDrawing(const CStreamedIsoSurface& s, std::int64_t after) : m_s(s), m_after(after) {}
    bool WaitForStopRequest(std::int64_t) override {
        if (m_s.GetDrawnTriangleCount() >= m_after && stoppedAt < 0)
            stoppedAt = m_s.GetDrawnTriangleCount();
        return stoppedAt >= 0;
    }
    std::int64_t stoppedAt = -1;

private:
    const CStreamedIsoSurface& m_s;
    std::int64_t m_after;
};

TEST_F(StreamedIsoSurfaceTest, AStopEndsTheDrawingWithin256TrianglesAndCountsAsDone) {
    rec.SetRecording(false);
    VolumeHolder v(testing::SphereVolume(48, 20));
    for (const std::int64_t after : {1000, 1500, 7777}) {
        CStreamedIsoSurface surface;
        auto* job = new StopAfterDrawing(surface, after);
        job->SetStep(1.0);
        EXPECT_EQ(stream(surface, v.volume, job), 1);
        ASSERT_GE(job->stoppedAt, after);
        EXPECT_LE(surface.GetDrawnTriangleCount() - after, 256) << after;
        job->Release();
    }
}

TEST_F(StreamedIsoSurfaceTest, AReservationThatFailsEndsWithFailureAndKeepsWhatWasDrawn) {
    // A cone widening along z, so that the pools still grow once drawing has begun.
    VolumeHolder v(testing::DistanceVolume(48, [](int x, int y, int z) {
        return 0.45 * z - std::sqrt((x - 23.5) * (x - 23.5) + (y - 23.5) * (y - 23.5));
    }));
    testing::CountingPageSystem pages;
    {
        testing::ScopedPageSystem scope(pages);
        CStreamedIsoSurface whole;
        whole.SetPoolInitialCapacity(64); // many growths
        ASSERT_EQ(stream(whole, v.volume), 1);
    }
    const int commits = pages.commits;
    const std::size_t all = drawn().triangles.size();
    // The latest growth whose failure ends the extraction (a free-index list that cannot grow
    // only drops the index) fails it with triangles drawn and others lost.
    int failed = 0;
    for (int after = commits - 1; after >= 0 && failed == 0; --after) {
        rec.Reset();
        testing::CountingPageSystem failing;
        failing.failCommitsAfter = after;
        testing::ScopedPageSystem scope(failing);
        CStreamedIsoSurface surface;
        surface.SetPoolInitialCapacity(64);
        if (stream(surface, v.volume) == 0)
            failed = after;
    }
    const std::size_t kept = drawn().triangles.size();
    EXPECT_GT(failed, 0);
    EXPECT_GT(kept, all / 2);
    EXPECT_LT(kept, all);
}

// The sink keeps the polygons as the cases emit them and cuts them as the streamed build does.
std::multiset<DrawnTriangle> sinkTriangles(CImageContainer* volume, int caps) {
    testing::KeptSurface sink;
    sink.Closed = caps;
    EXPECT_EQ(sink.ExtractSurface(volume, 0, 0, 0.5, nullptr), 1);
    std::multiset<DrawnTriangle> out;
    for (const auto& t : sink.triangles) {
        DrawnTriangle d;
        for (std::size_t k = 0; k < 3; ++k) {
            const SurfaceVertex& p = sink.Vertices()[t[k]];
            d.corners[k] = {p.x, p.y, p.z};
        }
        out.insert(d);
    }
    return out;
}

TEST_F(StreamedIsoSurfaceTest, ASphereAndATorusDrawTheTrianglesTheExtractionsSinkKeeps) {
    VolumeHolder sphere(testing::SphereVolume(48, 18.4));
    VolumeHolder torus(testing::TorusVolume(64, 20, 7.3));
    for (CImageContainer* volume : {sphere.volume, torus.volume})
        for (const int caps : {0, 1}) {
            rec.Reset();
            CStreamedIsoSurface surface;
            surface.Closed = caps;
            ASSERT_EQ(stream(surface, volume), 1);
            const std::vector<DrawnTriangle> triangles = drawn().triangles;
            const std::multiset<DrawnTriangle> streamed(triangles.begin(), triangles.end());
            const std::multiset<DrawnTriangle> kept = sinkTriangles(volume, caps);
            ASSERT_GT(kept.size(), 1000u);
            EXPECT_TRUE(streamed == kept) << "caps " << caps << ": " << streamed.size()
                                          << " drawn, " << kept.size() << " kept";
        }
}

// The Direct3D facade on recording devices.
class StreamedIsoSurfaceDirect3d : public ::testing::Test {
protected:
    void SetUp() override {
        parent.resize(400, 300);
        window = platform::gl::Window::create(&parent, 1342, &events);
        window.move(QRect(0, 0, 400, 300), false);
        testing::FakeDeviceConfig config;
        config.recordLitVertices = true;
        system = std::make_shared<testing::FakeDirectDrawSystem>(
            std::vector<testing::FakeDeviceConfig>{config});
        d3d.SetSystem(system);
        ASSERT_EQ(d3d.Initialize(0, 0, 1, 1, window), 1);
    }
    testing::QuietWindowEvents events;
    QWidget parent;
    platform::gl::Window window;
    std::shared_ptr<testing::FakeDirectDrawSystem> system;
    CDirect3dContext d3d;
};

TEST_F(StreamedIsoSurfaceDirect3d, EachTriangleIsOneListOfThreeLitVerticesPresentedOncePerSlab) {
    VolumeHolder v(testing::SphereVolume(20, 11)); // cut by the box: caps first
    CStreamedIsoSurface surface;
    surface.SetDirect3dOutput(&d3d);
    testing::FakeDeviceLog& log = *system->logs[0];
    log.bltDestinations.clear();
    ASSERT_EQ(surface.ExtractSurface(v.volume, 0, 0, 0.5, nullptr), 1);
    EXPECT_EQ(log.bltDestinations.size(), 20u); // one presentation per FinishSlab
    ASSERT_FALSE(log.litPrimitives.empty());
    for (const auto& [type, vertices] : log.litPrimitives) {
        ASSERT_EQ(type, D3d::kTriangleList);
        ASSERT_EQ(vertices.size(), 3u);
    }
    const std::vector<DrawnTriangle> triangles = testing::DrawnTriangleLists(log.litPrimitives);
    const std::multiset<DrawnTriangle> drawnSet(triangles.begin(), triangles.end());
    EXPECT_TRUE(drawnSet == sinkTriangles(v.volume, 1));
    // The caps (z-min first) carry their face's normal on every corner.
    EXPECT_EQ(triangles.front().normals[0], (Point3{0, 0, -1}));
    EXPECT_EQ(triangles.front().normals[2], (Point3{0, 0, -1}));
}

} // namespace
} // namespace ostra
