// The 3-D window from end to end in the loaded data server, on a two-channel z-stack scanned on
// the offline instrument of a real mavik, with the test engines registered in this process: the
// strips, labels and panels are placed where the layout puts them; "Surface rendering from
// voxels" (1502) paints the engine's picture of the view, and the +5 degree button turns it; the
// menu offers no renderer in that mode; the series dialog of a single stack offers no time
// series, and "&Apply" of a turn about y of four views makes a new recording whose first view
// starts from the orientation shown; copy puts the picture on the clipboard, the print preview's
// page carries it; leaving the window stops its rendering and takes its bar away.
#include <data-server/module/tests/render_view3d_fixture.h>

#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/printing/preview/ui/recording_view_print_preview.h>

#include <platform/testing/command_output.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace ostra {
namespace {

using testing::Eventually;
using testing::Log;
using testing::RenderView3dProcess;

TEST_F(RenderView3dProcess, PaintsTheEnginesPictureTurnsItAndRendersASeries) {
    ASSERT_NO_FATAL_FAILURE(ScanStackIn3d());
    // The strips sit where the layout puts them, the render rectangle right of the column.
    const View3dLayout& layout = m_view->Layout();
    for (int i = 0; i < kView3dStrips; ++i) {
        CKyrToolbarControl* strip = m_view->Strip(View3dStrip(i));
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->geometry(), layout.strips[std::size_t(i)]) << i;
    }
    const QRect corner = layout.panels[std::size_t(View3dPanel::Corner)];
    EXPECT_EQ(corner.bottomLeft(), QPoint(0, m_view->height() - 1));
    EXPECT_EQ(layout.render.left(), corner.width());
    EXPECT_EQ(layout.render.bottom(), corner.top() - 1);
    EXPECT_EQ(layout.render.right(), m_view->width() - 1);
    const QImage shot = m_view->grab().toImage();
    EXPECT_EQ(shot.pixelColor(corner.center()), m_view->palette().button().color());
    const QRect label = layout.labels[std::size_t(View3dLabel::Vertical)];
    bool drawn = false;
    for (int x = label.left(); x <= label.right() && !drawn; ++x)
        for (int y = label.top(); y <= label.bottom() && !drawn; ++y)
            drawn = shot.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_TRUE(drawn) << "the label's picture";

    // Mode 2: the engine prepares the view and the window paints its picture.
    ASSERT_NO_FATAL_FAILURE(ClickBar(Render3dStrip::Surface, Render3dBarId::kSurfaceVoxel));
    ASSERT_TRUE(Eventually([&] { return m_view->Model().Mode() == SurfaceVoxels; }));
    ASSERT_TRUE(Eventually([&] { return Log().Count("Prepare 0 0") >= 1; }));
    ASSERT_TRUE(Eventually([&] {
        const QColor c = PictureCentre();
        return c != QColor(Qt::white) && c.green() == 0 && c.blue() == 0;
    })) << PictureCentre().name().toStdString();
    EXPECT_FALSE(m_view->Controller()->IsVisible()) << "no render window over the picture";
    const auto items = m_view->ContextMenuItems();
    EXPECT_EQ(std::count(items.begin(), items.end(), RenderView3dId::kMenuRenderer), 0);

    // +5 degrees about y: the engine is given the turned view, the picture shows it.
    ASSERT_NO_FATAL_FAILURE(ClickStrip(View3dStrip::YPlus, 1521));
    ASSERT_TRUE(Eventually([&] { return Log().Count("Prepare 0 5") >= 1; }));
    ASSERT_TRUE(Eventually([&] { return PictureCentre().blue() == 5; }));

