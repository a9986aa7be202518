// The profile display of a two-channel 512 x 512 scan, the offline instrument in a separate
// mavik: the display bar's Profile button switches the window to it, a line dragged over the image
// with the mouse makes the diagram follow at every move, marker 1 dragged in the diagram moves its
// red circle along the line in the image, "Draw diagram in image" paints the profiles over the
// image, and the print preview of the display prints the image above the diagram. The
// acquisition headers name members "slots", which Qt's headers make a keyword: they come first.
#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/analysis/ui/profile_diagram_view.h>
#include <data-server/analysis/ui/profile_view_xy.h>
#include <data-server/analysis/ui/recording_view_profile.h>
#include <data-server/analysis/ui/tests/pixel_count.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/printing/preview/ui/recording_view_print_preview.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/command_output.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <string>

namespace ostra {
namespace {

namespace Prof = ProfileBarControl;
using platform::testing::CommandOutput;
using platform::testing::WaitProcessingEvents;
using test_support::BarWindow;
using test_support::ClickBarButton;

constexpr std::int32_t kProfileScanSide = 512;

// Whether a row band of the page holds anything darker than near-white.
bool PageBandHoldsInk(const QImage& page, int top, int bottom) {
    for (int y = std::max(top, 0); y < std::min(bottom, page.height()); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y).lightness() < 200)
                return true;
    return false;
}

class ProfileOfAScan : public test_support::ViewsInAreaProcessTest {
protected:
    void SetUp() override {
        ViewsInAreaProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        OpenWindowsInArea(1400, 1000);
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", kProfileScanSide, kProfileScanSide));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        m_windows->Frame()->Outer()->resize(900, 950);
    }

