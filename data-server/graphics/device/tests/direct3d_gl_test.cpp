// The Direct3D facade on this system's OpenGL, under an X server with Mesa: a picture drawn
// through it matches the same triangles drawn through the OpenGL binding; a mode change from
// OpenGL to Direct3D makes the window anew and lets the OpenGL context go; what Mesa lacks is
// answered as such.
#include <data-server/graphics/device/render_device_thread.h>

#include <data-server/graphics/device/render_mode.h>

#include <platform/gl/rendering_context.h>
#include <platform/gl/window_surface.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;

// The destructor is protected, so a test can neither put one on the stack nor delete it: it is
// made with new and let go through Release, as TearDown does.
class DeviceThread final : public CRenderDeviceThread {
protected:
    ~DeviceThread() override = default;
};

// 200 triangles, the lower left half of each cell of a 20 x 10 grid over the viewport.
std::vector<LitVertex> triangles() {
    std::vector<LitVertex> v;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 20; ++column) {
            // Positions are already in the -1 to 1 range of the viewport. A cell is 0.1 wide and
            // 0.2 high, which on 200 x 100 pixels is 10 x 10: row 0, column 0 covers the ten
            // leftmost pixels of the ten bottom lines.
            const float x0 = -1.0f + column * 0.1f, y0 = -1.0f + row * 0.2f;
            const float x1 = x0 + 0.1f, y1 = y0 + 0.2f;
            // Lower left, lower right, upper left: counterclockwise with y pointing up. Every
            // vertex has the same depth and normal, so only the outline can differ between two
            // pictures.
            v.push_back({x0, y0, 0.5f, 0, 0, -1});
            v.push_back({x1, y0, 0.5f, 0, 0, -1});
            v.push_back({x0, y1, 0.5f, 0, 0, -1});
        }
    return v;
}

class Direct3dGl : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body but still run TearDown, which then
        // finds no threads to let go.
        ASSERT_TRUE(platform::gl::ContextsAvailable());
        // No frame and a fixed corner keep the children at known places on the screen. 460 x 150
        // holds both pictures: the right one ends at 240 + 200 = 440, and both end at 20 + 100 =
        // 120 downwards.
        owner.setWindowFlag(Qt::FramelessWindowHint);
        owner.move(0, 0);
        owner.resize(460, 150);
        owner.show();
    }
    DeviceThread* make(int mode, QRect place) {
        auto* thread = new DeviceThread;
        // Stored before the checks below. EXPECT does not return, so a thread whose creation
        // failed is still let go by TearDown.
        threads.push_back(thread);
        EXPECT_EQ(thread->SetRenderMode(mode), 1);
        EXPECT_EQ(thread->Create(&owner, kOpenGlWindowChildId), 1);
        EXPECT_EQ(thread->SetPlacement(place, 1), 1);
        return thread;
    }
    QImage grab(DeviceThread* thread) {
        // Reads the screen and not the widget, so the test sees what was really presented. The
        // child's corner is mapped to screen coordinates because the grab is taken from the whole
        // screen.
        const QPoint origin = thread->GetHwnd().widget()->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x(), origin.y(), 200, 100)
            .toImage();
    }
    void TearDown() override {
        // Runs while owner still exists, since members are destroyed after TearDown. The device
        // windows thus go before the widget they were created in.
        for (DeviceThread* thread : threads) {
            thread->Destroy();
            thread->Release();
        }
    }

    QWidget owner;
    std::vector<DeviceThread*> threads;
};

