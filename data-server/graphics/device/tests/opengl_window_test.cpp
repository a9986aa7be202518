// The OpenGL window under an X server with Mesa: render-mode changes, placement, mouse messages,
// when a swap presents, off-screen windows, and a triangle drawn through the binding appearing
// in a grab of the screen and in a bitmap.
#include <data-server/graphics/device/opengl_window.h>

#include <data-server/graphics/device/render_mode.h>

#include <platform/gl/device_context.h>
#include <platform/gl/rendering_context.h>
#include <platform/gl/window_surface.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace ostra {
namespace {

using platform::testing::ProcessPostedEvents;
using platform::testing::WaitProcessingEvents;

// Clear colour (0, 0, 0.5) and a red triangle over the middle of the viewport.
void drawTriangle(const CGlLibrary& gl, int width, int height) {
    // The viewport is set on every call because the callers draw at different sizes, 64 x 32 and
    // 200 x 100 among them.
    gl.glViewport(0, 0, width, height);
    gl.glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With both matrices at identity the vertices are already in the range -1 to 1 of the
    // viewport. At 200 x 100 the base runs from x 20 to 180 at 90 rows from the top, and the apex
    // stands at x 100, 10 rows from the top. The regions the tests check follow from these
    // numbers.
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    gl.glColor3f(1.0f, 0.0f, 0.0f);
    gl.glBegin(GL_TRIANGLES);
    gl.glVertex3f(-0.8f, -0.8f, 0.0f);
    gl.glVertex3f(0.8f, -0.8f, 0.0f);
    gl.glVertex3f(0.0f, 0.8f, 0.0f);
    gl.glEnd();
}

// A parent that draws its OpenGL window's picture when the window repaints, and hears its mouse.
class OwnerWidget final : public QWidget, public IOpenGlWindowOwner {
public:
    // Not owned; the fixture points it at its own window before a test body runs.
    COpenGlWindow* window = nullptr;
    int drawItems = 0;
    // When false, a repaint is counted but draws and swaps nothing, so the present count moves
    // only by the test's own swaps.
    bool draws = true;
    // When false, mouse events are left unaccepted, as by a parent that does not handle them.
    bool accepts = true;
    std::vector<std::pair<QEvent::Type, QPoint>> mouse;

