// Pending-operation lists: the busy and idle answers, dropping ended jobs, and finishing a list
// by handing dialog jobs on or stopping them with a bounded wait.
#include <data-server/core/pending_operation_list.h>

#include "fake_error_box_host.h"
#include "fake_pending_job.h"

#include <gtest/gtest.h>

#include <new>
#include <thread>
#include <vector>

namespace ostra {
namespace {

using testing::eventually;
using testing::FakePendingJob;
using testing::RegisteredFakeHost;
using Stopping = FakePendingJob::Stopping;

// Makes a started job and hands it to the list the way a document does: queued, then the
// creator's reference released.
FakePendingJob* queueJob(CPendingOperationList& list, std::atomic<int>& deleted,
                         bool wantsDialog = false, Stopping stopping = Stopping::Honours,
                         bool* becameBusy = nullptr, bool* becameIdle = nullptr) {
    auto* job = new FakePendingJob(stopping, deleted, wantsDialog);
    EXPECT_TRUE(job->Start());
    EXPECT_TRUE(list.AddOperation(job, becameBusy, becameIdle));
    job->Release();
    return job;
}

// Lets the job's run end and waits until it has.
void endRun(FakePendingJob* job) {
    job->letGo = true;
    ASSERT_TRUE(eventually([&] { return job->IsFinished(); }));
}

TEST(PendingOperationList, BusyAndIdleAnswersFollowTheFirstJob) {
    std::atomic<int> deleted{0};
    CPendingOperationList list;
    bool busy = false, idle = true;

    FakePendingJob* first = queueJob(list, deleted, false, Stopping::Honours, &busy, &idle);
    EXPECT_TRUE(busy);
    EXPECT_FALSE(idle);

    queueJob(list, deleted, false, Stopping::Honours, &busy, &idle);
    EXPECT_FALSE(busy) << "busy already";
    EXPECT_FALSE(idle);

    // The first ends: the second, busy too, takes its place and the list stays busy.
    endRun(first);
    EXPECT_TRUE(list.AddOperation(nullptr, &busy, &idle));
    EXPECT_FALSE(busy);
    EXPECT_FALSE(idle);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(deleted, 1) << "the ended job was released";

    list.FinishAllHere();
    EXPECT_EQ(deleted, 2);

    // A job not marked busy leaves the list idle.
    auto* quiet = new FakePendingJob(Stopping::Honours, deleted);
    quiet->m_busy = false;
    EXPECT_TRUE(list.AddOperation(quiet, &busy, &idle));
    EXPECT_FALSE(busy);
    EXPECT_FALSE(list.IsBusy());
    quiet->Release();
}

TEST(PendingOperationList, TheLastJobEndingMakesTheListIdleAndEmpty) {
    std::atomic<int> deleted{0};
    CPendingOperationList list;
    FakePendingJob* only = queueJob(list, deleted);
    endRun(only);
    bool idle = false;
    EXPECT_EQ(list.GetFirst(&idle), nullptr);
    EXPECT_TRUE(idle);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(list.GetFirst(&idle), nullptr);
    EXPECT_FALSE(idle) << "idle already";
}

TEST(PendingOperationList, EndedJobsAreDroppedInPlaceAndTheFirstCanBeStopped) {
    std::atomic<int> deleted{0};
    CPendingOperationList list;
    FakePendingJob* a = queueJob(list, deleted);
    FakePendingJob* b = queueJob(list, deleted);
    FakePendingJob* c = queueJob(list, deleted);
    endRun(b);
    EXPECT_EQ(list.PurgeEnded(), 2);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(list.GetFirst(), a);

    list.StopFirst();
    ASSERT_TRUE(eventually([&] { return a->IsFinished(); }));
    EXPECT_FALSE(c->IsFinished());
    EXPECT_EQ(list.GetFirst(), c);
    EXPECT_EQ(deleted, 2);
}

TEST(PendingOperationList, ADocumentsListHandsDialogJobsToTheSessionAndStopsTheRest) {
    std::atomic<int> deleted{0};
    std::vector<CSharedObjectThread*> prompted;
    const auto prompt = [&](CSharedObjectThread& job) {
        prompted.push_back(&job);
        return true;
    };
    CPendingOperationList session(prompt);
    CPendingOperationList document(prompt);
    FakePendingJob* plain = queueJob(document, deleted);
    FakePendingJob* saving = queueJob(document, deleted, true);
    plain->AddRef(); // kept to look at it afterwards

    document.FinishAll(&session);
    EXPECT_EQ(document.GetCount(), 0);
    EXPECT_TRUE(plain->IsFinished()) << "stopped";
    EXPECT_EQ(plain->Release(), 0) << "the list let go of it";
    EXPECT_TRUE(prompted.empty());
    ASSERT_EQ(session.GetCount(), 1);
    EXPECT_EQ(session.GetFirst(), saving);
    EXPECT_FALSE(saving->IsFinished()) << "it goes on running under the session";
    EXPECT_EQ(saving->GetReferenceCount(), 2) << "its thread's and the session list's";

    // Logging out shows the dialog for it and stops it afterwards.
    session.FinishAllHere();
    EXPECT_EQ(prompted, std::vector<CSharedObjectThread*>{saving});
    EXPECT_EQ(session.GetCount(), 0);
    EXPECT_TRUE(eventually([&] { return deleted.load() == 2; }));
}

TEST(PendingOperationList, NoDialogIsShownForJobsThatEndedOrDidNotAskForIt) {
    std::atomic<int> deleted{0};
    int prompts = 0;
    CPendingOperationList list([&](CSharedObjectThread&) { return ++prompts, true; });
    FakePendingJob* ended = queueJob(list, deleted, true);
    endRun(ended);
    queueJob(list, deleted);
    list.FinishAllHere();
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(deleted, 2);
}

TEST(PendingOperationList, WithoutADialogAJobThatAskedForItIsWaitedForWhileItProgresses) {
    std::atomic<int> deleted{0};
    CPendingOperationList headless;
    FakePendingJob* saving = queueJob(headless, deleted, true);
    saving->AddRef(); // kept to look at it afterwards
    saving->advances = true;
    // It ends by itself a while after the list began to finish.
    std::thread ending([saving] {
        (void)eventually([&] { return saving->GetProgress() >= 150; });
        saving->letGo = true;
    });
    headless.FinishAllHere();
    ending.join();
    EXPECT_TRUE(saving->IsFinished());
    EXPECT_FALSE(saving->stopped) << "nobody could be asked: its end was waited for";
    EXPECT_EQ(saving->Release(), 0);

    // One that makes no progress is stopped once the stall limit has passed.
    headless.SetStallLimit(100);
    FakePendingJob* stuck = queueJob(headless, deleted, true);
    stuck->AddRef();
    headless.FinishAllHere();
    EXPECT_TRUE(stuck->stopped);
    EXPECT_EQ(stuck->Release(), 0);
    EXPECT_EQ(deleted, 2);
}

TEST(PendingOperationList, AJobsEndWorkRunsOnceOnTheApplicationsThread) {
    RegisteredFakeHost app;
    std::atomic<int> deleted{0};
    CPendingOperationList list;
    std::vector<std::thread::id> ranOn;
    const auto add = [&] {
        auto* job = new FakePendingJob(Stopping::Honours, deleted);
        job->SetEndWork([&] { ranOn.push_back(std::this_thread::get_id()); });
        EXPECT_TRUE(job->Start());
        EXPECT_TRUE(list.AddOperation(job));
        job->Release();
        return job;
    };

    // Posted by the job's end.
    endRun(add());
    ASSERT_TRUE(app.host.queue.runUntil([&] { return !ranOn.empty(); }, 10000));
    EXPECT_EQ(list.PurgeEnded(), 0);
    EXPECT_EQ(ranOn, std::vector<std::thread::id>{std::this_thread::get_id()});

    // Done by the list that lets the ended job go, before what was posted is handled.
    endRun(add());
    EXPECT_EQ(list.PurgeEnded(), 0);
    EXPECT_EQ(ranOn.size(), 2u);
    app.host.queue.processPending();
    EXPECT_EQ(ranOn.size(), 2u) << "once";
    EXPECT_EQ(deleted, 2);
}

TEST(PendingOperationList, AJobIgnoringItsStopIsReportedAndEndsByItself) {
    RegisteredFakeHost app;
    std::atomic<int> deleted{0};
    // The dialog ends with OK (the Enter key) while the job still runs.
    CPendingOperationList list([](CSharedObjectThread&) { return true; });
    FakePendingJob* stubborn = queueJob(list, deleted, true, Stopping::Ignores);
    ASSERT_TRUE(eventually([&] { return stubborn->running.load(); }));

    list.FinishAllHere(); // returns after the bounded wait
    EXPECT_EQ(list.GetCount(), 0);
    const auto boxes = app.host.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("Abnormal termination of a program thread", 0), 0u);
    EXPECT_EQ(deleted, 0) << "not killed: its thread still holds it";
    EXPECT_FALSE(stubborn->IsFinished());

    stubborn->letGo = true;
    EXPECT_TRUE(eventually([&] { return deleted.load() == 1; }));
}

TEST(PendingOperationList, AFailingDialogIsReportedAndItsJobStillStopped) {
    RegisteredFakeHost app;
    std::atomic<int> deleted{0};
    CPendingOperationList list([](CSharedObjectThread&) -> bool { throw std::bad_alloc(); });
    queueJob(list, deleted, true);
    list.FinishAllHere();
    EXPECT_EQ(deleted, 1);
    const auto boxes = app.host.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "System is low on memory.");
}

} // namespace
} // namespace ostra
