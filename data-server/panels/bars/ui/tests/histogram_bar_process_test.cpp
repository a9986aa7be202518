// The histogram bar of a scanned two-channel image, the offline instrument in a separate mavik:
// switched to the histogram window, the bar docks beside the view with a button per channel named
// by the document's colour table; the low threshold's slider posts 1233 per step with the bar's
// values read back by the display's image-pane commands; red chosen in the drawing colour's
// drop-down colours the button and is kept in "HistogramFlags"; the result area shows the lines a
// measurement set.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/analysis/ui/histogram_view.h>
#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/panels/bars/ui/histogram_dialog_bar_window.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view_factory.h>

#include <platform/testing/qt_wait_until.h>

#include <QDockWidget>
#include <QMdiArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

namespace ostra {
namespace {

using namespace HistogramBarId;
using platform::testing::WaitProcessingEvents;

// The histogram display that keeps each command of its image panes' tools with the bar's values
// when it arrived, as the area-measure pane would read them.
class CommandLoggingHistogramView final : public CHistogramView {
public:
    struct BarCommand {
        std::int32_t id = 0;
        std::int32_t thresholdLow = 0;
    };
    using CHistogramView::CHistogramView;
    std::vector<BarCommand> commands;

protected:
    bool OnImagePaneCommand(std::int32_t id, std::int32_t notification) override {
        if (const CHistogramDialogBar* bar = Links().Refs().histogramBar)
            commands.push_back({id, bar->ThresholdLow()});
        return CHistogramView::OnImagePaneCommand(id, notification);
    }
};

class HistogramBarInFrame : public test_support::ScanJobProcessTest {
protected:
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        m_area.resize(1200, 1000);
        m_area.show();
        m_host.mdiArea = &m_area;
        RegisterRecordingViews();
        CRecordingViewFactory::Instance().Register(
            RecordingWindowType::kHistogram, [](std::int32_t, QWidget* parent) -> CRecordingView* {
                return new CommandLoggingHistogramView(parent);
            });
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }

    // Scans a 128 x 128 plane of two channels and switches its window to the histogram.
    void ScanAndShowHistogram() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", 128, 128));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        // The switch is refused until the scan's end has been taken in on this thread.
        ASSERT_TRUE(WaitProcessingEvents([&] { return m_windows->SwitchToDisplayMode(7); }));
        ASSERT_EQ(m_windows->GetCurrentWindowType(), RecordingWindowType::kHistogram);
        m_view = dynamic_cast<CommandLoggingHistogramView*>(m_windows->View(14));
        ASSERT_TRUE(m_view);
        QDockWidget* dock = m_windows->Bar(RecordingDialogBar::Histogram);
        ASSERT_TRUE(dock);
        m_bar = dynamic_cast<CHistogramDialogBarWindow*>(dock->widget());
        ASSERT_TRUE(m_bar) << "the bar's own window";
        ASSERT_TRUE(WaitProcessingEvents([&] { return m_bar->isVisible(); }));
        // A frame as tall as the bar, so that no control is cut at its foot.
        QWidget* outer = m_windows->Frame()->Outer();
        outer->resize(outer->width(), 900);
        ASSERT_TRUE(
            WaitProcessingEvents([&] { return m_bar->height() >= m_bar->sizeHint().height(); }));
    }
    QPoint Centre(CKyrToolbarControl* strip, std::int32_t id) const {
        QRect r;
        EXPECT_TRUE(strip->GetButtonRectById(id, r)) << id;
        return strip->mapTo(strip->window(), r.center());
    }
    void Click(CKyrToolbarControl* strip, std::int32_t id) {
        QTest::mouseClick(strip->window()->windowHandle(), Qt::LeftButton, {}, Centre(strip, id));
        platform::testing::ProcessPostedEvents();
    }
    void TearDown() override {
        RegisterRecordingViews();
        ScanJobProcessTest::TearDown();
    }
    std::vector<CommandLoggingHistogramView::BarCommand> Commands(std::int32_t id) const {
        std::vector<CommandLoggingHistogramView::BarCommand> found;
        for (const auto& c : m_view->commands)
            if (c.id == id)
                found.push_back(c);
        return found;
    }

    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    CommandLoggingHistogramView* m_view = nullptr;
    CHistogramDialogBarWindow* m_bar = nullptr;
};

