// The line-scan xy window on the offline instrument of a separate mavik, with the session of the
// data server in this test: an xy scan switched to line select shows the middle row, a line
// dragged with the mouse becomes the scan parameters' line (centre, angle and length read back
// from the recording), and a line scan started then draws the profiles of its newest line across
// the image while it runs, on the user-interface thread only. The acquisition headers name
// members "slots", which Qt's headers make a keyword: they come first.
#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <data-server/analysis/linescan_xy_profiles.h>
#include <data-server/analysis/ui/linescan_view_xy.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/linscan_xy_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/session/scan_field_units.h>
#include <data-server/views/ui/tests/selection_view_mouse.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QTest>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace ostra {
namespace {

using test_support::BarWindow;
using test_support::ClickBarButton;

constexpr std::int32_t kXyScanSide = 256;

class LinescanXyOnTheInstrument : public test_support::ScannedDocumentFixture {
protected:
    // Runs this thread's events and the data server's posted work until `done`.
    static bool Wait(const std::function<bool()>& done) {
        return platform::testing::WaitUntil(
            done,
            [] {
                platform::testing::ProcessEventsOnce();
                (void)platform::uiQueue().processPending();
            },
            std::chrono::milliseconds(kServerWaitMs));
    }
    // The window point of an image pixel.
    static QPoint At(CLinescanViewXY* view, double x, double y) {
        const QRect tile = ToQRect(view->Tiles().at(0));
        const IViewImageInfo& image = view->Links().ImageInfo();
        return {tile.left() + int(x * tile.width() / image.GetSamples()),
                tile.top() + int(y * tile.height() / image.GetLines())};
    }
};

TEST_F(LinescanXyOnTheInstrument, ADraggedLineIsTheNextLineScanWhoseProfilesFollowTheScan) {
    platform::setNonInteractive(true);
    // The xy scan on which a line scan's line is chosen.
    ASSERT_NO_FATAL_FAILURE(SetUpScan("LineSelect", kXyScanSide, kXyScanSide));
    CRecordingDocument* doc = ScanOnce();
    ASSERT_TRUE(doc);
    CRecordingWindowManager* windows = WindowsOf(doc);
    ASSERT_TRUE(windows);
    windows->Frame()->Outer()->resize(900, 800);
    CDialogBarWithPipesWindow* display = BarWindow(*windows, RecordingDialogBar::Display);
    ASSERT_TRUE(display);
    ClickBarButton(display, DisplayBarButton::kLineSelect);
    CLinescanViewXY* view = nullptr;
    ASSERT_TRUE(Wait([&] {
        view = dynamic_cast<CLinescanViewXY*>(windows->GetActiveWindow());
        return view && view->isVisible() && !view->Tiles().empty() &&
               RectWidth(view->Tiles().front()) > 0;
    }));
    ASSERT_EQ(windows->GetCurrentWindowType(), CLinescanViewXY::kWindowType);
    CDialogBarWithPipesWindow* bar = BarWindow(*windows, RecordingDialogBar::LineScanXy);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(Wait([&] { return bar->isVisible(); }));
    const IViewImageInfo& shown = view->Links().ImageInfo();
    const double w = shown.GetSamples();
    const double h = shown.GetLines() / 2;
    EXPECT_EQ(view->LineKnots().value_or(std::vector<OverlayPoint>{}),
              (std::vector<OverlayPoint>{{0, h}, {w, h}}))
        << "the middle row";

    // The next scan is a line scan: a line drawn upwards to the right becomes its scan field.
    test_support::Put(m_recording.get(), "ScanMode", platform::Variant("Line"));
    test_support::Put(m_recording.get(), "LinesPerPlane", platform::Variant(1));
    const double rotationBefore = m_recording->Read(&COleRecording::m_rotation);
    QTest::mousePress(view, Qt::LeftButton, {}, At(view, w * 0.40, w * 0.56));
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(view, At(view, w * (0.40 + 0.04 * step), w * (0.56 - 0.03 * step)));
    QTest::mouseRelease(view, Qt::LeftButton, {}, At(view, w * 0.56, w * 0.44));
    double centreX = 0, centreY = 0, angle = 0, length = 0;
    ASSERT_TRUE(view->GetLineCentreX(centreX));
    ASSERT_TRUE(view->GetLineCentreY(centreY));
    ASSERT_TRUE(view->GetLineAngle(angle));
    ASSERT_TRUE(view->GetLineLength(length));
    EXPECT_GT(angle, 30.0);
    EXPECT_NE(angle, rotationBefore);
    EXPECT_NEAR(m_recording->Read(&COleRecording::m_rotation), angle, 1e-9);
    // The scanners place the centre to within their steps, far less than a pixel of the image.
    const double pixel = shown.GetVoxelSizeX();
    EXPECT_NEAR(m_recording->Read(&COleRecording::m_sample0X) * kMetresPerMicrometre, centreX,
                pixel);
    EXPECT_NEAR(m_recording->Read(&COleRecording::m_sample0Y) * kMetresPerMicrometre, centreY,
                pixel);
    const double width = m_recording->Read(&COleRecording::m_samplesPerLine) *
                         m_recording->Read(&COleRecording::m_sampleSpacing) * kMetresPerMicrometre;
    EXPECT_NEAR(width, length, length * 1e-6) << "the field is as long as the line";

    // A continuous line scan into the document: its profiles are drawn while it runs.
    ASSERT_TRUE(platform::callMethod(m_session, kStartContinuousScan).ok());
    CRecordingDocument* scanned = nullptr;
    CLinescanViewXY* following = nullptr;
    ASSERT_TRUE(Wait([&] {
        scanned = NewestDocument();
        CRecordingWindowManager* w = WindowsOf(scanned);
        following = w ? dynamic_cast<CLinescanViewXY*>(w->GetActiveWindow()) : nullptr;
        return following && following->isVisible() && following->ImmediateDraws() > 2;
    })) << "the window drew newer lines as they came";
    // The curves are the pixels that change when the profiles are left out (the bar's Spline
    // down without a recorded path draws none): in the colours of the shown channels, or the
    // bar's colour for a single one, and the frame in the bar's colour.
    CLinscanXyDialogBar* xyBar = following->Links().Refs().linscanXyBar;
    const CChannelsDialogBar* channels = following->Links().Refs().channelsBar;
    ASSERT_TRUE(xyBar && channels && channels->Control());
    std::vector<std::uint32_t> shownColours;
    for (int c = 0; c < channels->Control()->ChannelCount(); ++c)
        if (const std::uint32_t colour = channels->Control()->GetChannelColor(c); colour != 0)
            shownColours.push_back(colour);
    ASSERT_FALSE(shownColours.empty());
    const QImage with = following->grab().toImage().convertToFormat(QImage::Format_RGB32);
    (void)with.save("/tmp/linescan_xy_running.png");
    (void)xyBar->SetCheck(LinscanXyButton::kSpline, true);
    const QImage without = following->grab().toImage().convertToFormat(QImage::Format_RGB32);
    (void)xyBar->SetCheck(LinscanXyButton::kSetLine, true);
    const auto near = [](QRgb p, std::uint32_t colour) {
        return std::abs(qRed(p) - int(colour & 0xFF)) < 40 &&
               std::abs(qGreen(p) - int((colour >> 8) & 0xFF)) < 40 &&
               std::abs(qBlue(p) - int((colour >> 16) & 0xFF)) < 40;
    };
    int curvePixels = 0;
    int framePixels = 0;
    const QRect image = ToQRect(following->Tiles().at(0)) & with.rect();
    for (int y = image.top(); y <= image.bottom(); ++y)
        for (int x = image.left(); x <= image.right(); ++x) {
            const QRgb p = with.pixel(x, y);
            if (p == without.pixel(x, y))
                continue;
            framePixels += near(p, xyBar->GetLineColor());
            for (const std::uint32_t colour : shownColours)
                if (near(p,
                         LinescanCurveColour(shownColours.size(), xyBar->GetLineColor(), colour))) {
                    ++curvePixels;
                    break;
                }
        }
    EXPECT_GT(framePixels, 100) << "the frame in the bar's colour";
    EXPECT_GT(curvePixels, 100) << "the curves in their colours";
    EXPECT_EQ(following->CallsOffUiThread(), 0);
    EXPECT_EQ(view->CallsOffUiThread(), 0);
    ASSERT_TRUE(m_recording->Halt());
    ASSERT_TRUE(WaitForScanEnd());
}

} // namespace
} // namespace ostra
