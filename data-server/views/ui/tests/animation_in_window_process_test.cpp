// The animation of a 10-plane stack scanned by the offline instrument in a separate mavik: the
// image window plays the range 3 ... 5 forward at 5 slices a second, each slice shown as its own
// picture; Stop leaves the thread idle; closing the frame ends the thread within a second; and
// no view entry point is ever called off the user-interface thread.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/panels/dialogs/animate_dialog.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>

#include <QElapsedTimer>
#include <QPointer>

#include <map>
#include <vector>

namespace ostra {
namespace {

using platform::testing::ProcessEventsFor;
using platform::testing::WaitProcessingEvents;

constexpr std::int32_t kPlanes = 10;
constexpr std::int32_t kSide = 64;

class AnimationInWindow : public test_support::ScanJobProcessTest {
protected:
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterRecordingViews();
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }

    // Scans the stack, then gives plane p the brightness 20 + 20 p in both channels, so that each
    // plane's picture tells which it is.
    void ScanStack() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", kSide, kSide));
        test_support::Put(m_recording.get(), "PlanesPerVolume", platform::Variant(kPlanes));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        CImageContainer* image = m_doc->GetImageContainer();
        ASSERT_EQ(image->GetDimensions().planes, static_cast<std::uint32_t>(kPlanes));
        for (std::int32_t plane = 0; plane < kPlanes; ++plane) {
            const std::vector<std::uint8_t> line(kSide, static_cast<std::uint8_t>(20 + 20 * plane));
            for (std::uint32_t channel = 0; channel < 2; ++channel)
                for (std::int64_t y = 0; y < kSide; ++y)
                    ASSERT_TRUE(image->WriteLine(channel, 0, plane, y, kSide, SampleType::k8Bit,
                                                 line.data()));
        }
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        m_view = m_windows->GetActiveWindow();
        ASSERT_TRUE(m_view);
        // The document's notice of a new geometry, which gives the dialog its slice count (no
        // document event calls it yet).
        m_view->OnGeometryChanged();
        m_view->RenderAgain();
        m_dialog = m_windows->GetViewReferences().animateDialog;
        ASSERT_TRUE(m_dialog);
        ASSERT_EQ(m_dialog->GetCount(), kPlanes);
    }

    std::int32_t ShownSlice() const { return m_view->State().GetPosition().plane + 1; }
    int Brightness() const {
        const QImage shot = m_view->grab().toImage();
        return qGray(shot.pixel(ToQRect(m_view->ImageRect()).center()));
    }

    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    QPointer<CRecordingView> m_view;
    CAnimateDialog* m_dialog = nullptr;
};

TEST_F(AnimationInWindow, PlaysTheRangeForwardIdlesOnStopAndEndsWithTheFrame) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    m_dialog->SetPlayRange(3, 5);
    m_dialog->SetSlicesPerSecond(0, 5);
    m_dialog->SetSlicesPerSecond(1, 5);
    m_dialog->SetCommand(AnimateCommandId::kForward);
    ASSERT_TRUE(m_windows->ShowDisplayDialog(RecordingDisplayDialog::Animate, true));
    ASSERT_TRUE(m_windows->IsAnimationRunning()) << "shown and playing";

    // The slices as they change, and the picture of each.
    std::vector<std::int32_t> shown;
    std::map<std::int32_t, int> brightness;
    std::int32_t last = ShownSlice();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitProcessingEvents([&] {
        const std::int32_t now = ShownSlice();
        if (now != last) {
            shown.push_back(now);
            brightness[now] = Brightness();
            last = now;
        }
        return shown.size() >= 4;
    }));
    EXPECT_EQ(shown, (std::vector<std::int32_t>{3, 4, 5, 3}));
    // Three periods of at least 1000 / 5 - 40 ms each lie between the first and the fourth.
    EXPECT_GE(clock.elapsed(), 3 * 160);
    EXPECT_LT(brightness[3], brightness[4]);
    EXPECT_LT(brightness[4], brightness[5]);
    EXPECT_EQ(m_dialog->GetCurrent(), ShownSlice()) << "the view writes the slice back";

    // Stopped in the dialog, the thread idles: it runs on and shows nothing new.
    m_dialog->SetCommand(AnimateCommandId::kStop);
    ProcessEventsFor(std::chrono::milliseconds(300)); // a slice under way may still arrive
    const std::int32_t stoppedAt = ShownSlice();
    ProcessEventsFor(std::chrono::milliseconds(600));
    EXPECT_EQ(ShownSlice(), stoppedAt);
    EXPECT_TRUE(m_windows->IsAnimationRunning());

    m_dialog->SetCommand(AnimateCommandId::kForward);
    ASSERT_TRUE(WaitProcessingEvents([&] { return ShownSlice() != stoppedAt; }));
    EXPECT_EQ(m_view->CallsOffUiThread(), 0);

    QElapsedTimer closing;
    closing.start();
    m_windows->Frame()->Outer()->close();
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_windows->Frame() == nullptr; }));
    EXPECT_FALSE(m_windows->IsAnimationRunning());
    EXPECT_LT(closing.elapsed(), 1000);
    EXPECT_TRUE(m_view.isNull());
}

} // namespace
} // namespace ostra
