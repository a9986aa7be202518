// The render controller of the 3-D window with the test engines: the triangle quality by speed,
// the view's angles and turns, which modes tell the view and which let their device resources
// go, the failures of Setup, and a new Setup that cancels the rendering under way. The window
// part runs through the Direct3D facade, whose context needs no window, so that every mode
// renders on the offscreen platform.
#include <data-server/graphics/volume/render3d_controller.h>

#include <data-server/graphics/volume/tests/recording_engines.h>

#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace ostra {
namespace {

using platform::testing::WaitUntil;
using testing::Log;

// Direct3D through the facade with a software device (renderer choice 2).
constexpr int kDirect3dSoftware = 36;

TEST(TriangleQuality, BySpeedWithTheVolumesSize) {
    struct Case {
        std::int32_t speed;
        int stepXY, stepZ;
        double collapse;
        int maximum, target;
    };
    const Case cases[] = {
        {1, 1, 1, 0.0, 600000, 500000}, {4, 1, 1, 0.0, 120000, 100000},
        {5, 1, 1, 1.0, 60000, 50000},   {8, 2, 2, 2.0, 20000, 10000},
        {9, 4, 3, 2.0, 10000, 5000},
    };
    for (const Case& c : cases) {
        const auto q = TriangleQualityForSpeed(c.speed, 512, 512, 100);
        ASSERT_TRUE(q) << c.speed;
        EXPECT_EQ(q->stepXY, c.stepXY) << c.speed;
        EXPECT_EQ(q->stepZ, c.stepZ) << c.speed;
        EXPECT_EQ(q->collapseDistance, c.collapse) << c.speed;
        EXPECT_EQ(q->maxTriangles, c.maximum) << c.speed;
        EXPECT_EQ(q->targetTriangles, c.target) << c.speed;
    }
    EXPECT_FALSE(TriangleQualityForSpeed(0, 512, 512, 100));
    EXPECT_FALSE(TriangleQualityForSpeed(10, 512, 512, 100));
}

class Controller : public testing::KernelImagesTest {
protected:
    void SetUp() override {
        KernelImagesTest::SetUp();
        Log().Reset();
        testing::RegisterRecordingEngines();
        m_controller = new CRender3dController;
        ASSERT_TRUE(m_controller->SetRenderMode(kDirect3dSoftware));
    }
    void TearDown() override {
        (void)m_controller->Release();
        testing::UnregisterRecordingEngines();
        Log().Reset();
        KernelImagesTest::TearDown();
    }
    CImageContainer& Volume(std::uint32_t channels = 2) {
        return Image(std::vector<std::int32_t>(channels, testing::k8), 1, 4, 6, 5,
                     [](auto...) { return 7; });
    }
    // One rendering in `mode` to its end; the notifications it sent are counted.
    bool RenderOnce(std::int32_t mode, CImageContainer& volume, std::int32_t speed = 1) {
        m_controller->SetVolumeRenderMode(mode);
        if (!m_controller->Setup(&volume, nullptr, 0, speed, Notifier()))
            return false;
        return WaitUntil([&] { return !m_controller->IsBusy(); });
    }
    CRender3dController::Notifier Notifier() {
        return [this](std::int32_t command) {
            if (command == Render3dControllerCommand::kPictureReady)
                ++m_ready;
        };
    }

