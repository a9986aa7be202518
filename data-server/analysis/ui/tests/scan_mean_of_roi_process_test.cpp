// The scan mean-of-regions display of a mean-of-regions scan of three regions over 60 time
// points, the offline instrument in a separate mavik: the scan opens the window, whose curves
// grow while the scan runs, ending at the time points scanned. With KYR_SHOT_DIR set, the window
// is saved there.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/analysis/ui/scan_mean_of_roi_panes.h>
#include <data-server/analysis/ui/scan_mean_of_roi_view.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_frame.h>

#include <data-server/analysis/scan_mean_of_roi_links.h>
#include <data-server/recording/image_container.h>
#include <platform/testing/qt_wait_until.h>

#include <QTest>

#include <chrono>
#include <cstdlib>
#include <string>

// Named, since the unity build joins this file with the other displays' tests.
namespace ostra::scan_mean_of_roi_process_test {

using platform::testing::WaitProcessingEvents;

constexpr std::int32_t kTimePoints = 60;
constexpr std::chrono::milliseconds kScanWait{60000};

class ScanMeanOfRois : public test_support::ViewsInAreaProcessTest {
protected:
    void SetUp() override {
        ViewsInAreaProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        OpenWindowsInArea(1400, 1000);
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 128, 128));
        CVectorOverlayModel& rois = *m_recording->GetRoiList();
        for (int i = 0; i < 3; ++i) {
            const OverlayPoint corners[] = {{10.0 + 30 * i, 10}, {30.0 + 30 * i, 40}};
            ASSERT_TRUE(rois.AddElement(OverlayMode::kRectangle, 2, corners));
        }
        test_support::Put(m_recording.get(), "UseROIs", platform::Variant(std::int16_t{-1}));
        test_support::Put(m_recording.get(), "StacksPerRecord", platform::Variant(kTimePoints));
        test_support::Put(m_recording.get(), "TimeSeries", platform::Variant(std::int16_t{-1}));
    }
};

TEST_F(ScanMeanOfRois, TheWindowsCurvesGrowWithTheScan) {
    CRecordingDocument* doc = NewJob().StartMeanOfRois(nullptr, m_recording.get());
    ASSERT_TRUE(doc);
    auto* windows = dynamic_cast<CRecordingWindowManager*>(&doc->GetWindowManager());
    ASSERT_TRUE(windows);
    CScanMeanOfRoiView* view = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        view = dynamic_cast<CScanMeanOfRoiView*>(windows->GetActiveWindow());
        return view && view->isVisible();
    }));
    const auto curves = [&](std::int32_t& count) {
        CScanMeanOfRoiDiagramView* pane = view->GetDiagramPane(0);
        CDiagramWithText* chart = pane ? pane->Diagram() : nullptr;
        if (!chart || chart->YData.empty())
            return std::size_t(0);
        count = chart->YData[0]->Count;
        return chart->YData.size();
    };
    std::int32_t early = 0;
    // From the scan's first report on, the time points scanned so far.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return curves(early) > 0 && early > 0 && early < kTimePoints; },
                        int(kScanWait.count())));
    std::int32_t later = 0;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return curves(later) > 0 && later > early; }, int(kScanWait.count())))
        << "the curves grow while the scan runs ";
    EXPECT_LE(later, kTimePoints);
    EXPECT_EQ(view->TimePoints(), later) << "the curves end at the time points scanned";
    EXPECT_GT(view->Rebuilds(), 0);
    // One diagram per region in the bar's arrangement, a curve per channel, or all in one.
    std::int32_t count = 0;
    EXPECT_GT(curves(count), 0u);
    if (view->GetDiagramCount() == 3) {
        EXPECT_EQ(curves(count), 2u) << "both channels of the region";
    }
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)windows->Frame()->Outer()->grab().save(QString::fromUtf8(shots) +
                                                     "/scan-mean-of-rois.png");
    if (m_recording->IsHardwareScanning())
        (void)m_recording->HaltAndWait(10000);
}

} // namespace ostra::scan_mean_of_roi_process_test
