// The Direct3D texture renderer on the facade over display devices the tests make up: its texel
// types and size limit, textures a device enlarges, the budget's streaming and eviction, the
// strips' vertex order, every brick drawn once, and a failing device.
#include <data-server/graphics/volume/texture/texture_volume_renderer.h>

#include <data-server/graphics/device/direct3d_context.h>
#include <data-server/graphics/device/tests/fake_direct_draw.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <set>

namespace ostra::testing {
namespace {

// Renders small volumes through the facade onto a made-up device, then compares that device's log
// with the renderer's brick list. Use has to run first, because Log reads the system it creates;
// Render then creates the renderers that Renderer, Resident and Bricks dereference. A second Use
// within a test swaps the system and so starts a new log, while the engine and its volume carry
// on. Stacks are named by axis: 0 for x, 1 for y, 2 for z.
constexpr std::uint32_t kHardware = D3d::kDevCapsHwRasterization;

// The window wants an event handler, but the tests look only at what reaches the device, so every
// handler does nothing.
struct NoEvents final : platform::gl::WindowEvents {
    int onCreateWindow(const platform::gl::Window&) override { return 0; }
    void onDestroyWindow() override {}
    void onSizeWindow(int, int) override {}
    void onPaintWindow(QPainter&, const QRect&) override {}
    bool onMouseWindow(const platform::gl::MouseMessage&) override { return false; }
};

class Direct3dTextureRenderer : public KernelImagesTest {
protected:
    // A facade over one hardware device with `budget` bytes of texture memory.
    void Use(FakeDeviceConfig config, std::uint32_t budget = 64u << 20) {
        parent.resize(200, 150);
        window = platform::gl::Window::create(&parent, 1400, &events);
        // The same 96 x 64 rectangle that Render draws into; it fits inside the 200 x 150 parent.
        window.move(QRect(0, 0, 96, 64), false);
        config.devices = {{"Fake hardware device", "hw", "hw", kHardware}};
        config.videoMemory = budget;
        system = std::make_shared<FakeDirectDrawSystem>(std::vector<FakeDeviceConfig>{config});
        system->screenPixels = 0;
        d3d.SetSystem(system);
        ASSERT_EQ(d3d.Initialize(1, 0, 1, 0, window), 1);
    }
    // Refers to the system of the latest Use, so call it afresh after another Use instead of
    // keeping the reference.
    FakeDeviceLog& Log() { return *system->logs[0]; }
    CImageContainer& Volume(int channels, std::uint32_t planes, std::uint32_t lines,
                            std::uint32_t samples) {
        // Values climb by 8 per sample and by 1 per plane and channel, modulo 256: at x = 32 the
        // product is 256 and the row starts again at z + c.
        CImageContainer& v =
            Image(std::vector<std::int32_t>(std::size_t(channels), k8), 1, planes, lines, samples,
                  [](auto c, auto, auto z, auto, auto x) { return (x * 8 + z + c) & 255; });
        v.SetVoxelSize(1e-6, 1e-6, 1e-6);
        return v;
    }
    // Sets channel 0's transparency again at every call. Tests that draw twice and then count
    // resident textures rely on an unchanged setting leaving the textures in place.
    bool Render(CImageContainer& v, const CMatrix3D& view = CMatrix3D()) {
        if (!engine.EnsureRenderers() || !engine.SetTransparency(0, 1.0f, 0.0f, 1.0f))
            return false;
        return engine.RenderDirect3d(&d3d, QRect(0, 0, 96, 64), view, &v, 0, nullptr);
    }
    CDirect3dTextureBrickRenderer& Renderer() { return *engine.Direct3d(); }
    // Counts the stack's bricks that hold a texture at the moment; a texture name of 0 means the
    // brick has none.
    int Resident(int axis) {
        int n = 0;
        for (int k = 0; k < Renderer().Bricks().GetCount(); ++k) {
            const TextureBrick& b = *Renderer().Bricks().GetAt(k);
            n += b.axis == axis && b.textureName != 0 ? 1 : 0;
        }
        return n;
    }
    // Counts the stack's bricks whether or not they hold a texture. The list is built while
    // drawing, so ask after Render.
    int Bricks(int axis) {
        int n = 0;
        for (int k = 0; k < Renderer().Bricks().GetCount(); ++k)
            n += Renderer().Bricks().GetAt(k)->axis == axis ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order: the engine goes before the context it drew with, and
    // the window before the parent and the event handler it was given.
    NoEvents events;
    QWidget parent;
    platform::gl::Window window;
    std::shared_ptr<FakeDirectDrawSystem> system;
    CDirect3dContext d3d;
    CTextureVolumeRenderer engine;
};

TEST_F(Direct3dTextureRenderer, TexelsAreBgraWithoutPaletteTexturesAndTheSizeIsLimitedTo512) {
    Use({});
    CImageContainer& v = Volume(1, 4, 16, 16);
    ASSERT_TRUE(Render(v));
    EXPECT_EQ(Renderer().GetTexelType(), kTexelBgra);
    EXPECT_EQ(Renderer().GetMaxTextureSize(), 512);
    EXPECT_FALSE(Log().texturedStrips.empty());

    FakeDeviceConfig config;
    config.paletted = true;
    config.caps.maxTextureWidth = 256;
    // Width and height limits differ on purpose: the smaller one, 128, has to win over 256 for
    // square-safe bricks.
    config.caps.maxTextureHeight = 128;
    Use(config);
    ASSERT_TRUE(Render(v));
    EXPECT_EQ(Renderer().GetTexelType(), kTexelColourIndex);
    EXPECT_EQ(Renderer().GetMaxTextureSize(), 128);
    // Four planes are drawn but one palette lives, so the index textures share it.
    EXPECT_EQ(Log().livePalettes.size(), 1u);
}

TEST_F(Direct3dTextureRenderer, AnEnlargedTextureShowsOnlyTheBricksPart) {
    FakeDeviceConfig config;
    config.caps.textureCaps = D3d::kTextureCapsSquareOnly;
    Use(config);
    // Slices of the z stack are 64 x 32 texels. A device that takes only squares makes them 64 x
    // 64, so the brick fills the whole width but 32 / 64 = 0.5 of the height.
    CImageContainer& v = Volume(1, 2, 32, 64);
    ASSERT_TRUE(Render(v));
    ASSERT_FALSE(Log().texturesMade.empty());
    EXPECT_EQ(Log().texturesMade[0].second, QSize(64, 64));
    for (const auto& [texture, strip] : Log().texturedStrips) {
        // The largest coordinates over a strip's corners show how much of the texture is used;
        // beyond them lie rows the brick never filled.
        float uMax = 0, vMax = 0;
        for (const TexturedVertex& vertex : strip) {
            uMax = std::max(uMax, vertex.u);
            vMax = std::max(vMax, vertex.v);
        }
        EXPECT_FLOAT_EQ(uMax, 1.0f);
        EXPECT_FLOAT_EQ(vMax, 0.5f);
    }
}

TEST_F(Direct3dTextureRenderer, EveryBrickOfTheStackIsDrawnOnceInStripOrderOfItsOrientation) {
    Use({});
    CImageContainer& v = Volume(1, 5, 16, 16);
    struct Row {
        const char* what;
        double aboutY, aboutX;
        int axis;
        int order[4];
    };
    // `order` lists which stored corner each strip vertex takes. 0, 1, 3, 2 gives the triangles
    // 0-1-3 and 1-3-2; 1, 0, 2, 3 gives 1-0-2 and 0-2-3. Both cover the quadrilateral, but they
    // start with opposite winding.
    const Row rows[] = {
        {"z stack, in list order: flag clear", 0, 0, 2, {0, 1, 3, 2}},
        {"z stack reversed: flag set", 180, 0, 2, {1, 0, 2, 3}},
        {"x stack reversed: flag set", 90, 0, 0, {1, 0, 2, 3}},
        {"y stack in list order: the flag's negation, set", 0, 90, 1, {1, 0, 2, 3}},
    };
    for (const Row& row : rows) {
        CMatrix3D view;
        view.Rotate(row.aboutX, 1, 0, 0);
        view.Rotate(row.aboutY, 0, 1, 0);
        // All rows share one device, so strips of the row before would be counted again without
        // this.
        Log().texturedStrips.clear();
        ASSERT_TRUE(Render(v, view)) << row.what;
        const int count = Bricks(row.axis);
        ASSERT_EQ(int(Log().texturedStrips.size()), count) << row.what;
        // Holds brick indices, not strips: a brick drawn twice adds one entry only. With as many
        // strips as bricks, a full set therefore proves that each was drawn exactly once.
        std::set<int> drawn;
        for (const auto& [texture, strip] : Log().texturedStrips) {
            ASSERT_EQ(strip.size(), 4u);
            // Which brick: the one whose first stored corner the strip carries.
            for (int k = 0; k < Renderer().Bricks().GetCount(); ++k) {
                const TextureBrick& b = *Renderer().Bricks().GetAt(k);
                if (b.axis != row.axis)
                    continue;
                bool same = true;
                for (int i = 0; i < 4 && same; ++i) {
                    const int c = row.order[i];
                    // Brick corners are in voxels and strip vertices in metres, hence the factor
                    // 1e-6, the voxel size. The tolerance is a millionth of a voxel and absorbs
                    // float rounding; texture coordinates must match exactly.
                    same = std::abs(strip[std::size_t(i)].x - float(b.x[c] * 1e-6)) < 1e-12f &&
                           std::abs(strip[std::size_t(i)].y - float(b.y[c] * 1e-6)) < 1e-12f &&
                           std::abs(strip[std::size_t(i)].z - float(b.z[c] * 1e-6)) < 1e-12f &&
                           strip[std::size_t(i)].u == b.s[c] && strip[std::size_t(i)].v == b.t[c];
                }
                if (same)
                    drawn.insert(k);
            }
        }
        EXPECT_EQ(int(drawn.size()), count) << row.what << ": every brick once, in this order";
    }
}

TEST_F(Direct3dTextureRenderer, ABudgetBelowTheStacksNeedStreamsEveryBrickThroughTheScratch) {
    // 16 x 16 x 4 BGRA texels: the z stack needs 4 x 1024 bytes, the budget is less.
    Use({}, 3000);
    CImageContainer& v = Volume(1, 4, 16, 16);
    ASSERT_TRUE(Render(v));
    EXPECT_EQ(Resident(2), 0);
    EXPECT_EQ(Log().texturedStrips.size(), 4u);
    EXPECT_EQ(Log().texturesMade.size(), 4u) << "a scratch texture made anew for each";
    // Only the last scratch texture is still alive, so each new one replaced the one before it.
    EXPECT_EQ(Log().liveTextures.size(), 1u);
    Log().texturesMade.clear();
    ASSERT_TRUE(Render(v));
    EXPECT_EQ(Log().texturesMade.size(), 4u) << "streamed again";
}

TEST_F(Direct3dTextureRenderer, ShortMemoryGivesUpTheOtherStacksTexturesFirst) {
    Use({});
    CImageContainer& v = Volume(1, 16, 16, 16);
    CMatrix3D fromX;
    // Turning by -90 degrees about y makes the x stack face the viewer. With 16 voxels along each
    // axis, every slice is one brick of 16 x 16 x 4 = 1024 bytes.
    fromX.Rotate(-90, 0, 1, 0);
    ASSERT_TRUE(Render(v));
    ASSERT_TRUE(Render(v, fromX));
    ASSERT_EQ(Resident(2), 16);
    ASSERT_EQ(Resident(0), 16);
    // One z brick's bytes: one of the other stacks' textures goes, none of the x stack.
    ASSERT_TRUE(Renderer().EvictTextures(&d3d, 0, 16 * 16 * 4));
    EXPECT_EQ(Resident(2), 15);
    EXPECT_EQ(Resident(0), 16);
    // Seventeen textures' worth: the 15 left in the z stack go first, then 2 of the 16 in the x
    // stack, which the axis argument 0 spares as long as possible.
    ASSERT_TRUE(Renderer().EvictTextures(&d3d, 0, 17 * 16 * 16 * 4));
    EXPECT_EQ(Resident(2), 0);
    EXPECT_EQ(Resident(0), 14);

    // A budget that holds the x stack but not the z stack beside it: the z stack's go.
    CTextureVolumeRenderer fresh;
    // 16384 + 1000 bytes hold sixteen textures of 1024 bytes but not a seventeenth, so a complete
    // x stack leaves no room for even one z texture.
    Use({}, 16 * 16 * 16 * 4 + 1000);
    ASSERT_TRUE(fresh.EnsureRenderers() && fresh.SetTransparency(0, 1.0f, 0.0f, 1.0f));
    // Called directly because the fixture's Render uses the shared engine, whose textures were
    // made on the previous device.
    ASSERT_TRUE(fresh.RenderDirect3d(&d3d, QRect(0, 0, 96, 64), CMatrix3D(), &v, 0, nullptr));
    ASSERT_TRUE(fresh.RenderDirect3d(&d3d, QRect(0, 0, 96, 64), fromX, &v, 0, nullptr));
    int z = 0, x = 0;
    for (int k = 0; k < fresh.Direct3d()->Bricks().GetCount(); ++k) {
        const TextureBrick& b = *fresh.Direct3d()->Bricks().GetAt(k);
        z += b.axis == 2 && b.textureName != 0 ? 1 : 0;
        x += b.axis == 0 && b.textureName != 0 ? 1 : 0;
    }
    EXPECT_EQ(z, 0);
    EXPECT_EQ(x, 16);
}

TEST_F(Direct3dTextureRenderer, TheFrameOnAWhiteBackgroundIsBlackItsHiddenEdgesMidGrey) {
    Use({});
    CImageContainer& v = Volume(1, 8, 8, 8);
    ASSERT_TRUE(engine.EnsureRenderers() && engine.SetDrawFrame(1) &&
                engine.SetBackgroundColour(0x00FFFFFF));
    // Tilted about two axes so that three faces of the box are seen: they carry 9 of its 12 edges,
    // and the other 3 meet at the hidden corner.
    CMatrix3D view;
    view.Rotate(20, 1, 0, 0);
    view.Rotate(30, 0, 1, 0);
    ASSERT_TRUE(Render(v, view));
    int black = 0, grey = 0;
    for (const std::vector<ColouredVertex>& line : Log().lines) {
        ASSERT_EQ(line.size(), 2u);
        black += line[0].colour == 0xFF000000u ? 1 : 0;
        // 0x7F is 127, half of 255 rounded down: midway between the black frame and the white
        // background.
        grey += line[0].colour == 0xFF7F7F7Fu ? 1 : 0;
    }
    EXPECT_EQ(black, 9);
    EXPECT_EQ(grey, 3) << "the edges of the corner the box hides, drawn before the slices";
    // With 9 black and 3 grey lines counted, a total of 12 leaves none in another colour.
    EXPECT_EQ(Log().lines.size(), 12u);
}

TEST_F(Direct3dTextureRenderer, AFailingDeviceReleasesTexturesAndPalettes) {
    FakeDeviceConfig config;
    config.paletted = true;
    // The first texture the renderer asks for already fails, on a device with palettes, so a
    // palette made for the drawing has to be given back too.
    config.failTextures = true;
    Use(config);
    CImageContainer& v = Volume(1, 4, 16, 16);
    EXPECT_FALSE(Render(v));
    EXPECT_TRUE(Log().liveTextures.empty());
    EXPECT_TRUE(Log().livePalettes.empty());
    // The brick list is emptied along with the textures, so no brick keeps the name of a texture
    // that is gone.
    EXPECT_EQ(Renderer().Bricks().GetCount(), 0);
}

} // namespace
} // namespace ostra::testing
