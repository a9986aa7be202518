// The OpenGL window: creation and refusal, destruction with its parent, mouse messages reaching
// the parent at the same place, and pictures presented from another thread shown by a queued
// repaint.
#include <platform/gl/gl_window.h>

#include <platform/gl/device_context.h>
#include <platform/gl/window_surface.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <atomic>
#include <thread>
#include <vector>

namespace platform::gl {
namespace {

// Runs real widgets against a recording WindowEvents and a recording parent, then checks what
// reached each of them. The creation answer is set before Window::create, which calls
// onCreateWindow; the handle kept there is what the mouse handler later uses to pass a message on
// to the parent. Its result is returned as the handler's own, so the parent's acceptance can
// travel back to the original event. Paints are only counted, and the last test compares that
// count before and after a publish from a worker thread.
struct RecordingEvents final : WindowEvents {
    int createAnswer = 0;
    Window window;
    int destroyed = 0;
    int paints = 0;
    QRgb paintedCorner = 0;
    std::vector<MouseMessage> mouse;
    int onCreateWindow(const Window& w) override {
        window = w;
        return createAnswer;
    }
    void onDestroyWindow() override { ++destroyed; }
    void onSizeWindow(int, int) override {}
    void onPaintWindow(QPainter& painter, const QRect&) override {
        ++paints;
        (void)painter;
    }
    bool onMouseWindow(const MouseMessage& message) override {
        mouse.push_back(message);
        return window.sendMouseToParent(message);
    }
};

// Keeps each event's type with its position in the parent's own coordinates, rounded to whole
// pixels, and accepts it, which the click test then looks for on the event sent to the child.
struct RecordingParent final : QWidget {
    std::vector<std::pair<QEvent::Type, QPoint>> received;
    void mousePressEvent(QMouseEvent* e) override {
        received.emplace_back(e->type(), e->position().toPoint());
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        received.emplace_back(e->type(), e->position().toPoint());
        e->accept();
    }
};

TEST(GlWindow, AWindowIsMadeHiddenAndOfZeroSizeUnlessItsEventsRefuseIt) {
    RecordingEvents events; // outlives the parent, which destroys the window
    QWidget parent;
    const Window window = Window::create(&parent, 1342, &events);
    ASSERT_TRUE(window.isWindow());
    EXPECT_EQ(window.widget()->objectName(), QStringLiteral("OpenGlWindow"));
    EXPECT_EQ(window.parent(), &parent);
    EXPECT_EQ(window.id(), 1342);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.rectInParent().isEmpty());
    EXPECT_EQ(events.window, window);

    RecordingEvents refusing; // refused: nothing refers to it
    // A negative answer from onCreateWindow refuses the window; the default 0 lets it be made.
    refusing.createAnswer = -1;
    const Window none = Window::create(&parent, 7, &refusing);
    EXPECT_FALSE(none.isWindow());
    EXPECT_EQ(refusing.destroyed, 0);
    // The one child left is the first window's widget, so the refused one did not stay behind
    // under the parent.
    EXPECT_EQ(parent.findChildren<QWidget*>().size(), 1);
}

TEST(GlWindow, AWindowGoesWithItsParentAndSaysSo) {
    auto* parent = new QWidget;
    RecordingEvents events;
    Window window = Window::create(parent, 1, &events);
    // A second handle taken while the widget lives shows that every copy notices its end, not just
    // the one returned by create.
    const Window copy = window;
    ASSERT_TRUE(copy.isWindow());
    delete parent;
    EXPECT_EQ(events.destroyed, 1);
    EXPECT_FALSE(copy.isWindow());
    window.destroy(); // nothing left to destroy
    EXPECT_EQ(events.destroyed, 1);
}

TEST(GlWindow, AClickInTheChildReachesTheParentAtTheSamePlaceInItsCoordinates) {
    RecordingEvents events;
    RecordingParent parent;
    parent.resize(400, 300);
    Window window = Window::create(&parent, 1342, &events);
    // The child's offset is what the forwarded position must gain: (10, 20) in the child becomes
    // (10 + 100, 20 + 50) = (110, 70) in the parent.
    window.move(QRect(100, 50, 200, 100), false);
    window.show(true);
    parent.show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20),
                      window.widget()->mapToGlobal(QPointF(10, 20)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers before it returns, so the checks below need no event processing.
    QCoreApplication::sendEvent(window.widget(), &press);
    ASSERT_EQ(events.mouse.size(), 1u);
    EXPECT_EQ(events.mouse[0].kind, MouseMessage::Kind::kPress);
    EXPECT_EQ(events.mouse[0].position, QPoint(10, 20));
    ASSERT_EQ(parent.received.size(), 1u);
    EXPECT_EQ(parent.received[0].first, QEvent::MouseButtonPress);
    EXPECT_EQ(parent.received[0].second, QPoint(110, 70));
    EXPECT_TRUE(press.isAccepted());
}

TEST(GlWindow, APicturePresentedOnAnotherThreadIsShownByAQueuedRepaint) {
    RecordingEvents events;
    QWidget parent;
    parent.resize(100, 100);
    Window window = Window::create(&parent, 1, &events);
    window.move(QRect(0, 0, 20, 10), false);
    window.show(true);
    parent.show();
    // Handles the events left by showing the window before the count is read, so that those paints
    // are not taken for the one the worker causes.
    testing::ProcessPostedEvents();
    const int paintsBefore = events.paints;
    // The device context is fetched here on the window's thread, as the capture is initialised;
    // the worker only publishes through it.
    std::thread worker([dc = window.getDc()] {
        std::vector<std::uint8_t> red(20 * 10 * 4);
        // Pixels are four bytes in the order blue, green, red, unused, so byte 2 of each makes it
        // red. With one colour throughout, row order cannot affect the result.
        for (std::size_t i = 0; i < red.size(); i += 4)
            red[i + 2] = 255;
        dc->publish(red.data(), 20, 10);
    });
    worker.join();
    // The worker has ended, but the repaint it queued runs only when this thread handles events,
    // which the wait does.
    EXPECT_TRUE(testing::WaitProcessingEvents([&] { return events.paints > paintsBefore; }));
    EXPECT_EQ(window.surface()->picture().pixel(5, 5), qRgb(255, 0, 0));
    // grab renders the widget afresh, so this checks the paint path as well as the stored picture
    // above.
    EXPECT_EQ(window.widget()->grab().toImage().pixel(5, 5), qRgb(255, 0, 0));
}

} // namespace
} // namespace platform::gl
