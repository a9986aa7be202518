// The Direct3D facade over devices the tests make up: enumeration and selection, the all-or-none
// steps, resizing, presentation on several monitors, drawing, textures, palettes and state
// blocks; and the render device thread's set-up by render mode.
#include <data-server/graphics/device/direct3d_context.h>

#include <data-server/graphics/device/render_device_thread.h>
#include <data-server/graphics/device/render_mode.h>
#include <data-server/graphics/device/tests/fake_direct_draw.h>

#include <gtest/gtest.h>

#include <QWidget>

namespace ostra {
namespace {

using testing::FakeDeviceConfig;
using testing::FakeDirectDrawSystem;

// Drives the Direct3D facade against fake display devices and checks both what it returns and what
// reached each device. A facade test makes a window, installs fakes with use(), calls Initialize
// and then reads the fake's logs, where entry i belongs to the i-th configuration. Initialize
// takes the wanted hardware, transform-and-lighting, back buffer and z-buffer flags in that order,
// then the window. The last test goes through a render device thread instead, which derives those
// flags from its render mode.
constexpr std::uint32_t kHr = D3d::kDevCapsHwRasterization;
constexpr std::uint32_t kTl = D3d::kDevCapsHwTransformAndLight;

// Ignores the window's events, so moving or sizing the test window does not reach the context;
// tests that need a new size call Resize themselves.
struct NoEvents final : platform::gl::WindowEvents {
    int onCreateWindow(const platform::gl::Window&) override { return 0; }
    void onDestroyWindow() override {}
    void onSizeWindow(int, int) override {}
    void onPaintWindow(QPainter&, const QRect&) override {}
    bool onMouseWindow(const platform::gl::MouseMessage&) override { return false; }
};

class Direct3dTest : public ::testing::Test {
protected:
    // A window of `size` at `place` in a parent at (20, 30) of the screen.
    void makeWindow(QSize size, QPoint place = QPoint(50, 10)) {
        parent.move(20, 30);
        parent.resize(400, 300);
        window = platform::gl::Window::create(&parent, 1342, &events);
        window.move(QRect(place, size), false);
    }
    // Installs one fake display device per configuration. Call it before Initialize, which sets up
    // the devices of the installed system. The returned pointer keeps the logs readable for the
    // test.
    std::shared_ptr<FakeDirectDrawSystem> use(std::vector<FakeDeviceConfig> devices) {
        auto system = std::make_shared<FakeDirectDrawSystem>(std::move(devices));
        context.SetSystem(system);
        return system;
    }

