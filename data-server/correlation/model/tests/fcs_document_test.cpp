// The correlation document: its title and modified mark on the user-interface thread, the
// question before closing, its pipes, the operations it lists and their end with the document.
#include <data-server/correlation/model/fcs_document.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_windowless_window_manager.h>
#include <data-server/correlation/model/tests/fcs_document_test_support.h>

#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <thread>

namespace ostra {

namespace testing {

// Takes a reference of its own, so the caller keeps its one. The destructor gives back a single
// reference, so this is called at most once for an operation.
void ScriptedFcsOperation::HoldContainer(CFcsDataContainer* container) {
    container->AddRef();
    m_container = container;
}

ScriptedFcsOperation::~ScriptedFcsOperation() {
    if (m_container)
        m_container->Release();
    // Counted after the container is released. A test that waits for this count and then reads the
    // container's reference count would otherwise see the old number now and then.
    ++m_deleted;
}

} // namespace testing

namespace {

using platform::testing::WaitUntil;
using testing::FakeFcsSession;
using testing::RegisteredFakeHost;
using testing::ScriptedFcsOperation;

class FcsDocumentTest : public ::testing::Test {
protected:
    // Makes the test's own thread the user-interface thread. Queued commands then run when the
    // test handles the queue, which lets it check the state before and after.
    void SetUp() override { platform::uiQueue().attachToCurrentThread(); }

    CFcsWindowlessWindowManager& windows(CFcsDocument& document) {
        // The cast is unchecked and holds because the documents in these tests use the windowless
        // manager.
        return static_cast<CFcsWindowlessWindowManager&>(document.GetWindowManager());
    }
    // Handles the user-interface queue until `done` holds.
    static bool routeUntil(const std::function<bool()>& done) {
        // The limit ends a wait whose condition does not come true. Callers assert the result, so
        // this shows as a failed test instead of a hang.
        return platform::uiQueue().runUntil(done, 20000);
    }