    CProfileDialogBar& Bar() { return *m_windows->GetViewReferences().profileBar; }
    // The window point of an image point of the image pane.
    QPoint At(double x, double y) {
        const QRect tile = ToQRect(m_display->ImagePane()->Tiles().at(0));
        return {tile.left() + int(x * tile.width() / kProfileScanSide),
                tile.top() + int(y * tile.height() / kProfileScanSide)};
    }
    QImage ImageShot() {
        return m_display->ImagePane()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    CRecordingViewProfile* m_display = nullptr;
};

TEST_F(ProfileOfAScan, TheDiagramFollowsTheDraggedLineAndTheMarkerCirclesFollowTheDiagram) {
    platform::setNonInteractive(true);
    CDialogBarWithPipesWindow* displayBar = BarWindow(*m_windows, RecordingDialogBar::Display);
    ASSERT_TRUE(displayBar);
    ClickBarButton(displayBar, DisplayBarButton::kProfile);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        m_display = dynamic_cast<CRecordingViewProfile*>(m_windows->GetActiveWindow());
        return m_display && m_display->isVisible() && m_display->ImagePane()->isVisible() &&
               !m_display->ImagePane()->Tiles().empty();
    }));
    CDialogBarWithPipesWindow* bar = BarWindow(*m_windows, RecordingDialogBar::Profile);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(WaitProcessingEvents([&] { return bar->isVisible(); }));
    CProfileViewXY* image = m_display->ImagePane();
    CProfileDiagramView* diagram = m_display->DiagramPane();
    ASSERT_TRUE(diagram->Diagram()) << "the default line's profile";
    EXPECT_EQ(diagram->Line().knots, (std::vector<ProfileKnot>{{0, 256}, {512, 256}}));
    // A white line, so that only the marker circles are red.
    Bar().SetSelectedColor(0xFFFFFF);
    (void)m_display->OnCommand(Prof::kColorGrid, 0);

    // A new line dragged from (60, 100) to (460, 400): the diagram holds the line of each move.
    QTest::mousePress(image, Qt::LeftButton, {}, At(60, 100));
    for (int step = 1; step <= 5; ++step) {
        QTest::mouseMove(image, At(60 + 80 * step, 100 + 60 * step));
        const std::optional<ProfileLine> line = image->GetLineKnots();
        ASSERT_TRUE(line && line->knots.size() == 2) << step;
        EXPECT_EQ(diagram->Line().knots, line->knots) << step;
        EXPECT_NEAR(line->knots[1].x, 60 + 80 * step, 3.0) << step;
    }
    QTest::mouseRelease(image, Qt::LeftButton, {}, At(460, 400));
    ASSERT_TRUE(WaitProcessingEvents([&] {
        const std::optional<ProfileLine> line = image->GetLineKnots();
        return line && line->knots.size() == 2 && std::abs(line->knots[0].x - 60) < 3 &&
               diagram->Line().knots == line->knots;
    }));
    const ProfileLine line = *image->GetLineKnots();
    CDiagramWithText* chart = diagram->Diagram();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->YData.size(), 2u) << "both scanned channels";
    EXPECT_GE(chart->GetXData(0)->Count, 1000);

    // Marker 1, then dragged to nine tenths of the diagram's width.
    ClickBarButton(bar, Prof::kMarker1);
    ASSERT_TRUE(WaitProcessingEvents([&] { return image->Markers().shown1; }));
    const double length =
        std::hypot(line.knots[1].x - line.knots[0].x, line.knots[1].y - line.knots[0].y);
    const auto circleAt = [&](double metres) {
        const double along = metres / image->Links().ImageInfo().GetVoxelSizeX() / length;
        return At(line.knots[0].x + along * (line.knots[1].x - line.knots[0].x),
                  line.knots[0].y + along * (line.knots[1].y - line.knots[0].y));
    };
    const auto redNear = [&](const QPoint& p) {
        return test_support::CountPixelsNear(ImageShot(), qRgb(255, 0, 0),
                                             QRect(p - QPoint(14, 14), QSize(29, 29)));
    };
    const double before = image->Markers().distance1;
    ASSERT_TRUE(WaitProcessingEvents([&] { return redNear(circleAt(before)) > 4; }));
    CDiagramPane& pane = diagram->DiagramWindow();
    const ChartRect plot = chart->PlotRect;
    const double count = chart->GetXData(0)->Count - 1;
    const int y = (plot.top + plot.bottom) / 2;
    const int grab = plot.left + int(std::lround(chart->LeftMarker / count * plot.Width()));
    const int drop = plot.left + plot.Width() * 9 / 10;
    QTest::mousePress(&pane, Qt::LeftButton, {}, QPoint(grab, y));
    QTest::mouseMove(&pane, QPoint((grab + drop) / 2, y));
    QTest::mouseMove(&pane, QPoint(drop, y));
    QTest::mouseRelease(&pane, Qt::LeftButton, {}, QPoint(drop, y));
    ASSERT_TRUE(WaitProcessingEvents([&] { return image->Markers().distance1 > 2 * before; }));
    const double after = image->Markers().distance1;
    EXPECT_TRUE(WaitProcessingEvents([&] { return redNear(circleAt(after)) > 4; }))
        << "the red circle moved along the line";
    EXPECT_EQ(redNear(circleAt(before)), 0) << "and left its old place";

    // Draw diagram in image: the band's frame in the profile colour over the image.
    Bar().SetSelectedColor(0xFF00FF);
    (void)m_display->OnCommand(Prof::kColorGrid, 0);
    const int plain =
        test_support::CountPixelsNear(ImageShot(), qRgb(255, 0, 255), ImageShot().rect());
    ClickBarButton(bar, Prof::kDiagramInImage);
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return test_support::CountPixelsNear(ImageShot(), qRgb(255, 0, 255), ImageShot().rect()) >
               plain + 200;
    }));

    // The print preview prints the image in the upper half and the diagram in the lower half.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("profile.pdf");
    platform::presetFilePath("Print", pdf.toStdString());
    constexpr std::int32_t kPrintPreviewMode = 12;
    ASSERT_TRUE(
        WaitProcessingEvents([&] { return m_windows->CanSwitchToDisplayMode(kPrintPreviewMode); }));
    ClickBarButton(displayBar, 1104); // "Print Preview"
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_windows->GetCurrentWindowType() == 22; }));
    auto* preview = dynamic_cast<CRecordingViewPrintPreview*>(m_windows->GetActiveWindow());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->PreviewedView()->WindowType(), CRecordingViewProfile::kWindowType);
    EXPECT_GE(preview->Layout().Count(), 2) << "the image and the diagram";
    CDialogBarWithPipesWindow* printBar = BarWindow(*m_windows, RecordingDialogBar::Print);
    ASSERT_TRUE(printBar);
    ASSERT_TRUE(WaitProcessingEvents([&] { return printBar->isVisible(); }));
    ClickBarButton(printBar, PrintBarControl::kPrint);
    ASSERT_TRUE(WaitProcessingEvents([&] { return QFile(pdf).size() > 0; }));
    const std::string png = dir.filePath("page").toStdString();
    (void)CommandOutput("pdftoppm -r 50 -singlefile -png '" + pdf.toStdString() + "' '" + png +
                        "'");
    const QImage page(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(page.isNull()) << "pdftoppm rendered no page";
    EXPECT_TRUE(PageBandHoldsInk(page, page.height() / 10, page.height() / 2)) << "the image";
    EXPECT_TRUE(PageBandHoldsInk(page, page.height() / 2, page.height() * 9 / 10)) << "the diagram";
    platform::clearPresets();
}

} // namespace
} // namespace ostra
