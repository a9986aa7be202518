// The topography window on a scanned 20-plane stack, the offline instrument in a separate mavik:
// switched to from the display bar, it computes the surface on its job; the flat pane's
// "Height" shows the depth palette, "Filled" the relief, "Profile" the profile of a dragged
// line, and a manual-tilt drag changes the display image.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/ui/topography_iso_lines_view.h>
#include <data-server/analysis/topography/ui/topography_pseudo3d_view.h>
#include <data-server/analysis/topography/ui/topography_table_view.h>
#include <data-server/analysis/topography/ui/topography_view.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/panels/bars/ui/topography_dialog_bar_window.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>

#include <platform/testing/qt_wait_until.h>

#include <data-server/panels/bars/zoom_dialog_bar.h>

#include <QDockWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>

namespace ostra {
namespace {

namespace T = TopographyBarId;
using platform::testing::WaitProcessingEvents;

class TopographyWindowOnScan : public test_support::ScanJobProcessTest {
protected:
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        m_area.resize(1200, 1000);
        m_area.show();
        m_host.mdiArea = &m_area;
        RegisterRecordingViews();
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }
    void ScanStack() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", 64, 64));
        test_support::Put(m_recording.get(), "PlanesPerVolume", platform::Variant(20));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
    }
    CTopographyDialogBar* Bar() {
        QDockWidget* dock = m_windows->Bar(RecordingDialogBar::Topography);
        auto* window = dock ? dynamic_cast<CTopographyDialogBarWindow*>(dock->widget()) : nullptr;
        return window ? &window->State() : nullptr;
    }
    std::vector<std::uint8_t> DisplayHeights() {
        CImageContainer* display = m_doc->GetFurtherImageContainer(2, false);
        const auto plane = display ? ReadHeightPlane(*display, 0) : std::nullopt;
        return plane ? plane->heights : std::vector<std::uint8_t>{};
    }
    // The bar's choice, and its command as the bar's window hands it to the window.
    void Choose(CTopographyView* view, std::int32_t group, int item) {
        CTopographyDialogBar* bar = Bar();
        bar->ChoosePopupItem(group, item);
        if (group != T::kDiagram)
            (void)bar->UserClick(group);
        (void)view->OnCommand(group, 0);
    }
    // The pane's picture, and under a real X server the whole screen as it shows, into the
    // folder KYR_SHOT_DIR names.
    static void Shot(QWidget* w, const char* name) {
        const char* shots = std::getenv("KYR_SHOT_DIR");
        if (!shots)
            return;
        const QString folder = QString::fromUtf8(shots) + "/";
        (void)w->grab().save(folder + name);
        if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
            // The screen shows what was painted once the server has drawn it.
            platform::testing::ProcessEventsFor(std::chrono::milliseconds(300));
            (void)QProcess::execute(QStringLiteral("import"),
                                    {QStringLiteral("-window"), QStringLiteral("root"),
                                     folder + QStringLiteral("screen_") + name});
        }
    }

    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
};

