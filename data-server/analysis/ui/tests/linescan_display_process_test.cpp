// The line-scan display of a two-channel line scan of 512 samples, the offline instrument in a
// separate mavik: the window switched to it shows its bars and a diagram of the scanned line of
// both channels, marker 1 dragged with the mouse updates the marker table, and during a
// continuous scan the plot area follows the newest line while the axes stay, the last line shown
// after the end. The acquisition headers name members "slots", which Qt's headers make a keyword:
// they come first.
#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/analysis/linescan_diagram.h>
#include <data-server/analysis/ui/linescan_diagram_view.h>
#include <data-server/analysis/ui/recording_view_linescan.h>
#include <data-server/panels/bars/linscan_diagram_dialog_bar.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/tests/bar_window_access.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <QTest>

#include <chrono>
#include <functional>
#include <vector>

#include <cmath>
#include <string>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
using test_support::BarWindow;
using test_support::ClickBarButton;

// Compares what the diagram draws with the lines the document holds, once after a finished scan
// and once while a scan runs. The first test gets its scan from the fixture and drives the bar and
// the mouse. The second starts a continuous scan itself, compares copies of the drawn surface,
// then halts the scan and waits for the display to see the end. In both, the image is read once
// its scan has stopped writing, so the values compared can't change in between.
constexpr std::int32_t kLineScanSamples = 512;

// Leaves a finished scan and its window manager ready; m_display stays null until the test has
// switched the window to the diagram.
class LinescanOfAScan : public test_support::ViewsInAreaProcessTest {
protected:
    void SetUp() override {
        ViewsInAreaProcessTest::SetUp();
        // A failed ASSERT in the base SetUp doesn't stop this one, so it is asked for before any
        // window is opened.
        if (HasFatalFailure())
            return;
        // The area comes before the scan, because starting the scan opens the document's window.
        OpenWindowsInArea(1400, 1000);
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Line", kLineScanSamples, 1));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        // A fixed size keeps the plot's pixel positions, and with them the marker drag, from
        // depending on a default size.
        m_windows->Frame()->Outer()->resize(900, 800);
    }

    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    CRecordingViewLinescan* m_display = nullptr;
};

TEST_F(LinescanOfAScan, TheDiagramShowsTheScannedLineAndADraggedMarkerUpdatesTheTable) {
    platform::setNonInteractive(true);
    // The scan opened the line's window; the window manager switches to the diagram.
    ASSERT_TRUE(m_windows->SwitchToWindowType(CRecordingViewLinescan::kWindowType, true, false));
    // The active window can be of another type or not shown yet; the cast then gives null or the
    // checks fail, and the wait continues.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        m_display = dynamic_cast<CRecordingViewLinescan*>(m_windows->GetActiveWindow());
        return m_display && m_display->isVisible() && m_display->DiagramPane()->isVisible();
    }));
    CDialogBarWithPipesWindow* bar = BarWindow(*m_windows, RecordingDialogBar::LineScanDiagram);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(WaitProcessingEvents([&] { return bar->isVisible(); }));
    CDialogBarWithPipesWindow* displayBar = BarWindow(*m_windows, RecordingDialogBar::Display);
    ASSERT_TRUE(displayBar && displayBar->isVisible()) << "the display modes beside it";
    CLinescanDiagramView* diagram = m_display->DiagramPane();
    CDiagramWithText* chart = diagram->Diagram();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->YData.size(), 2u) << "both scanned channels";
    EXPECT_EQ(chart->GetXData(0)->Count, kLineScanSamples);
    // The curves hold the line the document holds.
    CImageContainer* image = m_doc->GetImageContainer();
    std::vector<std::uint8_t> line(kLineScanSamples); // 8-bit channels
    // Reads channel 1 at the time point the diagram says it shows, so the comparison holds
    // whichever line that is.
    ASSERT_TRUE(image->ReadLine(1, diagram->TimeIndex(), 0, 0, kLineScanSamples, 1, line.data()));
    EXPECT_DOUBLE_EQ(chart->YData[1]->GetValue(200), line[200]);

    ClickBarButton(bar, LinscanDiagramButton::kMarker1);
    ASSERT_TRUE(WaitProcessingEvents([&] { return !diagram->MarkerTableRect().isEmpty(); }));
    // Works the table's texts out from the chart's present markers and the voxel size instead of
    // reading drawn pixels. It gives an empty text if there is no table.
    const auto tableDistance = [&] {
        const std::optional<MarkerTableTexts> t =
            LinescanMarkerTableTexts(*chart, {}, diagram->Links().ImageInfo().GetVoxelSizeX());
        return t ? t->cells.at(1).at(1) : std::string();
    };
    // Taken before the drag, since later calls already see the moved marker.
    const std::string before = tableDistance();
    CDiagramPane& pane = diagram->DiagramWindow();
    const ChartRect plot = chart->PlotRect;
    const int y = (plot.top + plot.bottom) / 2;
    // The press has to land on the marker. The 512 samples span 511 steps, with the last one on
    // the right edge: with left 60 and width 700, marker 170 is at 293.
    const int grab =
        plot.left +
        int(std::lround(chart->LeftMarker / double(kLineScanSamples - 1) * plot.Width()));
    const int drop = plot.left + plot.Width() * 9 / 10;
    QTest::mousePress(&pane, Qt::LeftButton, {}, QPoint(grab, y));
    QTest::mouseMove(&pane, QPoint((grab + drop) / 2, y));
    QTest::mouseMove(&pane, QPoint(drop, y));
    QTest::mouseRelease(&pane, Qt::LeftButton, {}, QPoint(drop, y));
    // The drop at nine tenths is near sample 460; asking for more than 409 leaves room for
    // rounding.
    EXPECT_GT(chart->LeftMarker, kLineScanSamples * 8 / 10);
    EXPECT_NE(tableDistance(), before) << "the table follows the marker";
    EXPECT_EQ(diagram->CallsOffUiThread(), 0);
}

