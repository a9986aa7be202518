// The select and display bars of a scanned two-channel stack's image window, the offline
// instrument in a separate mavik: both docked at the right in windows of their own, titled and
// drawn on the button face with the xy mode checked; Zoom brings the zoom panel and the frame
// grows so that the view keeps its size; Gallery switches the window and the radio follows; Info
// shows the readout bar and leaves the mode checked; a button's prompt goes to the status line;
// a client in a process of its own switches the display mode and the radio follows.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view.h>

#include <data-server/interface/recording_document_interface.h>
#include <data-server/recording/ole_recording_document.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/local_server.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/gdi_drawing.h>

#include <QMdiArea>
#include <QProcess>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <unistd.h>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
using test_support::BarWindow;
using test_support::ClickBarButton;
using test_support::StripButton;

class BarsInFrame : public test_support::ScanJobProcessTest {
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

    // Scans a stack of three 128 x 128 planes of two channels into a new document.
    void Scan() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", 128, 128));
        test_support::Put(m_recording.get(), "PlanesPerVolume", platform::Variant(3));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        ASSERT_EQ(m_windows->GetCurrentWindowType(), 2);
        m_select = BarWindow(*m_windows, RecordingDialogBar::Select);
        m_display = BarWindow(*m_windows, RecordingDialogBar::Display);
        ASSERT_TRUE(m_select && m_display) << "the bars' own windows";
        // What the view decided once the scan ended.
        ASSERT_TRUE(WaitProcessingEvents(
            [&] { return StripButton(m_display, DisplayBarButton::kGallery)->IsEnabled(); }));
    }
    QSize ViewSize() const { return m_windows->Frame()->Views().size(); }

    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    CDialogBarWithPipesWindow* m_select = nullptr;
    CDialogBarWithPipesWindow* m_display = nullptr;
};

// The columns of `image` in which the row band [top, bottom] holds other than the face colour.
std::pair<int, int> InkColumns(const QImage& image, int top, int bottom, QRgb face) {
    int left = image.width(), right = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != face) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST_F(BarsInFrame, AScannedStackShowsTheSelectAndDisplayBarsDockedAtTheRight) {
    ASSERT_NO_FATAL_FAILURE(Scan());
    CRecordingFrame* frame = m_windows->Frame();
    QDockWidget* select = m_windows->Bar(RecordingDialogBar::Select);
    QDockWidget* display = m_windows->Bar(RecordingDialogBar::Display);
    EXPECT_EQ(frame->dockWidgetArea(select), Qt::RightDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(display), Qt::RightDockWidgetArea);
    EXPECT_TRUE(m_select->isVisible() && m_display->isVisible());
    EXPECT_GE(select->x(), frame->Views().geometry().right()) << "right of the view";
    EXPECT_GE(display->x(), frame->Views().geometry().right());

    const QRgb face = platform::GetSysColor(platform::SysColor::BtnFace).rgb();
    for (CDialogBarWithPipesWindow* bar : {m_select, m_display}) {
        SCOPED_TRACE(bar->Title());
        const QImage shot = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const ControlRect title = bar->State().TitleRect();
        const auto [left, right] = InkColumns(shot, title.top, title.bottom - 1, face);
        ASSERT_GE(right, left) << "the title is drawn";
        EXPECT_LE(std::abs((left + right + 1) / 2 - shot.width() / 2), 2) << "and centred";
        // A low frame cuts the bars at their foot: look near the strip's top.
        const QRect strip = bar->StripWindow(0)->geometry();
        const int y = strip.top() + 10;
        ASSERT_LT(y, shot.height());
        EXPECT_EQ(shot.pixel(strip.left() - 2, y), face) << "face at its left";
        EXPECT_EQ(shot.pixel(strip.right() + 2, y), face) << "and right";
    }
    EXPECT_EQ(m_select->Title(), "Select");
    EXPECT_EQ(m_display->Title(), "Display");
    EXPECT_TRUE(StripButton(m_display, DisplayBarButton::kXy)->IsChecked()) << "the xy mode";
    // A stack offers its 3-D window.
    EXPECT_TRUE(StripButton(m_display, DisplayBarButton::kRender3d)->IsEnabled() &&
                !StripButton(m_display, DisplayBarButton::kRender3d)->IsHidden());

    // The checked xy button is drawn unlike the same button unchecked.
    QRect xy;
    ASSERT_TRUE(m_display->StripWindow(0)->GetButtonRectById(DisplayBarButton::kXy, xy));
    const QImage checked = m_display->StripWindow(0)->grab(xy).toImage();
    (void)m_display->State().SetCheck(DisplayBarButton::kXy, false);
    const QImage unchecked = m_display->StripWindow(0)->grab(xy).toImage();
    (void)m_display->State().SetCheck(DisplayBarButton::kXy, true);
    EXPECT_NE(checked, unchecked);
    if (const char* path = std::getenv("KYR_SHOT"))
        (void)frame->Outer()->grab().save(path);
}