    // Members are destroyed in reverse order: the context first, then the window, its parent and
    // last the event receiver the window points to. Reordering them would break that.
    NoEvents events;
    QWidget parent;
    platform::gl::Window window;
    CDirect3dContext context;
};

// Checks the choice by index and again by name, since device j is named after its place in caps.
// With {0, kHr, kHr | kTl} and both flags wanted, index 2 wins although index 1 already
// rasterises; without such a device the first rasteriser is taken. When software is wanted and the
// only device has kTl, nothing matches and index 0 remains.
TEST_F(Direct3dTest, TheDirect3dDeviceIsSelectedByTheDeviceType) {
    struct Row {
        const char* what;
        std::vector<std::uint32_t> caps;
        GlBool hardware, transformAndLight;
        int selected;
    };
    const Row rows[] = {
        {"hardware without transform and lighting: the first rasteriser", {0, kHr, kHr}, 1, 1, 1},
        {"hardware: the one with both", {0, kHr, kHr | kTl}, 1, 1, 2},
        {"software among hardware devices: the first without transform and lighting",
         {kHr | kTl, kHr, kHr},
         0,
         0,
         1},
        {"software: neither", {kHr, 0}, 0, 0, 1},
        {"rasteriser: rasterising without transform and lighting", {0, kHr | kTl, kHr}, 1, 0, 2},
        {"nothing fits: index 0", {kHr | kTl}, 0, 0, 0},
    };
    makeWindow(QSize(64, 32));
    for (const Row& row : rows) {
        FakeDeviceConfig config;
        // The default configuration brings a device of its own, which would shift the indices;
        // after clearing, index j stands for caps[j].
        config.devices.clear();
        for (std::size_t j = 0; j < row.caps.size(); ++j)
            config.devices.push_back(
                {"device " + std::to_string(j), "d", "g" + std::to_string(j), row.caps[j]});
        use({config});
        ASSERT_EQ(context.Initialize(row.hardware, row.transformAndLight, 1, 1, window), 1)
            << row.what;
        EXPECT_EQ(context.GetManager()->GetDevice(0)->selected, row.selected) << row.what;
        std::string name;
        context.GetDeviceName(name, 0);
        EXPECT_EQ(name, "device " + std::to_string(row.selected)) << row.what;
    }
}

// Both display devices are dropped, one for its 8-bit desktop and one for not rendering windowed,
// yet Initialize succeeds with a count of 0. Scene, present, resize and state block calls then
// still answer 1, so callers need no special case for an empty system.
TEST_F(Direct3dTest, DesktopsOf8BitsAndDevicesThatCannotRenderWindowedAreSkippedAndTheRestWorks) {
    makeWindow(QSize(64, 32));
    FakeDeviceConfig eightBits;
    eightBits.bits = 8;
    FakeDeviceConfig unwindowed;
    unwindowed.name = "unwindowed";
    unwindowed.rendersWindowed = false;
    use({eightBits, unwindowed});
    ASSERT_EQ(context.Initialize(0, 0, 1, 1, window), 1);
    EXPECT_EQ(context.GetManager()->GetDeviceCount(), 0);
    EXPECT_EQ(context.Resize(nullptr, nullptr), 1);
    EXPECT_EQ(context.BeginScene(), 1);
    EXPECT_EQ(context.EndScene(), 1);
    EXPECT_EQ(context.Present(), 1);
    EXPECT_EQ(context.PushStateBlock(), 1);
    // Starts non-empty so that the check proves GetDeviceName clears the text when the index has
    // no device.
    std::string name = "x";
    context.GetDeviceName(name, 0);
    EXPECT_EQ(name, "");
}

TEST_F(Direct3dTest, ZBufferFormatsWithStencilOnlyMakeTheZBuffersFail) {
    makeWindow(QSize(64, 32));
    FakeDeviceConfig stencilOnly;
    // The only format offered carries the stencil flag beside the z-buffer flag, so no plain
    // z-buffer format is left to choose.
    stencilOnly.zFormats = {{D3d::kPfZBuffer | D3d::kPfStencilBuffer, 32, 0, 0, 0, 0, 0, 8}};
    use({stencilOnly});
    EXPECT_EQ(context.Initialize(0, 0, 1, 1, window), 0);
    // The same device initialises once no z-buffer is asked for, which pins the failure above on
    // the z-buffer step; asking for one afterwards fails again.
    EXPECT_EQ(context.Initialize(0, 0, 1, 0, window), 1); // no z-buffer wanted
    EXPECT_EQ(context.CreateZBuffers(window, nullptr, nullptr), 0);
}

TEST_F(Direct3dTest, AResizeToTheSameSizeKeepsTheBuffersAndALostOneIsMadeAnew) {
    makeWindow(QSize(64, 32));
    auto system = use({FakeDeviceConfig{}});
    ASSERT_EQ(context.Initialize(0, 0, 1, 1, window), 1);
    // A reference, so the counters read below are live: back buffers and z-buffers go 1/1 after
    // Initialize, 1/1 after the equal resize, 1/2 after the loss and 2/3 after the wider one.
    const auto& log = *system->logs[0];
    EXPECT_EQ(log.backBuffersMade, 1);
    EXPECT_EQ(log.zBuffersMade, 1);
    const int w = 64, h = 32;
    ASSERT_EQ(context.Resize(&w, &h), 1);
    EXPECT_EQ(log.backBuffersMade, 1);
    EXPECT_EQ(log.zBuffersMade, 1);
    // Only the z-buffer is marked lost. The next Resize has the same 64 x 32, so comparing sizes
    // alone would miss that it must be replaced.
    system->logs[0]->lost.insert(context.GetManager()->GetDevice(0)->zBuffer);
    ASSERT_EQ(context.Resize(&w, &h), 1);
    EXPECT_EQ(log.backBuffersMade, 1);
    EXPECT_EQ(log.zBuffersMade, 2);
    const int wider = 80;
    ASSERT_EQ(context.Resize(&wider, &h), 1); // a new back buffer takes a new z-buffer
    EXPECT_EQ(log.backBuffersMade, 2);
    EXPECT_EQ(log.zBuffersMade, 3);
}

TEST_F(Direct3dTest,
       AnEmptyClientGivesOneByOneBuffersAndWithoutBackBufferTheDeviceDrawsOnThePrimary) {
    // A zero-sized client still needs surfaces to draw on, so both buffers are clamped to 1 x 1
    // instead of failing.
    makeWindow(QSize(0, 0));
    auto system = use({FakeDeviceConfig{}});
    ASSERT_EQ(context.Initialize(0, 0, 1, 1, window), 1);
    CDirectDrawDevice* device = context.GetManager()->GetDevice(0);
    IDirectDrawDevice* dd = context.GetManager()->GetDirectDraw(0);
    EXPECT_EQ(dd->SurfaceSize(device->backBuffer), QSize(1, 1));
    EXPECT_EQ(dd->SurfaceSize(device->zBuffer), QSize(1, 1));
    EXPECT_EQ(system->logs[0]->deviceTargets.back(), device->backBuffer);

    // The third argument now declines a back buffer. Its handle is then 0 and the newest device
    // target, read with back(), is the primary surface. The device is fetched again because the
    // pointer above was taken before this second Initialize.
    ASSERT_EQ(context.Initialize(0, 0, 0, 1, window), 1);
    EXPECT_EQ(context.GetManager()->GetDevice(0)->backBuffer, 0u);
    EXPECT_EQ(system->logs[0]->deviceTargets.back(), system->logs[0]->primary);
}

TEST_F(Direct3dTest, AWindowAcrossTwoScreensPresentsOnBothAtItsPlaceOnEach) {
    // The window lies at (70, 40) of the desktop, 100 x 40.
    makeWindow(QSize(100, 40));
    FakeDeviceConfig left, right, far;
    left.name = "left";
    left.monitor = QRect(0, 0, 100, 200);
    right.name = "right";
    right.monitor = QRect(100, 0, 100, 200);
    far.name = "far";
    far.monitor = QRect(1000, 0, 100, 200);
    auto system = use({left, right, far});
    ASSERT_EQ(context.Initialize(0, 0, 1, 1, window), 1);
    // Parent (20, 30) plus place (50, 10) gives (70, 40). The window spans x 70 to 169, so it
    // overlaps the left screen (0 to 99) and the right one (100 to 199) but not the far one at
    // 1000.
    ASSERT_EQ(window.screenRect(), QRect(70, 40, 100, 40));
    ASSERT_EQ(context.BeginScene(), 1);
    ASSERT_EQ(context.EndScene(), 1);
    ASSERT_EQ(context.Present(), 1);
    EXPECT_EQ(system->logs[0]->bltDestinations, std::vector<QRect>{QRect(70, 40, 100, 40)});
    // Destinations are relative to each monitor's origin: 70 - 100 = -30. The rectangle keeps its
    // full 100 x 40 size and is not cut at the screen's edge.
    EXPECT_EQ(system->logs[1]->bltDestinations, std::vector<QRect>{QRect(-30, 40, 100, 40)});
    EXPECT_TRUE(system->logs[2]->bltDestinations.empty());
}

TEST_F(Direct3dTest, LinesGoOutOpaqueInTheTruncatedColourAndLongArraysAreRefused) {
    makeWindow(QSize(64, 32));
    auto system = use({FakeDeviceConfig{}});
    ASSERT_EQ(context.Initialize(0, 0, 1, 1, window), 1);
    ASSERT_EQ(context.DrawLine(0, 0, 0, 1, 1, 1, 1.0f, 0.5f, 0.0f), 1);
    ASSERT_EQ(system->logs[0]->lines.size(), 1u);
    // 0.5 x 255 = 127.5 is cut to 127, 0x7F, where rounding would give 0x80. Alpha is 0xFF
    // although the caller passes none.
    EXPECT_EQ(system->logs[0]->lines[0][0].colour, 0xFFFF7F00u);
    EXPECT_EQ(system->logs[0]->lines[0][1].colour, 0xFFFF7F00u);
    std::vector<LitVertex> many(70000);
    EXPECT_EQ(context.DrawTriangleList(many.data(), 70000), 0);
    // The limit itself is accepted. The fake records 65535, which is 3 x 21845 and so a whole
    // number of triangles.
    EXPECT_EQ(context.DrawTriangleList(many.data(), CDirect3dContext::GetMaxVerticesPerCall()), 1);
    EXPECT_EQ(system->logs[0]->primitiveCounts.back(), 65535);
}

TEST_F(Direct3dTest, TexturesAreEnlargedToTheDevicesRulesAndExistOnAllDevicesOrNone) {
    makeWindow(QSize(64, 32));
    FakeDeviceConfig square;
    square.caps.textureCaps = D3d::kTextureCapsSquareOnly;
    FakeDeviceConfig second;
    second.name = "second";
    second.caps.minTextureWidth = 8;
    auto system = use({square, second});
    ASSERT_EQ(context.Initialize(0, 0, 1, 1, window), 1);
    // Only the first device insists on squares, yet the one size reported for the id is 64 x 64:
    // the rules of all devices are combined, so the texture has the same size everywhere.
    ASSERT_EQ(context.CreateTexture(3, 64, 16), 1);
    int w = 0, h = 0;
    ASSERT_EQ(context.GetTextureSize(3, &w, &h), 1);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    ASSERT_EQ(context.CreateTexture(4, 2, 1), 1); // the minimum width 8, then square
    ASSERT_EQ(context.GetTextureSize(4, &w, &h), 1);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);