    RegisteredFakeHost m_app;
    // Documents keep a pointer to this session. They are locals of the test body or belong to a
    // local template, so they are gone before the fixture destroys it.
    FakeFcsSession m_session;
};

TEST_F(FcsDocumentTest, TitleCarriesOneMarkExactlyWhileModified) {
    struct Case {
        const char* title;
        bool modified;
        const char* shown;
    };
    // The mark is a blank and an asterisk. A title ending in an asterisk without a blank has no
    // mark, so Measure1* becomes Measure1* * when modified. Removing the mark takes all blanks
    // before it, as the case with two blanks shows.
    const Case cases[] = {
        {"Measure1", true, "Measure1 *"},   {"Measure1 *", true, "Measure1 *"},
        {"Measure1 *", false, "Measure1"},  {"Measure1  *", false, "Measure1"},
        {"Measure1*", true, "Measure1* *"}, {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CFcsDocument document;
        document.SetModifiedFlag(c.modified);
        document.SetTitle(c.title);
        EXPECT_EQ(document.GetTitle(), c.shown);
    }

    CFcsDocument document;
    document.SetTitle("Measure2");
    document.SetModifiedFlag(true);
    document.SetModifiedFlag(true);
    EXPECT_EQ(document.GetTitle(), "Measure2 *") << "a second set keeps one mark";
    document.SetModifiedFlag(false);
    EXPECT_EQ(document.GetTitle(), "Measure2");
    // A null title is ignored and leaves the old one in place.
    document.SetTitle(nullptr);
    EXPECT_EQ(document.GetTitle(), "Measure2");
}

TEST_F(FcsDocumentTest, AWorkerChangesTheTitleOnlyThroughTheViewsOnTheUserInterfaceThread) {
    CFcsDocument document;
    document.SetTitle("Measure3");
    std::thread worker([&] { document.SetModifiedFlag(true); });
    // After the join the flag is set, but the title command still waits in the queue, which this
    // thread has not handled yet. The check of the old title is therefore not a race.
    worker.join();
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetTitle(), "Measure3") << "the worker did not touch the title";

    ASSERT_TRUE(routeUntil([&] { return document.GetTitle() == "Measure3 *"; }));
    EXPECT_EQ(windows(document).RoutedCommands(),
              std::vector<std::uint32_t>{CFcsDocument::kCommandUpdateTitle});
}

TEST_F(FcsDocumentTest, ClosingAModifiedDocumentAsksWithItsName) {
    // The last four fields are expectations or the scripted answer; the answer matters in the
    // cases that ask a question.
    struct Case {
        const char* name;
        const char* path;
        const char* title;
        bool modified;
        bool confirm;
        int answer;
        bool closes;
        const char* question; // null: nothing asked
        int saves;
    };
    // The question names the path if there is one, else the title without its mark, else Untitled.
    // The two cases that ask nothing carry IDCANCEL, which would keep the document open if a box
    // did appear.
    const Case cases[] = {
        {"untitled, Cancel keeps it", "", "", true, true, platform::IDCANCEL, false,
         "Save \"Untitled\"?", 0},
        {"No closes unsaved", "", "Measure4 *", true, true, platform::IDNO, true,
         "Save \"Measure4\"?", 0},
        {"Yes saves", "/data/run.fcs", "Measure4 *", true, true, platform::IDYES, true,
         "Save \"/data/run.fcs\"?", 1},
        {"unmodified closes", "", "", false, true, platform::IDCANCEL, true, nullptr, 0},
        {"option off closes", "", "", true, false, platform::IDCANCEL, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A session for each case starts the save count at zero. It is declared before the
        // document, so it outlives it.
        FakeFcsSession session;
        session.confirmBeforeClose = c.confirm;
        CFcsDocument document;
        document.SetSessionRoot(&session);
        document.SetPathName(c.path);
        document.SetTitle(c.title);
        document.SetModifiedFlag(c.modified);
        const std::size_t shownBefore = m_app.host.boxes().size();
        // An answer is prepared just where a box is expected, so that none is left over for a
        // later case.
        if (c.question)
            m_app.host.answerNext(c.answer);

        EXPECT_EQ(document.SaveModified(), c.closes);
        const auto boxes = m_app.host.boxes();
        if (c.question) {
            ASSERT_EQ(boxes.size(), shownBefore + 1);
            EXPECT_EQ(boxes.back().text, c.question);
            // The low four bits of a message box type hold its buttons; the mask removes the icon
            // and other flags.
            EXPECT_EQ(boxes.back().type & 0xF, platform::MB_YESNOCANCEL);
        } else {
            EXPECT_EQ(boxes.size(), shownBefore);
        }
        EXPECT_EQ(session.saves, c.saves);
    }
}

TEST_F(FcsDocumentTest, YesWithoutASessionRootReportsAndKeepsTheDocument) {
    CFcsDocument document;
    document.SetModifiedFlag(true);
    m_app.host.answerNext(platform::IDYES);
    // The question comes first and the missing root is noticed when saving, so texts[0] is the
    // question and texts[1] the error. Returning false keeps the unsaved data open.
    EXPECT_FALSE(document.SaveModified());
    const auto texts = m_app.host.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Internal program error!\nSession root object not available!");
}

TEST_F(FcsDocumentTest, TheFirstDataPipeCallMakesTheEmptyContainer) {
    CFcsDocument document;
    EXPECT_FALSE(document.HasDataContainer());
    EXPECT_EQ(document.GetDataPipe().GetTotalNumberCorrelations(), 0);
    ASSERT_TRUE(document.HasDataContainer());
    // Fetched before the data set is added, so the count of 2 read through this pointer shows that
    // the pipe writes into the same container.
    CFcsDataContainer* container = document.GetDataContainer();
    EXPECT_TRUE(document.GetDataPipe().AddDataSet(1, 1, 1, 2, 1));
    EXPECT_EQ(container->GetTotalNumberCorrelations(), 2) << "the same container";
}

TEST_F(FcsDocumentTest, OpenWindowChecksTheRootAndTheViewKind) {
    CFcsDocTemplate docTemplate(&m_session);
    CFcsDocument* first = docTemplate.CreateFcsDocument();
    CFcsDocument* second = docTemplate.CreateFcsDocument();
    ASSERT_TRUE(first && second);
    // Creating a document does not make it current; opening its window does.
    EXPECT_EQ(docTemplate.GetCurrentDocument(), nullptr) << "no frame yet";

    EXPECT_FALSE(first->OpenWindow(11, true));
    EXPECT_TRUE(first->OpenWindow(0, true));
    EXPECT_EQ(first->GetWindowManager().GetCurrentViewKind(), eFcsViewCorrelation);
    EXPECT_EQ(docTemplate.GetCurrentDocument(), first);
    EXPECT_TRUE(second->OpenWindow(eFcsViewFit, true));
    EXPECT_EQ(docTemplate.GetCurrentDocument(), second);
    first->MakeCurrent();
    EXPECT_EQ(docTemplate.GetCurrentDocument(), first);

    // After this call the pointer is used for comparison alone, as the template may have destroyed
    // the document.
    docTemplate.CloseDocument(first);
    EXPECT_FALSE(docTemplate.IsFcsDocument(first));
    EXPECT_EQ(docTemplate.GetCurrentDocument(), second) << "chosen again";

    CFcsDocument outside;
    EXPECT_FALSE(outside.OpenWindow(2, true));
    // One text for each refused call, in order: the view kind 11 first, then the document that
    // belongs to no session.
    EXPECT_EQ(m_app.host.texts(),
              (std::vector<std::string>{"Invalid parameter for create image window!",
                                        "Internal program error!\nSession root object not "
                                        "available!"}));
}

TEST_F(FcsDocumentTest, NoticesReachTheViewsAndTheCloseCommandClosesLater) {
    CFcsDocTemplate docTemplate(&m_session);
    CFcsDocument* document = docTemplate.CreateFcsDocument();
    ASSERT_TRUE(document->OpenWindow(eFcsViewFit, true));
    document->NotifyFitResultsChanged();
    document->NotifyWriteToMethodChanged();
    // Notices are queued rather than handled at once, and they arrive in the order in which they
    // were sent.
    ASSERT_TRUE(routeUntil([&] { return windows(*document).RoutedCommands().size() == 2; }));
    EXPECT_EQ(windows(*document).RoutedCommands(),
              (std::vector<std::uint32_t>{CFcsDocument::kCommandFitResultsChanged,
                                          CFcsDocument::kCommandWriteToMethodChanged}));

    // Closing can destroy the document, so the command queues it for later. Done at once, it would
    // pull the object away under its own running method.
    document->OnCommand(CFcsDocument::kCommandCloseWindow);
    EXPECT_TRUE(docTemplate.IsFcsDocument(document)) << "not inside its own command";
    ASSERT_TRUE(routeUntil([&] { return !docTemplate.IsFcsDocument(document); }));
    EXPECT_EQ(docTemplate.GetCurrentDocument(), nullptr);
}

TEST_F(FcsDocumentTest, ABusyOperationShowsTheCorrelationViewAndItsEndRefreshesTheView) {
    // Declared before the document, because operations keep a reference to it and count their
    // deletion there.
    std::atomic<int> deleted{0};
    CFcsDocument document;
    document.SetSessionRoot(&m_session);
    ASSERT_TRUE(document.OpenWindow(eFcsViewFit, true));
    EXPECT_FALSE(document.HasOperations());

    auto* operation = new ScriptedFcsOperation(deleted, ScriptedFcsOperation::LoopUntilStopped);
    // Set before attaching, since it is the attaching of a busy operation that switches the window
    // from the fit view to the correlation view.
    operation->SetBusy(true);
    operation->SetStatusTextId(CFcsOperation::kStatusReadingFiles);
    ASSERT_TRUE(document.AttachOperation(operation));
    EXPECT_EQ(windows(document).NewDataShown(), 1);
    EXPECT_EQ(document.GetWindowManager().GetCurrentViewKind(), eFcsViewCorrelation);
    ASSERT_TRUE(operation->Start());
    // Gives up the test's own reference. From here on the document's list keeps the operation
    // alive, which makes the later uses of this pointer valid.
    operation->Release();
    EXPECT_EQ(document.GetCurrentOperation(true), operation);
    // A wait of 0 just asks: it answers false while the operation runs and does not stop it.
    EXPECT_FALSE(document.FinishCurrentOperation(0)) << "still running";

    document.RequestStopCurrentOperation();
    ASSERT_TRUE(WaitUntil([&] { return operation->IsFinished(); }));
    EXPECT_EQ(document.GetCurrentOperation(true), nullptr);
    EXPECT_TRUE(document.FinishCurrentOperation(0));
    // Read before the queue is handled, so the refresh that follows the operation's end is seen as
    // an increase whatever the count was before.
    const std::int32_t refreshes = windows(document).Refreshes();
    ASSERT_TRUE(routeUntil([&] { return windows(document).Refreshes() > refreshes; }));
    EXPECT_EQ(windows(document).RoutedCommands(),
              std::vector<std::uint32_t>{CFcsDocument::kCommandRefreshView});
    EXPECT_TRUE(WaitUntil([&] { return deleted == 1; }));
}

// A busy operation stands for a reading job and ends with its document. One that is not busy
// stands for a saving job and must outlive it.
TEST_F(FcsDocumentTest, ADocumentDestroyedWhileItsOperationLoopsStopsIt) {
    std::atomic<int> deleted{0};
    CFcsDataContainer* container = nullptr;
    {
        CFcsDocument document;
        document.SetSessionRoot(&m_session);
        container = document.GetDataContainer();
        container->AddRef(); // the test's, to see the container live on while a job holds it
        for (bool busy : {true, false}) {
            auto* operation =
                new ScriptedFcsOperation(deleted, ScriptedFcsOperation::LoopUntilStopped);
            operation->SetBusy(busy);
            operation->HoldContainer(container);
            ASSERT_TRUE(document.AttachOperation(operation));
            ASSERT_TRUE(operation->Start());
            operation->Release();
        }
    }
    // The reading job ended with the document; the saving one went on in the root's list.
    EXPECT_TRUE(WaitUntil([&] { return deleted == 1; }));
    ASSERT_EQ(m_session.rootOperations.GetCount(), 1);
    // The document and the reading job have let go of their references by now, which leaves these
    // two.
    EXPECT_EQ(container->GetReferenceCount(), 2) << "the test's and the saving job's";
    // The loop runs until it is asked to stop, so the saving job ends here and its destructor
    // brings the count from 2 to 1.
    m_session.rootOperations.FinishAll();
    EXPECT_TRUE(WaitUntil([&] { return deleted == 2; }));
    EXPECT_EQ(container->GetReferenceCount(), 1);
    container->Release();
    EXPECT_TRUE(m_app.host.boxes().empty()) << "both ended within the stop's time";
}

} // namespace
} // namespace ostra
