// The texture volume engine's pictures under an X server with Mesa: a volume of uniform blocks
// seen along z against back-to-front compositing of the same texels in NumPy, at 30 degrees
// about y against the software transparency renderer (mode 4), the Direct3D facade's picture
// against the OpenGL one, and the frame on a white background.
#include <data-server/graphics/volume/texture/texture_volume_renderer.h>

#include <data-server/graphics/device/render_device_thread.h>
#include <data-server/graphics/device/render_mode.h>
#include <data-server/graphics/volume/frame_box.h>
#include <data-server/graphics/volume/shear_warp_renderer.h>
#include <data-server/graphics/volume/voxel_transparency_renderer.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/gl/rendering_context.h>
#include <platform/testing/python_reference.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

namespace ostra::testing {
namespace {

using platform::testing::WaitProcessingEvents;

constexpr int kSide = 64;  // voxels each way
constexpr int kBlock = 16; // voxels of a block each way
// 64 / 16 gives 4 blocks each way, 64 blocks in all. The side has to stay a multiple of the block,
// or the voxels past the last whole block would get an index the loops below never visit.
constexpr int kBlocks = kSide / kBlock;
constexpr int kPicture = 200;
constexpr double kVoxel = 1e-6;

// The protected destructor keeps the tests from deleting a thread or putting one on the stack;
// TearDown ends each with Destroy and Release.
class DeviceThread final : public CRenderDeviceThread {
protected:
    ~DeviceThread() override = default;
};

// The value of block (bx, by, bz): four levels whose opacities stay well above zero.
int BlockValue(int bx, int by, int bz) {
    // Block (1, 2, 3) gives 14 % 4 = 2 and so 190. The values are 90, 140, 190 and 240, which fit
    // a byte. A step of one block along x, y or z changes the sum by 1, 2 or 3, never by a
    // multiple of 4, so blocks sharing a face always differ.
    return 90 + 50 * ((bx + 2 * by + 3 * bz) % 4);
}

// A pixel of a picture `size` wide and high for a point mapped to the device's coordinates
// (-1 ... 1, y upwards).
QPoint PixelOf(double x, double y, int width, int height) {
    // In a 200 by 200 picture (0, 0) gives pixel (100, 100) and (-1, 1) gives (0, 0). The far ends
    // x = 1 and y = -1 give 200, one past the last pixel. The floor, unlike a plain cast, keeps
    // points left of or above the picture at negative coordinates.
    return {int(std::floor((x + 1) / 2 * width)), int(std::floor(height - (y + 1) / 2 * height))};
}

// Each test makes its device windows as children of one owner window, renders into them and reads
// the result back from the screen. The expected pixels come from the same camera function,
// PlaceTextureCamera, applied to points of the volume.
class TexturePictures : public KernelImagesTest {
protected:
    void SetUp() override {
        KernelImagesTest::SetUp();
        ASSERT_TRUE(platform::gl::ContextsAvailable());
        // Pictures are grabbed from the screen, so the owner sits in its corner without a frame.
        // Its 440 by 240 pixels hold two pictures side by side, at x = 10 to 209 and 220 to 419.
        owner.setWindowFlag(Qt::FramelessWindowHint);
        owner.move(0, 0);
        owner.resize(2 * kPicture + 40, kPicture + 40);
        owner.show();
    }
    void TearDown() override {
        // The owner widget is a member of the fixture and outlives TearDown, so the threads let go
        // of their child windows while the parent still exists.
        for (DeviceThread* thread : threads) {
            thread->Destroy();
            thread->Release();
        }
        KernelImagesTest::TearDown();
    }
    DeviceThread* Make(int mode, QPoint place) {
        auto* thread = new DeviceThread;
        // Stored before any check, so that TearDown also ends a thread whose creation failed. The
        // checks are EXPECT ones because ASSERT cannot be used in a function that returns a value.
        threads.push_back(thread);
        EXPECT_EQ(thread->SetRenderMode(mode), 1);
        EXPECT_EQ(thread->Create(&owner, kOpenGlWindowChildId), 1);
        EXPECT_EQ(thread->SetPlacement(QRect(place, QSize(kPicture, kPicture)), 1), 1);
        EXPECT_TRUE(WaitProcessingEvents([&] { return thread->GetHwnd().widget()->isVisible(); }));
        return thread;
    }
    QImage Grab(DeviceThread* thread) {
        // Window 0 stands for the whole screen, hence the global origin. Whatever covers the child
        // window would be in the picture too. Pixel (0, 0) of the result is the child's top left
        // corner.
        const QPoint origin = thread->GetHwnd().widget()->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x(), origin.y(), kPicture, kPicture)
            .toImage();
    }
    // The 64^3 volume of uniform blocks in one white channel (or empty).
    CImageContainer& Blocks(bool empty = false) {
        // Integer division picks the block: voxel 15 is in block 0, voxel 16 in block 1. The empty
        // volume is zero throughout, which leaves the background and the frame to be seen.
        CImageContainer& v =
            Image({k8}, 1, kSide, kSide, kSide, [empty](auto, auto, auto z, auto y, auto x) {
                return empty ? 0 : BlockValue(int(x) / kBlock, int(y) / kBlock, int(z) / kBlock);
            });
        // TexturePixel and the frame test work out their extents from the same kVoxel; with
        // another size here the predicted pixels would no longer fit the picture.
        v.SetVoxelSize(kVoxel, kVoxel, kVoxel);
        return v;
    }
    // A template because the texture engine and the software renderer both take these settings,
    // and their pictures can be compared only if the settings are equal. A failed ASSERT leaves
    // this function only; the calling test goes on.
    template <class Engine>
    void Configure(Engine& engine, ColourWord background) {
        ASSERT_TRUE(engine.SetTransparency(0, 1.0f, 0.0f, 1.0f));
        ASSERT_TRUE(engine.SetColour(0, 1.0f, 1.0f, 1.0f));
        ASSERT_TRUE(engine.SetBackgroundColour(background));
    }
    // The picture of the texture engine through OpenGL or the facade, once it shows.
    QImage Picture(CTextureVolumeRenderer& engine, DeviceThread* thread, bool direct3d,
                   CImageContainer& volume, const CMatrix3D& view) {
        const QRect rect(0, 0, kPicture, kPicture);
        if (direct3d) {
            EXPECT_TRUE(engine.RenderDirect3d(&thread->GetDirect3dContext(), rect, view, &volume, 0,
                                              nullptr));
        } else {
            EXPECT_EQ(thread->MakeCurrent(), 1);
            EXPECT_TRUE(
                engine.RenderOpenGl(&thread->GetLibrary(), rect, view, &volume, 0, nullptr));
        }
        EXPECT_EQ(thread->SwapBuffers(), 1);
        if (!direct3d) {
            // The engine's OpenGL objects can be freed only while their context is current, so
            // this comes before DoneCurrent.
            engine.ReleaseOpenGl(&thread->GetLibrary());
            thread->DoneCurrent();
        }
        QImage picture;
        // The new frame may not be on the screen yet. The loop grabs until the centre differs from
        // the corner colour of this first grab, or from the corner of its own grab. On a timeout
        // the check fails and the last grab is returned.
        const QRgb background = Grab(thread).pixel(1, 1);
        EXPECT_TRUE(WaitProcessingEvents([&] {
            picture = Grab(thread);
            return picture.pixel(kPicture / 2, kPicture / 2) != background ||
                   picture.pixel(kPicture / 2, kPicture / 2) != picture.pixel(1, 1);
        }));
        return picture;
    }
    // Where the texture camera puts a point of the volume (voxel coordinates).
    static QPoint TexturePixel(const CMatrix3D& view, double x, double y, double z) {
        // The extent runs between the centres of the outer voxels: 63 voxel lengths, with voxel 0
        // at 0 and voxel 63 at the far end. A voxel coordinate times kVoxel is therefore a
        // position in the volume.
        VolumeExtent extent{(kSide - 1) * kVoxel, (kSide - 1) * kVoxel, (kSide - 1) * kVoxel};
        const TextureCamera camera =
            PlaceTextureCamera(extent, QRect(0, 0, kPicture, kPicture), view, 0.01f, 1.0f);
        CMatrix3D t = camera.projection;
        t.Multiply(camera.modelView);
        const Point3D p = t.TransformPoint(Point3D{x * kVoxel, y * kVoxel, z * kVoxel});
        return PixelOf(p.x, p.y, kPicture, kPicture);
    }
    static int Difference(QRgb a, QRgb b) {
        // The largest difference of one channel, with alpha left out: 0x102030 against 0x122930
        // gives 9.
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))});
    }

    QWidget owner;
    // Filled by Make and released once each in TearDown, so a test must not release them itself.
    std::vector<DeviceThread*> threads;
};

