// The mean-of-line display of a line scanned over 100 time points, the offline instrument in a
// separate mavik: the display bar's button 1117 switches the window to it; a rectangle dragged
// over the x-t image is computed on the job's thread and drawn over time in both diagrams of the
// per-channel arrangement after the job's notice; thresholds typed in the bar recompute; and
// Save Table writes the table with its closing zero byte. With KYR_SHOT_DIR set, the window is
// saved there, and KYR_HOLD_MS keeps it open afterwards. The acquisition headers name members
// "slots", which Qt's headers make a keyword: they come first.
#include <data-server/analysis/ui/tests/time_series_scan_process_fixture.h>

#include <data-server/analysis/mean_of_line_worker.h>
#include <data-server/analysis/ui/mean_of_line_diagram_view.h>
#include <data-server/analysis/ui/mean_of_line_view.h>
#include <data-server/analysis/ui/mean_of_line_view_xt.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/registry/tests/temp_folder.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <QTest>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
using test_support::BarWindow;
using test_support::ClickBarButton;

constexpr std::int32_t kScannedLineSamples = 128;
// Twenty time points: the offline instrument scans about one a second.
constexpr std::int32_t kLineTimePoints = 20;
constexpr std::int64_t kScanWaitMs = 300000;

class MeanOfLineOfALineScan : public test_support::TimeSeriesScanProcessTest {
protected:
    void SetUp() override {
        TimeSeriesScanProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(StartTimeSeries("Line", kScannedLineSamples, 1, kLineTimePoints));
        // The offline instrument scans about one time point a second.
        ASSERT_TRUE(platform::uiQueue().runUntil([&] { return ScanEnded(1, 1); }, kScanWaitMs));
        ASSERT_NO_FATAL_FAILURE(TakeWindows());
    }
    CMeanOfLineDialogBar& TheBar() { return *m_windows->GetViewReferences().meanOfLineBar; }
};

TEST_F(MeanOfLineOfALineScan, DraggedRectangleIsComputedAndDrawnOverTime) {
    platform::setNonInteractive(true);
    CDialogBarWithPipesWindow* display = BarWindow(*m_windows, RecordingDialogBar::Display);
    ASSERT_TRUE(display);
    ClickBarButton(display, DisplayBarButton::kMeanOfLine);
    CMeanOfLineView* view = nullptr;
    ASSERT_TRUE(WaitProcessingEvents([&] {
        view = dynamic_cast<CMeanOfLineView*>(m_windows->GetActiveWindow());
        return view && view->isVisible();
    }));
    EXPECT_EQ(m_windows->GetCurrentWindowType(), 19);
    CDialogBarWithPipesWindow* bar = BarWindow(*m_windows, RecordingDialogBar::MeanOfLine);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(WaitProcessingEvents([&] { return bar->isVisible(); }));
    EXPECT_EQ(TheBar().LineLength(), kScannedLineSamples);
    EXPECT_EQ(TheBar().TimeCount(), kLineTimePoints);
    if (!TheBar().IsShowImageChecked())
        ClickBarButton(bar, MeanOfLineBarId::kShowImage);
    CMeanOfLineViewXT* xt = view->GetXtPane();
    ASSERT_TRUE(WaitProcessingEvents([&] { return xt->isVisible() && !xt->Tiles().empty(); }));
    ASSERT_EQ(view->GetDiagramCount(), 2) << "one diagram per channel";

    const std::int32_t before = view->ShownComputation();
    const QRect tile = ToQRect(xt->Tiles().at(0));
    const auto at = [&](double x, double t) {
        return QPoint(tile.left() + int(x * tile.width() / kScannedLineSamples),
                      tile.top() + int(t * tile.height() / kLineTimePoints));
    };
    QTest::mousePress(xt, Qt::LeftButton, {}, at(100.5, 16.5));
    QTest::mouseMove(xt, at(60.5, 8.5));
    QTest::mouseMove(xt, at(20.5, 2.5));
    QTest::mouseRelease(xt, Qt::LeftButton, {}, at(20.5, 2.5));
    ASSERT_TRUE(WaitProcessingEvents([&] { return TheBar().LineEnd() < kScannedLineSamples; }));
    // The computation reads the running scan's lines: on a busy machine it takes a while.
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->ShownComputation() > before; },
                                     std::chrono::seconds(90)));
    const MeanOfLineRect request = view->Job()->Request();
    EXPECT_LT(request.left, request.right);
    EXPECT_LT(request.right, kScannedLineSamples);
    for (std::int32_t k = 0; k < 2; ++k) {
        CDiagramWithText* chart = view->GetDiagramPane(k)->Diagram();
        ASSERT_TRUE(chart && chart->XAxis && chart->YData.size() == 1u) << k;
        EXPECT_STREQ(chart->XAxis->Title.GetString(), "Time");
        EXPECT_EQ(chart->YData[0]->Count, request.bottom - request.top) << k;
    }
    Shot("mean-of-line-dragged.png");

    // Thresholds typed in the bar recompute.
    const std::int32_t typed = view->ShownComputation();
    TheBar().Thresholds().SelectChannel(0);
    TheBar().Thresholds().Low() = 20;
    TheBar().OnValueChanged(MeanOfLineBarId::kLowEdit);
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->ShownComputation() > typed; },
                                     std::chrono::seconds(90)));

    ClickBarButton(bar, MeanOfLineBarId::kShowTable);
    ASSERT_TRUE(WaitProcessingEvents([&] { return TheBar().IsShowTableChecked() != 0; }));
    const platform::testing::TempFolder folder;
    const std::string path = (folder.path() / "means.txt").string();
    platform::presetFilePath("", path);
    ClickBarButton(bar, MeanOfLineBarId::kSaveTable);
    ASSERT_TRUE(WaitProcessingEvents([&] { return std::ifstream(path).good(); }));
    platform::clearPresets();
    std::ifstream saved(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)), {});
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(bytes.rfind("Time  (s)\t", 0), 0u) << bytes.substr(0, 60);
    EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\r\n") + '\0');
    Shot("mean-of-line-table.png");
    // With KYR_HOLD_MS set the window stays open that long, for a look under a real display.
    if (const char* hold = std::getenv("KYR_HOLD_MS"))
        QTest::qWait(std::atoi(hold));
}

} // namespace
} // namespace ostra