TEST_F(Direct3dGl, TrianglesThroughTheFacadeMatchTheSameThroughTheOpenGlBinding) {
    DeviceThread* direct3d = make(RenderMode::kDirect3dSoftware, QRect(10, 20, 200, 100));
    DeviceThread* opengl = make(RenderMode::kOpenGlGeneric, QRect(240, 20, 200, 100));
    ASSERT_TRUE(WaitProcessingEvents([&] { return direct3d->GetHwnd().widget()->isVisible(); }));
    const std::vector<LitVertex> v = triangles();

    CDirect3dContext& d3d = direct3d->GetDirect3dContext();
    // The vertices carry normals but no colour. With lighting off Direct3D draws them white, which
    // is what glColor3f(1, 1, 1) gives on the other side.
    ASSERT_EQ(d3d.SetRenderState(D3d::kRsLighting, 0), 1);
    // By default Direct3D drops counterclockwise triangles, which these are, so without this only
    // the cleared background might show.
    ASSERT_EQ(d3d.SetRenderState(D3d::kRsCullMode, D3d::kCullNone), 1);
    EXPECT_EQ(d3d.SetRenderState(0xDEAD, 1), 0); // no such state
    ASSERT_EQ(d3d.Clear(0xFF000080, 1.0f), 1);
    ASSERT_EQ(d3d.BeginScene(), 1);
    ASSERT_EQ(d3d.DrawTriangleList(v.data(), static_cast<int>(v.size())), 1);
    ASSERT_EQ(d3d.EndScene(), 1);
    ASSERT_EQ(direct3d->SwapBuffers(), 1);

    ASSERT_EQ(opengl->MakeCurrent(), 1);
    const CGlLibrary& gl = opengl->GetLibrary();
    gl.glViewport(0, 0, 200, 100);
    // The same colour as the Direct3D clear: 0xFF000080 is alpha 255, red 0, green 0, blue 0x80 =
    // 128.
    gl.glClearColor(0, 0, 128 / 255.0f, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.glColor3f(1, 1, 1);
    gl.glBegin(GL_TRIANGLES);
    for (const LitVertex& p : v)
        gl.glVertex3f(p.x, p.y, p.z);
    gl.glEnd();
    opengl->SwapBuffers();
    opengl->DoneCurrent();

    // Declared outside the lambda so that the failure message can print pixels of the last pair
    // grabbed.
    QImage a, b;
    // Polled and not checked once, because a swapped picture may reach the screen a little later.
    // Each try grabs both windows again.
    const auto same = [&] {
        a = grab(direct3d);
        b = grab(opengl);
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 20; ++column) {
                // Inside a triangle, and in the empty upper right half of its cell.
                for (const QPoint& p : {QPoint(column * 10 + 2, 100 - row * 10 - 2),
                                        QPoint(column * 10 + 8, 100 - row * 10 - 8)}) {
                    // For row 0, column 0 the points are (2, 98) and (8, 92), counted from the top
                    // left. The first is 2 right and 2 up from the cell's lower left corner,
                    // inside the diagonal as 2 + 2 < 10; the second is 8 and 8, beyond it as 16 >
                    // 10.
                    const QRgb pa = a.pixel(p), pb = b.pixel(p);
                    if (std::abs(qRed(pa) - qRed(pb)) > 3 ||
                        std::abs(qGreen(pa) - qGreen(pb)) > 3 ||
                        std::abs(qBlue(pa) - qBlue(pb)) > 3)
                        return false;
                }
            }
        // Two blank windows would also be equal, so the colours themselves are checked too: white
        // in the triangle, and in the gap the blue of 128 with no red.
        return qRed(a.pixel(2, 98)) > 250 && qBlue(a.pixel(8, 92)) > 120 &&
               qRed(a.pixel(8, 92)) < 3;
    };
    EXPECT_TRUE(WaitProcessingEvents(same)) << std::hex << a.pixel(2, 98) << " " << b.pixel(2, 98)
                                            << " " << a.pixel(8, 92) << " " << b.pixel(8, 92);
}

TEST_F(Direct3dGl, SwitchingFromOpenGlToDirect3dMakesTheWindowAnewAndLetsTheContextGo) {
    DeviceThread* thread = make(RenderMode::kOpenGlAccelerated, QRect(10, 20, 200, 100));
    // Gives the mode change below a live OpenGL context to let go of.
    ASSERT_EQ(thread->CheckContext(), 1);
    EXPECT_EQ(thread->GetContext().HasContext(), 1);
    // QPointer turns null when its widget is destroyed. Comparing plain addresses would prove
    // little, as a new widget may get the old one's address.
    const QPointer<QWidget> before = thread->GetHwnd().widget();
    ASSERT_EQ(thread->SetRenderMode(RenderMode::kDirect3dHardwareTl), 1);
    EXPECT_TRUE(before.isNull()); // the old window went
    EXPECT_TRUE(thread->GetHwnd().isWindow());
    EXPECT_EQ(thread->GetContext().HasContext(), 0);
    EXPECT_EQ(thread->GetDirect3dContext().GetDeviceType(), 2);
    std::string description;
    thread->GetDeviceDescription(description);
    EXPECT_NE(description.find("OpenGL"), std::string::npos) << description;
    // A software rasteriser offers no paletted textures: a paletted create fails, a plain one
    // does not.
    CDirect3dContext& d3d = thread->GetDirect3dContext();
    EXPECT_EQ(d3d.SupportsPalettedTextures(), 0);
    PaletteEntry entries[256] = {};
    // The palette itself can be made; it is the texture in a paletted format that is refused
    // below.
    ASSERT_EQ(d3d.CreatePalette(0, entries), 1);
    EXPECT_EQ(d3d.CreatePalettedTexture(1, 0, 16, 16), 0);
    ASSERT_EQ(d3d.CreateTexture(2, 16, 16), 1);
    int w = 0, h = 0, pitch = 0;
    auto* texels = static_cast<std::uint8_t*>(d3d.LockTexture(0, 2, &w, &h, &pitch));
    ASSERT_NE(texels, nullptr);
    // 16 texels of 4 bytes each give 64 bytes a row, with no padding.
    EXPECT_EQ(pitch, 64);
    EXPECT_EQ(d3d.UnlockTexture(0, 2), 1);
    EXPECT_EQ(d3d.SetTexture(0, 2), 1);
    int maxWidth = 0;
    ASSERT_EQ(d3d.GetTextureSizeLimits(nullptr, nullptr, &maxWidth, nullptr), 1);
    EXPECT_GT(maxWidth, 0);
    EXPECT_LE(maxWidth, 2048);
    ASSERT_EQ(thread->SwapBuffers(), 1);
}

} // namespace
} // namespace ostra