    // A drag of 20 pixels to the right turns 5 degrees more about the vertical axis.
    const QPoint centre = layout.render.center();
    QTest::mousePress(m_view, Qt::LeftButton, {}, centre);
    QTest::mouseMove(m_view, centre + QPoint(20, 0));
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, centre + QPoint(20, 0));
    ASSERT_TRUE(Eventually([&] { return PictureCentre().blue() == 10; }))
        << PictureCentre().name().toStdString();
    // Back to the view the button gave.
    ASSERT_NO_FATAL_FAILURE(ClickStrip(View3dStrip::YMinus, 1523));
    ASSERT_TRUE(Eventually([&] { return PictureCentre().blue() == 5; }));

    // While the worker is busy a drag asks for no more renderings; the release renders once.
    std::atomic<bool> hold{true};
    Log().onView = [&](int, CProgressThread*) {
        while (hold.load())
            std::this_thread::yield();
    };
    const int prepared = Log().Views();
    QTest::mousePress(m_view, Qt::LeftButton, {}, centre);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(m_view, centre + QPoint(8 * step, 0));
    ASSERT_TRUE(Eventually([&] { return Log().Views() == prepared + 1; }));
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(Log().Views(), prepared + 1) << "one rendering while busy";
    hold = false;
    ASSERT_TRUE(Eventually([&] { return !m_view->Controller()->IsBusy(); }));
    Log().onView = nullptr;
    // Turned back by the same 8 degrees in the other direction, as a drag back.
    QTest::mouseMove(m_view, centre + QPoint(32, 0));
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, centre + QPoint(32, 0));
    ASSERT_TRUE(Eventually([&] { return Log().Views() >= prepared + 2; }));
    ASSERT_NO_FATAL_FAILURE(ClickStrip(View3dStrip::YMinus, 1523));
    ASSERT_NO_FATAL_FAILURE(ClickStrip(View3dStrip::YMinus, 1522));
    ASSERT_NO_FATAL_FAILURE(ClickStrip(View3dStrip::YMinus, 1522));
    ASSERT_NO_FATAL_FAILURE(ClickStrip(View3dStrip::YMinus, 1522));
    ASSERT_TRUE(Eventually([&] { return PictureCentre().blue() == 5; }))
        << PictureCentre().name().toStdString();

    // A single stack offers no time series; a turn about y of four views starts from the
    // orientation shown, not from the dialog's start view.
    ASSERT_TRUE(m_view->OnCommand(Render3dBarId::kSeries, 0));
    CRenderSeriesDialog* series = m_windows->GetViewReferences().renderSeries;
    ASSERT_TRUE(series);
    EXPECT_FALSE(series->IsTimeSeriesAllowed());
    series->ChooseMode(TurnAroundY);
    series->ChooseNumber(4);
    series->ChooseDifference(10);
    const std::size_t before = Recordings().GetDocuments().size();
    series->Apply();
    ASSERT_TRUE(Eventually([&] { return Recordings().GetDocuments().size() == before + 1; }));
    CRecordingDocument* result = Recordings().GetDocuments().back();
    ASSERT_TRUE(Eventually([&] { return !result->IsOperationRunning(); }));
    const ImageDimensions d = result->GetImageContainer()->GetDimensions();
    EXPECT_EQ(d.channels, 3u);
    EXPECT_EQ(d.planes, 4u);
    EXPECT_EQ(int(d.samples), layout.render.width());
    std::uint8_t blue = 0;
    ASSERT_TRUE(result->GetImageContainer()->ReadLine(2, 0, 0, 0, 1, SampleType::k8Bit, &blue));
    EXPECT_EQ(blue, 5) << "the first view is the one shown";
    ASSERT_TRUE(result->GetImageContainer()->ReadLine(2, 0, 3, 0, 1, SampleType::k8Bit, &blue));
    EXPECT_EQ(blue, 35);

    // Copy: the picture of the render rectangle.
    ASSERT_TRUE(m_windows->SwitchToWindowType(CRenderView3d::kWindowType, false, false));
    ASSERT_TRUE(m_view->OnCommand(1011, 0));
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), layout.render.size());

    // The print preview of the window prints the picture.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("view3d.pdf");
    platform::presetFilePath("Print", pdf.toStdString());
    CDialogBarWithPipesWindow* display =
        test_support::BarWindow(*m_windows, RecordingDialogBar::Display);
    bool previewed = false;
    for (int attempt = 0; attempt < 3 && !previewed; ++attempt) {
        test_support::ClickBarButton(display, DisplayBarButton::kPrintPreview);
        previewed = platform::uiQueue().runUntil(
            [&] {
                QApplication::processEvents();
                return m_windows->GetCurrentWindowType() == 22;
            },
            5000);
    }
    ASSERT_TRUE(previewed);
    auto* preview = dynamic_cast<CRecordingViewPrintPreview*>(m_windows->GetActiveWindow());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->PreviewedView(), m_view);
    CDialogBarWithPipesWindow* printBar =
        test_support::BarWindow(*m_windows, RecordingDialogBar::Print);
    ASSERT_TRUE(printBar);
    ASSERT_TRUE(Eventually([&] { return printBar->isVisible(); }));
    test_support::ClickBarButton(printBar, PrintBarControl::kPrint);
    ASSERT_TRUE(Eventually([&] { return QFile(pdf).size() > 0; }));
    const QString page = dir.filePath("page");
    (void)platform::testing::CommandOutput("pdftoppm -r 40 -png -singlefile '" + pdf.toStdString() +
                                           "' '" + page.toStdString() + "'");
    const QImage printed(page + QStringLiteral(".png"));
    ASSERT_FALSE(printed.isNull()) << "pdftoppm rendered no page";
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)printed.save(QString::fromUtf8(shots) + QStringLiteral("/view3d-page.png"));
    int marked = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x) {
            const QColor c = printed.pixelColor(x, y);
            marked += c.red() < 40 && c.green() < 40 && c.blue() < 40 ? 1 : 0;
        }
    EXPECT_GT(marked, printed.width() * printed.height() / 20) << "the dark picture is on the page";
    platform::presetFilePath("Print", std::nullopt);

    // Leaving the window: no rendering left running, the bar gone.
    ASSERT_TRUE(m_windows->SwitchToWindowType(2, false, false));
    ASSERT_TRUE(Eventually([&] { return !m_bar->isVisible(); }));
    EXPECT_FALSE(m_view->Controller()->IsBusy());
}

} // namespace
} // namespace ostra