    // A second device that fails: the id exists on none, the old texture released first.
    FakeDeviceConfig failing = second;
    failing.failTextures = true;
    system = use({FakeDeviceConfig{}, failing});
    ASSERT_EQ(context.Initialize(0, 0, 1, 1, window), 1);
    EXPECT_EQ(context.CreateTexture(0, 16, 16), 0);
    // The first device could make its texture, but it must not keep it when the second fails. No
    // live texture and a zero handle at id 0 show that both the surface and the table entry are
    // gone, so selecting the id is refused.
    EXPECT_TRUE(system->logs[0]->liveTextures.empty());
    EXPECT_EQ(context.GetManager()->GetDevice(0)->textures.GetAt(0), 0u);
    EXPECT_EQ(context.SetTexture(0, 0), 0);
}

TEST_F(Direct3dTest, ReleasingATextureDropsAPaletteNoTextureShows) {
    makeWindow(QSize(64, 32));
    FakeDeviceConfig paletted;
    paletted.paletted = true;
    auto system = use({paletted});
    ASSERT_EQ(context.Initialize(0, 0, 1, 1, window), 1);
    EXPECT_EQ(context.SupportsPalettedTextures(), 1);
    PaletteEntry entries[256] = {};
    ASSERT_EQ(context.CreatePalette(0, entries), 1);
    ASSERT_EQ(context.CreatePalette(1, entries), 1);
    ASSERT_EQ(context.CreatePalettedTexture(5, 1, 16, 16), 1);
    ASSERT_EQ(context.CreateTexture(6, 16, 16), 1);
    // Both palettes are still alive: id 6 was new, so CreateTexture had no old texture to release
    // and no unused palette was dropped.
    EXPECT_EQ(system->logs[0]->livePalettes.size(), 2u);
    // Texture 6 made anew: the release of the old one drops palette 0, never attached.
    ASSERT_EQ(context.CreateTexture(6, 16, 16), 1);
    EXPECT_EQ(system->logs[0]->livePalettes.size(), 1u);
    EXPECT_EQ(context.GetManager()->GetDevice(0)->palettes.GetAt(0), 0u);
    EXPECT_NE(context.GetManager()->GetDevice(0)->palettes.GetAt(1), 0u); // texture 5 shows it
    EXPECT_EQ(context.CreatePalettedTexture(7, 9, 16, 16), 0);            // no palette 9
    context.ReleaseTexturesAndPalettes();
    EXPECT_TRUE(system->logs[0]->livePalettes.empty());
    EXPECT_TRUE(system->logs[0]->liveTextures.empty());
}

// The failing device sits in the middle to cover both sides: what the first device captured must
// be undone, and the third must be left without a block. Checking the stack count and the live
// blocks separately catches a block that was popped but never deleted.
TEST_F(Direct3dTest, AStateBlockFailingOnTheSecondOfThreeDevicesLeavesEveryStackAsItWas) {
    makeWindow(QSize(64, 32));
    FakeDeviceConfig a, b, c;
    b.name = "b";
    b.failStateBlocks = true;
    c.name = "c";
    auto system = use({a, b, c});
    ASSERT_EQ(context.Initialize(0, 0, 1, 1, window), 1);
    EXPECT_EQ(context.PushStateBlock(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(context.GetManager()->GetDevice(i)->stateBlocks.GetCount(), 0) << i;
        EXPECT_TRUE(system->logs[static_cast<std::size_t>(i)]->liveBlocks.empty()) << i;
    }
}

TEST_F(Direct3dTest, TextureMemoryIsNoneWhenADeviceRastersInSoftware) {
    makeWindow(QSize(64, 32));
    FakeDeviceConfig software;
    FakeDeviceConfig hardware;
    hardware.name = "hardware";
    hardware.devices = {{"Fake hardware", "hw", "hw", kHr}};
    use({software, hardware});
    // Hardware is wanted, but the first display device offers no hardware rasteriser and falls
    // back to software. That one device makes the totals 0 although the second has memory. The
    // variables start at 1 to prove they are written.
    ASSERT_EQ(context.Initialize(1, 0, 1, 1, window), 1);
    std::uint32_t total = 1, free = 1;
    ASSERT_EQ(context.GetTextureMemory(&total, &free), 1);
    EXPECT_EQ(total, 0u);
    EXPECT_EQ(free, 0u);
    EXPECT_EQ(context.EstimateTextureMemory(), 0u);

    auto system = use({hardware});
    // Set before Initialize and used by the estimate: 33554432 - 7 x 1310720 = 24379392 bytes.
    system->screenPixels = 1280 * 1024;
    ASSERT_EQ(context.Initialize(1, 0, 1, 1, window), 1);
    ASSERT_EQ(context.GetTextureMemory(&total, &free), 1);
    EXPECT_EQ(total, 32u << 20);
    EXPECT_EQ(context.EstimateTextureMemory(), (32u << 20) - 7u * 1280u * 1024u);
}

TEST_F(Direct3dTest, MatricesComeBackInColumnVectorForm) {
    makeWindow(QSize(64, 32));
    use({FakeDeviceConfig{}});
    ASSERT_EQ(context.Initialize(0, 0, 1, 1, window), 1);
    CMatrix3D world;
    world.Translate(1, 2, 3);
    ASSERT_EQ(context.SetWorldMatrix(world), 1);
    // Direct3D keeps the translation in its fourth row.
    float rowVector[16];
    // Reads the fake directly, past the facade, to see the stored form. Element 12 is row 3,
    // column 0 (4 x 3 + 0), which holds the x translation 1. GetWorldMatrix must turn the matrix
    // back, or the comparison below would meet its transpose.
    ASSERT_TRUE(context.GetManager()->GetDirectDraw(0)->GetTransform(
        context.GetManager()->GetDirect3dDevice(0), D3d::kTransformWorld, rowVector));
    EXPECT_EQ(rowVector[12], 1.0f);
    CMatrix3D back;
    ASSERT_EQ(context.GetWorldMatrix(back), 1);
    EXPECT_EQ(back, world);
    CMatrix3D projection;
    EXPECT_EQ(context.GetProjectionMatrix(projection), 0); // never set on the fake
}

TEST_F(Direct3dTest, LightsAndTheMaterialGoToEveryDeviceAndLightsBeyondTheEighthAreRefused) {
    makeWindow(QSize(64, 32));
    FakeDeviceConfig left, right;
    left.monitor = QRect(0, 0, 100, 200);
    right.name = "right";
    right.monitor = QRect(100, 0, 100, 200);
    auto system = use({left, right});
    ASSERT_EQ(context.Initialize(0, 0, 1, 1, window), 1);
    D3dLight light;
    light.position[0] = 4;
    ASSERT_EQ(context.SetLight(3, light), 1);
    ASSERT_EQ(context.LightEnable(3, 1), 1);
    D3dMaterial material;
    material.power = 8;
    ASSERT_EQ(context.SetMaterial(material), 1);
    // Every log is checked, since a light or material that reached only one device would make the
    // two halves of a window across both screens differ.
    for (const auto& log : system->logs) {
        EXPECT_EQ(log->lights.at(3).position[0], 4.0f);
        EXPECT_EQ(log->lightsOn.count(3), 1u);
        EXPECT_EQ(log->materials.back().power, 8.0f);
    }
    // kMaxLights is the first index past the end, and -1 lies below the range; both are refused
    // rather than passed on.
    EXPECT_EQ(context.SetLight(D3d::kMaxLights, light), 0);
    EXPECT_EQ(context.LightEnable(-1, 1), 0);
    ASSERT_EQ(context.LightEnable(3, 0), 1);
    EXPECT_EQ(system->logs[1]->lightsOn.count(3), 0u);
}

// The render device thread over made-up devices (no OpenGL needed for Direct3D modes there).
class TestDeviceThread final : public CRenderDeviceThread {
protected:
    // Being protected, it rules out a local object or a plain delete, so the test creates threads
    // with new and gives them up through Release().
    ~TestDeviceThread() override = default;
};

TEST_F(Direct3dTest, TheRenderDeviceThreadSetsUpItsDevicesByRenderMode) {
    struct Row {
        int mode;
        int deviceType;
    };
    const Row rows[] = {{RenderMode::kDirect3dSoftware, 0},
                        {RenderMode::kDirect3dHardware, 1},
                        {RenderMode::kDirect3dHardwareTl, 2}};
    for (const Row& row : rows) {
        auto* thread = new TestDeviceThread;
        auto system = std::make_shared<FakeDirectDrawSystem>(std::vector<FakeDeviceConfig>{{}});
        thread->GetDirect3dContext().SetSystem(system);
        // The mode and the fake system must both be in place before Create, because OnCreate reads
        // the mode bits and initialises the devices at that point.
        ASSERT_EQ(thread->SetRenderMode(row.mode), 1);
        ASSERT_EQ(thread->Create(&parent, kOpenGlWindowChildId), 1) << row.mode;
        EXPECT_FALSE(thread->GetLibrary().IsLoaded()); // no OpenGL binding
        EXPECT_EQ(thread->GetDirect3dContext().GetDeviceType(), row.deviceType);
        // Modes 36, 53 and 37 all contain bit 4, so each asks for a back buffer; OnCreate passes 1
        // for the z-buffer whatever the mode.
        EXPECT_EQ(thread->GetDirect3dContext().IsBackBufferWanted(), 1);
        EXPECT_EQ(thread->GetDirect3dContext().IsZBufferWanted(), 1);
        EXPECT_EQ(thread->CheckContext(), 1);
        EXPECT_EQ(thread->MakeCurrent(), 1);
        EXPECT_EQ(thread->UseBackBuffer(), 1);
        EXPECT_EQ(thread->SwapBuffers(), 1);
        EXPECT_EQ(system->logs[0]->bltDestinations.size(), 1u); // a present
        EXPECT_EQ(thread->DoneCurrent(), 1);
        std::string description;
        thread->GetDeviceDescription(description);
        // The same name in all three modes: the fake offers only its software device, so the
        // hardware modes fall back to index 0.
        EXPECT_EQ(description, "Fake software device");
        thread->Destroy();
        thread->Release();
    }
    // OpenGL modes name no device; without OpenGL (offscreen) their window is not made.
    auto* thread = new TestDeviceThread;
    thread->SetRenderMode(RenderMode::kOpenGlGeneric);
    EXPECT_EQ(thread->Create(&parent, kOpenGlWindowChildId), 0);
    std::string description = "x";
    thread->GetDeviceDescription(description);
    EXPECT_EQ(description, "");
    // No Destroy before this, unlike in the loop, because Create failed and left no window.
    thread->Release();
}

} // namespace
} // namespace ostra
