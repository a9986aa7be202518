// The session's correlation documents: made through the session they ask it for their options
// and saves; the current one follows the frames; a closing document hands the jobs still
// needed to the session, whose logout ends them.
#include <data-server/session/session_root.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_windowless_window_manager.h>
#include <data-server/options/options_store.h>

#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace ostra {
namespace {

using platform::testing::WaitUntil;

// Records the correlation commands the session hands on.
class RecordingCommands final : public ISessionCommands {
public:
    void ConcludeScan(const std::string&, std::int32_t, const platform::Variant&) override {}
    // Answers true so that SaveModified, which reaches this through the session after Yes, sees a
    // save that worked. Nothing is written; the arguments are just kept for the test.
    bool SaveFcsDocument(CFcsDocument& document, const std::string& path) override {
        saved = &document;
        savedPath = path;
        return true;
    }

    CFcsDocument* saved = nullptr;
    // Starts as a text no test passes, so that an empty path handed over by the session differs
    // from no call at all.
    std::string savedPath = "unset";
};

// A job that runs until it is asked to stop; it counts its deletion.
class LoopingJob final : public CFcsQueuedOperation {
public:
    // The busy flag decides what happens to the job when its document closes: a busy job is
    // stopped with the document, one that is not busy moves on to the session.
    LoopingJob(std::atomic<int>& deleted, bool busy) : m_deleted(deleted) { SetBusy(busy); }

private:
    // Private, so a test cannot delete a job directly: it goes when its last reference is
    // released. The count is atomic and the tests poll it, because that may happen after the call
    // that stopped the job has returned.
    ~LoopingJob() override { ++m_deleted; }
    std::uint32_t Run() override {
        while (!WaitForStopRequest(0))
            AdvanceProgress(1);
        return 0;
    }
    std::atomic<int>& m_deleted;
};

class SessionFcsDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        SessionServices services;
        // The session owns the recorder and the fixture keeps a plain pointer to it, so `commands`
        // may be used only while `root` lives.
        services.makeSessionCommands = [this](COstraSessionRoot&) {
            auto made = std::make_unique<RecordingCommands>();
            commands = made.get();
            return made;
        };
        // The services have to be in place before the session is made, or it would work with the
        // default commands instead of the recorder.
        COstraSessionRoot::SetServices(std::move(services));
        root = platform::makeCom<COstraSessionRoot>();
    }
    void TearDown() override {
        // The session goes first, while the fake host and the deletion counter it may still use
        // exist; then the defaults return, so that no later test meets a factory that captured
        // this fixture.
        root.reset();
        COstraSessionRoot::SetServices(DefaultSessionServices());
    }

    // The unchecked downcast holds only for documents whose window manager is the windowless one,
    // as it is for those the tests here pass in.
    static CFcsWindowlessWindowManager& windows(CFcsDocument& document) {
        return static_cast<CFcsWindowlessWindowManager&>(document.GetWindowManager());
    }
    // Attaches before starting, then drops the reference that came with `new`. From then on the
    // document, or later the session, keeps the job alive, so the returned pointer is good for
    // comparing and for calls only while one of them holds it.
    LoopingJob* attachRunning(CFcsDocument& document, bool busy) {
        auto* job = new LoopingJob(deleted, busy);
        EXPECT_TRUE(document.AttachOperation(job));
        EXPECT_TRUE(job->Start());
        job->Release();
        return job;
    }

    testing::RegisteredFakeHost app;
    std::atomic<int> deleted{0};
    RecordingCommands* commands = nullptr;
    platform::ComPtr<COstraSessionRoot> root;
};

TEST_F(SessionFcsDocuments, WithoutTheTemplateNoDocumentIsMade) {
    EXPECT_EQ(root->NewFcsDocument(), nullptr);
    // The message waits in the host's queue; one pass over it brings the box up before the texts
    // are read.
    app.host.queue.runFor(0);
    ASSERT_EQ(app.host.texts().size(), 1u);
    EXPECT_EQ(app.host.texts()[0], "Invalid document template detected on calculation.");
}

TEST_F(SessionFcsDocuments, ADocumentMadeThroughTheSessionAsksTheSession) {
    ASSERT_TRUE(root->CreateTemplates(false));
    CFcsDocument* document = root->NewFcsDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(root->IsFcsDocument(document));
    EXPECT_EQ(document->GetSessionRoot(), &root->GetFcsDocumentSession());
    EXPECT_EQ(document->GetOptionsPipe().GetFirstTarget(), &root->GetOptionsPipe());

    // The session's option decides whether closing a modified document asks.
    document->SetModifiedFlag(true);
    // With the option at 0 SaveModified agrees without a box although the document is modified;
    // with 1 it asks, and the answer decides.
    root->GetOptionsStore().SetLong(OptionId::SaveModifiedBoxOnClose, 0);
    EXPECT_TRUE(document->SaveModified());
    EXPECT_TRUE(app.host.boxes().empty());
    root->GetOptionsStore().SetLong(OptionId::SaveModifiedBoxOnClose, 1);
    // The answer must be queued before the call that raises the box, since SaveModified returns
    // only once it has one.
    app.host.answerNext(platform::IDYES);
    EXPECT_TRUE(document->SaveModified()) << "Yes saves through the session commands";
    EXPECT_EQ(commands->saved, document);
    EXPECT_EQ(commands->savedPath, "") << "without a name the Save dialog chooses one";

    // A change of the write-to-method permission reaches the document's views.
    EXPECT_FALSE(document->IsWriteToMethodAllowed());
    root->SetWriteToMethodAllowed(true);
    EXPECT_TRUE(document->IsWriteToMethodAllowed());
    // The command travels through the UI queue, so the test has to run that queue; the permission
    // itself can already be read above.
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] { return !windows(*document).RoutedCommands().empty(); }, 20000));
    EXPECT_EQ(windows(*document).RoutedCommands().back(),
              CFcsDocument::kCommandWriteToMethodChanged);
}

