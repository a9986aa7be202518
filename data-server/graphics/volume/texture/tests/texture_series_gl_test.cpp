// A render series of transparency with textures under an X server with Mesa: the render job draws
// four views of a two-channel stack turned about y with the texture engine into the hidden
// target, a three-channel recording; written as our own image file, libtiff reads back every
// plane of every channel as the job's result holds it.
#include <data-server/graphics/volume/texture/texture_volume_renderer.h>

#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/graphics/volume/render_job.h>
#include <data-server/graphics/volume/render_job_parameters.h>
#include <data-server/graphics/volume/render_target_window.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/gl/rendering_context.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <tiffio.h>

namespace ostra::testing {
namespace {

constexpr std::uint32_t kWidth = 96, kHeight = 80, kViews = 4;

class TextureSeries : public KernelImagesTest {
protected:
    void SetUp() override {
        KernelImagesTest::SetUp();
        ASSERT_TRUE(platform::gl::ContextsAvailable());
        RegisterTextureVolumeEngine();
    }
    void TearDown() override {
        RegisterVolumeEngine<ITextureVolumeEngine>(nullptr);
        KernelImagesTest::TearDown();
    }
};

TEST_F(TextureSeries, FourViewsMakeAThreeChannelRecordingThatLibtiffReadsBack) {
    // Two channels: a bright cube in the first, a slab in the second.
    CImageContainer& source =
        Image({k8, k8}, 1, 24, 32, 32, [](auto c, auto, auto z, auto y, auto x) {
            if (c == 0)
                return x > 8 && x < 24 && y > 8 && y < 24 && z > 6 && z < 18 ? 220 : 0;
            return x < 12 ? 160 : 0;
        });
    source.SetVoxelSize(1e-6, 1e-6, 1e-6);
    CImageContainer& result =
        Image({k8, k8, k8}, 1, kViews, kHeight, kWidth, [](auto...) { return 0; });
    CRender3dJobParameters block;
    block.RenderMode = TransparencyTextures;
    block.WindowFlags = CRenderTargetWindow::kAcceleratedFlag;
    block.Mode = TurnAroundY;
    block.NumberProjections = kViews;
    block.DifferenceAngle = 30;
    block.Width = kWidth;
    block.Height = kHeight;
    KernelProgressHold progress;
    CRenderTargetWindow* target = nullptr;
    ASSERT_TRUE(CreateRenderTarget(&block, &target, &result, &source));
    EXPECT_EQ(RenderVolume(&block, progress.job, target, &result, &source), 1);
    ASSERT_TRUE(DestroyRenderTarget(&target));

    // The views differ from one another and show something on the background.
    std::vector<std::vector<std::uint8_t>> planes(kViews * 3);
    for (std::uint32_t z = 0; z < kViews; ++z)
        for (std::uint32_t c = 0; c < 3; ++c) {
            std::vector<std::uint8_t>& plane = planes[z * 3 + c];
            plane.resize(std::size_t(kWidth) * kHeight);
            for (std::uint32_t y = 0; y < kHeight; ++y)
                ASSERT_TRUE(result.ReadLine(c, 0, z, y, kWidth, SampleType::k8Bit,
                                            plane.data() + std::size_t(y) * kWidth));
        }
    const auto distinct = [](const std::vector<std::uint8_t>& p) {
        return std::any_of(p.begin(), p.end(), [&](std::uint8_t v) { return v != p.front(); });
    };
    EXPECT_TRUE(distinct(planes[0]) && distinct(planes[1])) << "red and green in the first view";
    EXPECT_NE(planes[0], planes[3 * 3]) << "the last view is turned";

    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("texture_series_" + std::to_string(::getpid()) + ".kyr");
    CKyrImageFile writer;
    ASSERT_EQ(writer.Save(file.c_str(), &result, nullptr, nullptr, nullptr, false), 1);
    TIFF* tiff = TIFFOpen(file.c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    std::uint32_t read = 0;
    do {
        std::uint32_t w = 0, h = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
        if (w != kWidth || h != kHeight)
            continue; // a thumbnail
        ASSERT_LT(read, kViews);
        for (std::uint32_t c = 0; c < 3; ++c) {
            std::vector<std::uint8_t> strip(std::size_t(kWidth) * kHeight);
            ASSERT_EQ(TIFFReadEncodedStrip(tiff, c, strip.data(), tmsize_t(strip.size())),
                      tmsize_t(strip.size()));
            EXPECT_EQ(strip, planes[read * 3 + c]) << "view " << read << " channel " << c;
        }
        ++read;
    } while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    std::filesystem::remove(file);
    EXPECT_EQ(read, kViews);
}

} // namespace
} // namespace ostra::testing
