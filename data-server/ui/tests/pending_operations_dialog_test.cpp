// "Remaining Operations...": nothing shown for a job that ended, the job's message and progress
// while it runs, closing by itself when it ends, and Cancel, after which the job is stopped.
#include <data-server/ui/pending_operations_dialog.h>

#include "toolkit_fixture.h"

#include <data-server/core/pending_operation_list.h>
#include <data-server/core/string_table.h>
#include <data-server/core/tests/fake_pending_job.h>

#include <platform/ui/control_id.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/render.h>

#include <QAbstractButton>
#include <QTimer>

namespace ostra {
namespace {

using testing::eventually;
using testing::FakePendingJob;

// Runs the dialog against a fake job and reads RunForOperation's answer: true when the job has
// ended, false when Cancel was chosen and the caller has to stop the job. The call returns only
// after the dialog has closed, so a test that looks inside a running dialog sets a timer
// beforehand and works from its callback. The base SetUp turns non-interactive mode on, so it must
// run before the line that turns it off. A test gives back its own reference with Release, and the
// deleted counter tells when the job object is gone.
class RemainingOperations : public testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        platform::setNonInteractive(false); // real modal runs, driven from timers
    }
};

TEST_F(RemainingOperations, NothingIsShownWithoutAJobOrForOneThatEnded) {
    std::atomic<int> deleted{0};
    auto* job = new FakePendingJob(FakePendingJob::Stopping::Honours, deleted, true);
    job->letGo = true;
    ASSERT_TRUE(job->Start());
    // Without this wait the job might still be running when the dialog is asked, and the dialog
    // would then really open.
    ASSERT_TRUE(eventually([&] { return job->IsFinished(); }));

    CPendingOperationsDialog dialog;
    EXPECT_TRUE(dialog.RunForOperation(nullptr));
    EXPECT_TRUE(dialog.RunForOperation(job));
    // A dialog that ran and closed by itself also answers true, so the missing control is what
    // proves that none was built.
    EXPECT_EQ(platform::findControl(&dialog, int(kRemainingOperationText)), nullptr)
        << "never made";
    job->Release();
}

TEST_F(RemainingOperations, ShowsTheMessageAndProgressAndClosesWhenTheJobEnds) {
    std::atomic<int> deleted{0};
    auto* job = new FakePendingJob(FakePendingJob::Stopping::Honours, deleted, true);
    job->m_messageId = StringId::kOperationScanning;
    job->SetPosition(0.5);
    ASSERT_TRUE(job->Start());

    CPendingOperationsDialog dialog;
    std::string caption, text;
    QImage shown;
    // After two polls the bar is there; then the job ends by itself.
    QTimer::singleShot(2 * kRemainingOperationsPollMs + 50, &dialog, [&] {
        caption = dialog.windowTitle().toStdString();
        text = dialog.GetItemText(kRemainingOperationText).value_or("");
        // The picture has to be taken before letGo, because the dialog closes once the job has
        // ended.
        shown = platform::renderWidget(dialog);
        job->letGo = true;
    });
    EXPECT_TRUE(dialog.RunForOperation(job)) << "closed by itself with OK";
    EXPECT_EQ(caption, "Remaining Operations...");
    EXPECT_EQ(text, "Scanning");
    ASSERT_FALSE(shown.isNull());
    const QRect inside = dialog.controlManager()
                             .GetItemRect(&dialog, kRemainingOperationProgress)
                             .adjusted(2, 2, -2, -2);
    // Same width rule as in the progress bar's own test. With 101 pixels inside, int(0.5 * 100) +
    // 1 is 51, so the pixel at offset 50 is the last dark one and offset 51 shows the dialog's
    // face.
    const int done = int(0.5 * (inside.width() - 1)) + 1;
    const int y = inside.center().y();
    EXPECT_EQ(shown.pixel(inside.x() + done - 1, y), qRgb(48, 48, 48));
    EXPECT_EQ(shown.pixel(inside.x() + done, y),
              platform::GetSysColor(platform::SysColor::BtnFace).rgb());
    job->Release();
    // The object need not be gone at the moment Release returns, so the count is polled.
    EXPECT_TRUE(eventually([&] { return deleted.load() == 1; }));
}

TEST_F(RemainingOperations, CancelAtLogoutStopsTheJob) {
    std::atomic<int> deleted{0};
    CPendingOperationsDialog dialog;
    bool answer = true;
    // The list asks this callback about a job that is still running, and a false answer makes it
    // stop the job.
    CPendingOperationList session([&](CSharedObjectThread& job) {
        answer = dialog.RunForOperation(&job);
        return answer;
    });
    auto* job = new FakePendingJob(FakePendingJob::Stopping::Honours, deleted, true);
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(session.AddOperation(job));
    // The list keeps the job alive from here on, which lets the timer below still use the pointer.
    job->Release();

    bool runningWhileShown = false;
    QTimer::singleShot(kRemainingOperationsPollMs + 50, &dialog, [&] {
        runningWhileShown = !job->IsFinished();
        auto* cancel = qobject_cast<QAbstractButton*>(platform::findControl(&dialog, kIdCancel));
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    session.FinishAllHere();
    EXPECT_TRUE(runningWhileShown);
    EXPECT_FALSE(answer);
    // Read without waiting: FinishAllHere returns only after the job was stopped and its last
    // reference dropped.
    EXPECT_EQ(deleted, 1) << "stopped and let go";
}

TEST_F(RemainingOperations, WithoutAPersonAPresetAnswerCancelsAtOnce) {
    // Reverses what SetUp switched off, so the answer comes from the preset stored under this
    // caption and no timer is needed.
    platform::setNonInteractive(true);
    platform::presetAnswer("Remaining Operations...", int(kIdCancel));
    std::atomic<int> deleted{0};
    auto* job = new FakePendingJob(FakePendingJob::Stopping::Honours, deleted, true);
    ASSERT_TRUE(job->Start());
    CPendingOperationsDialog dialog;
    EXPECT_FALSE(dialog.RunForOperation(job));
    const auto log = platform::dialogLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "Remaining Operations...");
    EXPECT_EQ(log[0].answer, int(kIdCancel));
    EXPECT_FALSE(job->IsFinished()) << "the caller stops it";
    // Cancel merely reports false and leaves the job running, so the test has to end it before
    // letting go.
    job->StopAndExit(CPendingOperationList::kStopTimeoutMs);
    job->Release();
    EXPECT_TRUE(eventually([&] { return deleted.load() == 1; }));
}

} // namespace
} // namespace ostra