TEST_F(BarsInFrame, ZoomShowsTheZoomPanelAndTheFrameGrowsSoTheViewKeepsItsSize) {
    ASSERT_NO_FATAL_FAILURE(Scan());
    ASSERT_TRUE(StripButton(m_select, SelectBarButton::kZoom)->IsEnabled());
    QDockWidget* zoom = m_windows->Bar(RecordingDialogBar::Zoom);
    ASSERT_TRUE(zoom == nullptr || zoom->isHidden()) << "off by default";
    const QSize view = ViewSize();
    const int width = m_windows->Frame()->Outer()->width();
    ClickBarButton(m_select, SelectBarButton::kZoom);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        QDockWidget* bar = m_windows->Bar(RecordingDialogBar::Zoom);
        return bar && bar->isVisible();
    }));
    EXPECT_EQ(m_windows->GetViewReferences().selectBar->IsZoomChecked(), 1);
    EXPECT_EQ(ViewSize(), view) << "the view keeps its size";
    EXPECT_GT(m_windows->Frame()->Outer()->width(), width) << "the frame grew";
    ClickBarButton(m_select, SelectBarButton::kZoom);
    ASSERT_TRUE(
        WaitProcessingEvents([&] { return m_windows->Bar(RecordingDialogBar::Zoom)->isHidden(); }));
    EXPECT_EQ(ViewSize(), view);
}

TEST_F(BarsInFrame, GallerySwitchesTheWindowAndTheRadioFollows) {
    ASSERT_NO_FATAL_FAILURE(Scan());
    ClickBarButton(m_display, DisplayBarButton::kGallery);
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_windows->GetCurrentWindowType() == 10; }));
    EXPECT_TRUE(StripButton(m_display, DisplayBarButton::kGallery)->IsChecked());
    EXPECT_FALSE(StripButton(m_display, DisplayBarButton::kXy)->IsChecked());
    ClickBarButton(m_display, DisplayBarButton::kXy);
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_windows->GetCurrentWindowType() == 2; }));
    EXPECT_FALSE(StripButton(m_display, DisplayBarButton::kGallery)->IsChecked());
}

TEST_F(BarsInFrame, InfoShowsTheReadoutBarAndLeavesTheModeChecked) {
    ASSERT_NO_FATAL_FAILURE(Scan());
    ASSERT_FALSE(StripButton(m_display, DisplayBarButton::kInfo)->IsChecked()) << "option off";
    ClickBarButton(m_display, DisplayBarButton::kInfo);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        QDockWidget* readout = m_windows->Bar(RecordingDialogBar::Readout);
        return readout && readout->isVisible();
    }));
    EXPECT_TRUE(StripButton(m_display, DisplayBarButton::kInfo)->IsChecked());
    EXPECT_TRUE(StripButton(m_display, DisplayBarButton::kXy)->IsChecked());
    ClickBarButton(m_display, DisplayBarButton::kInfo);
    ASSERT_TRUE(WaitProcessingEvents(
        [&] { return m_windows->Bar(RecordingDialogBar::Readout)->isHidden(); }));
    EXPECT_TRUE(StripButton(m_display, DisplayBarButton::kXy)->IsChecked());
}