    // Runs when the window repaints and makes the whole trip: make the context current, draw at
    // the item's size, swap, release. The count goes up before the early return, so repaints are
    // seen even with drawing turned off.
    void OnDrawItem(int controlId, const OpenGlDrawItem& item) override {
        ++drawItems;
        EXPECT_EQ(controlId, kOpenGlWindowChildId);
        EXPECT_EQ(item.window, window);
        EXPECT_NE(item.painter, nullptr);
        if (!draws || !window->MakeCurrent())
            return;
        drawTriangle(window->GetLibrary(), item.rect.width(), item.rect.height());
        // Swapped while the context is still current, since whether a swap presents depends on the
        // GL draw buffer.
        window->SwapBuffers();
        window->DoneCurrent();
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { record(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { record(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { record(e); }
    void mouseMoveEvent(QMouseEvent* e) override { record(e); }
    // A wheel event is not a QMouseEvent and cannot go through record(). It is accepted whatever
    // accepts says.
    void wheelEvent(QWheelEvent* e) override {
        mouse.emplace_back(e->type(), e->position().toPoint());
        e->accept();
    }

private:
    void record(QMouseEvent* e) {
        mouse.emplace_back(e->type(), e->position().toPoint());
        // Set explicitly both ways, so the flag does not depend on the state in which the event
        // arrived.
        e->setAccepted(accepts);
    }
};

// Counts the resize preparations.
class CountingWindow final : public COpenGlWindow {
public:
    int prepares = 0;
    // Returning 1 lets the placement go ahead. The base version is not called, so the tests see
    // the count alone.
    GlBool PrepareResize() override {
        ++prepares;
        return 1;
    }
};

class OpenGlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the bodies may take a
        // working context for granted.
        ASSERT_TRUE(platform::gl::ContextsAvailable())
            << "no OpenGL context on platform " << QGuiApplication::platformName().toStdString();
        owner.resize(400, 300);
        owner.window = &window;
    }
    // Asks the window for its surface each time, because a render-mode change may put another one
    // in its place. The window must have been created.
    std::uint64_t presents() const { return window.GetHwnd().surface()->presentCount(); }

    OwnerWidget owner;
    // Declared after the owner and therefore destroyed before it, while the parent widget still
    // exists.
    CountingWindow window;
};

TEST_F(OpenGlWindowTest, ARenderModeChangeKeepsParentIdPlaceAndVisibilityAndMakesANewContext) {
    ASSERT_EQ(window.SetRenderMode(RenderMode::kOpenGlGeneric), 1);
    ASSERT_EQ(window.Create(&owner, kOpenGlWindowChildId), 1);
    EXPECT_TRUE(window.GetLibrary().IsLoaded());
    ASSERT_EQ(window.SetPlacement(QRect(100, 50, 200, 100), 1), 1);
    ASSERT_EQ(window.MakeCurrent(), 1);
    EXPECT_EQ(window.GetContext().GetMode(), RenderMode::kOpenGlGeneric);
    EXPECT_EQ(window.DoneCurrent(), 1);
    // Kept to show that setting the same mode again leaves the very same widget in place.
    QWidget* const before = window.GetHwnd().widget();

    // The current mode again: nothing happens.
    EXPECT_EQ(window.SetRenderMode(RenderMode::kOpenGlGeneric), 1);
    EXPECT_EQ(window.GetHwnd().widget(), before);
    EXPECT_EQ(window.GetContext().HasContext(), 1);

    ASSERT_EQ(window.SetRenderMode(RenderMode::kOpenGlAccelerated), 1);
    const platform::gl::Window& after = window.GetHwnd();
    EXPECT_EQ(after.parent(), &owner);
    EXPECT_EQ(after.id(), kOpenGlWindowChildId);
    EXPECT_EQ(after.rectInParent(), QRect(100, 50, 200, 100));
    // Exactly one child: the widget of the former mode is gone and not just hidden behind the new
    // one.
    EXPECT_EQ(owner.findChildren<QWidget*>().size(), 1);
    // The mode change itself makes no context. Until the next MakeCurrent there is none, and its
    // mode reads -1.
    EXPECT_EQ(window.GetContext().HasContext(), 0);
    EXPECT_EQ(window.GetContext().GetMode(), -1);
    ASSERT_EQ(window.MakeCurrent(), 1);
    EXPECT_EQ(window.GetContext().GetMode(), RenderMode::kOpenGlAccelerated);
    EXPECT_EQ(window.GetContext().IsBackBufferUsable(), 1); // llvmpipe keeps the back buffer
    window.DoneCurrent();
    // Qt reports a child as visible only once its parent is shown, so the owner must be shown
    // before the visibility kept from the placement can be seen.
    owner.show();
    EXPECT_EQ(window.IsVisible(), 1);
}

TEST_F(OpenGlWindowTest, PlacementHidesOnAnEmptyRectangleAndPreparesOnlyForAMove) {
    ASSERT_EQ(window.Create(&owner, kOpenGlWindowChildId), 1);
    owner.show();
    ASSERT_EQ(window.SetPlacement(QRect(10, 10, 50, 40), 1), 1);
    EXPECT_EQ(window.prepares, 1);
    EXPECT_EQ(window.IsVisible(), 1);
    ASSERT_EQ(window.SetPlacement(QRect(10, 10, 50, 40), 0), 1); // same place: no preparation
    EXPECT_EQ(window.prepares, 1);
    EXPECT_EQ(window.IsVisible(), 0);
    // Shown again first, so that the hiding checked next is the work of the empty rectangle.
    ASSERT_EQ(window.SetPlacement(QRect(10, 10, 50, 40), 1), 1);
    ASSERT_EQ(window.SetPlacement(QRect(), 1), 1); // empty: hidden whatever is asked
    EXPECT_EQ(window.IsVisible(), 0);
    // One more than before: the move to the empty rectangle counts, showing the window again at
    // its old place does not.
    EXPECT_EQ(window.prepares, 2);
}

TEST_F(OpenGlWindowTest, MouseMessagesReachTheOwnerAtTheSamePlaceInItsCoordinates) {
    ASSERT_EQ(window.Create(&owner, kOpenGlWindowChildId), 1);
    ASSERT_EQ(window.SetPlacement(QRect(100, 50, 200, 100), 1), 1);
    owner.show();
    QWidget* child = window.GetHwnd().widget();
    // sendEvent delivers before it returns, so the owner's list is complete without running the
    // event loop. A release carries no held buttons, as a real one would.
    const auto send = [&](QEvent::Type type) {
        QMouseEvent e(type, QPointF(10, 20), QPointF(10, 20), child->mapToGlobal(QPointF(10, 20)),
                      Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(child, &e);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseMove);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonDblClick);
    // An angle delta of 120 is one notch of an ordinary wheel.
    QWheelEvent wheel(QPointF(10, 20), child->mapToGlobal(QPointF(10, 20)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(child, &wheel);
    // The child stands at (100, 50) in its parent, so its point (10, 20) is (110, 70) there.
    const std::vector<std::pair<QEvent::Type, QPoint>> expected = {
        {QEvent::MouseButtonPress, {110, 70}},
        {QEvent::MouseMove, {110, 70}},
        {QEvent::MouseButtonRelease, {110, 70}},
        {QEvent::MouseButtonDblClick, {110, 70}},
        {QEvent::Wheel, {110, 70}}};
    EXPECT_EQ(owner.mouse, expected);
    // A parent that lets its mouse events go on hears each once all the same.
    owner.mouse.clear();
    // Qt passes an unaccepted mouse event on from a child to its parent. Together with the
    // window's own forwarding that could deliver the event twice, so the list must hold one entry
    // for each event sent.
    owner.accepts = false;
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(owner.mouse,
              (std::vector<std::pair<QEvent::Type, QPoint>>{
                  {QEvent::MouseButtonPress, {110, 70}}, {QEvent::MouseButtonRelease, {110, 70}}}));
}

TEST_F(OpenGlWindowTest, ASwapPresentsOnlyWhenDoubleBufferedAndDrawingIntoTheBackBuffer) {
    // The owner's repaints would otherwise swap too and disturb the counts compared below.
    owner.draws = false;
    ASSERT_EQ(window.SetRenderMode(RenderMode::kOpenGlGeneric), 1);
    ASSERT_EQ(window.Create(&owner, kOpenGlWindowChildId), 1);
    ASSERT_EQ(window.SetPlacement(QRect(0, 0, 64, 32), 1), 1);
    ASSERT_EQ(window.MakeCurrent(), 1);
    const CGlLibrary& gl = window.GetLibrary();
    drawTriangle(gl, 64, 32);
    // The triangle is already in the back buffer. Switching to the front buffer afterwards leaves
    // it there, and the later swap presents it without drawing again.
    gl.glDrawBuffer(GL_FRONT);
    const std::uint64_t start = presents();
    // Returns 1 although nothing is presented: leaving out the swap is not a failure.
    EXPECT_EQ(window.SwapBuffers(), 1);
    EXPECT_EQ(presents(), start); // GL_FRONT: no swap
    gl.glDrawBuffer(GL_BACK);
    GLint drawBuffer = 0;
    gl.glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    EXPECT_EQ(drawBuffer, GL_BACK);
    EXPECT_EQ(window.SwapBuffers(), 1);
    EXPECT_EQ(presents(), start + 1);
    const QImage shown = window.GetHwnd().surface()->picture();
    EXPECT_EQ(shown.size(), QSize(64, 32));
    // (32, 16) is the middle of the 64 x 32 picture and lies inside the triangle. The corner below
    // has the clear colour, whose blue of 0.5 becomes 128 of 255.
    EXPECT_EQ(shown.pixel(32, 16), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 128));
    window.DoneCurrent();

    ASSERT_EQ(window.SetRenderMode(0), 1); // single-buffered: a swap never presents
    ASSERT_EQ(window.MakeCurrent(), 1);
    // Read anew after the mode change, because the count belongs to the window's present surface.
    const std::uint64_t single = presents();
    EXPECT_EQ(window.SwapBuffers(), 1);
    EXPECT_EQ(presents(), single);
    window.DoneCurrent();
}

TEST_F(OpenGlWindowTest, AnOffscreenWindowAsksNoOwnerToDrawAndNeverSwaps) {
    window.SetOffscreen(1);
    ASSERT_EQ(window.SetRenderMode(RenderMode::kOpenGlGeneric), 1);
    ASSERT_EQ(window.Create(&owner, kOpenGlWindowChildId), 1);
    ASSERT_EQ(window.SetPlacement(QRect(0, 0, 64, 32), 1), 1);
    owner.show();
    // A repaint is forced on a shown window, so a count of zero means the owner was not asked, and
    // not that no paint took place.
    window.GetHwnd().widget()->repaint();
    ProcessPostedEvents();
    EXPECT_EQ(owner.drawItems, 0);
    ASSERT_EQ(window.MakeCurrent(), 1);
    drawTriangle(window.GetLibrary(), 64, 32);
    EXPECT_EQ(window.SwapBuffers(), 1);
    // Compared with zero and not with an earlier count: nothing has been presented since the
    // window was made.
    EXPECT_EQ(presents(), 0u);
    window.DoneCurrent();
}

// The colour of a region of an image, every pixel within the tolerance, or the first that is not.
::testing::AssertionResult regionIs(const QImage& image, const QRect& region, QRgb expected,
                                    int tolerance) {
    // QRect's right() and bottom() are the last column and row inside it, hence <=. The tolerance
    // applies to red, green and blue separately, and alpha is not compared. An empty region
    // succeeds without looking at a pixel.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(expected)) > tolerance ||
                std::abs(qGreen(p) - qGreen(expected)) > tolerance ||
                std::abs(qBlue(p) - qBlue(expected)) > tolerance)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                     << std::hex << p << ", not " << expected;
        }
    return ::testing::AssertionSuccess();
}

TEST_F(OpenGlWindowTest, ATriangleDrawnThroughTheBindingAppearsInAGrabOfTheScreen) {
    owner.move(0, 0);
    // Set before the window is shown, since changing window flags hides a widget that is already
    // visible.
    owner.setWindowFlag(Qt::FramelessWindowHint);
    ASSERT_EQ(window.SetRenderMode(RenderMode::kOpenGlGeneric), 1);
    ASSERT_EQ(window.Create(&owner, kOpenGlWindowChildId), 1);
    ASSERT_EQ(window.SetPlacement(QRect(100, 50, 200, 100), 1), 1);
    owner.show();
    ASSERT_TRUE(WaitProcessingEvents([&] { return owner.drawItems > 0 && presents() > 0; }));
    QImage grab;
    // The grab below is taken from the whole screen, so the child's corner is needed in screen
    // coordinates.
    const QPoint origin = window.GetHwnd().widget()->mapToGlobal(QPoint(0, 0));
    // The picture reaches the X server with the paint; grab until it is there.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        grab = QGuiApplication::primaryScreen()
                   ->grabWindow(0, origin.x(), origin.y(), 200, 100)
                   .toImage();
        // A 10 x 10 patch near the middle decides that the picture has arrived. The grab that
        // passed stays in the outer variable for the checks below.
        return !grab.isNull() && regionIs(grab, QRect(95, 55, 10, 10), qRgb(255, 0, 0), 2);
    }));
    // Inside the triangle red, the corners the clear colour, its apex up: wide near the bottom,
    // narrow near the top.
    EXPECT_TRUE(regionIs(grab, QRect(80, 50, 40, 20), qRgb(255, 0, 0), 2));
    // At row 82 the triangle reaches from x 28 to 172, so columns 30 to 49 are inside it.
    EXPECT_TRUE(regionIs(grab, QRect(30, 82, 20, 4), qRgb(255, 0, 0), 2));
    // At row 17 it is only about 92 to 108 wide, so the same columns show the clear colour. In a
    // picture upside down these two strips would change colours.
    EXPECT_TRUE(regionIs(grab, QRect(30, 14, 20, 4), qRgb(0, 0, 128), 2));
    for (const QRect& corner :
         {QRect(0, 0, 8, 8), QRect(192, 0, 8, 8), QRect(0, 92, 8, 8), QRect(192, 92, 8, 8)})
        EXPECT_TRUE(regionIs(grab, corner, qRgb(0, 0, 128), 2));
}