TEST_F(HistogramBarInFrame, TheBarFollowsTheScannedImageAndTellsTheView) {
    ASSERT_NO_FATAL_FAILURE(ScanAndShowHistogram());
    CHistogramDialogBar& state = m_bar->State();
    QWidget* views = &m_windows->Frame()->Views();
    EXPECT_GE(m_bar->mapTo(m_bar->window(), QPoint()).x(),
              views->mapTo(views->window(), QPoint(views->width(), 0)).x())
        << "docked right of the view";

    // A button per channel, named by the document's colour table.
    CKyrToolbarControl* channels = m_bar->StripWindow(HistogramStrip::Channels);
    ASSERT_EQ(channels->ButtonCount(), 2);
    CChannelColorTable* table = nullptr;
    ASSERT_TRUE(state.ImagePipe().GetChannelColorTable(table) && table);
    for (int i = 0; i < 2; ++i) {
        CSafeString name;
        ASSERT_TRUE(table->GetChannelName(name, i));
        EXPECT_EQ(channels->Button(i).Label(), name.GetString());
    }

    Click(m_bar->StripWindow(HistogramStrip::Options), kArea);
    ASSERT_TRUE(WaitProcessingEvents([&] { return channels->isVisible(); }));
    QSlider* low = m_bar->Slider(kLowSlider);
    ASSERT_TRUE(low && low->isVisible());
    for (int v = 1; v <= 4; ++v) {
        low->setValue(v); // a step of the drag
        ASSERT_TRUE(
            WaitProcessingEvents([&] { return Commands(kLowEdit).size() == std::size_t(v); }));
        EXPECT_EQ(Commands(kLowEdit).back().thresholdLow, v) << "read back by the view";
    }
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)m_bar->window()->grab().save(QString::fromUtf8(shots) + "/histogram-frame.png");

    // Red in the drawing colour's drop-down.
    CKyrToolbarControl* tools = m_bar->StripWindow(HistogramStrip::Tools);
    QTest::mousePress(tools->window()->windowHandle(), Qt::LeftButton, {}, Centre(tools, kColor));
    CKyrToolbarPopup* popup = tools->OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(m_bar->GetOpenColorPopup(), popup);
    QTest::mouseRelease(tools->window()->windowHandle(), Qt::LeftButton, {}, Centre(tools, kColor));
    const QPoint red = popup->ItemRect(5).center();
    QTest::mousePress(popup->windowHandle(), Qt::LeftButton, {}, red);
    QTest::mouseRelease(popup->windowHandle(), Qt::LeftButton, {}, red);
    platform::testing::ProcessPostedEvents();
    EXPECT_EQ(state.GetDrawingColor(), 0x0000FFU);
    EXPECT_EQ(GetProfileLong("HistogramFlags", "Color", -1, -1, 0xFFFFFF), 0x0000FF);
    QRect button;
    ASSERT_TRUE(tools->GetButtonRectById(kColor, button));
    const QImage swatch = tools->grab(button).toImage();
    EXPECT_EQ(swatch.pixelColor(button.width() / 2, button.height() / 2), QColor(255, 0, 0));

    // The lines a measurement set.
    state.SetAreaResults(2e-8, 3.7, 12.9);
    platform::testing::ProcessPostedEvents();
    const QImage results = m_bar->grab(m_bar->ResultRect()).toImage();
    int dark = 0;
    for (int y = 0; y < results.height(); ++y)
        for (int x = 0; x < results.width(); ++x)
            dark += qGray(results.pixel(x, y)) < 64 ? 1 : 0;
    EXPECT_GT(dark, 30) << "three lines of text";
    if (const char* shots = std::getenv("KYR_SHOT_DIR")) {
        (void)results.save(QString::fromUtf8(shots) + "/histogram-results.png");
        (void)m_bar->grab().save(QString::fromUtf8(shots) + "/histogram-bar.png");
    }
}

} // namespace
} // namespace ostra
