// Scans into documents with windows against a separate mavik: the views follow the scan on the
// user-interface thread only, and a line scan set up from the line-scan xy view takes the kind of
// its line from that view and leaves the XY view's crop mode.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_dialog_bar.h>
#include <data-server/recording/ui/recording_stand_in_view.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiArea>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using platform::Variant;
using test_support::Put;

class ScanJobWindowsTest : public test_support::ScanJobProcessTest {
protected:
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        m_area.resize(1000, 800);
        m_area.show();
        m_host.mdiArea = &m_area;
        RegisterRecordingViews(); // as the data server does when it starts
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }

    // Runs Qt's events (the views' posted work) and the UI queue until `done` holds.
    static bool PumpUntil(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > kServerWaitMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            platform::uiQueue().processPending();
        }
        return true;
    }

    static CRecordingWindowManager& Windows(CRecordingDocument& document) {
        return dynamic_cast<CRecordingWindowManager&>(document.GetWindowManager());
    }

    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
};

TEST_F(ScanJobWindowsTest, TheXyViewFollowsTheScanOnTheUiThreadOnly) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 512, 512));
    CRecordingDocument* document = NewJob().Start(nullptr, m_recording.get(), true);
    ASSERT_TRUE(document);
    CRecordingWindowManager& windows = Windows(*document);
    ASSERT_EQ(windows.GetCurrentWindowType(), RecordingWindowType::kXy);
    const CRecordingView* xy = windows.View(RecordingWindowType::kXy);
    ASSERT_TRUE(xy);

    ASSERT_TRUE(PumpUntil([&] { return ScanEnded(1, 1) && xy->Received().scanEnds > 0; }));
    EXPECT_GT(xy->Received().scanUpdates, 1) << "the view follows the lines as they arrive";
    // The scan monitor's final notice ends it; the status line's refresh, which sees the scan
    // end within its 100 ms, may tell the same once more.
    EXPECT_LE(xy->Received().scanEnds, 2);
    EXPECT_EQ(xy->CallsOffUiThread(), 0);
}

TEST_F(ScanJobWindowsTest, TheLineScanXyViewDecidesTheLineAndTheXyViewLeavesCropMode) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Line", 128, 128));
    CRecordingDocument* document = NewJob().Start(nullptr, m_recording.get(), true);
    ASSERT_TRUE(document);
    ASSERT_TRUE(PumpUntil([&] { return ScanEnded(1, 1); }));
    CRecordingWindowManager& windows = Windows(*document);
    ASSERT_EQ(windows.GetCurrentWindowType(), 21) << "a line scan shows in the line-scan xy view";
    EXPECT_EQ(m_recording->m_noodleMode, 0) << "its line is straight";

    // Crop mode in the XY view: a frame drawn and the select bar's Crop button down.
    ASSERT_TRUE(windows.SwitchToWindowType(RecordingWindowType::kXy, false, false));
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Select, true));
    ASSERT_TRUE(windows.GetViewReferences().selectBar->SetCropCheck(true));
    windows.View(RecordingWindowType::kXy)->SetCropFrame(true);

    // The recording was left on a curve (a curve scan needs the path of a read-back run first);
    // the next line scan goes into the same document, whose line-scan xy view shows a straight
    // line, and that decides.
    ASSERT_TRUE(windows.SwitchToWindowType(21, false, false));
    windows.View(21)->SetScanLineCurved(false);
    m_recording->SetNoodleModeQuiet(true);
    ASSERT_EQ(NewJob().Start(document, m_recording.get(), true), document);
    EXPECT_EQ(m_recording->m_noodleMode, 0);
    EXPECT_EQ(document->GetImageContainer()->m_scanType, 2) << "a straight line";
    EXPECT_FALSE(windows.View(RecordingWindowType::kXy)->HasCropFrame());
    EXPECT_FALSE(windows.GetViewReferences().selectBar->GetCheck(DialogBarButton::kCrop));
    ASSERT_TRUE(PumpUntil([&] { return ScanEnded(2, 2); }));
}

} // namespace
} // namespace ostra
