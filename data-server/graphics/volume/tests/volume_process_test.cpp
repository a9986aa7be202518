// The transparency renderers on a two-channel z-stack scanned on the offline instrument in a
// separate mavik, read from the recording's image container as the engines read it: the texel
// slices against NumPy, the shear-warp picture against NumPy's floating-point compositor, the
// vector variant against the generic class, each channel's surface depths against NumPy's first
// crossings (the vector projector's equal to the plain one's), and the software engines'
// pictures of the stack.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/graphics/volume/shear_warp_renderer_generic.h>
#include <data-server/graphics/volume/shear_warp_renderer_mmx.h>
#include <data-server/graphics/volume/surface/surface_projector.h>
#include <data-server/graphics/volume/surface/surface_projector_x86.h>
#include <data-server/graphics/volume/surface/voxel_surface_renderer.h>
#include <data-server/graphics/volume/tests/shear_warp_test_support.h>
#include <data-server/graphics/volume/tests/texel_vector_renderer.h>
#include <data-server/graphics/volume/voxel_transparency_renderer.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace ostra {
namespace {

using platform::testing::NpyArray;
using test_support::Put;

const std::filesystem::path kReferenceFolder =
    KYR_TEST_SOURCE_DIR "/data-server/graphics/volume/tests/reference";

class ScannedVolume : public test_support::ScanJobProcessTest {
protected:
    static constexpr int kSamples = 48, kLines = 40, kPlanes = 12;

