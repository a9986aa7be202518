// The gallery, 2.5-D, profile, colocalisation and print bars beside their windows for a scanned
// twelve-plane stack, the offline instrument in a separate mavik: each bar docks at the right in
// its own window when its window type is shown, the gallery bar offers the z gallery only for a
// single time point, and a click on each bar reaches the view as its command (the print bar's
// Info, which the print preview answers in its sheet, is taken by the bar; the colocalisation
// display answers Invert Mask with new statistics, the profile display a line width with its
// line's).
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/analysis/ui/profile_view_xy.h>
#include <data-server/analysis/ui/pseudo3d_view.h>
#include <data-server/analysis/ui/recording_view_profile.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/gallery_dialog_bar.h>
#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/panels/bars/pseudo3d_dialog_bar.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_stand_in_view.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_image_view.h>

#include <platform/testing/qt_wait_until.h>

#include <QMdiArea>

#include <algorithm>
#include <chrono>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
using test_support::BarWindow;
using test_support::ClickBarButton;
using test_support::StripButton;

class AnalysisBarsInFrame : public test_support::ScanJobProcessTest {
protected:
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        m_area.resize(1400, 1000);
        m_area.show();
        m_host.mdiArea = &m_area;
        RegisterRecordingViews();
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }

    void ScanStack() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", 64, 64));
        test_support::Put(m_recording.get(), "PlanesPerVolume", platform::Variant(12));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
    }
    // Shows the window type; its bar's window, docked and shown.
    CDialogBarWithPipesWindow* Switch(std::int32_t type, RecordingDialogBar kind) {
        EXPECT_TRUE(m_windows->SwitchToWindowType(type, true, false)) << type;
        EXPECT_TRUE(
            WaitProcessingEvents([&] { return m_windows->GetCurrentWindowType() == type; }));
        CDialogBarWithPipesWindow* bar = nullptr;
        EXPECT_TRUE(WaitProcessingEvents([&] {
            bar = BarWindow(*m_windows, kind);
            return bar && bar->isVisible();
        })) << "the bar of window type "
            << type;
        if (bar) {
            EXPECT_EQ(m_windows->Frame()->dockWidgetArea(m_windows->Bar(kind)),
                      Qt::RightDockWidgetArea);
        }
        return bar;
    }
    // The bar commands the active view took.
    std::vector<std::int32_t> Taken() {
        CRecordingView* view = m_windows->GetActiveWindow();
        if (auto* standIn = dynamic_cast<CRecordingStandInView*>(view))
            return standIn->BarStandIn().Commands();
        if (auto* image = dynamic_cast<CRecordingImageView*>(view))
            return image->BarStandIn().Commands();
        return {};
    }
    bool Reached(std::int32_t id,
                 std::chrono::milliseconds deadline = platform::testing::kWaitDeadline) {
        return WaitProcessingEvents(
            [&] {
                const auto taken = Taken();
                return std::find(taken.begin(), taken.end(), id) != taken.end();
            },
            deadline);
    }

    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
};

TEST_F(AnalysisBarsInFrame, TheGalleryOfOneTimePointOffersTheZGalleryAndTakesDataLabels) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    CDialogBarWithPipesWindow* gallery = Switch(10, RecordingDialogBar::Gallery);
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->Title(), "Gallery");
    EXPECT_TRUE(StripButton(gallery, GalleryBarButton::kZ)->IsChecked());
    EXPECT_FALSE(StripButton(gallery, GalleryBarButton::kTime)->IsEnabled()) << "one time point";
    EXPECT_FALSE(StripButton(gallery, GalleryBarButton::kZAndTime)->IsEnabled());
    EXPECT_FALSE(StripButton(gallery, GalleryBarButton::kSubset)->IsEnabled())
        << "a size reduction this window cannot make is not offered";
    EXPECT_FALSE(StripButton(gallery, GalleryBarButton::kLabelColor)->IsEnabled());
    ClickBarButton(gallery, GalleryBarButton::kDataLabels);
    ASSERT_TRUE(Reached(GalleryBarButton::kDataLabels));
    EXPECT_TRUE(StripButton(gallery, GalleryBarButton::kLabelColor)->IsEnabled());
}