// The pixels of `image` outside `inside`, as one list.
std::vector<QRgb> PixelsOutside(const QImage& image, const QRect& inside) {
    // Goes row by row, so two images of equal size give equal lists just when each pixel outside
    // the rectangle agrees. A 10 by 10 image with a 4 by 4 rectangle inside gives 84 colours.
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y))
                pixels.push_back(image.pixel(x, y));
    return pixels;
}

// Adds nothing to the base: the test starts the scan itself, because it has to look at the display
// while lines still arrive.
class LinescanOfARunningScan : public test_support::ViewsInAreaProcessTest {};

TEST_F(LinescanOfARunningScan, TheCurvesFollowTheNewestLineAndTheAxesStay) {
    OpenWindowsInArea(1400, 1000);
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Line", kLineScanSamples, 1));
    CRecordingDocument* doc = NewJob().StartContinuous(nullptr, m_recording.get(), true);
    ASSERT_TRUE(doc);
    auto* windows = dynamic_cast<CRecordingWindowManager*>(&doc->GetWindowManager());
    ASSERT_TRUE(windows);
    ASSERT_TRUE(windows->SwitchToWindowType(CRecordingViewLinescan::kWindowType, true, false));
    auto* display = dynamic_cast<CRecordingViewLinescan*>(windows->GetActiveWindow());
    ASSERT_TRUE(display);
    CLinescanDiagramView* diagram = display->DiagramPane();
    // Work for the display can be waiting in Qt's event loop or in the platform's UI queue, so
    // each turn of a wait runs both.
    const auto bothQueues = [] {
        platform::testing::ProcessEventsOnce();
        (void)platform::uiQueue().processPending();
    };
    const auto wait = [&](const std::function<bool()>& done) {
        return platform::testing::WaitUntil(done, bothQueues,
                                            std::chrono::milliseconds(kServerWaitMs));
    };
    // A pass count above zero shows that the diagram has taken a report of the running scan, not
    // just its first build.
    ASSERT_TRUE(wait([&] { return diagram->Diagram() && diagram->Follower().Passes() > 0; }));
    const QRect plot = diagram->DiagramWindow().PlotArea();
    ASSERT_FALSE(plot.isEmpty());
    // A deep copy, as the surface itself is drawn over by the lines that follow.
    const QImage first = diagram->DiagramWindow().Surface().copy();
    // Compares the plot area alone, so a change in the axes or texts can't end the wait.
    ASSERT_TRUE(wait([&] {
        return diagram->DiagramWindow().Surface().copy(plot) != first.copy(plot);
    })) << "the plot area shows a newer line";
    EXPECT_EQ(PixelsOutside(diagram->DiagramWindow().Surface(), plot), PixelsOutside(first, plot))
        << "axes and texts stay as they were drawn";

    // Halting, the end of the scan and the end seen by the diagram are three separate moments.
    // Going on before the last would compare a curve that may still change.
    ASSERT_TRUE(m_recording->Halt());
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    ASSERT_TRUE(wait([&] { return diagram->Follower().Passes() == 0; })) << "the end";
    CImageContainer* image = doc->GetImageContainer();
    std::vector<std::uint8_t> line(kLineScanSamples); // 8-bit channels
    // The time index is asked for after the end, when it names the line that stays on show.
    ASSERT_TRUE(image->ReadLine(0, diagram->TimeIndex(), 0, 0, kLineScanSamples, 1, line.data()));
    EXPECT_DOUBLE_EQ(diagram->Diagram()->YData[0]->GetValue(300), line[300])
        << "the last line after the end";
    EXPECT_EQ(display->CallsOffUiThread(), 0);
    EXPECT_EQ(diagram->CallsOffUiThread(), 0);
}

} // namespace
} // namespace ostra