TEST_F(TexturePictures, AlongZEachBlockIsTheCompositeOfItsTexelsBackToFront) {
    DeviceThread* gl = Make(RenderMode::kOpenGlGeneric, QPoint(10, 10));
    CImageContainer& volume = Blocks();
    CTextureVolumeRenderer engine;
    // The colour word holds red in its lowest byte: 0x00203040 is red 0x40, green 0x30, blue 0x20.
    // The reference's background below lists them in that order, and QRgb, with red highest, reads
    // 0x403020.
    Configure(engine, 0x00203040);
    const QImage picture = Picture(engine, gl, false, volume, CMatrix3D());
    ASSERT_EQ(engine.OpenGl()->GetTexelType(), kTexelRgba) << "Mesa has no paletted textures";

    // The same texels composited in NumPy, the first plane the farthest.
    std::vector<std::uint8_t> table(256 * 4);
    // Four bytes for each of the 256 voxel values, the fourth the opacity.
    std::copy_n(engine.OpenGl()->GetChannelTable(0), table.size(), table.begin());
    std::vector<std::uint8_t> values;
    // One row of 64 values along z for each column of blocks, x running fastest. Column (bx, by)
    // is row by * 4 + bx, and the result is read back by the same index.
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx)
            for (int z = 0; z < kSide; ++z)
                values.push_back(std::uint8_t(BlockValue(bx, by, z / kBlock)));
    // The blocks at (0, 0, bz) have the values 90, 240, 190 and 140, so this one column covers all
    // four levels.
    for (int bz = 0; bz < kBlocks; ++bz)
        ASSERT_GT(table[std::size_t(4 * BlockValue(0, 0, bz) + 3)], 60) << "opaque enough";
    const std::vector<std::uint8_t> background = {0x40, 0x30, 0x20};
    using platform::testing::NpyArray;
    const auto reference = platform::testing::RunPythonReference(
        std::string(KYR_TEST_SOURCE_DIR) +
            "/data-server/graphics/volume/texture/tests/reference/composite_slices.py",
        {{"table", NpyArray::Of(std::span<const std::uint8_t>(table), {256, 4})},
         {"values", NpyArray::Of(std::span<const std::uint8_t>(values),
                                 {std::size_t(kBlocks * kBlocks), std::size_t(kSide)})},
         {"background", NpyArray::Of(std::span<const std::uint8_t>(background), {3})}},
        {"composite"});
    ASSERT_TRUE(reference.ok) << reference.error;
    const std::vector<double> composite = reference.outputs.at("composite").As<double>();
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx) {
            // Three channels a column: bx = 2, by = 1 starts at 3 * (1 * 4 + 2) = 18.
            const double* expected = &composite[std::size_t(3 * (by * kBlocks + bx))];
            const QPoint centre =
                TexturePixel(CMatrix3D(), bx * kBlock + 7.5, by * kBlock + 7.5, 32);
            // A patch of 7 by 7 pixels about the block's centre, so that the block has to be even
            // and not just right at one point.
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const QRgb p = picture.pixel(centre + QPoint(dx, dy));
                    const int got[3] = {qRed(p), qGreen(p), qBlue(p)};
                    for (int c = 0; c < 3; ++c)
                        ASSERT_LE(std::abs(got[c] - expected[c]), 3)
                            << "block " << bx << ", " << by << " channel " << c << " at "
                            << centre.x() + dx << ", " << centre.y() + dy;
                }
        }
    // Outside the volume: the background.
    EXPECT_EQ(picture.pixel(2, 2) & 0xFFFFFFu, 0x403020u);
}