    void ScanStack() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", kSamples, kLines));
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
        const std::int32_t* s = &slices[std::size_t(6 * k)];
        for (CTextureBrickRenderer* r : {static_cast<CTextureBrickRenderer*>(&base),
                                         static_cast<CTextureBrickRenderer*>(&vector)}) {
            std::vector<std::uint8_t> out(std::size_t(s[2]) * s[4] * 4);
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
    EXPECT_EQ(testing::Stored(vector).pixels, picture.pixels) << "the vector variant's picture";
    std::vector<double> rows(16);
    for (int i = 0; i < 16; ++i)
        rows[std::size_t(i)] = tilted.GetElement(i / 4, i % 4);
    inputs["view"] = NpyArray::Of<double>(rows, {4, 4});
    const auto reference = platform::testing::RunPythonReference(
        kReferenceFolder / "shear_warp_reference.py", inputs, {"colour", "geometry"});
    ASSERT_TRUE(reference.ok) << reference.error;
    const std::vector<std::uint8_t> expected = reference.outputs.at("colour").As<std::uint8_t>();
    ASSERT_EQ(expected.size(), picture.pixels.size() * 3);
    const testing::Agreement agreement = testing::CompareColours(picture.pixels, expected, 2);
    EXPECT_GE(double(agreement.close), 0.99 * double(picture.pixels.size()))
        << "worst " << agreement.worst;
}

TEST_F(ScannedVolume, EachChannelsSurfaceDepthsAreNumPysFirstCrossings) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    double vx = 0, vy = 0, vz = 0;
    m_image->GetVoxelSize(vx, vy, vz);
    for (int c = 0; c < 2; ++c) {
        // A threshold half way through the channel's range.
        const auto [low, high] = std::minmax_element(m_channels[c].begin(), m_channels[c].end());
        const double threshold = (0.5 + (*low + *high) / 2) / 255.0;
        CSurfaceProjector projector;
        ASSERT_TRUE(projector.Project(CMatrix3D(), c, 0, m_image, threshold, nullptr));
        const CSurfaceProjector::StoredProjection stored = projector.CopyStored();
        CSurfaceProjectorMmx vector;
        ASSERT_TRUE(vector.Project(CMatrix3D(), c, 0, m_image, threshold, nullptr));
        EXPECT_EQ(vector.CopyStored().flags, stored.flags) << "the vector projector's flags";
        EXPECT_EQ(0, std::memcmp(vector.CopyStored().depth.data(), stored.depth.data(),
                                 stored.depth.size() * sizeof(float)))
            << "and depths";
        const std::vector<std::uint16_t> volume(m_channels[c].begin(), m_channels[c].end());
        const auto reference = platform::testing::RunPythonReference(
            KYR_TEST_SOURCE_DIR
            "/data-server/graphics/volume/surface/tests/reference/first_crossing_reference.py",
            {{"volume", NpyArray::Of<std::uint16_t>(volume, {kPlanes, kLines, kSamples})},
             {"settings",
              NpyArray::Of<double>(std::vector<double>{double(int(threshold * 255)), 0.0, -vz / vx},
                                   {3})}},
            {"depth"});
        ASSERT_TRUE(reference.ok) << reference.error;
        const std::vector<double> want = reference.outputs.at("depth").As<double>();
        ASSERT_EQ(want.size(), stored.depth.size());
        int surfaces = 0;
        for (std::size_t i = 0; i < want.size(); ++i) {
            if (want[i] == double(CSurfaceProjector::kNoSurface)) {
                ASSERT_EQ(stored.depth[i], CSurfaceProjector::kNoSurface) << i;
            } else {
                ASSERT_NEAR(stored.depth[i], want[i], 1e-4) << "channel " << c << " pixel " << i;
                ++surfaces;
            }
        }
        EXPECT_GT(surfaces, 0) << "channel " << c;
    }
}

// The two software engines as the render job calls them: the stack prepared, then rendered into
// a result of three 8-bit channels; each picture shows both channels' colours against the
// background, and the surface engine's picture does not depend on its projectors' kernels.
TEST_F(ScannedVolume, TheSoftwareEnginesRenderTheStackInTheChannelsColours) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    CMatrix3D view;
    view.SetRotation(20, 1, 1, 0);
    auto* result = new CImageContainer;
    const std::vector<std::int32_t> types(3, SampleType::k8Bit);
    ASSERT_TRUE(result->Allocate(3, 1, 1, 80, 96, types, 0, nullptr));
    const auto rendered = [&] {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint8_t> line(96);
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < 80; ++y) {
                EXPECT_TRUE(result->ReadLine(c, 0, 0, y, 96, SampleType::k8Bit, line.data()));
                bytes.insert(bytes.end(), line.begin(), line.end());
            }
        return bytes;
    };
    // Pixels mostly red (channel 0's colour), mostly green (channel 1's), and the background.
    const auto census = [](const std::vector<std::uint8_t>& bytes, int& red, int& green) {
        red = green = 0;
        const std::size_t n = bytes.size() / 3;
        for (std::size_t i = 0; i < n; ++i) {
            const int r = bytes[i], g = bytes[n + i], b = bytes[2 * n + i];
            red += r > g + 20 && r > b + 20 ? 1 : 0;
            green += g > r + 20 && g > b + 20 ? 1 : 0;
        }
    };
    const ColourWord background = 0x400000; // dark blue
    CVoxelTransparencyRenderer transparency;
    ASSERT_TRUE(transparency.SetBackgroundColour(background));
    ASSERT_TRUE(transparency.SetColour(0, 1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(transparency.SetColour(1, 0.0f, 1.0f, 0.0f));
    for (int c = 0; c < 2; ++c)
        ASSERT_TRUE(transparency.SetTransparency(c, 3.0f, -0.3f, 1.0f));
    ASSERT_TRUE(transparency.Prepare(0, m_image, view, nullptr));
    ASSERT_TRUE(transparency.Render(result, 0, 0, 1.0, view));
    int red = 0, green = 0;
    census(rendered(), red, green);
    EXPECT_GT(red, 50) << "transparency: channel 0";
    EXPECT_GT(green, 50) << "transparency: channel 1";

    std::vector<std::uint8_t> pictures[2];
    for (int k = 0; k < 2; ++k) {
        CVoxelSurfaceRenderer surface =
            k == 0 ? CVoxelSurfaceRenderer()
                   : CVoxelSurfaceRenderer([] { return std::make_unique<CSurfaceProjector>(); });
        ASSERT_TRUE(surface.SetBackgroundColor(background));
        for (int c = 0; c < 2; ++c) {
            const auto [low, high] =
                std::minmax_element(m_channels[c].begin(), m_channels[c].end());
            ASSERT_TRUE(surface.SetChannelThreshold(c, (*low + *high) / 2 / 255.0));
            ASSERT_TRUE(surface.SetLightAmbientColor(c, 0.3f, 0.3f, 0.3f));
            ASSERT_TRUE(surface.SetMaterialAmbientColor(c, c == 0 ? 1.0f : 0.0f,
                                                        c == 1 ? 1.0f : 0.0f, 0.0f));
            ASSERT_TRUE(surface.SetMaterialSpecularColor(c, c == 0 ? 1.0f : 0.0f,
                                                         c == 1 ? 1.0f : 0.0f, 0.0f));
        }
        ASSERT_TRUE(surface.Prepare(0, m_image, view, nullptr));
        ASSERT_TRUE(surface.Render(result, 0, 0, 1.0, view));
        pictures[k] = rendered();
    }
    EXPECT_EQ(pictures[0], pictures[1]) << "the vector projectors' picture is the plain one's";
    census(pictures[0], red, green);
    EXPECT_GT(red, 50) << "surface: channel 0";
    EXPECT_GT(green, 50) << "surface: channel 1";
    result->Release();
}

} // namespace
} // namespace ostra
