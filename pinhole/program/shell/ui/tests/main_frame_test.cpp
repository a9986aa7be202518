// The program's main frame offscreen: its fixed size and title, the date and time panes, the
// close that asks the document (and tells of a missing view), and the window that comes back
// normal after the program was left minimized.
#include <pinhole/program/shell/ui/main_frame.h>

#include <platform/ui/noninteractive.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>

namespace irisett {
namespace {

// Each test gets a frame of its own, built before SetUp runs. The dialog log is shared by the
// process and outlasts the frame, so SetUp empties it for tests that count its entries.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        platform::clearDialogLog();
    }
    CMainFrame m_frame;
};

TEST_F(FrameTest, TheFrameKeepsItsSizeAndShowsTheDocumentsTitle) {
    m_frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    m_frame.resize(1200, 900);
    EXPECT_EQ(m_frame.size(), QSize(1024, 768));
    m_frame.showMaximized();
    // Maximizing may take effect only through queued events, so they are handled before the size
    // is read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame.size(), QSize(1024, 768));
    EXPECT_FALSE(m_frame.windowFlags() & Qt::WindowMaximizeButtonHint);
    m_frame.SetDocumentTitle("Selected Beam Path [ FITC ] ");
    EXPECT_EQ(m_frame.windowTitle(), "Automatic Pinhole Adjustment (Version 2.5.00.02.03) - "
                                     "Selected Beam Path [ FITC ] ");
}

TEST_F(FrameTest, TheDateAndTimePanesAreAsWideAsTheirTexts) {
    EXPECT_EQ(m_frame.StatusBar().PaneText(0), "Ready");
    m_frame.OnUpdateDate();
    m_frame.OnUpdateTime();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    (void)localtime_r(&now, &local);
    // The bytes written for "%x" are in the locale's encoding, which is why fromLocal8Bit decodes
    // them.
    char date[64] = {};
    (void)std::strftime(date, sizeof date, "%x", &local);
    EXPECT_EQ(m_frame.StatusBar().PaneText(1), QString::fromLocal8Bit(date));
    const QString time = m_frame.StatusBar().PaneText(2);
    EXPECT_EQ(time.size(), 5);
    EXPECT_EQ(time[2], ':');
    // The pane follows its text in the bar's own font plus 3 pixels: an advance of 30 gives a
    // width of 33.
    EXPECT_EQ(m_frame.StatusBar().PaneGeometry(2).width(),
              QFontMetrics(m_frame.StatusBar().font()).horizontalAdvance(time) + 3);
}

TEST_F(FrameTest, ClosingAsksTheDocumentAndTellsOfAMissingView) {
    m_frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    int asked = 0;
    // The callback refers to the local `asked`, while the frame outlives this test body; a
    // callback without captures replaces it below.
    m_frame.canCloseFrame = [&] {
        ++asked;
        return false;
    };
    // A single refused close both asks the callback once and logs the missing view once.
    EXPECT_FALSE(m_frame.close());
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(platform::dialogLog().size(), 1u);
    EXPECT_EQ(platform::dialogLog()[0].text, "NO VIEW");
    EXPECT_EQ(platform::dialogLog()[0].caption, "Pinhole Adjustment");

    platform::clearDialogLog();
    QWidget view;
    m_frame.SetView(&view);
    m_frame.canCloseFrame = [] { return true; };
    EXPECT_TRUE(m_frame.close());
    EXPECT_TRUE(platform::dialogLog().empty());
    // The local view dies before the fixture's frame, so the frame has to let go of it here.
    m_frame.SetView(nullptr);
}

TEST_F(FrameTest, AWindowLeftMinimizedComesBackNormal) {
    m_frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    m_frame.OnActivateApp(true);
    EXPECT_FALSE(m_frame.isMinimized()) << "nothing remembered yet";
    m_frame.showMinimized();
    QCoreApplication::processEvents();
    // The order matters: the program is left while minimized, and only the activation after that
    // has something to restore.
    m_frame.OnActivateApp(false);
    m_frame.OnActivateApp(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_frame.windowState() & Qt::WindowMinimized);
}

} // namespace
} // namespace irisett