TEST_F(TexturePictures, At30DegreesAboutYTheBlocksAgreeWithTheSoftwareRenderer) {
    DeviceThread* gl = Make(RenderMode::kOpenGlGeneric, QPoint(10, 10));
    // Placed beside the first window, not over it, since both are read from the screen.
    DeviceThread* d3d = Make(RenderMode::kDirect3dSoftware, QPoint(kPicture + 20, 10));
    CImageContainer& volume = Blocks();
    CMatrix3D view;
    view.Rotate(30, 0, 1, 0);
    CTextureVolumeRenderer textures, facade;
    Configure(textures, 0);
    Configure(facade, 0);
    const QImage opengl = Picture(textures, gl, false, volume, view);
    const QImage direct3d = Picture(facade, d3d, true, volume, view);

    CVoxelTransparencyRenderer software;
    Configure(software, 0);
    ASSERT_TRUE(software.Prepare(0, &volume, view, nullptr));
    ASSERT_TRUE(software.UpdateImage(QRect(0, 0, kPicture, kPicture), 1.0, view));
    const QImage shearWarp = software.Bitmap();
    // KYR_TEXTURE_PICTURES=<folder> keeps the three pictures there.
    if (const char* folder = std::getenv("KYR_TEXTURE_PICTURES")) {
        opengl.save(QString::fromUtf8(folder) + "/texture-opengl.png");
        direct3d.save(QString::fromUtf8(folder) + "/texture-direct3d.png");
        shearWarp.save(QString::fromUtf8(folder) + "/texture-shearwarp.png");
    }
    double diagonal = 0;
    software.Renderer()->WithStoredState([&](const ShearWarpState& s) { diagonal = s.diagonal; });
    CMatrix3D frame = view;
    // The matrix starts as the view and is changed in place; it then takes the cube [-1, 1]^3 to
    // pixels about the centre of the software picture.
    software.Renderer()->GetFrameMatrix(frame, kPicture / diagonal);

    int compared = 0;
    for (int bz = 0; bz < kBlocks; ++bz)
        for (int by = 0; by < kBlocks; ++by)
            for (int bx = 0; bx < kBlocks; ++bx) {
                // Block centres lie at 7.5, 23.5, 39.5 and 55.5. In the cube below the outer ones
                // become -0.76 and 0.76, symmetric about the volume's centre.
                const double c[3] = {bx * kBlock + 7.5, by * kBlock + 7.5, bz * kBlock + 7.5};
                const QPoint at = TexturePixel(view, c[0], c[1], c[2]);
                // The software picture's cube [-1, 1]^3 of the volume, about its centre.
                const Point3D p = frame.TransformPoint(Point3D{c[0] / (kSide - 1) * 2 - 1,
                                                               c[1] / (kSide - 1) * 2 - 1,
                                                               c[2] / (kSide - 1) * 2 - 1});
                // p counts from the picture's centre with y upwards, while image rows run down: in
                // a picture 200 high, y = 0 falls on row 99.
                const QPoint there(
                    int(std::floor(p.x + shearWarp.width() / 2.0)),
                    int(std::floor(shearWarp.height() - 1 - (p.y + shearWarp.height() / 2.0))));
                ASSERT_TRUE(shearWarp.rect().contains(there));
                // Block interiors of the picture only: where the rays nearby meet the same blocks.
                bool uniform = true;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        uniform = uniform && Difference(opengl.pixel(at),
                                                        opengl.pixel(at + QPoint(dx, dy))) <= 3;
                // Near a block's edge a shift of a pixel between the renderers would change the
                // colour, so such places are left out.
                if (!uniform)
                    continue;
                EXPECT_LE(Difference(opengl.pixel(at), shearWarp.pixel(there)), 6)
                    << "block " << bx << " " << by << " " << bz << std::hex << " "
                    << opengl.pixel(at) << " " << shearWarp.pixel(there);
                // A tighter limit than the 6 above, as here the same engine draws through both
                // interfaces.
                EXPECT_LE(Difference(opengl.pixel(at), direct3d.pixel(at)), 2)
                    << "block " << bx << " " << by << " " << bz << std::hex << " "
                    << opengl.pixel(at) << " " << direct3d.pixel(at);
                ++compared;
            }
    // At least 32 of the 64 blocks must have been compared; otherwise the test could pass by
    // skipping them.
    EXPECT_GE(compared, kBlocks * kBlocks * kBlocks / 2);
}

