// The print window: opened titled "Print" with the bar at its right edge beside the empty sheet,
// and its centre kept in the profile when it is moved.
#include <data-server/printing/page/ui/print_bar.h>
#include <data-server/printing/page/ui/print_frame_window.h>

#include <data-server/core/profile.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace ostra {
namespace {

// Runs a real print window against a profile folder of its own. SetUp makes the folder and points
// KYR_REGISTRY_DIR at it before a test calls OpenPrintWindow, so a stored position from elsewhere
// cannot decide the result. The window is held through a QPointer, which turns null when Qt
// deletes it; one test reads that as proof of closing, and TearDown relies on it to delete just
// what is left.
class PrintWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string folder = (std::filesystem::temp_directory_path() / "printwin-XXXXXX").string();
        // mkdtemp writes the final name over the X's in this buffer, so the path is copied to
        // m_folder afterwards.
        ASSERT_TRUE(::mkdtemp(folder.data()));
        m_folder = folder;
        ::setenv("KYR_REGISTRY_DIR", m_folder.c_str(), 1);
    }
    void TearDown() override {
        // Goes before the folder is removed; deleting null is harmless if the test already closed
        // the window.
        delete window.data();
        ::unsetenv("KYR_REGISTRY_DIR");
        std::filesystem::remove_all(m_folder);
    }
    QPointer<CPrintVbFrameWindow> window;

private:
    std::string m_folder;
};

TEST_F(PrintWindow, OpensTitledPrintWithTheBarAtItsRightBesideTheSheet) {
    window = OpenPrintWindow(nullptr, nullptr);
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    EXPECT_EQ(window->windowTitle(), "Print");
    EXPECT_EQ(window->Document().GetSessionRoot(), nullptr);
    const QWidget* client = window->centralWidget();
    const QRect bar = window->Bar()->geometry();
    const QRect sheet = window->Sheet()->geometry();
    // x + width is the edge just past the last pixel; QRect::right() would be one less.
    EXPECT_EQ(bar.x() + bar.width(), client->width());
    EXPECT_EQ(sheet.x() + sheet.width(), bar.x());
    EXPECT_EQ(bar.height(), client->height());

    const QImage shot = window->grab().toImage();
    if (const char* path = std::getenv("KYR_PRINT_WINDOW_SHOT"))
        shot.save(QString::fromLocal8Bit(path));
    const QPoint sheetCentre = window->Sheet()->mapTo(window, window->Sheet()->rect().center());
    EXPECT_EQ(shot.pixelColor(sheetCentre), QColor(Qt::white)) << "the empty sheet";
    const QPoint barCorner = window->Bar()->mapTo(window, QPoint(1, bar.height() - 2));
    EXPECT_EQ(shot.pixelColor(barCorner), window->Bar()->palette().color(QPalette::Button));
    // Closing deletes the window and its document.
    window->close();
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] { return window.isNull(); }));
}

TEST_F(PrintWindow, MovingKeepsItsCentreUnderFirstPrintDocument) {
    window = OpenPrintWindow(nullptr, nullptr);
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    window->move(window->pos() + QPoint(37, 21));
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        // -1 is the fallback for a value not yet stored, so the wait ends once the move has been
        // written.
        return GetProfileLong("FirstPrintDocument", "WindowCenterX", -1, -100000, 100000) != -1;
    }));
    const QRect frame = window->frameGeometry();
    // Doubling before the division fixes the rounding: left -100 and width 101 give -99 / 2 = -49,
    // where left + width / 2 would give -50.
    EXPECT_EQ(GetProfileLong("FirstPrintDocument", "WindowCenterX", -1, -100000, 100000),
              (2 * frame.left() + frame.width()) / 2);
    EXPECT_EQ(GetProfileLong("FirstPrintDocument", "WindowCenterY", -1, -100000, 100000),
              (2 * frame.top() + frame.height()) / 2);
}

} // namespace
} // namespace ostra
