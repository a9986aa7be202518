// The OpenGL window where the platform gives no context (the offscreen platform): creation fails
// cleanly, the caller's report shows, and every operation of the window-less object is harmless.
#include <data-server/graphics/device/opengl_window.h>

#include <data-server/core/error_report.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/graphics/device/render_mode.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>

namespace ostra {
namespace {

TEST(OpenGlWindowOffscreen, CreationFailsCleanlyAndTheCallersReportShows) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    testing::RegisteredFakeHost host;
    QWidget parent;
    COpenGlWindow window;
    ASSERT_EQ(window.SetRenderMode(RenderMode::kOpenGlGeneric), 1); // only stored: no window
    EXPECT_EQ(window.GetRenderMode(), RenderMode::kOpenGlGeneric);
    // As the 3-D view creates its window and reports a failure.
    if (!window.Create(&parent, kOpenGlWindowChildId))
        ReportError(kOpenGlWindowFailed);
    EXPECT_EQ(host.host.texts(),
              std::vector<std::string>{
                  "Can not initialize the OpenGL rendering window.\nNo OpenGL driver installed?"});
    EXPECT_FALSE(window.GetHwnd().isWindow());
    EXPECT_TRUE(parent.findChildren<QWidget*>().isEmpty());
    EXPECT_FALSE(window.GetLibrary().IsLoaded());
    EXPECT_EQ(window.SetPlacement(QRect(0, 0, 10, 10), 1), 0);
    EXPECT_EQ(window.MakeCurrent(), 0);
    EXPECT_EQ(window.SwapBuffers(), 0);
    EXPECT_EQ(window.DoneCurrent(), 0);
    EXPECT_EQ(window.IsVisible(), 0);
    EXPECT_EQ(window.Destroy(), 0);
    QRect rect(1, 1, 1, 1);
    window.GetClientRect(rect);
    EXPECT_TRUE(rect.isEmpty());
}

} // namespace
} // namespace ostra
