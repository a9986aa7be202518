// The extraction of a channel's iso-surface: what flat volumes, thresholds and sample depths give,
// the sampling of blocks, a stop in the first plane, refused channels; the faces every vertex's
// flags name; closed surfaces of every single cell and of noise, ties included; the volume, area
// and Euler characteristic of a sphere, a torus and a capped octant against their closed forms;
// and the crossings and area against scikit-image's marching cubes.
#include <data-server/graphics/surface/iso_surface_walk.h>

#include <data-server/graphics/surface/tests/mesh_checks.h>
#include <data-server/graphics/surface/tests/skimage_reference.h>
#include <data-server/graphics/surface/tests/surface_test_support.h>
#include <data-server/graphics/surface/tests/test_surfaces.h>
#include <data-server/graphics/surface/tests/test_volumes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <random>

namespace ostra {
namespace {

using testing::EnclosedVolume;
using testing::EulerCharacteristic;
using testing::KeptSurface;
using testing::MakeVolume;
using testing::OpenEdges;
using testing::OpenPolygonSides;
using testing::SurfaceArea;
using testing::UnbalancedEdges;
using testing::VolumeHolder;

// Spelled out because M_PI is not part of standard C++; the closed-form volumes and areas below
// use it.
constexpr double kPi = 3.14159265358979323846;

// Extracts stack 0 and hands back the status. A status of 1 does not prove that a surface was
// built: volumes too thin for a cell, empty surfaces and stopped runs give 1 as well, and 0 is for
// refused input. Tests therefore look at the begun, slabs, finished or triangles of the surface
// too.
std::int32_t extract(KeptSurface& surface, CImageContainer* volume, double threshold,
                     CProgressThread* progress = nullptr) {
    return surface.ExtractSurface(volume, 0, 0, threshold, progress);
}

// Counts live records, not the length of the pool. It serves as an index bound only where the live
// vertices fill the pool from 0 without gaps; the flags test walks all records and asks IsInUse
// instead.
std::int32_t liveVertices(KeptSurface& s) {
    return s.Vertices().live;
}

// Gives the corner lists as the polygons were emitted, so that OpenPolygonSides can judge closure
// apart from how each polygon was cut into triangles.
std::vector<std::vector<PoolIndex>> polygonsOf(const KeptSurface& s) {
    std::vector<std::vector<PoolIndex>> out;
    for (const testing::EmittedPolygon& p : s.polygons)
        out.push_back(p.corners);
    return out;
}

// A cell needs two samples along each axis, so one axis of length 1 leaves no cell at all. The
// call still counts as a success, yet neither the begin, a slab nor the finish may reach the
// surface.
TEST(IsoExtraction, AVolumeOfOnePlaneLineOrSampleGivesOneAndCallsNothing) {
    for (const auto& [nx, ny, nz] :
         {std::array<int, 3>{1, 8, 8}, std::array<int, 3>{8, 1, 8}, std::array<int, 3>{8, 8, 1}}) {
        VolumeHolder v(
            MakeVolume(nx, ny, nz, SampleType::k8Bit, [](int, int, int) { return 200; }));
        KeptSurface surface;
        EXPECT_EQ(extract(surface, v.volume, 0.5), 1);
        EXPECT_EQ(surface.begun, 0);
        EXPECT_TRUE(surface.slabs.empty());
        EXPECT_EQ(surface.finished, 0);
        EXPECT_EQ(liveVertices(surface), 0);
    }
}

TEST(IsoExtraction, ThresholdsAtTheEndsOfAnEightBitRange) {
    // 0.0: every sample above 0 is inside; a volume of zeros has no surface.
    VolumeHolder zeros(MakeVolume(4, 4, 4, SampleType::k8Bit, [](int, int, int) { return 0; }));
    KeptSurface a;
    EXPECT_EQ(extract(a, zeros.volume, 0.0), 1);
    EXPECT_TRUE(a.triangles.empty());
    // A single sample of 1 at (1, 2, 1), away from every face of the 4 x 4 x 4 box, so the surface
    // around it has to close without any caps.
    VolumeHolder one(MakeVolume(4, 4, 4, SampleType::k8Bit,
                                [](int x, int y, int z) { return x == 1 && y == 2 && z == 1; }));
    KeptSurface b;
    EXPECT_EQ(extract(b, one.volume, 0.0), 1);
    EXPECT_FALSE(b.triangles.empty());
    EXPECT_EQ(OpenEdges(b.triangles), "");
    // 1.0: nothing is above 255.
    VolumeHolder full(MakeVolume(4, 4, 4, SampleType::k8Bit, [](int, int, int) { return 255; }));
    // Inside means strictly above the threshold: at 1.0 the threshold is 255, and samples of 255
    // do not exceed it. Even the caps are absent, since no sample is inside.
    KeptSurface c;
    EXPECT_EQ(extract(c, full.volume, 1.0), 1);
    EXPECT_EQ(liveVertices(c), 0);
    // Outside 0 ... 1: the nearest end.
    KeptSurface d, e;
    EXPECT_EQ(extract(d, full.volume, 7.5), 1);
    EXPECT_EQ(liveVertices(d), 0);
    // -3.0 has to act as 0.0, hence the same number of triangles as in b; 7.5 above acts as 1.0
    // and gives nothing.
    EXPECT_EQ(extract(e, one.volume, -3.0), 1);
    EXPECT_EQ(e.triangles.size(), b.triangles.size());
}

TEST(IsoExtraction, TwelveBitDataAtAHalfCrossesAtTheScaledThreshold) {
    // 2047 | 2049 along x: T = 2047.5 lies a quarter of the way.
    VolumeHolder v(MakeVolume(
        2, 2, 2, SampleType::k12Bit, [](int x, int, int) { return x == 0 ? 2047 : 2049; }, 0.5, 1,
        1));
    KeptSurface surface;
    // Without caps only the crossings remain. With them, the samples at x = 1, all inside and all
    // on the box, would bring vertices of their own and the count of 4 would not hold.
    surface.Closed = 0;
    // A walk of its own, made only to read the threshold; PrepareSampling comes first, and no
    // extraction is run on it.
    CIsoSurfaceWalk walk(surface, v.volume, 0, 0, 0.5, nullptr);
    ASSERT_TRUE(walk.PrepareSampling());
    EXPECT_EQ(walk.ScaledThreshold(), 2047.5);
    ASSERT_EQ(extract(surface, v.volume, 0.5), 1);
    ASSERT_EQ(liveVertices(surface), 4); // the four x edges
    for (PoolIndex i = 0; i < 4; ++i)
        EXPECT_EQ(surface.Vertices()[i].x, 0.5f * 0.25f);
    // 2048 is inside, 2047 is not: one cut per x edge as well.
    VolumeHolder w(MakeVolume(2, 2, 2, SampleType::k12Bit,
                              [](int x, int, int) { return x == 0 ? 2047 : 2048; }));
    KeptSurface other;
    other.Closed = 0;
    ASSERT_EQ(extract(other, w.volume, 0.5), 1);
    EXPECT_EQ(liveVertices(other), 4);
    // (2047.5 - 2047) / (2048 - 2047) = 0.5 of a step of length 1.
    EXPECT_EQ(other.Vertices()[0].x, 0.5f);
}

// Samples sit at the corners of the cells, so 6 x 5 x 4 samples span a box of 5 x 4 x 3. Every
// sample is above 127.5, no cell edge is crossed, and the surface is the box itself.
TEST(IsoExtraction, AVolumeAllInsideGivesOnlyCapsTwoTrianglesPerFaceSquare) {
    VolumeHolder v(MakeVolume(6, 5, 4, SampleType::k8Bit, [](int, int, int) { return 200; }));
    KeptSurface surface;
    ASSERT_EQ(extract(surface, v.volume, 0.5), 1);
    // x faces 4 x 3, y faces 5 x 3, z faces 5 x 4 squares, twice each.
    EXPECT_EQ(surface.triangles.size(), 188u);
    for (const auto& t : surface.triangles)
        for (const PoolIndex i : t) {
            const SurfaceVertex& p = surface.Vertices()[i];
            const bool onFace =
                p.x == 0 || p.x == 5 || p.y == 0 || p.y == 4 || p.z == 0 || p.z == 3;
            ASSERT_TRUE(onFace) << p.x << " " << p.y << " " << p.z;
            ASSERT_NE(p.flags & SurfaceFlags::kFaceMask, 0u);
        }
    EXPECT_EQ(OpenEdges(surface.triangles), "");
    EXPECT_NEAR(EnclosedVolume(surface.triangles, surface.Vertices()), 5.0 * 4.0 * 3.0, 1e-9);
}

// Only whole blocks count: 5 samples in steps of 2 give 2 blocks, and the fifth is dropped. Means
// are rounded down.
TEST(IsoExtraction, BlocksOfVoxelsAreSampledByTheirMeans) {
    const auto value = [](int x, int y, int z) { return (x * 37 + y * 91 + z * 53) % 256; };
    VolumeHolder v(MakeVolume(5, 5, 3, SampleType::k8Bit, value));
    KeptSurface surface;
    surface.SampleStepXY = 2;
    CIsoSurfaceWalk two(surface, v.volume, 0, 0, 0.5, nullptr);
    ASSERT_TRUE(two.PrepareSampling());
    EXPECT_EQ(two.SamplesPerLine(), 2); // the last pixel and line left out
    EXPECT_EQ(two.Lines(), 2);
    EXPECT_EQ(two.Planes(), 3);
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 2; ++y) {
            const auto* line = static_cast<const std::uint8_t*>(two.ReadSampledLine(y, z));
            ASSERT_NE(line, nullptr);
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(line[i], (value(2 * i, 2 * y, z) + value(2 * i + 1, 2 * y, z) +
                                    value(2 * i, 2 * y + 1, z) + value(2 * i + 1, 2 * y + 1, z)) >>
                                       2);
        }
    // 3 x 3 x 2 blocks: the sum times floor(65536 / 18), shifted down by 16.
    VolumeHolder w(MakeVolume(7, 7, 5, SampleType::k12Bit, [](int x, int y, int z) {
        return (x * 577 + y * 1301 + z * 911) % 4096;
    }));
    // The same surface is reused because only its step settings matter here: the walks read lines
    // and nothing is extracted into it.
    surface.SampleStepXY = 3;
    surface.SampleStepZ = 2;
    CIsoSurfaceWalk block(surface, w.volume, 0, 0, 0.5, nullptr);
    ASSERT_TRUE(block.PrepareSampling());
    ASSERT_EQ(block.Planes(), 2);
    const auto* line = static_cast<const std::uint16_t*>(block.ReadSampledLine(1, 1));
    ASSERT_NE(line, nullptr);
    for (int i = 0; i < 2; ++i) {
        std::uint32_t sum = 0;
        for (int z = 2; z < 4; ++z)
            for (int y = 3; y < 6; ++y)
                for (int x = 3 * i; x < 3 * i + 3; ++x)
                    sum += static_cast<std::uint32_t>((x * 577 + y * 1301 + z * 911) % 4096);
        // 65536 / 18 is cut to 3640, so the result can fall just below the true mean: eighteen
        // samples of 4095 sum to 73710, and 73710 * 3640 >> 16 is 4094. A plain division by 18
        // would not match here. The product stays within 32 bits.
        EXPECT_EQ(line[i], (sum * (65536u / 18u)) >> 16) << i;
    }
}

TEST(IsoExtraction, AStopInTheFirstPlaneGivesOneWithoutALaterSlab) {
    VolumeHolder v(MakeVolume(8, 8, 8, SampleType::k8Bit,
                              [](int x, int y, int z) { return (x + y + z) % 3 == 0 ? 255 : 0; }));
    testing::ProgressHolder progress;
    // Stops at the first chance, before any slab is finished. The status is 1 as after a full run,
    // so only finished staying at 0 tells the two apart.
    progress.job->stopAfter = 0;
    KeptSurface surface;
    EXPECT_EQ(extract(surface, v.volume, 0.5, progress.job), 1);
    EXPECT_TRUE(surface.slabs.empty());
    EXPECT_EQ(surface.finished, 0);
    EXPECT_TRUE(surface.triangles.empty());
    // A stop later on: the finished slabs only, then the end.
    testing::ProgressHolder later;
    later.job->stopAfter = 8 + 1 + 7 + 1 + 3;
    KeptSurface part;
    EXPECT_EQ(extract(part, v.volume, 0.5, later.job), 1);
    // Slabs are reported in order, starting at -1, and one that was under way at the stop is not
    // reported.
    EXPECT_EQ(part.slabs, (std::vector<std::int32_t>{-1, 0}));
    EXPECT_EQ(part.finished, 0);
}

TEST(IsoExtraction, SixteenBitSamplesAboveTwelveBitsCountAs4095AndFloatChannelsAreRefused) {
    // Only the samples on the diagonal plane x + y + z = 3 are high, so the two volumes differ in
    // nothing but the high value.
    const auto volumeOf = [](int high) {
        return MakeVolume(3, 3, 3, SampleType::k16Bit,
                          [high](int x, int y, int z) { return x + y + z == 3 ? high : 0; });
    };
    VolumeHolder big(volumeOf(60000)), top(volumeOf(4095));
    KeptSurface a, b;
    // The threshold is 0.9 * 4095 = 3685.5. With 60000 taken as 4095 the crossing lies 0.9 of the
    // way from the zero sample; unclamped it would lie near 0.06, so equal positions prove the
    // clamp.
    ASSERT_EQ(extract(a, big.volume, 0.9), 1);
    ASSERT_EQ(extract(b, top.volume, 0.9), 1);
    ASSERT_EQ(liveVertices(a), liveVertices(b));
    ASSERT_GT(liveVertices(a), 0);
    for (PoolIndex i = 0; i < static_cast<PoolIndex>(liveVertices(a)); ++i) {
        EXPECT_EQ(a.Vertices()[i].x, b.Vertices()[i].x);
        EXPECT_EQ(a.Vertices()[i].y, b.Vertices()[i].y);
        EXPECT_EQ(a.Vertices()[i].z, b.Vertices()[i].z);
    }
    VolumeHolder floats(MakeVolume(3, 3, 3, SampleType::kFloat, [](int, int, int) { return 0; }));
    KeptSurface c;
    EXPECT_EQ(extract(c, floats.volume, 0.5), 0);
    // Refusal comes before the surface is begun, which leaves c untouched and fit for the next two
    // refused calls.
    EXPECT_EQ(c.begun, 0);
    EXPECT_EQ(extract(c, nullptr, 0.5), 0);
    EXPECT_EQ(c.ExtractSurface(top.volume, 1, 0, 0.5, nullptr), 0); // no such stack
}

// Every vertex's face bits name the faces it lies on; edge crossings are kind 1, corner vertices
// 3 minus their faces.
TEST(IsoExtraction, TheFlagsOfEveryVertexNameTheBoxFacesItLiesOn) {
    // A fixed seed makes every run see the same volumes, so a failure can be repeated.
    std::mt19937 random(26160);
    for (int round = 0; round < 6; ++round) {
        // The three sizes change from round to round, and none falls below 3, so no vertex can lie
        // on two opposite faces.
        const int nx = 3 + round, ny = 5 - round % 3, nz = 4 + round % 2;
        VolumeHolder v(MakeVolume(
            nx, ny, nz, SampleType::k8Bit,
            [&](int, int, int) { return static_cast<int>(random() % 256); }, 0.5, 0.25, 2.0 / 3));
        KeptSurface surface;
        ASSERT_EQ(extract(surface, v.volume, 0.5), 1);
        // 0.5 and 0.25 are exact as floats but 2/3 is not, which is why the sample test below is
        // exact in x and y and has a tolerance in z.
        const float sx = 0.5f, sy = 0.25f, sz = static_cast<float>(2.0 / 3);
        for (PoolIndex i = 0; i < static_cast<PoolIndex>(surface.Vertices().records.GetCount());
             ++i) {
            // The pool may hold records that are not in use; their coordinates and flags mean
            // nothing here.
            if (!surface.Vertices().IsInUse(i))
                continue;
            const SurfaceVertex& p = surface.Vertices()[i];
            // Rebuilt from the position alone, to be held against the stored flags. The tests are
            // independent of each other because a vertex on a box edge lies on two faces and one
            // at a box corner on three.
            std::uint32_t faces = 0;
            if (p.x == 0)
                faces |= 0x10;
            if (p.x == (nx - 1) * sx)
                faces |= 0x20;
            if (p.y == 0)
                faces |= 0x40;
            if (p.y == (ny - 1) * sy)
                faces |= 0x80;
            if (p.z == 0)
                faces |= 0x100;
            if (p.z == (nz - 1) * sz)
                faces |= 0x200;
            ASSERT_EQ(p.flags & SurfaceFlags::kFaceMask, faces) << p.x << " " << p.y << " " << p.z;
            // Samples are whole numbers and the threshold is 127.5, so a crossing never falls on a
            // sample: the nearest is 0.5 / 128, about 0.004 of a step away. That is far beyond the
            // 1e-5 allowed in z, so this tells corner vertices from crossings without doubt.
            const bool atSample = std::fmod(p.x / sx, 1.0f) == 0 &&
                                  std::fmod(p.y / sy, 1.0f) == 0 &&
                                  std::fabs(p.z / sz - std::round(p.z / sz)) < 1e-5f;
            const auto kind = p.flags & SurfaceFlags::kKindMask;
            // Shifting by 4 brings the six face bits down to bits 0 to 5 for counting. A corner
            // vertex inside a face gets kind 2, on a box edge 1, at a box corner 0. Kind 1 is
            // therefore shared with the crossings.
            if (atSample)
                ASSERT_EQ(kind, 3u - std::bitset<6>(faces >> 4).count()) << p.x << " " << p.y;
            else
                ASSERT_EQ(kind, 1u);
        }
    }
}

// Each of the 254 mixed patterns of eight corners is tried; 0 has no surface and 255 no crossings.
// All corners lie on the box, so the caps must supply whatever the cell's own polygons leave open.
TEST(IsoExtraction, EverySingleCellIsClosedByItsCapsWithRandomCrossings) {
    std::mt19937 random(26161);
    for (int c = 1; c < 255; ++c) {
        VolumeHolder v(MakeVolume(2, 2, 2, SampleType::k8Bit, [&](int x, int y, int z) {
            // Bit x + 2y + 4z of c says whether that corner is inside. Case 6, binary 110, puts
            // (1, 0, 0) and (0, 1, 0) inside, two diagonal corners of the face z = 0.
            const bool inside = (c >> (x | y << 1 | z << 2) & 1) != 0;
            // Inside gives 128 to 255 and outside 0 to 127, so the random values move the
            // crossings but never change the case.
            return static_cast<int>(inside ? 128 + random() % 128 : random() % 128);
        }));
        KeptSurface surface;
        ASSERT_EQ(extract(surface, v.volume, 0.5), 1);
        ASSERT_EQ(OpenEdges(surface.triangles), "") << "case " << c;
        ASSERT_EQ(OpenPolygonSides(polygonsOf(surface)), "") << "case " << c;
        // A positive volume shows that the triangles face outwards; a closed surface turned inside
        // out would pass the two checks before it.
        ASSERT_GT(EnclosedVolume(surface.triangles, surface.Vertices()), 0.0) << "case " << c;
    }
}

// In noise two cells of one face may both cut a polygon along the same line in that face: that
// edge then has four triangles (the surface touches itself there), still two in each direction.
TEST(IsoExtraction, NoiseAndTiesOnEveryAmbiguousFaceGiveClosedSurfaces) {
    // Even rounds draw from 0 to 255, odd rounds only 0 or 255, where each crossing lies at 127.5
    // / 255 = 0.5.
    std::mt19937 random(26208);
    for (int round = 0; round < 6; ++round) {
        const bool ties = round % 2 == 1; // {0, 255}: every crossing halfway, every face a tie
        VolumeHolder v(MakeVolume(16, 16, 16, SampleType::k8Bit, [&](int, int, int) {
            return ties ? static_cast<int>(random() % 2) * 255 : static_cast<int>(random() % 256);
        }));
        KeptSurface surface;
        ASSERT_EQ(extract(surface, v.volume, 0.5), 1);
        ASSERT_EQ(OpenPolygonSides(polygonsOf(surface)), "") << "round " << round;
        // Weaker than OpenEdges on purpose: it asks for as many triangles one way as the other
        // along an edge, which the edges with four triangles still meet. Only the rounds of ties
        // are held to OpenEdges as well.
        ASSERT_EQ(UnbalancedEdges(surface.triangles), "") << "round " << round;
        if (ties) {
            EXPECT_EQ(OpenEdges(surface.triangles), "") << "round " << round;
        }
        EXPECT_GT(EnclosedVolume(surface.triangles, surface.Vertices()), 0.0) << "round " << round;
    }
}

// A volume of 128^3 whose intensity falls off linearly across the surface: 128 + 50 (R - r).
template <class Distance>
CImageContainer* analytic(Distance distance, double vx = 1, double vy = 1, double vz = 1) {
    return MakeVolume(
        128, 128, 128, SampleType::k8Bit,
        [&](int x, int y, int z) {
            const double v = 128.0 + 50.0 * distance(x, y, z);
            // The clamp sets in about 2.5 samples from the surface. One step along an axis changes
            // the value by at most about 50, so both ends of a crossed edge are still on the
            // linear part.
            return static_cast<int>(std::clamp(std::floor(v), 0.0, 255.0));
        },
        vx, vy, vz);
}

// The centre 63.5 is the middle of samples 0 to 127 and the radius 40 stays clear of the box, so
// no caps add to the volume or area.
TEST(IsoExtraction, ASphereEnclosesItsVolumeWithItsAreaAndIsOfGenusZero) {
    constexpr double R = 40;
    VolumeHolder v(analytic([](int x, int y, int z) {
        return R - std::sqrt((x - 63.5) * (x - 63.5) + (y - 63.5) * (y - 63.5) +
                             (z - 63.5) * (z - 63.5));
    }));
    KeptSurface surface;
    ASSERT_EQ(extract(surface, v.volume, 0.5), 1);
    ASSERT_EQ(OpenEdges(surface.triangles), "");
    EXPECT_NEAR(EnclosedVolume(surface.triangles, surface.Vertices()), 4.0 / 3 * kPi * R * R * R,
                0.01 * 4.0 / 3 * kPi * R * R * R);
    EXPECT_NEAR(SurfaceArea(surface.triangles, surface.Vertices()), 4 * kPi * R * R,
                0.01 * 4 * kPi * R * R);
    // For one closed surface the characteristic is 2 - 2g, so 2 means no handles; a stray second
    // piece or a hole would change it.
    EXPECT_EQ(EulerCharacteristic(surface.triangles), 2);

    // Voxels of 0.2 x 0.2 x 0.5: the volume scaled by 0.02.
    VolumeHolder w(analytic(
        [](int x, int y, int z) {
            return R - std::sqrt((x - 63.5) * (x - 63.5) + (y - 63.5) * (y - 63.5) +
                                 (z - 63.5) * (z - 63.5));
        },
        0.2, 0.2, 0.5));
    KeptSurface scaled;
    ASSERT_EQ(extract(scaled, w.volume, 0.5), 1);
    // 0.2 * 0.2 * 0.5 = 0.02. Both surfaces come from the same samples, so they may differ only by
    // rounding, hence the far tighter tolerance than against the closed form.
    EXPECT_NEAR(EnclosedVolume(scaled.triangles, scaled.Vertices()),
                0.02 * EnclosedVolume(surface.triangles, surface.Vertices()),
                1e-6 * EnclosedVolume(surface.triangles, surface.Vertices()));
}

// The ring reaches 40 + 15 = 55 from the centre and so stays inside the box. The characteristic is
// 2 - 2 * 1 = 0.
TEST(IsoExtraction, ATorusEnclosesItsVolumeWithItsAreaAndIsOfGenusOne) {
    constexpr double R = 40, r = 15;
    VolumeHolder v(analytic([](int x, int y, int z) {
        // Distance in the plane from the circle of radius R; joined with z it gives the distance
        // from the tube's centre line.
        const double ring = std::sqrt((x - 63.5) * (x - 63.5) + (y - 63.5) * (y - 63.5)) - R;
        return r - std::sqrt(ring * ring + (z - 63.5) * (z - 63.5));
    }));
    KeptSurface surface;
    ASSERT_EQ(extract(surface, v.volume, 0.5), 1);
    ASSERT_EQ(OpenEdges(surface.triangles), "");
    EXPECT_NEAR(EnclosedVolume(surface.triangles, surface.Vertices()), 2 * kPi * kPi * R * r * r,
                0.015 * 2 * kPi * kPi * R * r * r);
    EXPECT_NEAR(SurfaceArea(surface.triangles, surface.Vertices()), 4 * kPi * kPi * R * r,
                0.015 * 4 * kPi * kPi * R * r);
    EXPECT_EQ(EulerCharacteristic(surface.triangles), 0);
}

// One eighth of the ball lies in the box, with volume (4/3) pi R^3 / 8 = pi R^3 / 6. Unlike the
// centred sphere, this one is closed only with the help of caps.
TEST(IsoExtraction, ASphereCentredOnABoxCornerIsCappedIntoAClosedOctant) {
    constexpr double R = 40;
    VolumeHolder v(analytic([](int x, int y, int z) {
        return R - std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    }));
    KeptSurface surface;
    ASSERT_EQ(extract(surface, v.volume, 0.5), 1);
    ASSERT_EQ(OpenEdges(surface.triangles), "");
    EXPECT_NEAR(EnclosedVolume(surface.triangles, surface.Vertices()), kPi * R * R * R / 6,
                0.01 * kPi * R * R * R / 6);
    // An eighth of the sphere, 4 pi R^2 / 8, plus three quarter discs of pi R^2 / 4 on the faces x
    // = 0, y = 0 and z = 0.
    const double area = kPi * R * R / 2 + 3 * kPi * R * R / 4;
    EXPECT_NEAR(SurfaceArea(surface.triangles, surface.Vertices()), area, 0.01 * area);
    // Caps (all three vertices on one box face) face out of the box.
    int caps = 0;
    for (const auto& t : surface.triangles) {
        const SurfaceVertex &a = surface.Vertices()[t[0]], &b = surface.Vertices()[t[1]],
                            &c = surface.Vertices()[t[2]];
        // A bit survives only if all three vertices lie on that face, which puts the whole
        // triangle in it; triangles of the curved part give 0 and are skipped.
        const std::uint32_t common = a.flags & b.flags & c.flags & SurfaceFlags::kFaceMask;
        if (common == 0)
            continue;
        ++caps;
        // The components of (a - b) x (a - c), not normalised since only the sign counts. They are
        // worked out in double to keep rounding from turning the sign of a thin triangle.
        const double nx =
            (double(a.y) - b.y) * (double(a.z) - c.z) - (double(a.z) - b.z) * (double(a.y) - c.y);
        const double ny =
            (double(a.z) - b.z) * (double(a.x) - c.x) - (double(a.x) - b.x) * (double(a.z) - c.z);
        const double nz =
            (double(a.x) - b.x) * (double(a.y) - c.y) - (double(a.y) - b.y) * (double(a.x) - c.x);
        // The ball reaches 40 of 127 samples, so only the three faces at 0 can carry caps and
        // their outward normals point to the negative side. A bit that is neither 0x10 nor 0x40
        // must then be 0x100.
        const double out = common & 0x10 ? -nx : common & 0x40 ? -ny : -nz;
        ASSERT_GE(out, 0.0) << std::hex << common;
    }
    // Without this the loop would also pass if no triangle had been recognised as a cap.
    EXPECT_GT(caps, 100);
}

TEST(IsoExtraction, TheCrossingsAndTheAreaAgreeWithScikitImage) {
    constexpr double R = 40;
    std::vector<std::uint8_t> samples;
    const auto value = [](int x, int y, int z) {
        // A different centre on each axis, so that swapped axes would show as misplaced vertices.
        // The sphere spans at most 21.25 to 104.75 and touches no face.
        const double d = R - std::sqrt((x - 63.5) * (x - 63.5) + (y - 61.25) * (y - 61.25) +
                                       (z - 64.75) * (z - 64.75));
        return static_cast<int>(std::clamp(std::floor(128.0 + 50.0 * d), 0.0, 255.0));
    };
    // x runs fastest, then y, then z; the samples handed to the reference must keep this order to
    // describe the same volume.
    for (int z = 0; z < 128; ++z)
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                samples.push_back(static_cast<std::uint8_t>(value(x, y, z)));
    VolumeHolder v(MakeVolume(128, 128, 128, SampleType::k8Bit, value));
    KeptSurface surface;
    surface.Closed = 0;
    ASSERT_EQ(extract(surface, v.volume, 0.5), 1);
    // 127.5 is 0.5 * 255, the threshold that the extraction derives from 0.5 for 8-bit samples.
    const testing::MarchingCubesReference reference =
        testing::ScikitMarchingCubes(samples, 128, 128, 128, 127.5);
    // If the reference could not be computed the test fails with its message; it is not skipped.
    ASSERT_TRUE(reference.error.empty()) << reference.error;
    EXPECT_TRUE(testing::SameCrossings(surface.Vertices(), reference.vertices, 1, 1, 1, 1e-4f));
    // Crossings on cell edges follow from the samples alone and must match closely. How a cell's
    // polygon is cut into triangles is a free choice, so the areas need only agree within half a
    // percent.
    EXPECT_NEAR(SurfaceArea(surface.triangles, surface.Vertices()), reference.area,
                0.005 * reference.area);
}

} // namespace
} // namespace ostra
