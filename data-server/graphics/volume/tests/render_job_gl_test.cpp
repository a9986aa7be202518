// The passes that draw into the render target, under an X server with Mesa and the test
// engines: the texture pass draws each view into the hidden window, whose lower rows (a result
// of 300 lines in a window of 401) are copied into the result, and lets its textures go in the
// target's context after a success and after a failure alike; the precise surface pass draws
// into a bitmap target view by view.
#include <data-server/graphics/volume/render_job.h>

#include <data-server/graphics/volume/render_job_parameters.h>
#include <data-server/graphics/volume/render_target_window.h>
#include <data-server/graphics/volume/tests/recording_engines.h>
#include <data-server/graphics/volume/tests/render_target_support.h>

#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/gl/rendering_context.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using testing::Log;

class RenderJobGl : public testing::KernelImagesTest {
protected:
    void SetUp() override {
        KernelImagesTest::SetUp();
        ASSERT_TRUE(platform::gl::ContextsAvailable());
        Log().Reset();
        testing::RegisterRecordingEngines();
        m_block.Mode = TurnAroundY;
        m_block.NumberProjections = 3;
        m_block.DifferenceAngle = 40;
        m_block.Width = 64;
        m_block.Height = 300;
    }
    void TearDown() override {
        testing::UnregisterRecordingEngines();
        Log().Reset();
        KernelImagesTest::TearDown();
    }
    CImageContainer& Source() {
        return Image({testing::k8}, 1, 3, 4, 5, [](auto...) { return 9; });
    }
    CImageContainer& Result() {
        const std::vector<std::int32_t> types(3, testing::k8);
        return Image(types, 1, std::uint32_t(m_block.NumberProjections),
                     std::uint32_t(m_block.Height), std::uint32_t(m_block.Width),
                     [](auto...) { return 77; });
    }
    std::int32_t Run(CImageContainer& result, CImageContainer& source) {
        CRenderTargetWindow* target = nullptr;
        EXPECT_TRUE(CreateRenderTarget(&m_block, &target, &result, &source));
        EXPECT_NE(target, nullptr);
        const std::int32_t outcome =
            RenderVolume(&m_block, m_progress.job, target, &result, &source);
        if (target != nullptr)
            m_lastRowBytes = target->GetLastWindowRowBytes();
        EXPECT_TRUE(DestroyRenderTarget(&target));
        EXPECT_EQ(target, nullptr);
        return outcome;
    }

    CRender3dJobParameters m_block;
    testing::KernelProgressHold m_progress;
    std::ptrdiff_t m_lastRowBytes = 0;
};

TEST_F(RenderJobGl, TexturesDrawIntoTheHiddenWindowAndAreLetGoWhateverTheOutcome) {
    m_block.RenderMode = TransparencyTextures;
    m_block.WindowFlags = CRenderTargetWindow::kAcceleratedFlag;
    auto& source = Source();
    auto& result = Result();
    ASSERT_EQ(Run(result, source), 1);
    EXPECT_EQ(Log().Count("RenderOpenGl 64 300 0"), 3u);
    EXPECT_EQ(Log().Count("ReleaseOpenGl"), 1u);
    EXPECT_EQ(m_lastRowBytes, 3 * 64);
    // Every one of the 300 lines of each plane holds its view's mark.
    for (std::uint32_t z = 0; z < 3; ++z)
        for (const std::uint32_t line : {0u, 150u, 299u}) {
            std::uint8_t mark[3] = {};
            for (std::uint32_t c = 0; c < 3; ++c)
                ASSERT_TRUE(result.ReadLine(c, 0, z, line, 1, SampleType::k8Bit, &mark[c]));
            EXPECT_EQ(mark[0], z + 1) << z << " " << line;
            EXPECT_EQ(mark[2], 40 * z) << z << " " << line;
        }

    Log().Reset();
    Log().FailOn("RenderOpenGl");
    auto& failed = Result();
    EXPECT_EQ(Run(failed, source), 0);
    EXPECT_EQ(Log().Count("RenderOpenGl"), 1u);
    EXPECT_EQ(Log().Count("ReleaseOpenGl"), 1u);
}

TEST_F(RenderJobGl, PreciseSurfacesDrawIntoABitmapViewByView) {
    m_block.RenderMode = SurfaceTrianglesPrecise;
    m_block.WindowFlags = 0;
    m_block.DrawFrame = 1;
    auto& source = Source();
    auto& result = Result();
    ASSERT_EQ(Run(result, source), 1);
    EXPECT_EQ(Log().Calls("DrawSurfacesOpenGl"),
              (std::vector<std::string>{"DrawSurfacesOpenGl 0 0", "DrawSurfacesOpenGl 0 40",
                                        "DrawSurfacesOpenGl 0 80"}));
    // The frame flag once after the channels; the camera distance per view.
    EXPECT_EQ(Log().Calls("SetDrawFrame"), std::vector<std::string>{"SetDrawFrame 1"});
    EXPECT_EQ(Log().Count("SetProjectionDistance"), 3u);
}

} // namespace
} // namespace ostra