TEST_F(OpenGlWindowTest, ATriangleDrawnInBitmapModeLandsInTheImageHandedIn) {
    ASSERT_EQ(window.SetRenderMode(RenderMode::kPrint), 1);
    ASSERT_EQ(window.Create(&owner, kOpenGlWindowChildId), 1);
    QImage image(200, 100, QImage::Format_RGB32);
    // White is neither the triangle's colour nor the clear colour, so a match proves that the
    // pixel was drawn.
    image.fill(Qt::white);
    auto dc = platform::gl::DeviceContext::forImage(image);
    // Handed over before MakeCurrent, which needs to know where to draw. The window gets a plain
    // pointer and dc stays the owner.
    window.SetDc(dc.get());
    ASSERT_EQ(window.MakeCurrent(), 1);
    EXPECT_EQ(window.GetContext().IsBackBufferUsable(), 0);
    drawTriangle(window.GetLibrary(), 200, 100);
    // Nothing is swapped in this mode, so finishing is what makes sure the drawing is complete
    // before the image is read.
    window.GetLibrary().glFinish();
    window.DoneCurrent();
    EXPECT_TRUE(regionIs(image, QRect(80, 50, 40, 20), qRgb(255, 0, 0), 2));
    for (const QRect& corner : {QRect(0, 0, 8, 8), QRect(192, 92, 8, 8)})
        EXPECT_TRUE(regionIs(image, corner, qRgb(0, 0, 128), 2));
    // Destroyed here because dc and image are locals that go at the end of the body, while the
    // fixture's window lives longer.
    window.Destroy();
}

} // namespace
} // namespace ostra
