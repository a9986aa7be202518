// The transparency renderers on a two-channel z-stack scanned on the offline instrument in a
// separate mavik, read from the recording's image container as the engines read it: the texel
// slices against NumPy, the shear-warp picture against NumPy's floating-point compositor, and the
// vector variant against the generic class.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/graphics/volume/shear_warp_renderer_generic.h>
#include <data-server/graphics/volume/shear_warp_renderer_mmx.h>
#include <data-server/graphics/volume/tests/shear_warp_test_support.h>
#include <data-server/graphics/volume/tests/texel_vector_renderer.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace ostra {
namespace {

using platform::testing::NpyArray;
using test_support::Put;

// Scans a small two-channel stack through a real job and holds the renderers' output against
// Python scripts in this folder. The fixture runs the scan and keeps a copy of every voxel, which
// becomes the scripts' input, while the renderers read the image container itself. Lookup tables
// are taken from one renderer and passed along, so the scripts check indexing, mixing and
// compositing rather than how tables are built. Texel slices must match byte for byte, whereas the
// shear-warp picture may differ slightly from its floating-point reference. In both tests the
// vector variant must equal the plain one exactly.
const std::filesystem::path kReferenceFolder =
    KYR_TEST_SOURCE_DIR "/data-server/graphics/volume/tests/reference";

// Each test calls ScanStack first; until then the pointers are null and the channel copies are
// empty.
class ScannedVolume : public test_support::ScanJobProcessTest {
protected:
    // The three extents differ, so a mix-up of axes fails the dimension checks or the comparison.
    static constexpr int kSamples = 48, kLines = 40, kPlanes = 12;

    // The ASSERT macros only return from this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; without that a test would go on with a null image.
    void ScanStack() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", kSamples, kLines));
        // The plane count has to be in the recording before the job starts from it.
        Put(m_recording.get(), "PlanesPerVolume", platform::Variant(kPlanes));
        m_document = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_document);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_image = m_document->GetImageContainer();
        ASSERT_TRUE(m_image);
        const ImageDimensions d = m_image->GetDimensions();
        ASSERT_EQ(d.channels, 2u);
        ASSERT_EQ(d.planes, std::uint32_t(kPlanes));
        ASSERT_EQ(d.lines, std::uint32_t(kLines));
        ASSERT_EQ(d.samples, std::uint32_t(kSamples));
        for (int c = 0; c < 2; ++c) {
            m_channels[c].resize(std::size_t(kPlanes) * kLines * kSamples);
            for (int z = 0; z < kPlanes; ++z)
                for (int y = 0; y < kLines; ++y)
                    ASSERT_TRUE(m_image->ReadLine(c, 0, z, y, kSamples, SampleType::k8Bit,
                                                  m_channels[c].data() +
                                                      (std::size_t(z) * kLines + y) * kSamples));
            // A channel of one constant value would let wrong indexing pass unnoticed, so at least
            // two different values are required.
            const auto [low, high] =
                std::minmax_element(m_channels[c].begin(), m_channels[c].end());
            ASSERT_LT(*low, *high) << "channel " << c << " holds an image";
        }
    }
    NpyArray Channel(int c) const {
        return NpyArray::Of<std::uint8_t>(m_channels[c], {kPlanes, kLines, kSamples});
    }

    CRecordingDocument* m_document = nullptr;
    CImageContainer* m_image = nullptr;
    std::vector<std::uint8_t> m_channels[2];
};

