// The topography and 3-D bars of a scanned 20-plane stack, the offline instrument in a separate
// mavik: each window docks its bar beside its view; "7 x 7" chosen in the filter drop-down
// reaches the view as 1331 and labels the button "Gauss7"; a profile colour puts its swatch on
// its button; the 3-D window's bar shows its modes.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/graphics/volume/tests/recording_engines.h>
#include <data-server/graphics/volume/ui/render_view3d.h>
#include <data-server/graphics/volume/volume_render_modes.h>
#include <data-server/panels/bars/ui/render3d_dialog_bar_window.h>
#include <data-server/panels/bars/ui/topography_dialog_bar_window.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/bar_stand_in_views.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>

#include <platform/testing/qt_wait_until.h>

#include <QDockWidget>
#include <QMdiArea>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace ostra {
namespace {

namespace T = TopographyBarId;
using platform::testing::WaitProcessingEvents;

// Adds recording windows to the scan fixture: documents started by its session get a window
// manager that works in this fixture's MDI area. A test calls ScanStack first, as m_doc and
// m_windows are null until then.
class StackBarsInFrame : public test_support::ScanJobProcessTest {
protected:
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before anything is built on a session that may be incomplete.
        if (HasFatalFailure())
            return;
        m_area.resize(1200, 1000);
        m_area.show();
        // The host needs its area before a window manager is made with it, which happens later,
        // when the session calls makeWindows.
        m_host.mdiArea = &m_area;
        RegisterRecordingViews();
        // The bar's commands as the stand-in keeps them, without the window's own work.
        RegisterTopographyStandInView();
        // The 3-D window offers the modes whose engines can be made.
        testing::RegisterRecordingEngines();
        // The function keeps a pointer to the fixture and passes on its host, so it may run just
        // as long as the fixture lives.
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the engines registered last go first, then the
        // base fixture ends the session.
        testing::UnregisterRecordingEngines();
        ScanJobProcessTest::TearDown();
    }
    // Scans a two-channel stack of 64 x 64 pixels and 20 planes and leaves its document and window
    // manager in the members. Its assertions return from this function alone, so callers wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    void ScanStack() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", 64, 64));
        // The number of planes has to be in the recording before the job starts with it.
        test_support::Put(m_recording.get(), "PlanesPerVolume", platform::Variant(20));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        // The scan runs in another process, so its end is awaited before any window is opened on
        // the stack.
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        // Fails if the document was given some other kind of manager than the one made in SetUp.
        // The pointer is borrowed from the document.
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
    }
    template <class Window>
    Window* BarOf(RecordingDialogBar kind) {
        // Returns null both when there is no dock and when the dock holds a widget of another
        // class, so a placeholder in the dock is not mistaken for the bar's window.
        QDockWidget* dock = m_windows->Bar(kind);
        return dock ? dynamic_cast<Window*>(dock->widget()) : nullptr;
    }
    void TallFrame() {
        QWidget* outer = m_windows->Frame()->Outer();
        outer->resize(1100, 760); // the bars beside the view, none cut at the frame's edge
        platform::testing::ProcessPostedEvents();
    }
    // Maps the button's middle to the top-level window around the strip, whichever that is, to
    // match the window that receives the mouse events.
    static QPoint Centre(CKyrToolbarControl* strip, std::int32_t id) {
        QRect r;
        EXPECT_TRUE(strip->GetButtonRectById(id, r)) << id;
        return strip->mapTo(strip->window(), r.center());
    }
    static void Choose(CKyrToolbarControl* strip, std::int32_t id, int item) {
        // The button is pressed and released in the strip's top-level window and the item in the
        // popup's own, each with points in its own coordinates. The popup is already open after
        // the press, so a missing one is reported before the item is looked up.
        QWindow* window = strip->window()->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, Centre(strip, id));
        CKyrToolbarPopup* popup = strip->OpenPopup();
        ASSERT_NE(popup, nullptr) << id;
        QTest::mouseRelease(window, Qt::LeftButton, {}, Centre(strip, id));
        const QPoint at = popup->ItemRect(item).center();
        QTest::mousePress(popup->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(popup->windowHandle(), Qt::LeftButton, {}, at);
        platform::testing::ProcessPostedEvents();
    }

    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
};

