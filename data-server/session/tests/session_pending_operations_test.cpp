// A session's pending operations at logout: jobs that asked for the dialog are shown in it and
// every job is stopped before the logout completes; a cancelled logout leaves them running.
#include <data-server/session/session_root.h>

#include <data-server/core/tests/fake_pending_job.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

using testing::eventually;
using testing::FakePendingJob;

// Refuses to close only when it is asked to ask the user and the user cancels; a close without
// asking goes through whatever the flag says.
class RefusingDocuments : public ISessionDocuments {
public:
    // Holds a reference, so a test can change the user's answer between two logouts of the same
    // session.
    explicit RefusingDocuments(bool& userCancels) : m_userCancels(userCancels) {}
    bool CloseImageDocuments(bool withoutAsking) override {
        return withoutAsking || !m_userCancels;
    }
    void CloseDatabaseDocuments() override {}

private:
    bool& m_userCancels;
};

class SessionPendingOperations : public ::testing::Test {
protected:
    void SetUp() override {
        SessionServices services;
        services.makeDocuments = [this](COstraSessionRoot&) {
            return std::make_unique<RefusingDocuments>(userCancels);
        };
        // Stands in for the dialog: it notes the job and returns at once, so `shown` gives the
        // jobs in the order they were presented.
        services.runRemainingOperationsDialog = [this](CSharedObjectThread& job) {
            shown.push_back(&job);
            return true;
        };
        COstraSessionRoot::SetServices(std::move(services));
        root = platform::makeCom<COstraSessionRoot>();
    }
    void TearDown() override {
        root.reset();
        COstraSessionRoot::SetServices(DefaultSessionServices());
    }

    // Once the list has the job, the reference from `new` is released, so the list decides how
    // long it lives and the returned pointer serves for comparison.
    FakePendingJob* queue(bool wantsDialog) {
        auto* job = new FakePendingJob(FakePendingJob::Stopping::Honours, deleted, wantsDialog);
        EXPECT_TRUE(job->Start());
        EXPECT_TRUE(root->GetPendingOperations().AddOperation(job));
        job->Release();
        return job;
    }

    bool userCancels = false;
    std::atomic<int> deleted{0};
    std::vector<CSharedObjectThread*> shown;
    platform::ComPtr<COstraSessionRoot> root;
};

TEST_F(SessionPendingOperations, LogoutShowsTheDialogJobsAndStopsEveryJob) {
    FakePendingJob* saving = queue(true);
    queue(false);

    // The documents are asked first: on a cancel no dialog appears and no job is stopped.
    userCancels = true;
    EXPECT_EQ(root->Logout(), 0);
    EXPECT_EQ(root->GetPendingOperations().GetCount(), 2) << "still running";
    EXPECT_TRUE(shown.empty());

    userCancels = false;
    EXPECT_EQ(root->Logout(), -1);
    EXPECT_EQ(shown, std::vector<CSharedObjectThread*>{saving});
    EXPECT_EQ(root->GetPendingOperations().GetCount(), 0);
    // Both jobs are deleted, with or without the dialog; it may take a moment after the list is
    // empty.
    EXPECT_TRUE(eventually([&] { return deleted.load() == 2; }));
}

TEST_F(SessionPendingOperations, ASessionLetGoWithoutLogoutStillStopsItsJobs) {
    queue(true);
    // Destroying the session does the work of a logout for its jobs, including the dialog. The
    // reset in TearDown then finds nothing left.
    root.reset();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(eventually([&] { return deleted.load() == 1; }));
}

} // namespace
} // namespace ostra
