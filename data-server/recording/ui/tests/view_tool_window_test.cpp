// The full-screen tool window of a view: what closes it, what does not, and the notice its view
// gets.
#include <data-server/recording/ui/view_tool_window.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/recording/ui/recording_stand_in_view.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace ostra {
namespace {

void Send(QWidget* window, QEvent::Type type, int key = Qt::Key_A) {
    QKeyEvent e(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &e);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ViewToolWindow, OnlyAKeyPressedWhileOpenClosesItOnRelease) {
    CImagePainter painter;
    CRecordingStandInView view(2, painter, nullptr, nullptr);
    QPointer<CViewToolWindow> window = CViewToolWindow::Create(view);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());

    // The key that opened the window is released after it opened: it stays.
    Send(window, QEvent::KeyRelease);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(view.Received().toolWindowsClosed, 0);

    Send(window, QEvent::KeyPress);
    Send(window, QEvent::KeyRelease);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(view.Received().toolWindowsClosed, 1);
}

TEST(ViewToolWindow, AMouseButtonReleaseClosesIt) {
    CImagePainter painter;
    CRecordingStandInView view(2, painter, nullptr, nullptr);
    QPointer<CViewToolWindow> window = CViewToolWindow::Create(view);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(view.Received().toolWindowsClosed, 1);
}

} // namespace
} // namespace ostra