int Count(const QImage& image, const std::function<bool(QColor)>& is) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += is(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

TEST_F(TopographyWindowOnScan, AScannedStackShowsItsSurfaceReliefProfileAndTilt) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    ASSERT_TRUE(m_windows->SwitchToWindowType(CTopographyView::kWindowType, false, false));
    auto* view = dynamic_cast<CTopographyView*>(m_windows->View(CTopographyView::kWindowType));
    ASSERT_TRUE(view) << "window type 25 is the topography window";
    m_windows->Frame()->Outer()->resize(1100, 900);
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->SurfacesShown() >= 1; }))
        << "the surface pass on the job: pending " << view->Passes().IsPending() << " running "
        << view->Passes().IsRunning() << " serial " << view->Passes().LatestSerial() << " raw "
        << view->Passes().HasCompleteRawHeightMap();
    CTopographyDialogBar* bar = Bar();
    ASSERT_TRUE(bar);
    ASSERT_FALSE(DisplayHeights().empty());

    // "Height" in 2D: the depth palette, blue at the low and red at the high surface.
    Choose(view, T::kDisplay2d, 1);
    CTopographyIsoLinesView* flat = view->GetImagePane();
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->Pane(1) != nullptr; }));
    const QImage heights = flat->RenderPicture();
    Shot(flat, "topography_height.png");
    const int coloured =
        Count(heights, [](QColor c) { return c.blue() > 150 || c.red() > 150 || c.green() > 150; });
    EXPECT_GT(Count(heights, [](QColor c) { return c.saturation() > 150; }), 64 * 64 / 2)
        << "the surface in the depth palette";
    EXPECT_GT(coloured, 0);

    // Iso-lines over "Height", the image fitted into the pane: black lines on the depth palette,
    // the legend from blue at 0 to red at the top beside it.
    Choose(view, T::kDisplayIso, 1);
    if (CZoomDialogBar* zoom = view->Links().Refs().zoomBar) {
        (void)zoom->SetAuto(true);
        (void)view->OnCommand(1014, 0);
    }
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->Pane(1) != nullptr; }));
    const QImage iso = flat->RenderPicture();
    Shot(flat, "topography_iso_height.png");
    EXPECT_GT(Count(iso, [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }),
              0)
        << "the legend's blue";
    EXPECT_GT(Count(iso, [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 60; }),
              0)
        << "the legend's red";
    if (CZoomDialogBar* zoom = view->Links().Refs().zoomBar) {
        (void)zoom->SetAuto(false);
        zoom->SetZoomStep(0);
        (void)view->OnCommand(9040, 0);
    }

    // "Filled": the relief pane instead of the flat one.
    Choose(view, T::kDisplay3d, 2);
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->Pane(0) && !view->Pane(1); }));
    CTopographyPseudo3dView* relief = view->GetReliefPane();
    EXPECT_EQ(relief->DisplayMode(), T::kFilled);
    Shot(relief, "topography_relief.png");
    EXPECT_GT(Count(relief->grab().toImage(), [](QColor c) { return c != Qt::white; }), 500);

    // "Profile" in 2D: a line dragged over the flat pane reaches the profile and its table.
    Choose(view, T::kDisplay2d, 1);
    Choose(view, T::kDiagram, 1);
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->Pane(1) && view->Pane(2); }));
    if (!bar->IsSetLineTool()) {
        ASSERT_TRUE(bar->UserClick(T::kSetLine));
    }
    EXPECT_EQ(flat->LineMouseMode(), CTopographyIsoLinesView::kProfileMouseMode);
    QTest::mousePress(flat, Qt::LeftButton, {}, QPoint(4, 8));
    QTest::mouseMove(flat, QPoint(30, 30));
    QTest::mouseMove(flat, QPoint(60, 40));
    QTest::mouseRelease(flat, Qt::LeftButton, {}, QPoint(60, 40));
    ASSERT_TRUE(WaitProcessingEvents([&] {
        const auto& line = view->GetTablePane()->Line();
        return line.x1 == 4 && line.y1 == 8 && line.x2 == 60 && line.y2 == 40;
    })) << view->GetTablePane()->Line().x1
        << "," << view->GetTablePane()->Line().y1 << " " << view->GetTablePane()->Line().x2 << ","
        << view->GetTablePane()->Line().y2;
    Shot(view, "topography_profile.png");

    // A manual-tilt drag tilts the display image.
    const std::vector<std::uint8_t> before = DisplayHeights();
    ASSERT_TRUE(bar->UserClick(T::kManualTilt));
    (void)view->OnCommand(T::kManualTilt, 0);
    ASSERT_TRUE(WaitProcessingEvents([&] { return flat->TiltBar(true)->isVisible(); }));
    QTest::mousePress(flat, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(flat, QPoint(40, 10));
    QTest::mouseMove(flat, QPoint(70, 10));
    QTest::mouseRelease(flat, Qt::LeftButton, {}, QPoint(70, 10));
    EXPECT_NEAR(bar->ManualTiltX(), 0.3, 1e-9);
    EXPECT_NE(DisplayHeights(), before) << "the tilted surface";
}

} // namespace
} // namespace ostra