TEST_F(BarsInFrame, HoveringAButtonPutsItsPromptIntoTheStatusLine) {
    ASSERT_NO_FATAL_FAILURE(Scan());
    CKyrToolbarControl* strip = m_display->StripWindow(0);
    QRect gallery;
    ASSERT_TRUE(strip->GetButtonRectById(DisplayBarButton::kGallery, gallery));
    QTest::mouseMove(strip, gallery.center());
    QStatusBar* line = m_windows->Frame()->statusBar();
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return line->currentMessage() == "Switchs to \"gallery\" display mode";
    })) << line->currentMessage().toStdString();
    EXPECT_EQ(strip->ToolTipAt(gallery.center()), "Gallery display mode ");
}

// (The thread sanitizer ends a forked child that starts a thread, as QProcess's child may before
// it runs the client: it cannot run the tests with a client in another process.)
#if !defined(__SANITIZE_THREAD__)
// What the client in a process of its own answered when it asked the document registered as
// `name` to switch to `mode`; nothing when it failed or did not end in time.
std::optional<int> SwitchFromAnotherProcess(const std::string& name, std::int32_t mode) {
    QProcess client;
    client.start(DISPLAY_MODE_CLIENT, {QString::fromStdString(name), QString::number(mode)});
    // The call is served on this thread, so the events go on being processed meanwhile.
    if (!WaitProcessingEvents([&] { return client.state() == QProcess::NotRunning; })) {
        client.kill();
        client.waitForFinished();
        ADD_FAILURE() << "the client did not end";
        return std::nullopt;
    }
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        ADD_FAILURE() << "the client failed (" << client.exitCode()
                      << "): " << client.readAllStandardError().toStdString();
        return std::nullopt;
    }
    bool number = false;
    const int answer = client.readAllStandardOutput().trimmed().toInt(&number);
    if (!number) {
        ADD_FAILURE() << "the client printed no answer";
        return std::nullopt;
    }
    return answer;
}

TEST_F(BarsInFrame, AClientInAnotherProcessSwitchesTheDisplayModeAndTheRadioFollows) {
    ASSERT_NO_FATAL_FAILURE(Scan());
    // The document is reachable from other processes under names of this run only.
    const auto pid = static_cast<unsigned>(::getpid());
    const std::string name = "Ostra.BarsTestDocument." + std::to_string(pid);
    char classId[64];
    std::snprintf(classId, sizeof classId, "{6B1F27C4-52D3-4E8A-9C11-%012X}", pid);
    platform::remote::LocalServer server;
    const platform::ComPtr<platform::IUnknown> document(m_doc->GetOleRecordingDocument());
    ASSERT_TRUE(document);
    auto cookie = server.registerActiveObject(name, classId, document);
    ASSERT_TRUE(cookie.ok()) << cookie.error().message;

    const std::optional<int> switched = SwitchFromAnotherProcess(name, eDisplayModeGallery);
    ASSERT_TRUE(switched);
    EXPECT_NE(*switched, 0);
    EXPECT_EQ(m_windows->GetCurrentWindowType(), 10);
    EXPECT_TRUE(StripButton(m_display, DisplayBarButton::kGallery)->IsChecked());
    EXPECT_FALSE(StripButton(m_display, DisplayBarButton::kXy)->IsChecked());

    // A stack has no x-t image: refused, and the radio stays where it was.
    EXPECT_EQ(SwitchFromAnotherProcess(name, eDisplayModeXT), 0);
    EXPECT_EQ(m_windows->GetCurrentWindowType(), 10);
    EXPECT_TRUE(StripButton(m_display, DisplayBarButton::kGallery)->IsChecked());
    EXPECT_FALSE(StripButton(m_display, DisplayBarButton::kXt)->IsChecked());

    EXPECT_TRUE(server.revokeActiveObject(*cookie).ok());
}
#endif

} // namespace
} // namespace ostra
