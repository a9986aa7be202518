// The render thread under an X server with Mesa: the worker draws with a context of its own into
// the shown window, a move during a rendering cancels it first, and a destroyed window part ends
// its waiting worker, the next start making worker and context anew.
#include <data-server/graphics/device/tests/scripted_render_thread.h>

#include <data-server/graphics/device/render_mode.h>

#include <platform/gl/rendering_context.h>
#include <platform/gl/window_surface.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
using testing::ScriptedRenderThread;

// Red at the left edge to blue at the right, shaded smoothly across the viewport.
void drawGradient(ScriptedRenderThread& thread) {
    if (!thread.MakeCurrent())
        return;
    const CGlLibrary& gl = thread.GetLibrary();
    QRect client;
    thread.GetClientRect(client);
    gl.glViewport(0, 0, client.width(), client.height());
    gl.glClearColor(0, 0, 0, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.glShadeModel(GL_SMOOTH);
    gl.glBegin(GL_QUADS);
    gl.glColor3f(1, 0, 0);
    gl.glVertex3f(-1, -1, 0);
    gl.glColor3f(0, 0, 1);
    gl.glVertex3f(1, -1, 0);
    gl.glVertex3f(1, 1, 0);
    gl.glColor3f(1, 0, 0);
    gl.glVertex3f(-1, 1, 0);
    gl.glEnd();
    thread.SwapBuffers();
    thread.DoneCurrent();
}

struct Thread {
    ScriptedRenderThread* t = new ScriptedRenderThread;
    ~Thread() {
        t->release.set();
        t->Destroy();
        t->Release();
    }
    ScriptedRenderThread* operator->() const { return t; }
};

class RenderThreadGl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::gl::ContextsAvailable());
        owner.setWindowFlag(Qt::FramelessWindowHint);
        owner.move(0, 0);
        owner.resize(300, 200);
        ASSERT_EQ(thread->SetRenderMode(RenderMode::kOpenGlGeneric), 1);
        ASSERT_EQ(thread->Create(&owner, kOpenGlWindowChildId), 1);
        ASSERT_EQ(thread->SetPlacement(QRect(50, 40, 200, 100), 1), 1);
        owner.show();
        ASSERT_EQ(thread->CheckContext(), 1);
    }
    std::uint64_t presents() const { return thread->GetHwnd().surface()->presentCount(); }

    QWidget owner;
    Thread thread;
};

TEST_F(RenderThreadGl, TheWorkersPictureIsShownByTheWindow) {
    thread->draw = drawGradient;
    ASSERT_EQ(thread->StartRender(), 1);
    ASSERT_TRUE(WaitProcessingEvents([&] { return presents() > 0 && !thread->IsBusy(); }));
    const QPoint origin = thread->GetHwnd().widget()->mapToGlobal(QPoint(0, 0));
    QImage grab;
    const auto close = [&](int x, int tolerance) {
        double red = 0, blue = 0;
        for (int y = 45; y < 55; ++y)
            for (int dx = 0; dx < 4; ++dx) {
                red += qRed(grab.pixel(x + dx, y));
                blue += qBlue(grab.pixel(x + dx, y));
            }
        red /= 40;
        blue /= 40;
        const double t = (x + 2.0) / 200.0; // the region's centre, as a fraction of the width
        return std::fabs(red - 255 * (1 - t)) <= tolerance &&
               std::fabs(blue - 255 * t) <= tolerance;
    };
    ASSERT_TRUE(WaitProcessingEvents([&] {
        grab = QGuiApplication::primaryScreen()
                   ->grabWindow(0, origin.x(), origin.y(), 200, 100)
                   .toImage();
        return close(18, 2) && close(98, 2) && close(178, 2);
    })) << std::hex
        << grab.pixel(20, 50) << " " << grab.pixel(100, 50) << " " << grab.pixel(180, 50);
}

TEST_F(RenderThreadGl, MovingTheWindowDuringARenderingCancelsItFirst) {
    thread->release.reset();
    ASSERT_EQ(thread->StartRender(), 1);
    ASSERT_TRUE(thread->started.wait(20000));
    ASSERT_EQ(thread->SetPlacement(QRect(10, 10, 120, 60), 1), 1);
    EXPECT_EQ(thread->stopsSeen.load(), 1);
    EXPECT_EQ(thread->IsBusy(), 0);
    EXPECT_EQ(thread->GetHwnd().rectInParent(), QRect(10, 10, 120, 60));
}

TEST_F(RenderThreadGl, DestroyingTheWindowPartEndsAWaitingWorkerAndTheNextStartBeginsAnew) {
    thread->draw = drawGradient;
    ASSERT_EQ(thread->StartRender(), 1);
    ASSERT_TRUE(WaitProcessingEvents([&] { return presents() == 1 && !thread->IsBusy(); }));
    EXPECT_TRUE(thread->IsRunning());
    ASSERT_EQ(thread->Destroy(), 1);
    EXPECT_FALSE(thread->IsRunning());
    // A new window and worker: the worker's context is made anew on the new window.
    ASSERT_EQ(thread->Create(&owner, kOpenGlWindowChildId), 1);
    ASSERT_EQ(thread->SetPlacement(QRect(50, 40, 200, 100), 1), 1);
    ASSERT_EQ(thread->CheckContext(), 1);
    ASSERT_EQ(thread->StartRender(), 1);
    ASSERT_TRUE(WaitProcessingEvents([&] { return presents() == 1 && !thread->IsBusy(); }));
    const QRgb left = thread->GetHwnd().surface()->picture().pixel(2, 50);
    EXPECT_GT(qRed(left), 240);
    EXPECT_LT(qBlue(left), 15);
}

} // namespace
} // namespace ostra
