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
#include <data-server/panels/bars/scan_mean_of_roi_dialog_bar.h>
#include <data-server/panels/bars/ui/scan_mean_of_roi_dialog_bar_window.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/pane_display_fixture.h>

#include <data-server/analysis/scan_mean_of_roi_links.h>
#include <data-server/recording/image_container.h>
#include <platform/testing/qt_wait_until.h>

#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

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
    // The scan keeps the image its regions were drawn on beside the means.
    m_session->liveImage = true;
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
    // The bar lists the scan's three regions, also while the scan keeps its image beside the
    // means.
    auto* bar = dynamic_cast<CScanMeanOfRoiDialogBarWindow*>(
        test_support::BarWindow(*windows, RecordingDialogBar::ScanMeanOfRois));
    ASSERT_TRUE(bar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->Bar().Rows().Count() == 3; }));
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

    // "Time Range": the window ends at the newest time point, the range wide.
    {
        const auto stamps = [&]() -> std::optional<std::pair<double, double>> {
            CScanMeanOfRoiDiagramView* pane = view->GetDiagramPane(0);
            CDiagramWithText* chart = pane ? pane->Diagram() : nullptr;
            const CDiagramData* x = chart ? chart->FirstValidXData() : nullptr;
            if (!x || x->Count < 2 || !chart->XAxis)
                return std::nullopt;
            return std::pair{x->GetValue(0), x->GetValue(x->Count - 1)};
        };
        ASSERT_TRUE(stamps().has_value());
        const double range = std::max((stamps()->second - stamps()->first) / 2, 1e-3);
        bar->Bar().TimeRange() = range;
        test_support::ClickBarButton(bar, ScanMeanOfRoiBarId::kTimeRange);
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->Bar().IsScalingTimeRange() != 0; }));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const CDiagramWithText* chart = view->GetDiagramPane(0)->Diagram();
            const auto last = stamps();
            return chart && chart->XAxis && last &&
                   std::abs(chart->XAxis->FullMax - last->second) < 1e-9 &&
                   std::abs(chart->XAxis->FullMax - chart->XAxis->FullMin - range) < 1e-9;
        })) << "the newest points over the range";
    }

    // "Number Cycles" 5: the window shows the newest six time points and slides with the scan.
    bar->Bar().Cycles() = 5;
    test_support::ClickBarButton(bar, ScanMeanOfRoiBarId::kCycles);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->Bar().IsScalingCycles() != 0; }));
    const auto window = [&]() -> std::optional<std::pair<double, double>> {
        CScanMeanOfRoiDiagramView* pane = view->GetDiagramPane(0);
        CDiagramWithText* chart = pane ? pane->Diagram() : nullptr;
        const CDiagramData* x = chart ? chart->FirstValidXData() : nullptr;
        if (!x || x->Count < 7 || !chart->XAxis)
            return std::nullopt;
        const double last = x->GetValue(x->Count - 1);
        const double sixth = x->GetValue(x->Count - 6);
        if (std::abs(chart->XAxis->DisplayMax - last) > 1e-9 ||
            std::abs(chart->XAxis->DisplayMin - sixth) > 1e-9)
            return std::nullopt;
        return std::pair{sixth, last};
    };
    std::optional<std::pair<double, double>> first;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (first = window()).has_value(); }, int(kScanWait.count())))
        << "five cycles at the end of the data";
    if (m_recording->IsHardwareScanning()) {
        std::optional<std::pair<double, double>> next;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                next = window();
                return (next && next->second > first->second) || !m_recording->IsHardwareScanning();
            },
            int(kScanWait.count())))
            << "the window slides along with the newest points";
    }
    if (m_recording->IsHardwareScanning())
        (void)m_recording->HaltAndWait(10000);

    // Only the last diagram has the window's scroll bar; moved to its start, every diagram shows
    // the first six time points.
    const std::int32_t last = view->GetDiagramCount() - 1;
    for (std::int32_t k = 0; k < last; ++k)
        EXPECT_TRUE(view->GetDiagramPane(k)->TimeScrollBar().isHidden()) << k;
    QScrollBar& scroll = view->GetDiagramPane(last)->TimeScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scroll.isHidden(); }));
    EXPECT_EQ(scroll.pageStep(), 5);
    EXPECT_EQ(scroll.maximum(), view->TimePoints() - 5) << "range 0 … T less a page";
    scroll.triggerAction(QAbstractSlider::SliderToMinimum);
    for (std::int32_t k = 0; k <= last; ++k) {
        CDiagramWithText* chart = view->GetDiagramPane(k)->Diagram();
        ASSERT_TRUE(chart && chart->XAxis);
        const CDiagramData* x = chart->FirstValidXData();
        ASSERT_TRUE(x && x->Count > 6);
        EXPECT_DOUBLE_EQ(chart->XAxis->FullMin, x->GetValue(0)) << k;
        EXPECT_DOUBLE_EQ(chart->XAxis->FullMax, x->GetValue(5)) << k;
    }

    // "Show Image": the picture the regions were set up on.
    ASSERT_NE(view->GetImagePane(), nullptr) << "the scan kept its set-up image";
    if (!bar->Bar().IsShowImage())
        test_support::ClickBarButton(bar, ScanMeanOfRoiBarId::kShowImage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetImagePane()->isVisible(); }));

    // Print parts: the image pane first, then the diagrams, never the table.
    const std::vector<CRecordingView*> panes = view->PrintPanes();
    ASSERT_GE(panes.size(), 2u);
    for (const CRecordingView* pane : panes)
        EXPECT_NE(pane, static_cast<CRecordingView*>(view->GetTablePane()));
    EXPECT_EQ(panes[0], static_cast<CRecordingView*>(view->GetImagePane()));
    const ClipRect landscape{0, 0, 1000, 600};
    EXPECT_TRUE(view->GetPrintTile(0, landscape).has_value());
    EXPECT_TRUE(view->GetPrintTile(std::int32_t(panes.size()) - 1, landscape).has_value());
    EXPECT_FALSE(view->GetPrintTile(std::int32_t(panes.size()), landscape).has_value());

    // Copy: one picture of the image and the diagrams.
    test_support::PanesClipboard clipboard;
    ASSERT_TRUE(view->OnCommand(RecordingViewCommand::kCopyToClipboard, 0));
    ASSERT_TRUE(clipboard.published);
    const QByteArray svg = clipboard.published->data(QString::fromLatin1(kSvgMimeType));
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(svg.contains("<image")) << "the image";
    EXPECT_TRUE(svg.contains("Intensity")) << "a diagram's title";

    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)windows->Frame()->Outer()->grab().save(QString::fromUtf8(shots) +
                                                     "/scan-mean-of-rois.png");
}

} // namespace ostra::scan_mean_of_roi_process_test
