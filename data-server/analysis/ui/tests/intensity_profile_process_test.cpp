// The intensity profile display of a line scanned over 50 time points, the offline instrument in
// a separate mavik: the display bar's button 1101 switches the window to it, which shows the x-t
// image, the relief and (with a slice) the diagram; a rectangle dragged over the x-t image moves
// the bar's ranges; Time Slice and Spot Slice each draw their curve; Save Table writes the table;
// and Copy puts one picture of the three panes on the clipboard. With KYR_SHOT_DIR set, the
// window is saved there after each slice. The acquisition headers name members "slots", which
// Qt's headers make a keyword: they come first.
#include <data-server/analysis/ui/tests/time_series_scan_process_fixture.h>

#include <data-server/analysis/ui/intensity_profile_diagram_view.h>
#include <data-server/analysis/ui/intensity_profile_pseudo3d_view.h>
#include <data-server/analysis/ui/intensity_profile_view.h>
#include <data-server/analysis/ui/intensity_profile_view_xt.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/pane_display_fixture.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/registry/tests/temp_folder.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <QMimeData>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace ostra {
namespace {

namespace Bar = IntensityProfileBarId;
using platform::testing::WaitProcessingEvents;
using test_support::BarWindow;
using test_support::ClickBarButton;

// Runs one long sequence against a finished scan, where each step starts from the state the last
// one left. The dialog bar is the shared state: the drag narrows its ranges, the spot slice takes
// its point count from them, and the saved table holds the curve shown last. Clicks take effect
// while events are processed, so each is followed by a wait on what it should change before
// anything is checked. The steps can't be reordered without new expected values.
constexpr std::int32_t kProfileScanSamples = 128;
constexpr std::int32_t kScanTimePoints = 50;
constexpr std::int32_t kRegionCopyButton = 1011;

// Has a complete scan of 50 lines ready before the test body starts, so the bar's ranges begin at
// their full extent.
class IntensityProfileOfALineScan : public test_support::TimeSeriesScanProcessTest {
protected:
    void SetUp() override {
        TimeSeriesScanProcessTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so the failure
        // has to be asked for here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(StartTimeSeries("Line", kProfileScanSamples, 1, kScanTimePoints));
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        ASSERT_NO_FATAL_FAILURE(TakeWindows());
    }
    // Looks the bar up anew at each call and dereferences without a check, so it needs m_windows,
    // which is there once SetUp has passed.
    CIntensityProfileDialogBar& TheBar() {
        return *m_windows->GetViewReferences().intensityProfileBar;
    }
};

TEST_F(IntensityProfileOfALineScan, ShowsTheRegionItsReliefAndBothSlices) {
    platform::setNonInteractive(true);
    CDialogBarWithPipesWindow* display = BarWindow(*m_windows, RecordingDialogBar::Display);
    ASSERT_TRUE(display);
    ClickBarButton(display, DisplayBarButton::kIntensityProfile);
    CIntensityProfileView* view = nullptr;
    // The cast gives null while another kind of window is active, which keeps the wait going. Once
    // it ends, view points to the window used for the rest of the test.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        view = dynamic_cast<CIntensityProfileView*>(m_windows->GetActiveWindow());
        return view && view->isVisible();
    }));
    EXPECT_EQ(m_windows->GetCurrentWindowType(), 13);
    CDialogBarWithPipesWindow* bar = BarWindow(*m_windows, RecordingDialogBar::IntensityProfile);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(WaitProcessingEvents([&] { return bar->isVisible(); }));
    EXPECT_EQ(TheBar().LineCount(), kProfileScanSamples);
    EXPECT_EQ(TheBar().TimeCount(), kScanTimePoints);
    // This click is waited for by itself, so a bar that doesn't react is told apart from panes
    // that fail to appear after the next one.
    ClickBarButton(bar, Bar::kShowImage);
    ASSERT_TRUE(WaitProcessingEvents([&] { return TheBar().IsShowImage() != 0; }))
        << "the first click on the bar";
    ClickBarButton(bar, Bar::kTimeSlice);
    CIntensityProfileViewXT* xt = view->GetXtPane();
    // The tile list must be filled before going on, since the drag takes its geometry from tile 0.
    // On a timeout the message prints each condition as 0 or 1, which shows the one that was
    // missing.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return xt->isVisible() && !xt->Tiles().empty() && view->GetPseudo3dPane()->isVisible() &&
               view->GetDiagramPane()->isVisible();
    })) << xt->isVisible()
        << !xt->Tiles().empty() << view->GetPseudo3dPane()->isVisible()
        << view->GetDiagramPane()->isVisible() << " image " << TheBar().IsShowImage()
        << " time slice " << TheBar().IsTimeSlice();
    EXPECT_GT(view->GetPseudo3dPane()->ScreenDraws(), 0) << "the relief was drawn";

    // A rectangle dragged from (100, 40) back to (20, 10) over the x-t image.
    const QRect tile = ToQRect(xt->Tiles().at(0));
    // Turns a sample and a time point into a window point. In a tile 256 wide and 200 high,
    // (100.5, 40.5) lies 201 to the right and 162 down. The halves aim at the middle of a sample,
    // so cutting off to whole pixels doesn't slip to the one before.
    const auto at = [&](double x, double t) {
        return QPoint(tile.left() + int(x * tile.width() / kProfileScanSamples),
                      tile.top() + int(t * tile.height() / kScanTimePoints));
    };
    QTest::mousePress(xt, Qt::LeftButton, {}, at(100.5, 40.5));
    QTest::mouseMove(xt, at(60.5, 25.5));
    QTest::mouseMove(xt, at(20.5, 10.5));
    QTest::mouseRelease(xt, Qt::LeftButton, {}, at(20.5, 10.5));
    // The end starts at 128, so a smaller value shows that the bar has taken over the rectangle.
    ASSERT_TRUE(WaitProcessingEvents([&] { return TheBar().LineEnd() < kProfileScanSamples; }));
    // The bar holds the rectangle the drag left, whichever way it was dragged.
    OverlayPoint a, b;
    // Knots 0 and 1 of the first overlay are the two corners, in the order they were dragged: the
    // second is the upper left one.
    ASSERT_TRUE(xt->Links().Overlay().GetKnot(0, 0, a) && xt->Links().Overlay().GetKnot(0, 1, b));
    const IntensityProfileBarRange dragged = BarRangeFromKnots(a.x, a.y, b.x, b.y);
    // The starts get one added and the ends don't: a range from 20 up to but without 100, counted
    // from zero, is 21 to 100 counted from one.
    EXPECT_EQ(TheBar().LineStart(), dragged.lineStart + 1);
    EXPECT_EQ(TheBar().LineEnd(), dragged.lineEnd);
    EXPECT_EQ(TheBar().TimeStart(), dragged.timeStart + 1);
    EXPECT_EQ(TheBar().TimeEnd(), dragged.timeEnd);
    // The wait above looked at the end of the line alone; this shows that its start moved too.
    EXPECT_GT(TheBar().LineStart(), 1);
    EXPECT_LT(TheBar().TimeStart(), TheBar().TimeEnd());
    CDiagramWithText* chart = nullptr;
    // The chart is fetched again on each pass, so a diagram built meanwhile is found. At least
    // 1000 points is far more than the 128 samples, so this curve doesn't have one point per
    // sample.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        chart = view->GetDiagramPane()->Diagram();
        return chart && !chart->YData.empty() && chart->YData[0]->Count >= 1000;
    })) << "the time slice along the line";
    EXPECT_STREQ(chart->XAxis->Title.GetString(), "Distance");
    Shot("intensity-profile-time-slice.png");

    ClickBarButton(bar, Bar::kSpotSlice);
    // The time slice's chart may still be there after the click, so the wait goes on until the
    // axis title has changed. The pointers are tested before the title is read through them.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        chart = view->GetDiagramPane()->Diagram();
        return TheBar().IsSpotSlice() && chart && chart->XAxis &&
               std::string(chart->XAxis->Title.GetString()) == "Time" && !chart->YData.empty();
    })) << "the spot slice over time";
    // Both ends belong to the range: times 11 to 40 give 30 points.
    EXPECT_EQ(chart->YData[0]->Count, TheBar().TimeEnd() - TheBar().TimeStart() + 1);
    Shot("intensity-profile-spot-slice.png");

    ClickBarButton(bar, Bar::kShowTable);
    ASSERT_TRUE(WaitProcessingEvents([&] { return TheBar().IsShowTable() != 0; }));
    const platform::testing::TempFolder folder;
    const std::string path = (folder.path() / "spot.txt").string();
    // The path is set before the click that needs it and cleared after the file has appeared, so
    // it can't answer a later question for a file.
    platform::presetFilePath("", path);
    ClickBarButton(bar, Bar::kSaveTable);
    ASSERT_TRUE(WaitProcessingEvents([&] { return std::ifstream(path).good(); }));
    platform::clearPresets();
    // Read as binary, so that CR LF and the closing zero byte arrive unchanged.
    std::ifstream saved(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)), {});
    // Searching backwards from position 0 can match at the very start alone, so 0 means that the
    // file begins with this heading.
    EXPECT_EQ(bytes.rfind("Time  (s)\tIntensity \r\n", 0), 0u) << bytes.substr(0, 60);
    // Below three bytes the subtraction in the next check would wrap around.
    ASSERT_GT(bytes.size(), 3u);
    // The zero is appended as a character, because a zero inside the literal would end the string
    // there.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\r\n") + '\0');

    // Must exist before the click, as it records what Copy publishes.
    test_support::PanesClipboard clipboard;
    CDialogBarWithPipesWindow* select = BarWindow(*m_windows, RecordingDialogBar::Select);
    ASSERT_TRUE(select);
    ClickBarButton(select, kRegionCopyButton);
    ASSERT_TRUE(WaitProcessingEvents([&] { return clipboard.published != nullptr; }));
    EXPECT_TRUE(clipboard.published->data(QString::fromLatin1(kSvgMimeType)).contains("<svg"));
    // The table is still switched on here, yet it isn't among the panes.
    EXPECT_EQ(view->PrintPanes().size(), 3u) << "x-t image, relief and diagram; no table";
}

} // namespace
} // namespace ostra
