// Correlation operations and the document's list of them: progress, the busy and idle answers,
// purging finished entries, handing entries over, and finishing with a bounded stop that keeps
// the user-interface queue served.
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/jobs/fcs_operation_list.h>

#include <data-server/core/error_report.h>
#include <data-server/core/tests/fake_error_box_host.h>

#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace ostra {
namespace {

using platform::testing::WaitUntil;

// An operation whose run is given by the test; it counts its deletion.
class TestOperation final : public CFcsQueuedOperation {
public:
    TestOperation(std::atomic<int>& deleted, std::function<std::uint32_t(TestOperation&)> run = {})
        : m_deleted(deleted), m_run(std::move(run)) {}

    // Loops until asked to stop, as every job's check points do.
    static std::uint32_t loopUntilStopped(TestOperation& self) {
        while (!self.WaitForStopRequest(0))
            self.AdvanceProgress(1);
        return 0;
    }

private:
    ~TestOperation() override { ++m_deleted; }
    std::uint32_t Run() override { return m_run ? m_run(*this) : 0; }

    std::atomic<int>& m_deleted;
    std::function<std::uint32_t(TestOperation&)> m_run;
};

TestOperation* pendingOperation(std::atomic<int>& deleted, bool busy) {
    auto* operation = new TestOperation(deleted);
    operation->SetBusy(busy);
    return operation;
}

TEST(FcsOperation, ProgressAdvancesBySteps) {
    std::atomic<int> deleted{0};
    auto* operation = new TestOperation(deleted);
    EXPECT_EQ(operation->GetStatusTextId(), 0u);
    EXPECT_TRUE(operation->GetNotifyViews());
    EXPECT_EQ(operation->Items().GetCurrent(), CFcsItemQueue::kInitialCurrent);

    operation->AdvanceProgress(5);
    operation->AdvanceProgressBy(2.5);
    EXPECT_EQ(operation->GetProgress(), 0.0) << "a step of 0 keeps the progress at 0";

    operation->SetFinished(true);
    operation->ResetProgress(0.25);
    EXPECT_FALSE(operation->IsFinished());
    operation->AdvanceProgress(3);
    operation->AdvanceProgressBy(0.5);
    EXPECT_DOUBLE_EQ(operation->GetProgress(), 0.875);

    operation->Release();
    EXPECT_EQ(deleted, 1);
}

TEST(FcsOperationList, BusyAndIdleAnswers) {
    // Each row: the entries already listed (busy, finished), the busy flag of the one added,
    // and the answers.
    struct Entry {
        bool busy;
        bool finished;
    };
    struct Case {
        const char* name;
        std::vector<Entry> listed;
        bool addedBusy;
        bool becameBusy;
        bool becameIdle;
        std::int32_t left;
    };
    const Case cases[] = {
        {"busy into an empty list", {}, true, true, false, 1},
        {"second busy one", {{true, false}}, true, false, false, 2},
        {"idle one behind a finished busy one", {{true, true}}, false, false, true, 1},
        {"busy one behind a finished busy one", {{true, true}}, true, false, false, 1},
        {"idle one into an empty list", {}, false, false, false, 1},
        {"busy one behind a running idle one", {{false, false}}, true, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> deleted{0};
        {
            CFcsOperationList list;
            for (const Entry& entry : c.listed) {
                TestOperation* operation = pendingOperation(deleted, entry.busy);
                ASSERT_TRUE(list.Add(operation));
                operation->SetFinished(entry.finished);
                operation->Release();
            }
            TestOperation* added = pendingOperation(deleted, c.addedBusy);
            bool busy = !c.becameBusy, idle = !c.becameIdle;
            ASSERT_TRUE(list.Add(added, &busy, &idle));
            added->Release();
            EXPECT_EQ(busy, c.becameBusy);
            EXPECT_EQ(idle, c.becameIdle);
            EXPECT_EQ(list.GetCount(), c.left);
            EXPECT_EQ(list.GetFirst() == added, c.left == 1);
            // Unstarted entries: mark them finished so that finishing needs no thread.
            while (CFcsOperation* first = list.GetFirst()) {
                first->SetFinished(true);
                list.Purge();
            }
        }
        EXPECT_EQ(deleted, std::int32_t(c.listed.size()) + 1) << "every reference was released";
    }
}

TEST(FcsOperationList, GetFirstOfNothingIsNullAndSilent) {
    testing::RegisteredFakeHost app;
    CFcsOperationList list;
    bool idle = true;
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetFirst(&idle), nullptr);
    EXPECT_FALSE(idle);
    app.host.queue.runFor(0);
    EXPECT_TRUE(app.host.boxes().empty());
}

TEST(FcsOperationList, PurgeKeepsTheOrderOfTheUnfinished) {
    std::atomic<int> deleted{0};
    CFcsOperationList list;
    std::vector<TestOperation*> operations;
    for (int i = 0; i < 5; ++i) {
        operations.push_back(pendingOperation(deleted, i == 0));
        list.Add(operations.back());
    }
    operations[0]->SetFinished(true);
    operations[2]->SetFinished(true);
    operations[4]->SetFinished(true);
    bool idle = false;
    EXPECT_EQ(list.GetFirst(&idle), operations[1]);
    EXPECT_TRUE(idle) << "the busy first entry went";
    EXPECT_EQ(list.GetCount(), 2);
    list.Purge();
    EXPECT_EQ(deleted, 0) << "the creator's references are still held";
    operations[1]->SetFinished(true);
    EXPECT_EQ(list.Purge(), 1);
    EXPECT_EQ(list.GetFirst(), operations[3]);
    operations[3]->SetFinished(true);
    list.Purge();
    for (TestOperation* operation : operations)
        operation->Release();
    EXPECT_EQ(deleted, 5);
}

TEST(FcsOperationList, HandsOverOnlyUnfinishedJobsThatDoNotRebuildTheDocument) {
    std::atomic<int> deleted{0};
    CFcsOperationList session;
    {
        CFcsOperationList document;
        TestOperation* reading = pendingOperation(deleted, true);
        TestOperation* saving = pendingOperation(deleted, false);
        TestOperation* saved = pendingOperation(deleted, false);
        for (TestOperation* operation : {reading, saving, saved}) {
            document.Add(operation);
            operation->Release();
        }
        saved->SetFinished(true);
        document.HandOverStillNeeded(session);
        EXPECT_EQ(session.GetCount(), 1);
        EXPECT_EQ(session.GetFirst(), saving);
        EXPECT_EQ(document.GetCount(), 2);
        reading->SetFinished(true);
        saved->SetFinished(true);
    }
    EXPECT_EQ(deleted, 2);
    session.GetFirst()->SetFinished(true);
    session.Purge();
    EXPECT_EQ(deleted, 3);
}

TEST(FcsOperationList, FinishAllStopsALoopingJobAndReturnsAtOnceForAnEndedOne) {
    platform::uiQueue().attachToCurrentThread();
    std::atomic<int> deleted{0};
    CFcsOperationList list;

    auto* looping = new TestOperation(deleted, TestOperation::loopUntilStopped);
    looping->ResetProgress(1e-9);
    auto* ended = new TestOperation(deleted);
    for (TestOperation* operation : {looping, ended}) {
        operation->SetBusy(true);
        ASSERT_TRUE(list.Add(operation));
        ASSERT_TRUE(operation->Start());
        operation->Release();
    }
    ASSERT_TRUE(WaitUntil([&] { return ended->IsFinished() && looping->GetProgress() > 0.0; }));
    EXPECT_EQ(list.Purge(), 1) << "the ended one left with the purge";
    EXPECT_TRUE(WaitUntil([&] { return deleted == 1; }));

    list.FinishAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(WaitUntil([&] { return deleted == 2; }));
}

TEST(FcsOperationList, FinishAllOfAnEndedJobLeavesItFinished) {
    std::atomic<int> deleted{0};
    CFcsOperationList list;
    auto* operation = new TestOperation(deleted);
    list.Add(operation);
    ASSERT_TRUE(operation->Start());
    ASSERT_TRUE(operation->WaitUntilEnded(-1));
    ASSERT_TRUE(WaitUntil([&] { return operation->IsFinished(); }));
    list.FinishAll();
    EXPECT_TRUE(operation->IsFinished());
    EXPECT_EQ(deleted, 0) << "the creator still holds it";
    operation->Release();
    EXPECT_TRUE(WaitUntil([&] { return deleted == 1; }));
}

TEST(FcsOperationList, FinishAllAnswersAWorkerWaitingForTheUserInterfaceThread) {
    platform::uiQueue().attachToCurrentThread();
    std::atomic<int> deleted{0};
    std::atomic<bool> asking{false};
    std::atomic<bool> answered{false};
    CFcsOperationList list;
    // The worker asks the user-interface thread something and waits for the answer, as a
    // question box from a worker does.
    auto* operation = new TestOperation(deleted, [&](TestOperation& self) -> std::uint32_t {
        asking = true;
        (void)platform::uiQueue().invoke([&] { answered = true; }, -1);
        while (!self.WaitForStopRequest(0)) {
        }
        return 0;
    });
    list.Add(operation);
    ASSERT_TRUE(operation->Start());
    operation->Release();
    ASSERT_TRUE(WaitUntil([&] { return asking.load(); }));

    list.FinishAll();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(WaitUntil([&] { return deleted == 1; })) << "the job ended within the stop's time";
}

TEST(FcsOperationList, AQuestionOfAJobWhoseDocumentClosesIsAnsweredNoWithoutABox) {
    // The job asks its question once the test says so: before the close (the question then
    // waits in the user-interface queue when the close begins) or after the close has begun.
    constexpr unsigned kYesYesToAllNo = 15;
    for (const bool askBeforeClose : {true, false}) {
        SCOPED_TRACE(askBeforeClose ? "waiting when the close begins" : "asked during the close");
        testing::RegisteredFakeHost app;
        std::atomic<int> deleted{0};
        std::atomic<bool> ask{false};
        std::atomic<bool> asked{false};
        std::atomic<int> answer{0};
        auto* operation = new TestOperation(deleted, [&](TestOperation& self) -> std::uint32_t {
            while (!ask.load()) {
            }
            asked = true;
            answer = ShowMessageText("\"run.txt\"\nThe file already exists!\nOverwrite?",
                                     kYesYesToAllNo);
            while (!self.WaitForStopRequest(0)) {
            }
            return 0;
        });
        {
            CFcsOperationList list;
            list.Add(operation);
            ASSERT_TRUE(operation->Start());
            operation->Release();
            if (askBeforeClose) {
                ask = true;
                ASSERT_TRUE(WaitUntil([&] { return asked.load(); }));
            } else {
                // The close raises the flag first; the question comes while the stop waits.
                operation->DeclineQuestions();
                ask = true;
            }
            list.FinishAll();
        }
        EXPECT_TRUE(WaitUntil([&] { return deleted == 1; })) << "the job ended within the stop";
        EXPECT_EQ(answer, platform::IDNO);
        app.host.queue.runFor(0);
        EXPECT_TRUE(app.host.boxes().empty()) << "nobody was asked";
    }
}

} // namespace
} // namespace ostra
