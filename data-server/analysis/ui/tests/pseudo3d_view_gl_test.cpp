// The 2.5-D window's OpenGL mode under Mesa: its window covers the relief and shows the lit
// relief; a worker's swap shows the full picture without asking for another; a drag draws
// again; a copy is the OpenGL picture, not the filled one; another renderer choice makes the
// window anew in its mode.
#include <data-server/analysis/ui/tests/pseudo3d_window_fixture.h>

#include <data-server/graphics/device/render_mode.h>
#include <data-server/graphics/relief/pseudo3d_progressive_renderer.h>

#include <platform/gl/gl_window.h>
#include <platform/gl/rendering_context.h>
#include <platform/gl/window_surface.h>
#include <platform/testing/qt_wait_until.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <atomic>
#include <memory>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
using test_support::DrawnArea;
using test_support::Pseudo3dWindow;

// Each test begins in mode 1343 with at least one picture presented and the renderer idle.
class Pseudo3dOpenGl : public Pseudo3dWindow {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // renderer without checking it for null.
        ASSERT_TRUE(platform::gl::ContextsAvailable());
        ASSERT_TRUE(MakeImage(128, 128, 1, 1));
        ASSERT_TRUE(ShowView());
        View().SetDisplayMode(1343);
        ASSERT_TRUE(View().ProgressiveRenderer());
        // Waiting for the renderer to be idle matters to the tests that count: a swap still on its
        // way from the first picture would be added to their presents.
        ASSERT_TRUE(WaitProcessingEvents(
            [&] { return Presents() > 0 && !View().ProgressiveRenderer()->IsBusy(); }));
    }
    // Looked up on every call and not kept, since another renderer choice replaces the window and
    // its surface with it.
    platform::gl::WindowSurface& Surface() {
        return *View().ProgressiveRenderer()->GetHwnd().surface();
    }
    std::uint64_t Presents() { return Surface().presentCount(); }
};

TEST_F(Pseudo3dOpenGl, ItsWindowCoversTheReliefAndShowsTheShadedRelief) {
    EXPECT_TRUE(app.host.texts().empty()) << "nothing to say";
    const platform::gl::Window& window = View().ProgressiveRenderer()->GetHwnd();
    EXPECT_TRUE(window.isVisible());
    // The window's rectangle within its parent must equal the relief's in the view's layout, so
    // the two can be compared without mapping.
    EXPECT_EQ(window.rectInParent(), ToQRect(View().ControlLayout().relief));
    EXPECT_EQ(window.id(), 1342);
    const QImage shown = Surface().picture();
    EXPECT_EQ(shown.size(), window.clientRect().size());
    EXPECT_FALSE(DrawnArea(shown).isEmpty());
    // Another mode hides it.
    View().SetDisplayMode(1076);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Pseudo3dOpenGl, AWorkersSwapIsShownWithoutAnotherRendering) {
    // Shared and atomic because the renderer keeps the clock beyond this test's body and its
    // worker may read it from another thread.
    auto calls = std::make_shared<std::atomic<int>>(0);
    // Readings one to three give 0 and every later one 61: the time seems to jump in the middle of
    // the rendering, which splits it into a coarse picture and a worker's.
    View().ProgressiveRenderer()->SetClock(
        [calls] { return calls->fetch_add(1) >= 3 ? std::int64_t{61} : 0; });
    // Both counts are taken before Rerender, so the test can tell one draw by the view from two
    // presents by the window.
    const std::int32_t draws = View().ScreenDraws();
    const std::uint64_t presents = Presents();
    View().Rerender();
    // The coarse picture, then the worker's.
    ASSERT_TRUE(WaitProcessingEvents(
        [&] { return Presents() >= presents + 2 && !View().ProgressiveRenderer()->IsBusy(); }));
    EXPECT_EQ(View().ScreenDraws(), draws + 1);
    // The window repainted for the swap and asked the view for nothing.
    QTest::qWait(200);
    EXPECT_EQ(View().ScreenDraws(), draws + 1);
    EXPECT_EQ(Presents(), presents + 2);
}

TEST_F(Pseudo3dOpenGl, ADragOverTheWindowDrawsTheTurnedRelief) {
    const QImage before = Surface().picture();
    const std::int32_t draws = View().ScreenDraws();
    // The mouse events go to the OpenGL window's widget, as it lies over the relief and would get
    // them from a real pointer.
    QWidget* window = View().ProgressiveRenderer()->GetHwnd().widget();
    const QPoint from = window->rect().center();
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    // Ten moves, from 5 to 41 pixels left of the press; the turn bar is expected to end at 40, one
    // less than the distance.
    for (int dx = 4; dx <= 40; dx += 4) {
        QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(dx + 1, 0)),
                         window->mapToGlobal(QPointF(from - QPoint(dx + 1, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(41, 0));
    EXPECT_EQ(View().ScrollBar(Pseudo3dBar::kTurn)->value(), 40);
    ASSERT_TRUE(WaitProcessingEvents([&] { return View().ScreenDraws() > draws; }));
    // The draw count can rise before the new picture is on the surface, so the picture has a wait
    // of its own.
    ASSERT_TRUE(WaitProcessingEvents([&] { return Surface().picture() != before; }));
}

TEST_F(Pseudo3dOpenGl, ACopyIsTheShadedPictureNotTheFilledOne) {
    test_support::PanesClipboard clipboard;
    ASSERT_TRUE(View().OnCommand(1011, 0));
    ASSERT_TRUE(clipboard.published);
    ASSERT_TRUE(clipboard.published->hasImage());
    // Checked for drawn content first, as a blank image would also differ from the filled one
    // below.
    const QImage shaded = qvariant_cast<QImage>(clipboard.published->imageData());
    EXPECT_FALSE(DrawnArea(shaded).isEmpty());
    View().SetDisplayMode(1076);
    ASSERT_TRUE(View().OnCommand(1011, 0));
    const QImage filled = qvariant_cast<QImage>(clipboard.published->imageData());
    // With equal sizes, the inequality that follows can only come from the pixels.
    EXPECT_EQ(shaded.size(), filled.size());
    EXPECT_NE(shaded, filled);
}

TEST_F(Pseudo3dOpenGl, AnotherRendererChoiceMakesTheWindowAnewInItsMode) {
    EXPECT_EQ(View().ProgressiveRenderer()->GetRenderMode(), RenderMode::kOpenGlAccelerated);
    platform::setNonInteractive(false);
    // Queued before the dialog opens, because ShowRendererDialog does not return until the dialog
    // is closed; the timer fires in the dialog's own event loop, picks control 1919 and confirms
    // with control 1.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        qobject_cast<QAbstractButton*>(platform::findControl(dialog, 1919))->click();
        qobject_cast<QAbstractButton*>(platform::findControl(dialog, 1))->click();
    });
    View().ShowRendererDialog();
    platform::setNonInteractive(true);
    EXPECT_EQ(View().RendererChoice(), 0);
    EXPECT_EQ(View().ProgressiveRenderer()->GetRenderMode(), RenderMode::kOpenGlGeneric);
    // Read after the choice, so it counts the new window's presents; the wait then needs one more
    // picture from that window.
    const std::uint64_t presents = Presents();
    EXPECT_TRUE(View().ProgressiveRenderer()->GetHwnd().isVisible());
    ASSERT_TRUE(WaitProcessingEvents([&] { return Presents() > presents; }));
}

} // namespace
} // namespace ostra
