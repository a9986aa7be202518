// The full-screen tool window of a view: what closes it, what does not, and the notice its view
// gets.
#include <data-server/views/ui/view_tool_window.h>

#include <data-server/views/ui/recording_view.h>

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
    CRecordingView view(2, nullptr);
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
    CRecordingView view(2, nullptr);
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