TEST_F(ScannedVolume, TexelSlicesEqualNumPysIndexingAndMixing) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    CTextureBrickRenderer base;
    CTexelVectorRenderer vector;
    // Both renderers get identical settings, and the tables are prepared only after the colours,
    // transparencies and subsampling are in place.
    for (CTextureBrickRenderer* r : {static_cast<CTextureBrickRenderer*>(&base),
                                     static_cast<CTextureBrickRenderer*>(&vector)}) {
        ASSERT_TRUE(r->SetColour(0, 1.0f, 0.4f, 0.1f));
        ASSERT_TRUE(r->SetTransparency(0, 1.5f, -0.2f, 0.9f));
        ASSERT_TRUE(r->SetColour(1, 0.1f, 0.8f, 1.0f));
        ASSERT_TRUE(r->SetTransparency(1, 2.0f, -0.25f, 1.0f));
        r->SetTexelType(kTexelRgba);
        ASSERT_TRUE(r->SetSubsampleX(2) && r->SetSubsampleY(3) && r->SetSubsampleZ(1));
        ASSERT_TRUE(r->PrepareChannelTables(m_image));
        ASSERT_TRUE(r->BuildReciprocalTable(2));
    }
    // axis, run origin, run length, row origin, row count, fixed (subsampled voxels).
    const std::vector<std::int32_t> slices = {2, 1, 21, 1, 11, 7,  1, 3, 19,
                                              1, 9, 5,  0, 1,  11, 3, 9, 13};
    std::vector<std::uint32_t> colours;
    std::map<std::string, NpyArray> inputs = {
        {"channel0", Channel(0)},
        {"channel1", Channel(1)},
        {"subsample", NpyArray::Of<std::int32_t>(std::vector<std::int32_t>{2, 3, 1}, {3})},
        {"slices", NpyArray::Of<std::int32_t>(slices, {3, 6})},
        {"parameters", NpyArray::Of<float>(std::vector<float>{1.0f, 0.4f, 0.1f, 1.5f, -0.2f, 0.9f,
                                                              0.1f, 0.8f, 1.0f, 2.0f, -0.25f, 1.0f},
                                           {2, 6})}};
    // Only the plain renderer's tables are sent. The vector renderer must reach the same bytes
    // from its own tables, built from the same parameters.
    for (int c = 0; c < 2; ++c) {
        const std::uint32_t* table = base.TransferFunctions().GetColourTable(c, 256);
        colours.insert(colours.end(), table, table + 256);
        const std::uint8_t* values = base.TransferFunctions().GetValueTable(c, 256);
        inputs["values" + std::to_string(c)] =
            NpyArray::Of<std::uint8_t>(std::vector<std::uint8_t>(values, values + 256), {256});
    }
    inputs["colours"] = NpyArray::Of<std::uint32_t>(colours, {2, 256});
    const auto reference = platform::testing::RunPythonReference(
        kReferenceFolder / "texel_reference.py", inputs, {"slice0", "slice1", "slice2"});
    ASSERT_TRUE(reference.ok) << reference.error;
    for (int k = 0; k < 3; ++k) {
        // Six numbers describe a slice, so slice k starts at element 6 * k.
        const std::int32_t* s = &slices[std::size_t(6 * k)];
        for (CTextureBrickRenderer* r : {static_cast<CTextureBrickRenderer*>(&base),
                                         static_cast<CTextureBrickRenderer*>(&vector)}) {
            // Four bytes per texel: the first slice takes 21 * 11 * 4 = 924 bytes.
            std::vector<std::uint8_t> out(std::size_t(s[2]) * s[4] * 4);
            // The axis number picks the routine: 2 for a z slice, 1 for a y slice and 0 for an x
            // slice. The remaining five numbers have the same meaning in all three calls.
            const bool done = s[0] == 2   ? r->ExtractZSlice(out.data(), 0, kTexelRgba, s[1], s[2],
                                                             s[3], s[4], s[5], 0, m_image)
                              : s[0] == 1 ? r->ExtractYSlice(out.data(), 0, kTexelRgba, s[1], s[2],
                                                             s[3], s[4], s[5], 0, m_image)
                                          : r->ExtractXSlice(out.data(), 0, kTexelRgba, s[1], s[2],
                                                             s[3], s[4], s[5], 0, m_image);
            ASSERT_TRUE(done) << k;
            EXPECT_EQ(out, reference.outputs.at("slice" + std::to_string(k)).As<std::uint8_t>())
                << "slice " << k;
        }
    }
}