TEST_F(TexturePictures, OnAWhiteBackgroundTheFrameIsBlackAndItsHiddenEdgesMidGrey) {
    DeviceThread* gl = Make(RenderMode::kOpenGlGeneric, QPoint(10, 10));
    CImageContainer& volume = Blocks(true);
    CMatrix3D view;
    view.Rotate(20, 1, 0, 0);
    view.Rotate(30, 0, 1, 0);
    CTextureVolumeRenderer engine;
    Configure(engine, 0x00FFFFFF);
    ASSERT_TRUE(engine.SetDrawFrame(1));
    const QImage picture = Picture(engine, gl, false, volume, view);

    // The corners as the camera maps them, which of them the box hides, and each edge's middle.
    VolumeExtent extent{(kSide - 1) * kVoxel, (kSide - 1) * kVoxel, (kSide - 1) * kVoxel};
    const TextureCamera camera =
        PlaceTextureCamera(extent, QRect(0, 0, kPicture, kPicture), view, 0.01f, 1.0f);
    CMatrix3D t = camera.projection;
    t.Multiply(camera.modelView);
    const Point3D high{extent.x, extent.y, extent.z};
    const auto corners = ProjectFrameCorners(t, Point3D{0, 0, 0}, high);
    const auto hidden = HiddenFrameCorners(corners, FrameDepth::kSmallerIsNearer);
    int hiddenEdges = 0, visibleEdges = 0;
    for (const auto& [a, b] : kFrameEdges) {
        const Point3D& pa = corners[std::size_t(a)];
        const Point3D& pb = corners[std::size_t(b)];
        // A straight edge stays straight when projected, so the middle between its projected ends
        // lies on the drawn line.
        const QPoint middle = PixelOf((pa.x + pb.x) / 2, (pa.y + pb.y) / 2, kPicture, kPicture);
        // One hidden end is enough to make an edge dim.
        const bool dim = hidden[std::size_t(a)] || hidden[std::size_t(b)];
        bool found = false;
        // The line may be drawn a pixel or so off the computed point, so any match within 5 by 5
        // pixels counts.
        for (int dy = -2; dy <= 2 && !found; ++dy)
            for (int dx = -2; dx <= 2 && !found; ++dx) {
                const QRgb p = picture.pixel(middle + QPoint(dx, dy));
                // Half of 255 is 127.5, which may be rounded either way.
                found = dim ? (qRed(p) == 127 || qRed(p) == 128) && qGreen(p) == qRed(p) &&
                                  qBlue(p) == qRed(p)
                            : (p & 0xFFFFFFu) == 0;
            }
        EXPECT_TRUE(found) << "edge " << a << "-" << b << (dim ? " hidden" : " visible");
        (dim ? hiddenEdges : visibleEdges) += 1;
    }
    // Three edges meet at each corner of a box, so a single hidden corner dims 3 of the 12 and
    // leaves 9.
    EXPECT_EQ(hiddenEdges, 3);
    EXPECT_EQ(visibleEdges, 9);
    EXPECT_EQ(picture.pixel(2, 2) & 0xFFFFFFu, 0xFFFFFFu);
}

} // namespace
} // namespace ostra::testing
