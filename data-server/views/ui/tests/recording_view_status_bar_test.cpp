// The status line of an image window on screen: the idle text, the progress bar and Stop of a
// running operation in narrow and wide windows, the highlighted message, the repaints that an
// unchanged or a progress-only state costs, and Stop's command to the frame.
#include <data-server/views/ui/recording_view_status_bar.h>

#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/ui/binding_host.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/gdi_drawing.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace ostra {
namespace {

// Idle passes this text id, and the idle test expects the leading text it gives to begin with
// "Ready".
constexpr std::uint32_t kReady = 101;
constexpr std::uint32_t kSomeMessage = 218; // "Plane"

// It is both the window that holds the bar and the receiver of its commands, so a click on Stop
// ends as an id in a list that a test can read.
class CommandLoggingFrame final : public QMainWindow, public CommandReceiver {
public:
    int onCommand(unsigned id, int, QWidget*) override {
        commands.push_back(id);
        return 1;
    }
    std::vector<unsigned> commands;
};

class StatusLine : public ::testing::Test {
protected:
    // The bar needs the model at construction and the frame as parent. The window is exposed
    // before a test begins, because visibility and grabbed pixels mean little on a window that is
    // not yet shown.
    void SetUp() override {
        m_frame.setCentralWidget(new QWidget(&m_frame));
        m_bar = new CRecordingViewStatusBar(m_model, &m_frame);
        m_frame.setStatusBar(m_bar);
        Resize(600);
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    }
    // Posted events are run at once, so a test can read the layout and the button's geometry right
    // after the call.
    void Resize(int width) {
        m_frame.resize(width, 200);
        platform::testing::ProcessPostedEvents();
    }
    void Idle() { m_model.SetStatus(0, false, false, kReady, 0, 0.0, ", 1024 x 1024 "); }
    // Progress is a fraction: 0.5 fills half of the bar. A message of 0 means none, which leaves
    // the plain text and the bar in view.
    void Running(double progress, std::uint32_t message = 0) {
        m_model.SetStatus(1, true, true, 595, message, progress, ", 1024 x 1024 ");
    }
    QImage Grab() { return m_bar->grab().toImage(); }

