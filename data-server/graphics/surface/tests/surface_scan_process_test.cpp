// The iso-surfaces of stacks scanned by the offline instrument in a separate mavik, of 8 and of
// 12 bits: extracted at a half with caps every channel's surface is closed, and without caps its
// crossings are scikit-image's on the same samples; built as the decimated iso-surface's linked
// mesh (budgets off), every channel's mesh is closed and published with the stack's extents, and
// thinned to the budget 10000/5000 it stays closed with at most 5000 triangles.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/graphics/surface/tests/inspected_mesh.h>
#include <data-server/graphics/surface/tests/mesh_checks.h>
#include <data-server/graphics/surface/tests/skimage_reference.h>
#include <data-server/graphics/surface/tests/test_surfaces.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace ostra {
namespace {

using platform::Variant;
using test_support::Put;

class SurfaceOfAScannedStack : public test_support::ScanJobProcessTest {
protected:
    // A 64 x 48 x 6 stack of two channels of `bits` bits.
    CImageContainer* Scan(int bits) {
        SetUpTwoChannels("Stack", 64, 48);
        Put(m_recording.get(), "PlanesPerVolume", Variant(6));
        auto track = platform::comCast<COleTrack>(
            m_recording->GetTracks()->GetItemAt(m_recording->GetTracks()->GetCount() - 1));
        EXPECT_TRUE(track);
        for (std::int32_t c = 0; track && c < 2; ++c) {
            auto data = platform::comCast<COleDataChannel>(
                track->GetDataChannelsCollection()->GetItemAt(c));
            EXPECT_TRUE(data);
            Put(data.get(), "BitsPerSample", Variant(bits));
        }
        CRecordingDocument* document = NewJob().Start(nullptr, m_recording.get(), true);
        EXPECT_TRUE(document);
        EXPECT_TRUE(WaitForScanEnd(1, 1));
        return document != nullptr ? document->GetImageContainer() : nullptr;
    }

    template <class Sample>
    void ExpectClosedAndAsScikit(CImageContainer* stack, std::int32_t type, double level) {
        ASSERT_NE(stack, nullptr);
        const ImageDimensions d = stack->GetDimensions();
        ASSERT_EQ(d.planes, 6u);
        ASSERT_EQ(d.GetSampleType(0), type);
        for (std::int32_t c = 0; c < 2; ++c) {
            testing::KeptSurface capped;
            ASSERT_EQ(capped.ExtractSurface(stack, 0, c, 0.5, nullptr), 1) << c;
            ASSERT_FALSE(capped.triangles.empty()) << c;
            std::vector<std::vector<PoolIndex>> polygons;
            for (const testing::EmittedPolygon& p : capped.polygons)
                polygons.push_back(p.corners);
            EXPECT_EQ(testing::OpenPolygonSides(polygons), "") << c;
            EXPECT_EQ(testing::UnbalancedEdges(capped.triangles), "") << c;
            EXPECT_GT(testing::EnclosedVolume(capped.triangles, capped.Vertices()), 0.0) << c;

            testing::KeptSurface open;
            open.Closed = 0;
            ASSERT_EQ(open.ExtractSurface(stack, 0, c, 0.5, nullptr), 1) << c;
            std::vector<Sample> samples(std::size_t{d.planes} * d.lines * d.samples);
            for (std::uint32_t z = 0; z < d.planes; ++z)
                for (std::uint32_t y = 0; y < d.lines; ++y)
                    ASSERT_TRUE(stack->ReadLine(c, 0, z, y, d.samples, type,
                                                samples.data() +
                                                    (std::size_t{z} * d.lines + y) * d.samples));
            const testing::MarchingCubesReference reference =
                testing::ScikitMarchingCubes(samples, d.planes, d.lines, d.samples, level);
            ASSERT_TRUE(reference.error.empty()) << reference.error;
            EXPECT_TRUE(testing::SameCrossings(open.Vertices(), reference.vertices,
                                               static_cast<float>(stack->GetVoxelSizeX()),
                                               static_cast<float>(stack->GetVoxelSizeY()),
                                               static_cast<float>(stack->GetVoxelSizeZ()), 1e-4f))
                << "channel " << c;
        }
    }
};

TEST_F(SurfaceOfAScannedStack, AnEightBitStackGivesClosedSurfacesWithScikitImagesCrossings) {
    CImageContainer* stack = Scan(8);
    ExpectClosedAndAsScikit<std::uint8_t>(stack, SampleType::k8Bit, 127.5);
}

TEST_F(SurfaceOfAScannedStack, ATwelveBitStackGivesClosedSurfacesWithScikitImagesCrossings) {
    CImageContainer* stack = Scan(12);
    ExpectClosedAndAsScikit<std::uint16_t>(stack, SampleType::k12Bit, 2047.5);
}

TEST_F(SurfaceOfAScannedStack, EveryChannelBuildsAClosedLinkedMeshWithTheStacksExtents) {
    CImageContainer* stack = Scan(8);
    ASSERT_NE(stack, nullptr);
    const ImageDimensions d = stack->GetDimensions();
    for (std::int32_t c = 0; c < 2; ++c) {
        testing::InspectedMesh mesh;
        mesh.MaxTriangles = mesh.TargetTriangles = 0x7FFFFFFF;
        ASSERT_EQ(mesh.ExtractSurface(stack, 0, c, 0.5, nullptr), 1) << c;
        EXPECT_EQ(mesh.fault, "") << c;
        EXPECT_EQ(mesh.open, 0) << c;
        ASSERT_GT(mesh.GetTriangleCount(), 100) << c;
        EXPECT_EQ(mesh.GetTriangleCount(), static_cast<std::int32_t>(mesh.triangles.size())) << c;
        EXPECT_FLOAT_EQ(mesh.GetExtentX(),
                        static_cast<float>((d.samples - 1) * stack->GetVoxelSizeX()));
        EXPECT_FLOAT_EQ(mesh.GetExtentY(),
                        static_cast<float>((d.lines - 1) * stack->GetVoxelSizeY()));
        EXPECT_FLOAT_EQ(mesh.GetExtentZ(),
                        static_cast<float>((d.planes - 1) * stack->GetVoxelSizeZ()));
    }
}

TEST_F(SurfaceOfAScannedStack, EveryChannelThinnedToItsBudgetStaysClosedWithinIt) {
    CImageContainer* stack = Scan(8);
    ASSERT_NE(stack, nullptr);
    for (std::int32_t c = 0; c < 2; ++c) {
        CStreamingSurfaceExtractor mesh;
        mesh.MaxTriangles = 10000;
        mesh.TargetTriangles = 5000;
        ASSERT_EQ(mesh.ExtractSurface(stack, 0, c, 0.5, nullptr), 1) << c;
        CSurfaceMesh* data = mesh.GetSurfaceData();
        const std::multiset<testing::Oriented> triangles = testing::ReadBackMesh(*data).triangles;
        CSurfaceMesh::Release(data);
        ASSERT_GT(triangles.size(), 100u) << c;
        EXPECT_LE(triangles.size(), 5000u) << c;
        std::map<std::pair<testing::Position, testing::Position>, int> sides;
        for (const testing::Oriented& t : triangles)
            for (std::size_t k = 0; k < 3; ++k)
                ++sides[{t[k], t[(k + 1) % 3]}];
        for (const auto& [side, n] : sides) {
            ASSERT_EQ(n, 1) << c;
            const auto twin = sides.find({side.second, side.first});
            ASSERT_TRUE(twin != sides.end() && twin->second == 1) << "channel " << c << " is open";
        }
    }
}

} // namespace
} // namespace ostra