TEST_F(StackBarsInFrame, TheTopographyAnd3dWindowsShowTheirBars) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    ASSERT_TRUE(m_windows->SwitchToWindowType(CTopographyStandInView::kWindowType, false, false));
    auto* view = dynamic_cast<CTopographyStandInView*>(m_windows->View(25));
    ASSERT_TRUE(view);
    auto* topography = BarOf<CTopographyDialogBarWindow>(RecordingDialogBar::Topography);
    ASSERT_TRUE(topography) << "the bar's own window";
    ASSERT_TRUE(WaitProcessingEvents([&] { return topography->isVisible(); }));
    TallFrame();
    CTopographyDialogBar& state = topography->State();
    EXPECT_GT(state.ZExtent(), 0.0) << "the view's z extent";
    // One button for each of the two scanned channels.
    EXPECT_EQ(topography->StripWindow(TopographyStrip::Channels)->ButtonCount(), 2);

    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)topography->window()->grab().save(QString::fromUtf8(shots) + "/topography-start.png");
    CKyrToolbarControl* filter = topography->StripWindow(TopographyStrip::Filter);
    ASSERT_NO_FATAL_FAILURE(Choose(filter, T::kGauss, 2)); // "7 x 7"
    // The command has to pass from the bar through the frame to the view, so the view's list is
    // read again on every pass until the filter's id is in it.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        const auto& seen = view->BarCommands();
        return std::count(seen.begin(), seen.end(), T::kGauss) > 0;
    }));
    QRect gauss;
    ASSERT_TRUE(filter->GetButtonRectById(T::kGauss, gauss));
    // -1 marks a button that was not found; the assertion after the loop stops the test before it
    // could be used as an index.
    int index = -1;
    for (int i = 0; i < filter->ButtonCount(); ++i)
        if (filter->Button(i).commandId == T::kGauss)
            index = i;
    ASSERT_GE(index, 0);
    EXPECT_EQ(filter->Button(index).Label(), "Gauss7");

    // The colour drop-down of the profile tools: the profile diagram outside the 3-D display.
    state.ChoosePopupItem(T::kDiagram, 1);
    ASSERT_TRUE(state.UserClick(T::kDisplay2d));
    platform::testing::ProcessPostedEvents();
    CKyrToolbarControl* tools = topography->StripWindow(TopographyStrip::ProfileTools);
    ASSERT_TRUE(tools->isVisible());
    // The mouse works on what is on screen, so the strip was checked for visibility first; a fatal
    // failure inside Choose ends the test here as well.
    ASSERT_NO_FATAL_FAILURE(Choose(tools, T::kColor, 2)); // green
    EXPECT_EQ(state.GetProfileColor(), 0x00FF00U);
    QRect colour;
    ASSERT_TRUE(tools->GetButtonRectById(T::kColor, colour));
    // Grabs just the button's rectangle from the painted strip, so the picture starts at the
    // button's corner and its middle is half the width and height, without the button's offset.
    // This checks what is drawn, not just the bitmap the button holds.
    const QImage swatch = tools->grab(colour).toImage();
    EXPECT_EQ(swatch.pixelColor(colour.width() / 2, colour.height() / 2), QColor(0, 255, 0));
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)topography->window()->grab().save(QString::fromUtf8(shots) + "/topography-frame.png");

    ASSERT_TRUE(m_windows->SwitchToWindowType(CRenderView3d::kWindowType, false, false));
    auto* render = BarOf<CRender3dDialogBarWindow>(RecordingDialogBar::Render3d);
    ASSERT_TRUE(render);
    ASSERT_TRUE(WaitProcessingEvents([&] { return render->isVisible(); }));
    // The topography bar's window still exists after the switch and is merely hidden, which is why
    // its pointer can be asked here.
    EXPECT_FALSE(topography->isVisible()) << "the topography window took its bar away";
    auto* view3d = dynamic_cast<CRenderView3d*>(m_windows->View(12));
    ASSERT_TRUE(view3d);
    CKyrToolbarControl* surface = render->StripWindow(Render3dStrip::Surface);
    QTest::mouseClick(surface->window()->windowHandle(), Qt::LeftButton, {},
                      Centre(surface, Render3dBarId::kTriangle));
    // The mode is read from the view's model, not from the bar, so the wait ends when the click
    // has gone all the way to the view. The slider is checked after that.
    ASSERT_TRUE(WaitProcessingEvents([&] { return view3d->Model().Mode() == SurfaceTriangles; }));
    EXPECT_TRUE(render->Slider(Render3dBarId::kSurfaceSpeedSlider)->isVisible());
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)render->window()->grab().save(QString::fromUtf8(shots) + "/render3d-frame.png");
}

} // namespace
} // namespace ostra
