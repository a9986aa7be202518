// The mean-of-ROIs display of a time series of 30 planes scanned by the offline instrument in a
// separate mavik: the display bar's button 1114 switches the scan's window to it while the scan
// runs; two rectangles drawn with the bar's rectangle tool over the image pane are measured on the
// job's thread and drawn as one curve per region in each channel's diagram after the job's
// notice; the curves grow as the scan completes time points and hold the whole series after it;
// thresholds typed in the bar measure everything again. With KYR_SHOT_DIR set, the window is
// saved there, and KYR_HOLD_MS keeps it open afterwards. The acquisition headers name members
// "slots", which Qt's headers make a keyword: they come first.
#include <data-server/analysis/ui/tests/time_series_scan_process_fixture.h>

#include <data-server/analysis/mean_of_roi_job.h>
#include <data-server/analysis/mean_of_roi_links.h>
#include <data-server/analysis/ui/mean_of_roi_diagram_view.h>
#include <data-server/analysis/ui/mean_of_roi_view.h>
#include <data-server/analysis/ui/mean_of_roi_view_xy.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/mean_of_roi_dialog_bar.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <QTest>

#include <chrono>
#include <cstdlib>
#include <string>

// Named, since the unity build joins this file with the other displays' tests.
namespace ostra::mean_of_roi_process_test {

using platform::testing::WaitProcessingEvents;
using test_support::BarWindow;
using test_support::ClickBarButton;

constexpr std::int32_t kSide = 64;
constexpr std::int32_t kTimePoints = 30;
constexpr std::int64_t kScanWaitMs = 300000;

class MeanOfRoisOfATimeSeries : public test_support::TimeSeriesScanProcessTest {
protected:
    void SetUp() override {
        TimeSeriesScanProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(StartTimeSeries("Plane", kSide, kSide, kTimePoints));
        ASSERT_NO_FATAL_FAILURE(TakeWindows());
    }
    CMeanOfRoiDialogBar& TheBar() { return *m_windows->GetViewReferences().meanOfRoiBar; }
    // A rectangle dragged with the bar's rectangle tool over image samples and lines.
    void Drag(CMeanOfRoiViewXY* xy, CDialogBarWithPipesWindow* bar, double x0, double y0, double x1,
              double y1) {
        ClickBarButton(bar, MeanOfRoiBarId::kRectangle);
        // The bar's check, and then the display's tool in the region overlay.
        CVectorOverlayModel* regions = MeanOfRoiRegions(xy->Links(), false);
        ASSERT_TRUE(regions);
        ASSERT_TRUE(WaitProcessingEvents([&] {
            return TheBar().IsRectangleTool() != 0 &&
                   regions->DrawingMode() == OverlayMode::kRectangle;
        }));
        const QRect tile = ToQRect(xy->Tiles().at(0));
        const auto at = [&](double x, double y) {
            return QPoint(tile.left() + int(x * tile.width() / kSide),
                          tile.top() + int(y * tile.height() / kSide));
        };
        QTest::mousePress(xy, Qt::LeftButton, {}, at(x0, y0));
        QTest::mouseMove(xy, at((x0 + x1) / 2, (y0 + y1) / 2));
        QTest::mouseMove(xy, at(x1, y1));
        QTest::mouseRelease(xy, Qt::LeftButton, {}, at(x1, y1));
    }
    // The time points of the job's results.
    std::int32_t ResultTimePoints(CMeanOfRoiView* view) {
        std::int32_t count = 0;
        (void)view->Job()->GetSeries(0, 0, &count);
        return count;
    }
};

TEST_F(MeanOfRoisOfATimeSeries, DrawnRegionsAreMeasuredWhileTheSeriesGrows) {
    platform::setNonInteractive(true);
    CDialogBarWithPipesWindow* display = BarWindow(*m_windows, RecordingDialogBar::Display);
    ASSERT_TRUE(display);
    ClickBarButton(display, DisplayBarButton::kMeanOfRoi);
    CMeanOfRoiView* view = nullptr;
    ASSERT_TRUE(WaitProcessingEvents([&] {
        view = dynamic_cast<CMeanOfRoiView*>(m_windows->GetActiveWindow());
        return view && view->isVisible();
    }));
    EXPECT_EQ(m_windows->GetCurrentWindowType(), CMeanOfRoiView::kWindowType);
    CDialogBarWithPipesWindow* bar = BarWindow(*m_windows, RecordingDialogBar::MeanOfRois);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(WaitProcessingEvents([&] { return bar->isVisible(); }));
    if (!TheBar().IsDiagramPerChannel())
        ClickBarButton(bar, MeanOfRoiBarId::kPerChannel);
    CMeanOfRoiViewXY* xy = view->GetImagePane();
    ASSERT_TRUE(WaitProcessingEvents([&] { return xy->isVisible() && !xy->Tiles().empty(); }));

    Shot("mean-of-rois-open.png");
    ASSERT_NO_FATAL_FAILURE(Drag(xy, bar, 4.5, 4.5, 20.5, 24.5));
    ASSERT_TRUE(WaitProcessingEvents([&] { return TheBar().IsSelectionTool() != 0; }))
        << "back to selection after a region";
    ASSERT_NO_FATAL_FAILURE(Drag(xy, bar, 6.5, 36.5, 24.5, 60.5));
    CVectorOverlayModel* regions = MeanOfRoiRegions(view->Links(), false);
    ASSERT_TRUE(regions);
    ASSERT_EQ(regions->GetNumberElements(), 2);
    EXPECT_EQ(TheBar().RoiCount(), 2);

    // Two curves in each channel's diagram once the job has measured both regions.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        if (view->GetDiagramCount() != 2 || !view->Job() || !view->Job()->HasResults())
            return false;
        for (std::int32_t k = 0; k < 2; ++k) {
            CDiagramWithText* chart = view->GetDiagramPane(k)->Diagram();
            if (!chart || chart->YData.size() != 2u)
                return false;
        }
        return true;
    }));
    const std::int32_t early = ResultTimePoints(view);
    EXPECT_LT(early, kTimePoints) << "the scan is still running";
    Shot("mean-of-rois-running.png");

    // The curves grow with the scan and hold the whole series at its end.
    ASSERT_TRUE(WaitProcessingEvents([&] { return ResultTimePoints(view) > early; },
                                     std::chrono::milliseconds(kScanWaitMs)));
    ASSERT_TRUE(platform::uiQueue().runUntil([&] { return ScanEnded(1, 1); }, kScanWaitMs));
    ASSERT_TRUE(WaitProcessingEvents([&] {
        CDiagramWithText* chart = view->GetDiagramPane(1)->Diagram();
        return ResultTimePoints(view) == kTimePoints && chart && chart->YData.size() == 2u &&
               chart->YData[1]->Count == kTimePoints;
    }));
    Shot("mean-of-rois-scanned.png");

    // Thresholds typed in the bar measure every region again: a window of the value 0 alone
    // leaves a mean of 0.
    const std::int32_t typed = view->ResultsShown();
    TheBar().Thresholds().SelectChannel(0);
    TheBar().Thresholds().High() = 0;
    TheBar().OnThresholdChanged(MeanOfRoiBarId::kHighEdit);
    (void)view->OnCommand(MeanOfRoiBarId::kHighEdit, 0);
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->ResultsShown() > typed; }));
    for (std::int32_t region = 0; region < 2; ++region)
        EXPECT_EQ(view->Job()->GetSeries(0, region), std::vector<double>(kTimePoints, 0.0));
    if (const char* hold = std::getenv("KYR_HOLD_MS"))
        QTest::qWait(std::atoi(hold));
}

} // namespace ostra::mean_of_roi_process_test