TEST_F(AnalysisBarsInFrame, EachAnalysisBarDocksBesideItsWindowAndItsClicksReachTheView) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    struct Case {
        std::int32_t type;
        RecordingDialogBar bar;
        const char* title;
        std::int32_t click;
    };
    for (const Case c : {
             Case{11, RecordingDialogBar::Pseudo3d, "Pseudo 3D", Pseudo3dBarControl::kFilledMode},
             Case{15, RecordingDialogBar::Profile, "Profile", 1039},
             Case{16, RecordingDialogBar::Colocalisation, "Colocalisation",
                  ColocalisationBarControl::kInvertMask},
             Case{22, RecordingDialogBar::Print, "Print", PrintBarControl::kInfo},
         }) {
        SCOPED_TRACE(c.title);
        CDialogBarWithPipesWindow* bar = Switch(c.type, c.bar);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->Title(), c.title);
        // On a loaded machine the first click after the switch can come before the view has
        // taken the window over; a second one must then reach it.
        bool reached = false;
        for (int attempt = 0; attempt < 3 && !reached; ++attempt) {
            // The print preview answers Info in its sheet, which its own test looks at; here
            // the print bar takes the click.
            const CPrintDialogBar* print = c.bar == RecordingDialogBar::Print
                                               ? m_windows->GetViewReferences().printBar
                                               : nullptr;
            const int info = print ? print->IsInfoChecked() : 0;
            // The colocalisation display answers Invert Mask with the statistics of the
            // inverted mask: with no region drawn, no pixel matches any more.
            const CColocalisationDialogBar* colocalisation =
                c.bar == RecordingDialogBar::Colocalisation
                    ? m_windows->GetViewReferences().colocalisationBar
                    : nullptr;
            ClickBarButton(bar, c.click);
            // The profile display answers a line width with the width of its line.
            const auto profile = [&] {
                return dynamic_cast<CRecordingViewProfile*>(m_windows->GetActiveWindow());
            };
            if (c.bar == RecordingDialogBar::Profile)
                reached = WaitProcessingEvents(
                    [&] {
                        CProfileViewXY* image = profile() ? profile()->ImagePane() : nullptr;
                        if (!image)
                            return false;
                        image->ApplyDisplayKind();
                        return image->Links().Overlay().GetLineWidth() == 5;
                    },
                    std::chrono::seconds(5));
            else if (print)
                reached = WaitProcessingEvents([&] { return print->IsInfoChecked() != info; },
                                               std::chrono::seconds(5));
            else if (c.bar == RecordingDialogBar::Pseudo3d)
                // The 2.5-D window takes the filled mode.
                reached = WaitProcessingEvents(
                    [&] {
                        auto* relief = dynamic_cast<CPseudo3dView*>(m_windows->GetActiveWindow());
                        return relief && relief->DisplayMode() == c.click;
                    },
                    std::chrono::seconds(5));
            else if (colocalisation)
                reached = WaitProcessingEvents(
                    [&] {
                        const ColocalisationResults& r = colocalisation->GetResults();
                        return (r.matchingPixels == 0) == (colocalisation->IsInverseMask() != 0) &&
                               r.matchingPixels + r.differingPixels > 0;
                    },
                    std::chrono::seconds(5));
            else
                reached = Reached(c.click, std::chrono::seconds(5));
        }
        EXPECT_TRUE(reached);
    }
    CDialogBarWithPipesWindow* pseudo3d = BarWindow(*m_windows, RecordingDialogBar::Pseudo3d);
    ASSERT_TRUE(pseudo3d);
    EXPECT_FALSE(pseudo3d->isVisible()) << "hidden with its window";
}

} // namespace
} // namespace ostra