TEST_F(ScannedVolume, TheShearWarpPictureAgreesWithAFloatingPointCompositor) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    double vx = 0, vy = 0, vz = 0;
    m_image->GetVoxelSize(vx, vy, vz);
    CShearWarpRendererGeneric generic;
    CShearWarpRendererMmx vector;
    for (CShearWarpRenderer* r :
         {static_cast<CShearWarpRenderer*>(&generic), static_cast<CShearWarpRenderer*>(&vector)}) {
        // The three colour bytes of the background differ, so exchanged channels would show even
        // where the volume adds nothing.
        r->TransferFunctions().SetBackgroundColour(0x302010);
        ASSERT_TRUE(r->TransferFunctions().SetColour(0, 1.0f, 0.5f, 0.2f));
        ASSERT_TRUE(r->TransferFunctions().SetColour(1, 0.2f, 0.7f, 1.0f));
        for (int c = 0; c < 2; ++c)
            ASSERT_TRUE(r->TransferFunctions().SetTransparency(c, 2.0f, -0.25f, 1.0f));
    }
    std::map<std::string, NpyArray> inputs = {
        {"mode", NpyArray::Of<std::int32_t>(std::vector<std::int32_t>{1}, {1})},
        {"channel0", Channel(0)},
        {"channel1", Channel(1)},
        {"aspect", NpyArray::Of<double>(std::vector<double>{vy / vx, vz / vx}, {2})},
        {"background", NpyArray::Of<std::int64_t>(std::vector<std::int64_t>{0x302010}, {1})}};
    std::vector<std::uint32_t> colours;
    for (int c = 0; c < 2; ++c) {
        // Tables are copied into the inputs at once, which keeps the script's data independent of
        // the renderer's cache.
        const std::uint32_t* table = generic.TransferFunctions().GetColourTable(c, 256);
        colours.insert(colours.end(), table, table + 256);
        const std::uint8_t* values = generic.TransferFunctions().GetValueTable(c, 256);
        inputs["values" + std::to_string(c)] =
            NpyArray::Of<std::uint8_t>(std::vector<std::uint8_t>(values, values + 256), {256});
    }
    inputs["colours"] = NpyArray::Of<std::uint32_t>(colours, {2, 256});
    CMatrix3D tilted;
    tilted.SetRotation(30, 0, 1, 0);
    tilted.Scale(1.0, -1.0, -1.0); // as the render paths flip y and z
    ASSERT_TRUE(generic.Render(&tilted, 0, m_image, nullptr));
    ASSERT_TRUE(vector.Render(&tilted, 0, m_image, nullptr));
    const testing::StoredPicture picture = testing::Stored(generic);
    // The variants are compared exactly before the script runs, so one picture can stand for both
    // in the looser comparison below.
    EXPECT_EQ(testing::Stored(vector).pixels, picture.pixels) << "the vector variant's picture";
    std::vector<double> rows(16);
    // Writes the matrix row by row: i = 7 is row 1, column 3.
    for (int i = 0; i < 16; ++i)
        rows[std::size_t(i)] = tilted.GetElement(i / 4, i % 4);
    inputs["view"] = NpyArray::Of<double>(rows, {4, 4});
    const auto reference = platform::testing::RunPythonReference(
        kReferenceFolder / "shear_warp_reference.py", inputs, {"colour", "geometry"});
    ASSERT_TRUE(reference.ok) << reference.error;
    const std::vector<std::uint8_t> expected = reference.outputs.at("colour").As<std::uint8_t>();
    // The script returns three bytes per pixel and the renderer one packed value, hence the factor
    // 3. Unequal picture sizes stop the test here, before pixels are paired.
    ASSERT_EQ(expected.size(), picture.pixels.size() * 3);
    const testing::Agreement agreement = testing::CompareColours(picture.pixels, expected, 2);
    // Fixed-point and floating-point compositing may round differently, so 1 pixel in 100 may fall
    // outside the tolerance of 2. In a picture of 10000 pixels at least 9900 must agree.
    EXPECT_GE(double(agreement.close), 0.99 * double(picture.pixels.size()))
        << "worst " << agreement.worst;
}

} // namespace
} // namespace ostra