TEST_F(SessionFcsDocuments, TheCurrentDocumentFollowsTheFrames) {
    ASSERT_TRUE(root->CreateTemplates(true));
    CFcsDocument* first = root->NewFcsDocument();
    CFcsDocument* second = root->NewFcsDocument();
    EXPECT_EQ(root->GetCurrentFcsDocument(), nullptr) << "no frame yet";
    ASSERT_TRUE(first->OpenWindow(0, true));
    // Opened last, the second document becomes the current one; MakeCurrent then moves that to the
    // first without opening anything.
    ASSERT_TRUE(second->OpenWindow(0, true));
    EXPECT_EQ(root->GetCurrentFcsDocument(), second);
    first->MakeCurrent();
    EXPECT_EQ(root->GetCurrentFcsDocument(), first);

    // Closing the current document hands the role to the one that still has a frame, not to null.
    root->GetFcsDocTemplate()->CloseDocument(first);
    EXPECT_FALSE(root->IsFcsDocument(first));
    EXPECT_EQ(root->GetCurrentFcsDocument(), second);
}

TEST_F(SessionFcsDocuments, AClosingDocumentHandsItsStillNeededJobsToTheSession) {
    ASSERT_TRUE(root->CreateTemplates(false));
    CFcsDocument* document = root->NewFcsDocument();
    // Not busy, so this job is the one that must survive the close.
    LoopingJob* saving = attachRunning(*document, false);
    attachRunning(*document, true); // reads files into the document: ends with it

    root->GetFcsDocTemplate()->CloseDocument(document);
    // One deletion, not two: the busy job is gone, while the other is still held by the session's
    // list checked next.
    EXPECT_TRUE(WaitUntil([&] { return deleted == 1; })) << "the reading job was stopped";
    ASSERT_EQ(root->GetFcsOperations().GetCount(), 1);
    EXPECT_EQ(root->GetFcsOperations().GetFirst(), saving);
    EXPECT_TRUE(saving->IsRunning()) << "the save goes on without its document";

    // Logout answers -1 when it went through and 0 when the user cancelled it.
    EXPECT_EQ(root->Logout(), -1);
    EXPECT_TRUE(root->GetFcsOperations().IsEmpty());
    EXPECT_TRUE(WaitUntil([&] { return deleted == 2; })) << "the logout ended the save";
}

TEST_F(SessionFcsDocuments, LogoutAsksForModifiedDocumentsAndCancelKeepsThem) {
    ASSERT_TRUE(root->CreateTemplates(false));
    CFcsDocument* document = root->NewFcsDocument();
    document->SetModifiedFlag(true);
    // Cancel on the single modified document is enough to call off the whole logout. No then
    // closes the document without saving, and the second logout completes.
    app.host.answerNext(platform::IDCANCEL);
    EXPECT_EQ(root->Logout(), 0);
    EXPECT_TRUE(root->IsFcsDocument(document));

    app.host.answerNext(platform::IDNO);
    EXPECT_EQ(root->Logout(), -1);
    EXPECT_FALSE(root->IsFcsDocument(document));
}

TEST_F(SessionFcsDocuments, ClosingAllImageWindowsClosesTheCorrelationWindowsAskingAsTold) {
    ASSERT_TRUE(root->CreateTemplates(false));
    root->GetOptionsStore().SetLong(OptionId::SaveModifiedBoxOnClose, 1);
    CFcsDocument* kept = root->NewFcsDocument();
    kept->SetModifiedFlag(true);
    app.host.answerNext(platform::IDCANCEL);
    // The argument tells whether to ask: -1 raises the box for a modified document, 0 closes it
    // and drops its changes silently.
    EXPECT_EQ(root->CloseAllImageWindows(-1), 0) << "Cancel keeps the window";
    EXPECT_TRUE(root->IsFcsDocument(kept));

    app.host.answerNext(platform::IDNO);
    EXPECT_EQ(root->CloseAllImageWindows(-1), -1);
    EXPECT_FALSE(root->IsFcsDocument(kept));

    CFcsDocument* unasked = root->NewFcsDocument();
    unasked->SetModifiedFlag(true);
    // Boxes from the two calls above are already recorded, so the test compares with this count
    // rather than with zero.
    const std::size_t boxes = app.host.boxes().size();
    EXPECT_EQ(root->CloseAllImageWindows(0), -1);
    EXPECT_FALSE(root->IsFcsDocument(unasked));
    EXPECT_EQ(app.host.boxes().size(), boxes) << "without asking";
}

} // namespace
} // namespace ostra
