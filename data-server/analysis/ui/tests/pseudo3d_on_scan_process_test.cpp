// The 2.5-D window of a scanned document, with the data server in the test and the offline
// instrument in a separate mavik: a scanned stack of 256 x 256 planes switched to 2.5-D by the
// display bar draws its relief in each mode of the 2.5-D bar with three labelled axes, copies its
// values, turns under a drag to the left, draws another relief for another plane on the slice
// bar, and the print preview prints it.
#include <data-server/analysis/ui/tests/pseudo3d_scan_fixture.h>

#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/panels/bars/pseudo3d_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/printing/preview/ui/recording_view_print_preview.h>
#include <data-server/recording/ui/tests/bar_window_access.h>

#include <platform/testing/command_output.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <set>

namespace ostra {
namespace {

using platform::testing::CommandOutput;
using platform::testing::WaitProcessingEvents;

constexpr std::int32_t kReliefPreviewButton = 1104;

QImage ReliefShot(CPseudo3dView& view) {
    const ClipRect& r = view.ControlLayout().relief;
    return view.grab(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top)).toImage();
}

using test_support::PictureColours;

class Pseudo3dOnScan : public test_support::Pseudo3dScanFixture {};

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
    CPseudo3dView* view = ShowPseudo3d(*windows);
    ASSERT_TRUE(view);
    CDialogBarWithPipesWindow* display =
        test_support::BarWindow(*windows, RecordingDialogBar::Display);
    ASSERT_TRUE(display);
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
        const std::set<QRgb> colours = PictureColours(first);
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

    // Three labelled axes: the labels each axis places hold the text drawn in the window.
    for (std::int32_t kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        QImage scratch(first.size(), QImage::Format_RGB32);
        QPainter painter(&scratch);
        ReliefAxisDrawn placed;
        ASSERT_TRUE(view->Renderer()->DrawAxis(painter, kind, {0, 0, first.width(), first.height()},
                                               nullptr, 10, true, &placed));
        ASSERT_FALSE(placed.labels.empty());
        int inked = 0;
        for (const QRect& label : placed.labels)
            for (int y = label.top(); y <= label.bottom(); ++y)
                for (int x = label.left(); x <= label.right(); ++x)
                    inked += first.rect().contains(x, y) && (first.pixel(x, y) & 0xFFFFFF) == 0;
        EXPECT_GT(inked, 10) << "a label's text beside the axis";
    }
    // Copy values: the matrix of the drawn profiles as text.
    view->CopyValues(false);
    EXPECT_TRUE(WaitProcessingEvents([] {
        return QGuiApplication::clipboard()->text().startsWith(QStringLiteral("\tX: 0.00"));
    })) << QGuiApplication::clipboard()->text().left(40).toStdString();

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
    EXPECT_GT(PictureColours(printed).size(), 5u) << "the relief is on the page";
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)QFile::copy(pdf, QString::fromUtf8(shots) + QStringLiteral("/pseudo3d.pdf"));
    EXPECT_EQ(view->CallsOffUiThread(), 0);
}

} // namespace
} // namespace ostra