    CRender3dController* m_controller = nullptr;
    std::atomic<int> m_ready{0};
};

TEST_F(Controller, ViewAnglesRoundTripAndTurnsAreAboutTheViewersAxes) {
    m_controller->SetViewAngles(30, 20, 10);
    double x = 0, y = 0, z = 0;
    m_controller->GetViewAngles(x, y, z);
    EXPECT_NEAR(x, 30, 1e-9);
    EXPECT_NEAR(y, 20, 1e-9);
    EXPECT_NEAR(z, 10, 1e-9);
    // A turn about the viewer's x after a turn about y: Rx(90) . Ry(90), not Ry(90) . Rx(90).
    m_controller->SetViewAngles(0, 90, 0);
    m_controller->RotateView(90, 1, 0, 0);
    CMatrix3D expected;
    expected.Rotate(90, 1, 0, 0);
    expected.Rotate(90, 0, 1, 0);
    const CMatrix3D view = m_controller->View();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(view.GetElement(r, c), expected.GetElement(r, c), 1e-12) << r << c;
}

TEST_F(Controller, ModesThatOnlyPrepareTellTheViewAndTheWindowModesDoNot) {
    auto& volume = Volume();
    struct Case {
        std::int32_t mode;
        const char* call;
        int ready;
    };
    const Case cases[] = {{SurfaceTriangles, "BuildMeshes 0", 1},
                          {SurfaceTrianglesPrecise, "DrawSurfacesDirect3d 0", 0},
                          {SurfaceVoxels, "Prepare 0", 1},
                          {TransparencyTextures, "RenderDirect3d", 0},
                          {TransparencyVoxels, "Prepare 0", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Log().Reset();
        m_ready = 0;
        ASSERT_TRUE(RenderOnce(c.mode, volume));
        EXPECT_EQ(Log().Count(c.call), 1u);
        // The notification is sent before the worker goes idle.
        EXPECT_EQ(m_ready.load(), c.ready);
        EXPECT_EQ(m_controller->ProgressCaption(), c.mode == SurfaceTriangles ? 791u : 805u);
        // Only mode 0 hands out its meshes.
        Log().Reset();
        (void)m_controller->GetSurfaceObjects();
        EXPECT_EQ(Log().Count("SaveMeshes"), c.mode == SurfaceTriangles ? 1u : 0u);
    }
}

TEST_F(Controller, SpeedSetsTheTriangleQualityOnlyWithinItsTable) {
    auto& volume = Volume();
    ASSERT_TRUE(RenderOnce(SurfaceTriangles, volume, 9));
    // 5 + 6 samples and lines, 4 planes: both steps 1, the speed's limits.
    EXPECT_EQ(Log().Calls("SetSampleStepXY"), std::vector<std::string>{"SetSampleStepXY 1"});
    EXPECT_EQ(Log().Calls("SetMaxTriangles"), std::vector<std::string>{"SetMaxTriangles 10000"});
    for (const std::int32_t speed : {0, 10}) {
        Log().Reset();
        ASSERT_TRUE(RenderOnce(SurfaceTriangles, volume, speed));
        EXPECT_EQ(Log().Count("SetMaxTriangles"), 0u) << speed;
        EXPECT_EQ(Log().Count("BuildMeshes"), 1u) << speed;
    }
}

TEST_F(Controller, LeavingTheTextureModeLetsItsTexturesGoAtTheNextRendering) {
    auto& volume = Volume();
    ASSERT_TRUE(RenderOnce(TransparencyTextures, volume));
    EXPECT_EQ(Log().Count("ReleaseDirect3d"), 0u);
    Log().Reset();
    m_controller->SetSurfaceVoxels();
    EXPECT_EQ(Log().Count("ReleaseDirect3d"), 0u); // the switch waits for the rendering
    ASSERT_TRUE(RenderOnce(SurfaceVoxels, volume));
    EXPECT_EQ(Log().Count("ReleaseDirect3d"), 1u);
}

TEST_F(Controller, ConfiguresTheActiveModesEngineFromItsCopyOfTheParameters) {
    auto& volume = Volume(3);
    CRender3dParameters p;
    p.useChannelColors = 0;
    ASSERT_TRUE(p.SetMaterialSpecularColor(2, 0x0000FF));
    ASSERT_TRUE(p.SetTransparencyAscent(2, 3.0));
    p.projectionDistance = 2.5;
    m_controller->SetDrawFrame(true);
    m_controller->SetTransparencyTextures();
    ASSERT_TRUE(m_controller->Setup(&volume, &p, 0, 4, Notifier()));
    ASSERT_TRUE(WaitUntil([&] { return !m_controller->IsBusy(); }));
    EXPECT_EQ(Log().Count("SetTransparency"), 3u);
    EXPECT_EQ(Log().Calls("SetColour 2"), std::vector<std::string>{"SetColour 2 1 0 0"});
    EXPECT_EQ(Log().Calls("SetCameraDistance"), std::vector<std::string>{"SetCameraDistance 2.5"});
    EXPECT_EQ(Log().Calls("SetDrawFrame"), std::vector<std::string>{"SetDrawFrame 1"});
    EXPECT_EQ(Log().Calls("SetSpeed"), std::vector<std::string>{"SetSpeed 4"});
    // The copy is the controller's: a later change of the caller's set is not seen.
    ASSERT_TRUE(p.SetTransparencyAscent(2, 5.0));
    EXPECT_EQ(m_controller->Parameters().NumberChannels(), 3);
}

TEST_F(Controller, SetupFailsWithoutChannelsOrTheModesOwnEngine) {
    auto& empty = EmptyImage();
    EXPECT_FALSE(m_controller->Setup(&empty, nullptr, 0, 1, Notifier()));
    EXPECT_FALSE(m_controller->Setup(nullptr, nullptr, 0, 1, Notifier()));
    // Without the engines of the window modes (a machine whose OpenGL engines cannot be made)
    // the software modes still render; a window mode does not.
    RegisterVolumeEngine<IPreciseSurfaceEngine>(nullptr);
    RegisterVolumeEngine<ISurfaceTriangleEngine>(nullptr);
    RegisterVolumeEngine<ITextureVolumeEngine>(nullptr);
    auto* fresh = new CRender3dController;
    ASSERT_TRUE(fresh->SetRenderMode(kDirect3dSoftware));
    auto& volume = Volume();
    for (const std::int32_t mode : {SurfaceVoxels, TransparencyVoxels}) {
        fresh->SetVolumeRenderMode(mode);
        EXPECT_TRUE(fresh->Setup(&volume, nullptr, 0, 1, Notifier())) << mode;
        EXPECT_TRUE(WaitUntil([&] { return !fresh->IsBusy(); })) << mode;
    }
    EXPECT_EQ(m_ready, 2);
    for (const std::int32_t mode :
         {SurfaceTriangles, SurfaceTrianglesPrecise, TransparencyTextures}) {
        fresh->SetVolumeRenderMode(mode);
        EXPECT_FALSE(fresh->Setup(&volume, nullptr, 0, 1, Notifier())) << mode;
    }
    (void)fresh->Release();
}

TEST_F(Controller, ANewSetupCancelsTheRenderingUnderWayAndRendersOnceMore) {
    auto& volume = Volume();
    std::atomic<bool> waiting{false};
    // The first view holds its rendering until it is asked to stop.
    Log().onView = [&](int view, CProgressThread* progress) {
        if (view != 1)
            return;
        waiting = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!progress->WaitForStopRequest(10) && std::chrono::steady_clock::now() < end) {
        }
    };
    m_controller->SetSurfaceVoxels();
    ASSERT_TRUE(m_controller->Setup(&volume, nullptr, 0, 1, Notifier()));
    ASSERT_TRUE(WaitUntil([&] { return waiting.load(); }));
    m_controller->RotateView(10, 0, 1, 0);
    ASSERT_TRUE(m_controller->Setup(&volume, nullptr, 0, 1, Notifier()));
    ASSERT_TRUE(WaitUntil([&] { return !m_controller->IsBusy() && Log().Views() == 2; }));
    // Both views were prepared; the second with the turned view. The first, cancelled, drew
    // its picture too (the fake ignores the stop), so the view hears of each.
    EXPECT_EQ(Log().Calls("Prepare"), (std::vector<std::string>{"Prepare 0 0", "Prepare 0 10"}));
    EXPECT_GE(m_ready.load(), 1);
}

} // namespace
} // namespace ostra
