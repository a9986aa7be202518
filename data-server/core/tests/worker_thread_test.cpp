// Tests of the worker threads: start, progress, cooperative and bounded stops, reference
// counting across the creator and the thread, and the object slots.
#include <data-server/core/worker_thread.h>
#include <data-server/core/worker_thread_pool.h>
#include <platform/testing/wait_until.h>

#include "fake_error_box_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ostra {
namespace {

using testing::RegisteredFakeHost;

// Something whose deletion a test can see.
struct Tracked {
    // Atomic because the last reference may be dropped on the worker thread while the test polls
    // the count.
    std::atomic<int> deleted{0};
};

// A job that does what the test tells it.
class TestJob : public CSharedObjectThread {
public:
    // Each mode picks one branch of Run, and each branch that returns has its own exit code, so
    // the code Stop gives back shows which path the job took.
    enum class Mode {
        ReturnAtOnce,
        WaitForStop,
        IgnoreStop,
        SlowStepThenWaitForStop,
        StopItself,
        Throw,
        CountProgress
    };

    // The job keeps a plain reference to the tracker, so the tracker must outlive the object, even
    // when an abandoned thread is the last to let it go.
    TestJob(Mode mode, Tracked& tracked) : m_mode(mode), m_tracked(tracked) {}

    std::atomic<bool> letGo{false};
    // Set first thing in Run. Tests wait for it before a bounded Stop, so that the stop meets a
    // job already inside its loop.
    std::atomic<bool> running{false};
    std::atomic<std::uint32_t> selfStopResult{0};

protected:
    // Protected, so a job goes away through Release and not through delete. This body runs before
    // the base class destructors, so a count of 1 does not mean that the bases have finished
    // cleaning up.
    ~TestJob() override { m_tracked.deleted.fetch_add(1); }

