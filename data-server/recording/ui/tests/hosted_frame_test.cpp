// A recording frame hosted in another program's window: the keys typed in it are its own, and
// while the host shows a modal dialog, activating the frame brings that dialog to the front.
#include <data-server/recording/ui/qt_recording_window_manager.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_stand_in_view.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>

namespace ostra {
namespace {

// Counts the key presses a widget receives.
class KeyCounter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        presses += e->type() == QEvent::KeyPress;
        return false;
    }
    int presses = 0;
};

class HostedFrame : public ::testing::Test {
protected:
    void SetUp() override {
        m_hostWindow.resize(600, 400);
        m_hostWindow.show();
        m_host.hostWindow = &m_hostWindow;
        m_document->SetTitle("Image 1");
        ASSERT_TRUE(m_windows.ShowWindowOfType(*m_document, 2, 0, true));
        ASSERT_TRUE(m_windows.Frame()->isWindow());
    }
    void TearDown() override { m_document->Release(); }

    testing::RegisteredFakeHost m_app;
    QWidget m_hostWindow;
    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_document = new CRecordingDocument();
    CRecordingWindowManager m_windows{m_host};
};

TEST_F(HostedFrame, KeysTypedInTheFrameReachItsViewAndNoShortcutOfTheHost) {
    int triggered = 0;
    QAction hostAction(&m_hostWindow);
    hostAction.setShortcut(QKeySequence(Qt::Key_A));
    hostAction.setShortcutContext(Qt::ApplicationShortcut);
    m_hostWindow.addAction(&hostAction);
    QObject::connect(&hostAction, &QAction::triggered, [&] { ++triggered; });

    CRecordingView* view = m_windows.GetActiveWindow();
    KeyCounter keys;
    view->installEventFilter(&keys);
    m_windows.Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_windows.Frame()));
    view->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), view);

    QTest::keyClick(view, Qt::Key_A);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(keys.presses, 1);

    // Typed in the host, the same key is the host's.
    m_hostWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_hostWindow));
    m_hostWindow.setFocus();
    QTest::keyClick(&m_hostWindow, Qt::Key_A);
    EXPECT_EQ(triggered, 1);
}

TEST_F(HostedFrame, ActivatingItWhileTheHostShowsAModalDialogBringsThatDialogToTheFront) {
    QDialog modal(&m_hostWindow);
    modal.setModal(true);
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));

    m_windows.Frame()->activateWindow();
    platform::testing::ProcessPostedEvents();
    EXPECT_EQ(QApplication::activeWindow(), &modal);

    // Without the modal dialog the frame keeps the activation.
    modal.hide();
    m_windows.Frame()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_windows.Frame()));
}

} // namespace
} // namespace ostra
