// The 3-D window in the loaded data server on a two-channel z-stack scanned on the offline
// instrument of a real mavik, with the test engines registered in this process: the scan, the
// switch to "3D display mode" as a person clicks it, and the clicks of its bars and strips.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#pragma once

#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/graphics/volume/render3d_controller.h>
#include <data-server/graphics/volume/render_series_dialog.h>
#include <data-server/graphics/volume/tests/recording_engines.h>
#include <data-server/graphics/volume/ui/render_view3d.h>
#include <data-server/graphics/volume/volume_render_modes.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/windowed_session_process_fixture.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/render3d_dialog_bar.h>
#include <data-server/panels/bars/ui/render3d_dialog_bar_window.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/noninteractive.h>

#include <data-server/module/tests/window_actions.h>

#include <QDockWidget>
#include <QTest>

namespace ostra::testing {

using platform::Variant;

class RenderView3dProcess : public WindowedSessionProcessTest {
protected:
    void SetUp() override {
        Log().Reset();
        RegisterRecordingEngines();
        WindowedSessionProcessTest::SetUp();
        // Boxes answer at once (the offscreen platform has no OpenGL window to report).
        platform::setNonInteractive(true);
    }
    void TearDown() override {
        platform::setNonInteractive(false);
        WindowedSessionProcessTest::TearDown();
        UnregisterRecordingEngines();
        Log().Reset();
    }
    CSessionRecordingSet& Recordings() {
        return dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments());
    }
    // A z-stack of 32 planes of 64 x 64 in two channels, shown in the 3-D window.
    void ScanStackIn3d() {
        using test_support::Put;
        Put(m_recording.get(), "ScanMode", Variant("Stack"));
        Put(m_recording.get(), "SamplesPerLine", Variant(64));
        Put(m_recording.get(), "LinesPerPlane", Variant(64));
        Put(m_recording.get(), "PlanesPerVolume", Variant(32));
        test_support::AddScanTrack(*m_recording);
        ASSERT_TRUE(platform::call<IOstra::StartScan>(m_session).ok());
        ASSERT_TRUE(Eventually([&] {
            return !platform::call<IOstra::IsScanning>(m_session).valueOr(0) &&
                   !m_recording->IsHardwareScanning();
        }));
        ASSERT_EQ(Recordings().GetDocuments().size(), 1u);
        m_doc = Recordings().GetDocuments().back();
        ASSERT_TRUE(Eventually([&] { return !m_doc->IsOperationRunning(); }));
        ASSERT_EQ(m_doc->GetImageContainer()->GetDimensions().channels, 2u);
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        m_windows->Frame()->Outer()->resize(900, 700);
        // "3D display mode" on the display bar, as a person switches.
        CDialogBarWithPipesWindow* display =
            test_support::BarWindow(*m_windows, RecordingDialogBar::Display);
        ASSERT_TRUE(display);
        ASSERT_TRUE(Eventually([&] { return display->isVisible(); }));
        bool switched = false;
        for (int attempt = 0; attempt < 3 && !switched; ++attempt) {
            test_support::ClickBarButton(display, DisplayBarButton::kRender3d);
            switched = platform::uiQueue().runUntil(
                [&] {
                    QApplication::processEvents();
                    return m_windows->GetCurrentWindowType() == CRenderView3d::kWindowType;
                },
                5000);
        }
        ASSERT_TRUE(switched);
        m_view = dynamic_cast<CRenderView3d*>(m_windows->View(CRenderView3d::kWindowType));
        ASSERT_TRUE(m_view);
        QDockWidget* dock = m_windows->Bar(RecordingDialogBar::Render3d);
        m_bar = dock ? dynamic_cast<CRender3dDialogBarWindow*>(dock->widget()) : nullptr;
        ASSERT_TRUE(m_bar);
        ASSERT_TRUE(Eventually([&] { return m_view->isVisible() && m_bar->isVisible(); }));
        ASSERT_TRUE(Eventually([&] { return !m_view->Layout().render.isEmpty(); }));
    }
    void ClickBar(Render3dStrip strip, std::int32_t id) {
        CKyrToolbarControl* buttons = m_bar->StripWindow(strip);
        QRect r;
        ASSERT_TRUE(buttons->GetButtonRectById(id, r)) << id;
        QTest::mouseClick(buttons->window()->windowHandle(), Qt::LeftButton, {},
                          buttons->mapTo(buttons->window(), r.center()));
    }
    void ClickStrip(View3dStrip which, std::int32_t id) {
        CKyrToolbarControl* strip = m_view->Strip(which);
        ASSERT_TRUE(strip && strip->isVisible());
        QRect r;
        ASSERT_TRUE(strip->GetButtonRectById(id, r)) << id;
        QTest::mouseClick(strip, Qt::LeftButton, {}, r.center());
    }
    // The view's pixel at the middle of the picture.
    QColor PictureCentre() {
        const QImage shot = m_view->grab().toImage();
        return shot.pixelColor(m_view->Layout().render.center());
    }

    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    CRenderView3d* m_view = nullptr;
    CRender3dDialogBarWindow* m_bar = nullptr;
};

} // namespace ostra::testing
