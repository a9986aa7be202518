// The 2.5-D window of a scanned document, with the data server in the test and the offline
// instrument in a separate mavik: a scanned stack of 256 x 256 planes switched to 2.5-D by the
// display bar draws its relief in the palette's colours, a drag to the left turns it, another
// plane on the slice bar draws another relief, and the print preview prints it.
#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <data-server/analysis/ui/pseudo3d_view.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/panels/bars/pseudo3d_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/printing/preview/ui/recording_view_print_preview.h>
#include <data-server/recording/ui/tests/bar_window_access.h>

#include <platform/testing/command_output.h>

#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <set>

namespace ostra {
namespace {

using platform::testing::CommandOutput;
using platform::testing::WaitProcessingEvents;

constexpr std::int32_t kReliefDisplayButton = 1100;
constexpr std::int32_t kReliefPreviewButton = 1104;

QImage ReliefShot(CPseudo3dView& view) {
    const ClipRect& r = view.ControlLayout().relief;
    return view.grab(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top)).toImage();
}

std::set<QRgb> ReliefColours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
}

class Pseudo3dOnScan : public test_support::ScannedDocumentFixture {};

TEST_F(Pseudo3dOnScan, AScannedStackTurnsUnderTheMouseShowsAnotherPlaneAndPrints) {
    platform::setNonInteractive(true);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("relief.pdf");
    platform::presetFilePath("Print", pdf.toStdString());
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Stack", 256, 256));
    test_support::Put(m_recording.get(), "PlanesPerVolume", platform::Variant(3));
    CRecordingDocument* document = ScanOnce();
    ASSERT_TRUE(document);
    CRecordingWindowManager* windows = WindowsOf(document);
    ASSERT_TRUE(windows);
    ASSERT_TRUE(windows->ShowDialogBar(RecordingDialogBar::Display, true));
    CDialogBarWithPipesWindow* display =
        test_support::BarWindow(*windows, RecordingDialogBar::Display);
    ASSERT_TRUE(display);
    test_support::ClickBarButton(display, kReliefDisplayButton);
    ASSERT_TRUE(WaitProcessingEvents([&] { return windows->GetCurrentWindowType() == 11; }));
    auto* view = dynamic_cast<CPseudo3dView*>(windows->GetActiveWindow());
    ASSERT_TRUE(view);
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->isVisible() && view->ScreenDraws() > 0; }));
    // 256 samples a line: profiles every 5 pixels, in the view and on its bar.
    CPseudo3dDialogBar* bar = windows->GetViewReferences().pseudo3dBar;
    ASSERT_TRUE(bar);
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return view->Distance() == 5 && bar->GetDistance() == 5;
    })) << view->Distance()
        << " " << bar->GetDistance();
    view->SetPalette(1196);
    // Each drawing mode from the bar: the filled and the coloured reliefs in the rainbow's
    // colours, the profiles and the grid outlined in black (the profiles filled grey), and
    // white where no relief is.
    CDialogBarWithPipesWindow* reliefBar =
        test_support::BarWindow(*windows, RecordingDialogBar::Pseudo3d);
    ASSERT_TRUE(reliefBar);
    struct ModeCase {
        std::int32_t button;
        bool coloured;
        const char* shot;
        bool filledGrey; // the fill shows between the outlines (not in the grid's small cells)
    };
    QImage first;
    for (const ModeCase mode : {ModeCase{1075, false, "/pseudo3d-grid.png", false},
                                ModeCase{1074, false, "/pseudo3d-profiles.png", true},
                                ModeCase{1076, true, "/pseudo3d-filled.png", false},
                                ModeCase{1077, true, "/pseudo3d-coloured.png", false}}) {
        SCOPED_TRACE(mode.button);
        // The bar offers three modes; the coloured profiles are the host displays' (1077).
        if (mode.button == 1077)
            view->SetDisplayMode(mode.button);
        else
            test_support::ClickBarButton(reliefBar, mode.button);
        ASSERT_TRUE(WaitProcessingEvents([&] { return view->DisplayMode() == mode.button; }));
        first = ReliefShot(*view);
        const std::set<QRgb> colours = ReliefColours(first);
        EXPECT_TRUE(colours.count(0xFFFFFF)) << "white around the relief";
        std::int32_t rainbow = 0;
        for (int v = 0; v < 256; ++v)
            rainbow += colours.count(view->Renderer()->PaletteColour(static_cast<std::uint8_t>(v)));
        if (mode.coloured)
            EXPECT_GT(rainbow, 5) << "the rainbow's colours are drawn";
        else
            EXPECT_TRUE(colours.count(0) && (!mode.filledGrey || colours.count(0xCFCFCF)))
                << "outlined in black, filled grey";
        if (const char* shots = std::getenv("KYR_SHOT_DIR"))
            (void)first.save(QString::fromUtf8(shots) + QString::fromLatin1(mode.shot));
    }

    // A drag to the left turns the relief and draws it again at once.
    QScrollBar* turn = view->ScrollBar(Pseudo3dBar::kTurn);
    ASSERT_TRUE(turn);
    const std::int32_t draws = view->ScreenDraws();
    const QPoint from = view->rect().center();
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    for (int dx = 4; dx <= 40; dx += 4) {
        const QPoint to = from - QPoint(dx + 1, 0);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, from - QPoint(41, 0));
    EXPECT_EQ(turn->value(), 40);
    EXPECT_GT(view->ScreenDraws(), draws);
    const QImage turned = ReliefShot(*view);
    EXPECT_NE(turned, first);

    // The slice bar's next plane.
    CSliceDialogBar* slice = windows->GetViewReferences().sliceBar;
    ASSERT_TRUE(slice);
    ASSERT_GE(view->Links().ImageInfo().GetPlanes(), 2);
    slice->SetPlaneIndex(2, false);
    ASSERT_TRUE(view->OnCommand(SliceBarControl::kPlaneSlider, 0));
    EXPECT_EQ(view->PlaneIndex(), 1);
    ASSERT_TRUE(WaitProcessingEvents([&] { return ReliefShot(*view) != turned; }))
        << "another plane, another relief";

    // A click that comes while the display bar is still laid out again is not taken; a person
    // clicks again.
    bool previewed = false;
    for (int attempt = 0; attempt < 3 && !previewed; ++attempt) {
        test_support::ClickBarButton(display, kReliefPreviewButton);
        previewed = WaitProcessingEvents([&] { return windows->GetCurrentWindowType() == 22; },
                                         std::chrono::seconds(5));
    }
    ASSERT_TRUE(previewed);
    auto* preview = dynamic_cast<CRecordingViewPrintPreview*>(windows->GetActiveWindow());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->PreviewedView(), view);
    CDialogBarWithPipesWindow* printBar =
        test_support::BarWindow(*windows, RecordingDialogBar::Print);
    ASSERT_TRUE(printBar);
    ASSERT_TRUE(WaitProcessingEvents([&] { return printBar->isVisible(); }));
    test_support::ClickBarButton(printBar, PrintBarControl::kPrint);
    ASSERT_TRUE(WaitProcessingEvents([&] { return QFile(pdf).size() > 0; }));
    const QString page = dir.filePath("page");
    (void)CommandOutput("pdftoppm -r 40 -png -singlefile '" + pdf.toStdString() + "' '" +
                        page.toStdString() + "'");
    const QImage printed(page + QStringLiteral(".png"));
    ASSERT_FALSE(printed.isNull());
    EXPECT_GT(ReliefColours(printed).size(), 5u) << "the relief is on the page";
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)QFile::copy(pdf, QString::fromUtf8(shots) + QStringLiteral("/pseudo3d.pdf"));
    EXPECT_EQ(view->CallsOffUiThread(), 0);
}

} // namespace
} // namespace ostra
