// The 3-D window's render window under an X server with Mesa: made as child 1342 on the render
// rectangle, shown and drawn by the worker in "Transparency rendering with textures" (1507),
// where the menu offers the renderer; the renderer "OpenGl - Software" keeps the window; in
// "Surface rendering from voxels" the window is hidden and the view paints.
#include <data-server/module/tests/render_view3d_fixture.h>

#include <platform/gl/gl_window.h>
#include <platform/gl/rendering_context.h>
#include <platform/gl/window_surface.h>

namespace ostra {
namespace {

using testing::Eventually;
using testing::Log;
using testing::RenderView3dProcess;

// The picture the render window shows, at its middle.
QColor WindowCentre(CRender3dController& controller) {
    const auto& surface = controller.GetHwnd().surface();
    if (!surface)
        return {};
    const QImage picture = surface->picture();
    return picture.isNull() ? QColor() : picture.pixelColor(picture.rect().center());
}

TEST_F(RenderView3dProcess, TheRenderWindowShowsTheWorkersPictureInTheWindowModes) {
    ASSERT_TRUE(platform::gl::ContextsAvailable());
    ASSERT_NO_FATAL_FAILURE(ScanStackIn3d());
    CRender3dController& controller = *m_view->Controller();
    ASSERT_TRUE(m_view->HasRenderWindow());
    ASSERT_NO_FATAL_FAILURE(ClickBar(Render3dStrip::Transparency, Render3dBarId::kTexture));
    ASSERT_TRUE(Eventually([&] { return m_view->Model().Mode() == TransparencyTextures; }));
    ASSERT_TRUE(Eventually([&] { return controller.IsVisible() != 0; }));
    QRect client;
    controller.GetClientRect(client);
    EXPECT_EQ(client.size(), m_view->Layout().render.size());
    ASSERT_TRUE(Eventually([&] { return Log().Count("RenderOpenGl") >= 1; }));
    // The test engine clears the window to its mark: the view's number in red, no turn.
    ASSERT_TRUE(Eventually([&] {
        const QColor c = WindowCentre(controller);
        return c.isValid() && c.red() > 0 && c.green() == 0 && c.blue() == 0;
    })) << WindowCentre(controller).name().toStdString();
    const auto items = m_view->ContextMenuItems();
    EXPECT_EQ(std::count(items.begin(), items.end(), RenderView3dId::kMenuRenderer), 1);

    // +5 degrees: the worker draws the turned view into the window.
    ASSERT_NO_FATAL_FAILURE(ClickStrip(View3dStrip::YPlus, 1521));
    ASSERT_TRUE(Eventually([&] { return WindowCentre(controller).blue() == 5; }));

    // The precise surface draws into the window as well.
    ASSERT_NO_FATAL_FAILURE(ClickBar(Render3dStrip::Surface, Render3dBarId::kPrecise));
    ASSERT_TRUE(Eventually([&] { return m_view->Model().Mode() == SurfaceTrianglesPrecise; }));
    ASSERT_TRUE(Eventually([&] { return Log().Count("DrawSurfacesOpenGl 0 5") >= 1; }));
    EXPECT_TRUE(controller.IsVisible());

    // "OpenGl - Software" (0): mode 4, the window stays.
    m_view->ApplyRenderer(0);
    EXPECT_EQ(m_view->RendererChoice(), 0);
    EXPECT_TRUE(m_view->HasRenderWindow());
    EXPECT_EQ(controller.GetRenderMode(), 4);
    ASSERT_TRUE(Eventually([&] { return controller.IsVisible() != 0; }));

    // The software surface hides the window; the view paints the picture.
    ASSERT_NO_FATAL_FAILURE(ClickBar(Render3dStrip::Surface, Render3dBarId::kSurfaceVoxel));
    ASSERT_TRUE(Eventually([&] { return m_view->Model().Mode() == SurfaceVoxels; }));
    ASSERT_TRUE(Eventually([&] { return controller.IsVisible() == 0; }));
    ASSERT_TRUE(Eventually([&] { return PictureCentre().blue() == 5; }));
}

} // namespace
} // namespace ostra
