// The iso-surfaces of stacks scanned by the offline instrument in a separate mavik, of 8 and of
// 12 bits: extracted at a half with caps every channel's surface is closed, and without caps its
// crossings are scikit-image's on the same samples.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/graphics/surface/tests/mesh_checks.h>
#include <data-server/graphics/surface/tests/skimage_reference.h>
#include <data-server/graphics/surface/tests/test_surfaces.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

using platform::Variant;
using test_support::Put;

// Each test scans a stack with Scan and hands the container to ExpectClosedAndAsScikit, which
// extracts every channel twice. The first pass checks the topology of the emitted polygons and of
// the triangles cut from them. The second compares vertices with a reference computed from samples
// read back line by line from the same container. The relative threshold of the extraction and the
// absolute level of the reference must name the same intensity.
class SurfaceOfAScannedStack : public test_support::ScanJobProcessTest {
protected:
    // A 64 x 48 x 6 stack of two channels of `bits` bits.
    CImageContainer* Scan(int bits) {
        SetUpTwoChannels("Stack", 64, 48);
        Put(m_recording.get(), "PlanesPerVolume", Variant(6));
        // The settings go to the last track in the list, so they must follow SetUpTwoChannels.
        auto track = platform::comCast<COleTrack>(
            m_recording->GetTracks()->GetItemAt(m_recording->GetTracks()->GetCount() - 1));
        EXPECT_TRUE(track);
        // EXPECT_TRUE does not stop the test, so the loop condition keeps a null track from being
        // dereferenced.
        for (std::int32_t c = 0; track && c < 2; ++c) {
            auto data = platform::comCast<COleDataChannel>(
                track->GetDataChannelsCollection()->GetItemAt(c));
            EXPECT_TRUE(data);
            Put(data.get(), "BitsPerSample", Variant(bits));
        }
        CRecordingDocument* document = NewJob().Start(nullptr, m_recording.get(), true);
        EXPECT_TRUE(document);
        EXPECT_TRUE(WaitForScanEnd(1, 1));
        // A null result is left for the ASSERT_NE in ExpectClosedAndAsScikit to stop on.
        return document != nullptr ? document->GetImageContainer() : nullptr;
    }

    // Sample must be as wide as one stored sample of `type`, since ReadLine fills a buffer of
    // Sample directly.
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

            // A fresh object is needed because KeptSurface appends its polygons and triangles and
            // never clears them.
            testing::KeptSurface open;
            // Caps would add vertices on the volume's border that the reference does not have.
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
            // The reference was given no voxel sizes, so they are passed here for the comparison.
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
    // The threshold 0.5 of the 8-bit range 0 to 255 is 127.5.
    ExpectClosedAndAsScikit<std::uint8_t>(stack, SampleType::k8Bit, 127.5);
}

TEST_F(SurfaceOfAScannedStack, ATwelveBitStackGivesClosedSurfacesWithScikitImagesCrossings) {
    CImageContainer* stack = Scan(12);
    // Twelve bits reach 4095, so half is 2047.5, although the samples occupy 16-bit words.
    ExpectClosedAndAsScikit<std::uint16_t>(stack, SampleType::k12Bit, 2047.5);
}

} // namespace
} // namespace ostra