    // Declared before the frame and so destroyed after it. The bar is a child of the frame and
    // goes with it, while the model it was built on still exists.
    CRecordingViewStatusBarModel m_model;
    CommandLoggingFrame m_frame;
    CRecordingViewStatusBar* m_bar = nullptr;
    // Colours are compared as exact pixel values, so both are taken from the same system colour
    // table that the drawing code offers.
    const QRgb m_face = platform::GetSysColor(platform::SysColor::BtnFace).rgb();
    const QRgb m_dark = platform::GetSysColor(platform::SysColor::DarkShadow3d).rgb();
};

TEST_F(StatusLine, IdleShowsReadyAndTheDescriptionWithoutProgressOrStop) {
    Idle();
    EXPECT_EQ(m_bar->LeadingText(), QStringLiteral("Ready, 1024 x 1024 "));
    EXPECT_FALSE(m_bar->StopButton()->isVisible());
    EXPECT_TRUE(RectIsEmpty(m_bar->Layout().progress));
    const QImage image = Grab();
    const QRect text = ToQRect(m_bar->Layout().text);
    // QRect::right() is the last pixel inside. In a bar 600 wide the text field ends before pixel
    // 597, so its last pixel is 596, which is width - 4.
    EXPECT_EQ(text.right(), m_bar->width() - 4) << "the text reaches to 3 left of the edge";
    EXPECT_EQ(image.pixel(text.topLeft()),
              platform::GetSysColor(platform::SysColor::BtnShadow).rgb())
        << "a sunken frame";
    for (int x = 0; x < image.width(); ++x)
        ASSERT_NE(image.pixel(x, image.height() / 2), m_dark) << "no progress bar at " << x;
}

TEST_F(StatusLine, ANarrowWindowChainsBarAndStopAfterTheTextAWideOneEndsStopAtTheRight) {
    // 150 pixels cannot hold the text, a bar of 100 and Stop side by side, so the parts keep their
    // order and their gaps of 3 instead of being aligned to the right edge.
    Resize(150);
    Running(0.5);
    const StatusLineLayout narrow = m_bar->Layout();
    EXPECT_EQ(narrow.progress.left, narrow.text.right + 3);
    EXPECT_EQ(RectWidth(narrow.progress), 100);
    EXPECT_EQ(narrow.stop.left, narrow.progress.right + 3);
    EXPECT_TRUE(m_bar->StopButton()->isVisible());
    EXPECT_TRUE(m_bar->StopButton()->isEnabled());
    EXPECT_EQ(m_bar->StopButton()->geometry(), ToQRect(narrow.stop));

    // No new status is set after the resize, so the layout and the button must follow from the
    // change of size alone.
    Resize(900);
    const StatusLineLayout wide = m_bar->Layout();
    EXPECT_EQ(wide.stop.right, m_bar->width() - 3);
    EXPECT_EQ(wide.progress.right, wide.stop.left - 3);
    EXPECT_EQ(m_bar->StopButton()->geometry(), ToQRect(wide.stop)) << "moved on resizing";
    const QImage image = Grab();
    // Two pixels on each side are left out so that the probes miss the bar's frame and fall on its
    // fill.
    const QRect fill = ToQRect(wide.progress).adjusted(2, 2, -2, -2);
    const int y = fill.center().y();
    EXPECT_EQ(image.pixel(fill.left(), y), m_dark);
    // At 0.5 the fill ends in the middle. The probes stand 2 pixels to each side of it, so
    // rounding of the boundary by one pixel does not fail the test.
    EXPECT_EQ(image.pixel(fill.left() + fill.width() / 2 - 2, y), m_dark);
    EXPECT_EQ(image.pixel(fill.left() + fill.width() / 2 + 2, y), m_face);
    EXPECT_EQ(image.pixel(fill.right(), y), m_face);

    Idle();
    EXPECT_FALSE(m_bar->StopButton()->isVisible()) << "the operation ended";
    EXPECT_FALSE(m_bar->StopButton()->isEnabled());
}

TEST_F(StatusLine, AMessageIsWhiteOnDarkRedOverTextAndBar) {
    Running(0.5, kSomeMessage);
    const QImage image = Grab();
    const StatusLineLayout& layout = m_bar->Layout();
    // The message covers the text field and the bar together. One pixel on each side is left out
    // for the frame.
    const QRect field =
        ToQRect(layout.text).united(ToQRect(layout.progress)).adjusted(1, 1, -1, -1);
    int red = 0, white = 0, face = 0;
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            // A comparison adds 0 or 1. Smoothed edges of the letters match none of the three
            // colours, so red and white are checked against lower bounds and not exact totals.
            red += c == qRgb(0xCF, 0, 0);
            white += c == qRgb(0xFF, 0xFF, 0xFF);
            face += c == m_face;
        }
    EXPECT_GT(red, field.width() * field.height() / 2) << "opaque background 0x0000CF";
    EXPECT_GT(white, 10) << "the message's text";
    EXPECT_EQ(face, 0) << "neither the plain text nor the progress bar shows through";
}

TEST_F(StatusLine, AnUnchangedStateRepaintsNothingAndANewProgressOnlyTheBar) {
    Running(0.25);
    // The test runs no events between the calls, so the counts read below come from repaints made
    // before SetStatus returns.
    const int paints = m_bar->PaintCount();
    Running(0.25);
    m_model.SetStatus(1, true, true, 595, 0, 0.25, ", 1024 X 1024 ");
    EXPECT_EQ(m_bar->PaintCount(), paints) << "the same state, the text without regard to case";
    const int progressPaints = m_bar->ProgressPaintCount();
    Running(0.75);
    EXPECT_EQ(m_bar->PaintCount(), paints + 1);
    EXPECT_EQ(m_bar->ProgressPaintCount(), progressPaints + 1) << "only the progress bar";
    // The progress stays at 0.75 and only the message changes, so the total rises while the count
    // of bar-only paints stays.
    Running(0.75, kSomeMessage);
    EXPECT_EQ(m_bar->PaintCount(), paints + 2);
    EXPECT_EQ(m_bar->ProgressPaintCount(), progressPaints + 1) << "the whole line";
}

TEST_F(StatusLine, StopPostsItsCommandToTheFrame) {
    Running(0.5);
    QTest::mouseClick(m_bar->StopButton(), Qt::LeftButton);
    EXPECT_TRUE(m_frame.commands.empty()) << "posted, not sent";
    // The command arrives once events are processed, so the test waits for it here. A direct call
    // from the click would already have failed the check above.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return !m_frame.commands.empty(); }));
    EXPECT_EQ(m_frame.commands, (std::vector<unsigned>{8502}));
}

} // namespace
} // namespace ostra
