// The line-scan xy window on the offline instrument of a separate mavik, with the session of the
// data server in this test: an xy scan switched to line select shows the middle row, a line
// dragged with the mouse becomes the scan parameters' line (centre, angle and length read back
// from the recording), and a line scan started then draws the profiles of its newest line across
// the image while it runs, on the user-interface thread only. The acquisition headers name
// members "slots", which Qt's headers make a keyword: they come first.
#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <data-server/analysis/ui/linescan_view_xy.h>
#include <data-server/analysis/ui/tests/pixel_count.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/session/scan_field_units.h>
#include <data-server/views/ui/tests/selection_view_mouse.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QTest>

#include <cmath>
#include <cstdlib>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
using test_support::BarWindow;
using test_support::ClickBarButton;
using test_support::CountPixelsNear;

constexpr std::int32_t kSide = 256;

class LinescanXyOnTheInstrument : public test_support::ScannedDocumentFixture {
protected:
    // The window point of an image pixel.
    QPoint At(CLinescanViewXY* view, double x, double y) {
        const QRect tile = ToQRect(view->Tiles().at(0));
        return {tile.left() + int(x * tile.width() / kSide),
                tile.top() + int(y * tile.height() / kSide)};
    }
};

TEST_F(LinescanXyOnTheInstrument, ADraggedLineIsTheNextLineScanWhoseProfilesFollowTheScan) {
    platform::setNonInteractive(true);
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", kSide, kSide));
    CRecordingDocument* doc = ScanOnce();
    ASSERT_TRUE(doc);
    CRecordingWindowManager* windows = WindowsOf(doc);
    ASSERT_TRUE(windows);
    windows->Frame()->Outer()->resize(900, 800);
    CDialogBarWithPipesWindow* display = BarWindow(*windows, RecordingDialogBar::Display);
    ASSERT_TRUE(display);
    ClickBarButton(display, DisplayBarButton::kLineSelect);
    CLinescanViewXY* view = nullptr;
    ASSERT_TRUE(WaitProcessingEvents([&] {
        view = dynamic_cast<CLinescanViewXY*>(windows->GetActiveWindow());
        return view && view->isVisible() && !view->Tiles().empty() &&
               RectWidth(view->Tiles().front()) > 0;
    }));
    ASSERT_EQ(windows->GetCurrentWindowType(), CLinescanViewXY::kWindowType);
    CDialogBarWithPipesWindow* bar = BarWindow(*windows, RecordingDialogBar::LineScanXy);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(WaitProcessingEvents([&] { return bar->isVisible(); }));
    EXPECT_EQ(view->LineKnots().value_or(std::vector<OverlayPoint>{}),
              (std::vector<OverlayPoint>{{0, kSide / 2}, {kSide, kSide / 2}}))
        << "the middle row";

    // A line drawn upwards to the right becomes the scan field of the next scan.
    const double rotationBefore = m_recording->Read(&COleRecording::m_rotation);
    QTest::mousePress(view, Qt::LeftButton, {}, At(view, 40, 190));
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(view, At(view, 40 + 40 * step, 190 - 30 * step));
    QTest::mouseRelease(view, Qt::LeftButton, {}, At(view, 200, 70));
    double centreX = 0, centreY = 0, angle = 0, length = 0;
    ASSERT_TRUE(view->GetLineCentreX(centreX));
    ASSERT_TRUE(view->GetLineCentreY(centreY));
    ASSERT_TRUE(view->GetLineAngle(angle));
    ASSERT_TRUE(view->GetLineLength(length));
    EXPECT_GT(angle, 30.0);
    EXPECT_NE(angle, rotationBefore);
    EXPECT_NEAR(m_recording->Read(&COleRecording::m_rotation), angle, 1e-9);
    EXPECT_NEAR(m_recording->Read(&COleRecording::m_sample0X) * kMetresPerMicrometre, centreX,
                1e-12);
    EXPECT_NEAR(m_recording->Read(&COleRecording::m_sample0Y) * kMetresPerMicrometre, centreY,
                1e-12);
    const double width = m_recording->Read(&COleRecording::m_samplesPerLine) *
                         m_recording->Read(&COleRecording::m_sampleSpacing) *
                         kMetresPerMicrometre;
    EXPECT_NEAR(width, length, length * 1e-6) << "the field is as long as the line";

    // A continuous line scan into the document: its profiles are drawn while it runs.
    test_support::Put(m_recording.get(), "ScanMode", platform::Variant("Line"));
    test_support::Put(m_recording.get(), "LinesPerPlane", platform::Variant(1));
    ASSERT_TRUE(platform::callMethod(m_session, kStartContinuousScan).ok());
    CRecordingDocument* scanned = nullptr;
    CLinescanViewXY* following = nullptr;
    ASSERT_TRUE(WaitProcessingEvents(
        [&] {
            scanned = NewestDocument();
            CRecordingWindowManager* w = WindowsOf(scanned);
            following = w ? dynamic_cast<CLinescanViewXY*>(w->GetActiveWindow()) : nullptr;
            return following && following->isVisible() && following->ImmediateDraws() > 2;
        },
        kServerWaitMs))
        << "the window drew newer lines as they came";
    const QImage shot = following->grab().toImage();
    (void)shot.save("/tmp/linescan_xy_running.png");
    // The first two channels' default colours.
    const QRect image = ToQRect(following->Tiles().at(0));
    const int red = CountPixelsNear(shot, qRgb(255, 0, 0), image);
    const int green = CountPixelsNear(shot, qRgb(0, 255, 0), image);
    EXPECT_GT(red, 50) << "a curve or the frame in red";
    EXPECT_GT(green, 50) << "a curve in green";
    EXPECT_EQ(following->CallsOffUiThread(), 0);
    EXPECT_EQ(view->CallsOffUiThread(), 0);
    ASSERT_TRUE(m_recording->Halt());
    ASSERT_TRUE(WaitForScanEnd());
}

} // namespace
} // namespace ostra