    std::uint32_t Run() override {
        running = true;
        switch (m_mode) {
        case Mode::ReturnAtOnce:
            return 7;
        case Mode::WaitForStop:
            // A true result means that a stop was requested; until then each call waits up to 10
            // ms and the loop goes round again.
            while (!WaitForStopRequest(10)) {
            }
            return 3;
        case Mode::IgnoreStop:
            while (!letGo)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return 4;
        case Mode::SlowStepThenWaitForStop:
            // This first loop does not look at the stop request, like a long step that cannot be
            // interrupted; the loop after it does.
            while (!letGo)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            while (!WaitForStopRequest(10)) {
            }
            return 8;
        case Mode::StopItself:
            // Called on the job's own thread. The result is kept for the test, and the run then
            // ends normally with 5.
            selfStopResult = Stop(1000);
            return 5;
        case Mode::Throw:
            throw std::runtime_error("job failed");
        case Mode::CountProgress:
            // A hundred advances of 0.01 add up to 1.0 apart from rounding, which is why the test
            // compares with a tolerance.
            SetStep(1.0 / 100);
            for (int i = 0; i < 100; ++i)
                Advance(1);
            return 6;
        }
        return 0;
    }

private:
    Mode m_mode;
    Tracked& m_tracked;
};

class Counted : public CRefCounted {
public:
    explicit Counted(std::atomic<int>& deleted) : m_deleted(deleted) {}

protected:
    ~Counted() override { m_deleted.fetch_add(1); }

private:
    std::atomic<int>& m_deleted;
};

// Gives the job's slot 0 the only reference to a new container.
CRefCounted* holdContainer(TestJob& job, std::atomic<int>& containersDeleted) {
    // The count goes from 1 at creation to 2 in the slot and back to 1 after Release. The returned
    // pointer is borrowed: it is good for comparing, and dangles once the slot lets go.
    auto* container = new Counted(containersDeleted);
    job.SetObject(0, container);
    container->Release();
    return container;
}

bool eventually(const std::function<bool()>& condition) {
    return platform::testing::WaitUntil(condition);
}

TEST(WorkerThread, RunsItsJobAndGivesItsExitCode) {
    Tracked tracked;
    auto* job = new TestJob(TestJob::Mode::CountProgress, tracked);
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(eventually([&] { return !job->IsRunning(); }));
    EXPECT_NEAR(job->GetProgress(), 1.0, 1e-12);
    EXPECT_TRUE(job->IsFinished());
    // The first Stop collects the exit code and gives up the thread, so a second one finds nothing
    // to stop and answers kStillActive.
    EXPECT_EQ(job->Stop(1000), 6u);
    EXPECT_EQ(job->Stop(1000), CWorkerThread::kStillActive) << "no thread any more";

    // A new thread on the same object runs the job again.
    ASSERT_TRUE(job->Create());
    // Create already clears the finished mark of the earlier run, before the new thread is
    // started.
    EXPECT_FALSE(job->IsFinished());
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(eventually([&] { return !job->IsRunning(); }));
    EXPECT_TRUE(job->IsFinished());
    EXPECT_EQ(job->Stop(1000), 6u);
    EXPECT_EQ(job->Release(), 0);
    EXPECT_EQ(tracked.deleted, 1);
}

// The exit code 3 comes from inside Run, so Stop has to let the waiting thread go; it then enters
// the job, sees the request and returns.
TEST(WorkerThread, StoppingAThreadThatNeverStartedEndsIt) {
    Tracked tracked;
    auto* job = new TestJob(TestJob::Mode::WaitForStop, tracked);
    ASSERT_TRUE(job->Create());
    EXPECT_TRUE(job->HasStopEvent());
    EXPECT_FALSE(job->running);
    EXPECT_EQ(job->Stop(5000), 3u);
    EXPECT_FALSE(job->HasStopEvent());
    job->Release();
    EXPECT_EQ(tracked.deleted, 1);
}

TEST(WorkerThread, AThreadNeverWaitsForItself) {
    Tracked tracked;
    auto* job = new TestJob(TestJob::Mode::StopItself, tracked);
    job->AddRef(); // keep it while we look
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(eventually([&] { return !job->IsRunning(); }));
    // Waiting for itself could not succeed, so the call from inside the run gets kStillActive. The
    // thread stays attached, and the later Stop from outside still collects 5.
    EXPECT_EQ(job->selfStopResult, CWorkerThread::kStillActive);
    EXPECT_EQ(job->Stop(1000), 5u) << "the self-stop changed nothing";
    job->Release();
    job->Release();
    EXPECT_EQ(tracked.deleted, 1);
}

// A job that stops another worker: the pooled thread it runs on may be the one that ran that
// worker's ended job.
class StopOtherJob final : public CWorkerThread {
public:
    // Takes no reference on the other worker, so the test must keep that one alive until this job
    // has ended.
    explicit StopOtherJob(CWorkerThread& other) : m_other(other) {}
    std::atomic<std::uint32_t> otherResult{0};
    // Not atomic: the run writes it, and the test reads it after IsRunning has turned false.
    std::thread::id ranOn;

protected:
    std::uint32_t Run() override {
        ranOn = std::this_thread::get_id();
        otherResult = m_other.Stop(1000);
        return 1;
    }

private:
    CWorkerThread& m_other;
};

class IdOfThread final : public CWorkerThread {
public:
    std::thread::id ranOn;

protected:
    std::uint32_t Run() override {
        ranOn = std::this_thread::get_id();
        return 7;
    }
};

TEST(WorkerThread, AnEndedJobsThreadRunsTheNextJobAndCanStopTheEndedOne) {
    auto* first = new IdOfThread;
    ASSERT_TRUE(first->Start());
    // IsRunning turns false before the thread is back in the pool. Without the second wait the
    // next job could be given a different thread.
    ASSERT_TRUE(eventually([&] { return !first->IsRunning(); }));
    // Its thread is back in the pool once the run's last step is done.
    ASSERT_TRUE(eventually([&] { return CWorkerThreadPool::Instance().IdleCount() > 0; }));

    // The ended job is not stopped yet: the next job, on the same thread, stops it and gets its
    // exit code rather than being taken for that job's own thread.
    auto* second = new StopOtherJob(*first);
    ASSERT_TRUE(second->Start());
    ASSERT_TRUE(eventually([&] { return !second->IsRunning(); }));
    // An ASSERT, because on two different threads the checks below would pass without testing the
    // case this test is about.
    ASSERT_EQ(second->ranOn, first->ranOn) << "the thread given back last is handed out first";
    EXPECT_EQ(second->otherResult, 7u);
    EXPECT_EQ(first->Stop(1000), CWorkerThread::kStillActive) << "no thread any more";
    EXPECT_TRUE(first->Create()) << "a stopped worker gets a new thread";
    // Stop is called without Start here too. This job never looks at the stop request, so it runs
    // through and returns 7.
    EXPECT_EQ(first->Stop(1000), 7u) << "the new thread runs the job to its end";
    EXPECT_EQ(second->Stop(1000), 1u);
    first->Release();
    second->Release();
}

// All 200 jobs are started before the first is stopped, so many can be alive together. A Stop that
// comes before a job has finished must wait for it and still return 7, and the pool may keep no
// more than kIdleThreads afterwards.
TEST(WorkerThread, ManyShortJobsAtOnceAllRunAndEnd) {
    std::vector<IdOfThread*> jobs;
    for (int i = 0; i < 200; ++i) {
        jobs.push_back(new IdOfThread);
        ASSERT_TRUE(jobs.back()->Start());
    }
    for (IdOfThread* job : jobs) {
        EXPECT_EQ(job->Stop(10000), 7u);
        job->Release();
    }
    EXPECT_LE(CWorkerThreadPool::Instance().IdleCount(), CWorkerThreadPool::kIdleThreads);
}

TEST(WorkerThread, AThreadThatIgnoresTheStopIsReportedAndLeftToEnd) {
    RegisteredFakeHost app;
    Tracked tracked;
    auto* job = new TestJob(TestJob::Mode::IgnoreStop, tracked);
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(eventually([&] { return job->running.load(); }));
    // The job does not look at the request, so the 30 ms run out. Stop then reports the thread and
    // detaches it from the object.
    EXPECT_EQ(job->Stop(30), CWorkerThread::kStillActive);
    EXPECT_FALSE(job->HasStopEvent()) << "the object has no thread any more";
    const auto boxes = app.host.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 tests for a prefix: the box text must begin with this sentence.
    EXPECT_EQ(boxes[0].text.rfind("Abnormal termination of a program thread", 0), 0u)
        << boxes[0].text;

    // The abandoned thread still holds its reference: the object lives until it ends.
    EXPECT_EQ(job->Release(), 1);
    EXPECT_EQ(tracked.deleted, 0);
    // The pointer is still good here because the run cannot end before letGo is set. After this
    // line the worker may delete the object at any moment, so the test looks at the tracker alone.
    job->letGo = true;
    EXPECT_TRUE(eventually([&] { return tracked.deleted.load() == 1; }));
}

TEST(WorkerThread, AThreadLeftToEndStillSeesItsStopRequestAfterItsSlowStep) {
    RegisteredFakeHost app;
    Tracked tracked;
    auto* job = new TestJob(TestJob::Mode::SlowStepThenWaitForStop, tracked);
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(eventually([&] { return job->running.load(); }));
    // Stop gives up while the job is still in its slow step. If the request were lost with the
    // detached thread, the job's second loop would never end and the last wait would fail.
    EXPECT_EQ(job->Stop(30), CWorkerThread::kStillActive);
    EXPECT_EQ(job->Release(), 1);
    job->letGo = true; // the step ends; the next check of the stop request ends the thread
    EXPECT_TRUE(eventually([&] { return tracked.deleted.load() == 1; }));
}

TEST(WorkerThread, AThreadThatDidNotStopKeepsItsObjectsUntilItEnds) {
    RegisteredFakeHost app;
    std::atomic<int> containersDeleted{0};
    Tracked tracked;
    auto* job = new TestJob(TestJob::Mode::IgnoreStop, tracked);
    CRefCounted* container = holdContainer(*job, containersDeleted);
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(eventually([&] { return job->running.load(); }));

    // A timeout must leave the slots and the finished mark alone, since the run may still be using
    // the container.
    EXPECT_EQ(job->StopAndExit(30), CWorkerThread::kStillActive);
    EXPECT_EQ(app.host.boxes().size(), 1u) << "reported";
    EXPECT_EQ(containersDeleted, 0) << "the job still works on it";
    EXPECT_EQ(job->GetObject(0), container);
    EXPECT_FALSE(job->IsFinished());

    job->Release();
    job->letGo = true;
    // The job's destructor counts before its base classes are destroyed. The container must
    // therefore have been let go at the end of the run, not by the base destructor.
    EXPECT_TRUE(eventually([&] { return tracked.deleted.load() == 1; }));
    EXPECT_EQ(containersDeleted, 1) << "let go when the run ended";
}

TEST(WorkerThread, TheCreatorsReleaseLeavesARunningThreadAlone) {
    Tracked tracked;
    auto* job = new TestJob(TestJob::Mode::IgnoreStop, tracked);
    ASSERT_TRUE(job->Start());
    // The remaining 1 is the thread's own reference; the creator's release neither stops the run
    // nor waits for it.
    EXPECT_EQ(job->Release(), 1);
    EXPECT_EQ(tracked.deleted, 0);
    job->letGo = true;
    EXPECT_TRUE(eventually([&] { return tracked.deleted.load() == 1; }));

    // The last reference of a thread that never ran stops it first.
    Tracked suspended;
    // Here the creator holds the last reference, so Release returns 0 and the object is already
    // gone when it returns; no polling is needed.
    auto* waiting = new TestJob(TestJob::Mode::WaitForStop, suspended);
    ASSERT_TRUE(waiting->Create());
    EXPECT_EQ(waiting->Release(), 0);
    EXPECT_EQ(suspended.deleted, 1);
}

TEST(WorkerThread, AJobThatThrowsIsReportedAndStillEnds) {
    RegisteredFakeHost app;
    std::atomic<int> containersDeleted{0};
    Tracked tracked;
    auto* job = new TestJob(TestJob::Mode::Throw, tracked);
    holdContainer(*job, containersDeleted);
    // The extra reference keeps the object readable after the run has dropped its own.
    job->AddRef();
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(eventually([&] { return !job->IsRunning(); }));
    // No branch of Run returns 1; it is the exit code of a run that ended by an exception.
    EXPECT_EQ(job->Stop(1000), 1u);
    EXPECT_EQ(containersDeleted, 1) << "the run's end let the slots go";
    // The error arises on the worker thread, so the host's queue has to be run before its box can
    // appear.
    ASSERT_TRUE(app.host.queue.runUntil([&] { return !app.host.boxes().empty(); },
                                        platform::testing::kWaitDeadline.count()));
    EXPECT_EQ(app.host.boxes()[0].text, "System is low on memory.");
    job->Release();
    job->Release();
}

TEST(ProgressThread, ProgressFollowsTheStep) {
    Tracked tracked;
    auto* job = new TestJob(TestJob::Mode::ReturnAtOnce, tracked);
    // Progress is position times step: 2 x 0.25 = 0.5, then 3.5 x 0.25 = 0.875. Advance adds to
    // the position, while SetPositionCount and SetPosition replace it.
    job->SetStep(0.25);
    job->StepBy(2);
    EXPECT_DOUBLE_EQ(job->GetProgress(), 0.5);
    job->Advance(1.5);
    EXPECT_DOUBLE_EQ(job->GetProgress(), 0.875);
    job->SetPositionCount(1);
    EXPECT_DOUBLE_EQ(job->GetProgress(), 0.25);
    job->SetPosition(3.0);
    EXPECT_DOUBLE_EQ(job->GetProgress(), 0.75);
    job->SetFinished(true);
    // A new step starts a new measurement: it returns the progress to 0 and clears the finished
    // mark.
    job->SetStep(0.5);
    EXPECT_EQ(job->GetProgress(), 0.0);
    EXPECT_FALSE(job->IsFinished());
    job->SetProgressText("Plane 3");
    EXPECT_STREQ(job->GetProgressText(), "Plane 3");
    job->Release();
}

TEST(SharedObjectThread, SlotsHoldReferencesUntilReleased) {
    std::atomic<int> deleted{0};
    Tracked tracked;
    auto* job = new TestJob(TestJob::Mode::ReturnAtOnce, tracked);
    auto* a = new Counted(deleted);
    auto* b = new Counted(deleted);
    EXPECT_TRUE(job->SetObject(0, a));
    EXPECT_TRUE(job->SetObject(5, b));
    // Slots run from 0 to 5. A refused slot takes no reference, so a stays at 2: the creator's and
    // slot 0's.
    EXPECT_FALSE(job->SetObject(6, a));
    EXPECT_EQ(a->GetReferenceCount(), 2);
    EXPECT_TRUE(job->SetObject(0, b)); // replaces a
    EXPECT_EQ(a->GetReferenceCount(), 1);
    EXPECT_EQ(job->GetObject(0), b);
    a->Release();
    // b had three references, from its creator, slot 5 and slot 0. This leaves two, releasing slot
    // 0 leaves one, and the job's destructor drops the last.
    b->Release();
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(job->ReleaseObject(0));
    EXPECT_EQ(job->GetObject(0), nullptr);
    EXPECT_EQ(deleted, 1) << "slot 5 still holds b";
    job->Release(); // the destructor lets the last slot go
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(tracked.deleted, 1);
}

} // namespace
} // namespace ostra
