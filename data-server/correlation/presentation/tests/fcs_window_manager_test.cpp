// The correlation window manager over a frame of plain objects: attaching, switching views,
// placing the frame, showing bars, and the notices that the operations post from their workers.
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/tests/fake_fcs_windows.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ostra {
namespace {

using testing::FakeFcsFrame;
using testing::FakeFcsView;
using testing::FakeFcsWindowSystem;

// Runs until asked to stop; counts its deletion.
class LoopingOperation final : public CFcsQueuedOperation {
public:
    // The counter is kept by reference, so it must outlive the operation, which can be deleted as
    // late as the run of the queue.
    explicit LoopingOperation(std::atomic<int>& deleted) : m_deleted(deleted) {}

private:
    // Being private, the destructor keeps a test from deleting the operation directly; it goes
    // with its last reference.
    ~LoopingOperation() override { ++m_deleted; }
    std::uint32_t Run() override {
        // The loop never ends by itself, so an operation found finished must have been asked to
        // stop.
        while (!WaitForStopRequest(1))
            AdvanceProgress(1);
        return 0;
    }
    std::atomic<int>& m_deleted;
};

// The window system is a member and the documents are locals of the tests, so each document and
// its manager go before the frame they refer to.
class FcsWindowManagerTest : public testing::DialogProfileTest {
protected:
    void SetUp() override {
        DialogProfileTest::SetUp();
        // The test thread becomes the user-interface thread. What workers post then waits until a
        // test runs the queue, which lets the tests look at the state before and after delivery.
        platform::uiQueue().attachToCurrentThread();
        // The pane size each view asks for; the expected frame sizes below are derived from these.
        m_system.frame.preferred = {{eFcsViewCorrelation, {300, 200}},
                                    {eFcsViewFit, {100, 100}},
                                    {eFcsViewDiagrams, {600, 500}}};
    }
    // Notices left in the queue can hold references to operations, so they are run here before the
    // fixture goes and cannot leak into the next test.
    void TearDown() override {
        (void)platform::uiQueue().processPending();
        DialogProfileTest::TearDown();
    }

    // The document builds its own manager through this callback, so a test never creates one
    // separately and the manager's life is tied to its document.
    std::unique_ptr<CFcsDocument> MakeDocument() {
        return std::make_unique<CFcsDocument>([this](CFcsDocument& document) {
            return std::make_unique<CFcsWindowManager>(document, m_system);
        });
    }
    // The cast holds only for documents whose callback makes this manager type, as the ones in
    // these tests do.
    static CFcsWindowManager& Manager(CFcsDocument& document) {
        return static_cast<CFcsWindowManager&>(document.GetWindowManager());
    }
    FakeFcsFrame& Frame() { return m_system.frame; }
    // The view is dereferenced at once, so it must have been made by an earlier switch.
    FakeFcsView& View(CFcsWindowManager& manager, std::int32_t type) {
        return static_cast<FakeFcsView&>(*manager.View(type));
    }

    // Collects the texts of error boxes, so tests can check which messages came and that none
    // came.
    testing::RegisteredFakeHost m_host;
    FakeFcsWindowSystem m_system;
};

TEST_F(FcsWindowManagerTest, FirstSwitchMakesThreeViewsAndShowsTheCorrelationView) {
    auto document = MakeDocument();
    CFcsWindowManager& manager = Manager(*document);
    ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
    // Asking for one view makes three, but only the one asked for is visible and active.
    EXPECT_EQ(Frame().created,
              (std::vector<FcsViewType>{eFcsViewCorrelation, eFcsViewDocumentationEditor,
                                        eFcsViewPreview}));
    EXPECT_TRUE(View(manager, eFcsViewCorrelation).visible);
    EXPECT_FALSE(View(manager, eFcsViewDocumentationEditor).visible);
    EXPECT_FALSE(View(manager, eFcsViewPreview).visible);
    EXPECT_EQ(Frame().active, manager.View(eFcsViewCorrelation));
    EXPECT_EQ(manager.GetCurrentViewKind(), eFcsViewCorrelation);
    // Sized for its view: the top right corner stays.
    const FrameRect pane = Frame().PaneRect();
    EXPECT_EQ(pane.Width(), 300);
    EXPECT_EQ(pane.Height(), 200);
    EXPECT_EQ(Frame().window.right, 1400);
    EXPECT_EQ(Frame().window.top, 100);
    // The bars' settings were read and their commands go to the frame.
    manager.StatusBar()->OnStop();
    // The command arrives at the frame, which shows that the manager set itself up as the status
    // bar's way to it.
    EXPECT_EQ(Frame().posted, (std::vector<std::int32_t>{8502}));
    EXPECT_TRUE(m_host.host.texts().empty());
}

TEST_F(FcsWindowManagerTest, SwitchTable) {
    auto document = MakeDocument();
    CFcsWindowManager& manager = Manager(*document);
    ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
    // Rectangle and move count are kept, because the following switches are judged by how they
    // differ from this state.
    const FrameRect first = Frame().window;
    const int moves = Frame().moves;

    EXPECT_TRUE(manager.SwitchToView(eFcsViewCorrelation)); // current: nothing happens
    EXPECT_EQ(Frame().moves, moves);
    EXPECT_EQ(Frame().created.size(), 3u);
    // Types that cannot be switched to are refused quietly; the check for messages below covers
    // both calls.
    EXPECT_FALSE(manager.SwitchToView(11));
    EXPECT_FALSE(manager.SwitchToView(1));
    EXPECT_EQ(manager.GetCurrentViewKind(), eFcsViewCorrelation);
    EXPECT_TRUE(m_host.host.texts().empty()); // fails without a message

    // The fit view asks for 100 x 100 and the pane already has 300 x 200. A switch only ever
    // enlarges the frame here.
    ASSERT_TRUE(manager.SwitchToView(eFcsViewFit)); // smaller: the frame keeps its size
    EXPECT_EQ(Frame().window, first);
    EXPECT_FALSE(View(manager, eFcsViewCorrelation).visible);
    EXPECT_EQ(View(manager, eFcsViewCorrelation).hooks.back(), "leave");
    // The new view is entered before it is updated, and leaving is the last thing the old view
    // hears.
    EXPECT_EQ(View(manager, eFcsViewFit).hooks, (std::vector<std::string>{"enter", "update"}));

    // The diagrams want 600 x 500 against 300 x 200, so the frame grows by 300 in both directions
    // with the top right corner fixed.
    ASSERT_TRUE(manager.SwitchToView(eFcsViewDiagrams)); // larger: to the left and downward
    EXPECT_EQ(Frame().window.right, first.right);
    EXPECT_EQ(Frame().window.top, first.top);
    EXPECT_EQ(Frame().window.left, first.left - 300);
    EXPECT_EQ(Frame().window.bottom, first.bottom + 300);

    // Three views from the start plus fit and diagrams make five; returning to the first adds
    // none.
    ASSERT_TRUE(manager.SwitchToView(eFcsViewCorrelation)); // existing view: not made again
    EXPECT_EQ(Frame().created.size(), 5u);
}

TEST_F(FcsWindowManagerTest, AViewThatCannotBeMadeIsReportedAndChangesNothing) {
    auto document = MakeDocument();
    CFcsWindowManager& manager = Manager(*document);
    ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
    // Makes the frame refuse this one view, while the rest keep working.
    Frame().failViews[eFcsViewCut] = true;
    EXPECT_FALSE(manager.SwitchToView(eFcsViewCut));
    EXPECT_EQ(manager.GetCurrentViewKind(), eFcsViewCorrelation);
    // The old view has to be still visible: a switch that hid it and then failed would leave the
    // frame empty.
    EXPECT_TRUE(View(manager, eFcsViewCorrelation).visible);
    EXPECT_EQ(m_host.host.texts(), (std::vector<std::string>{"Unable to create the window."}));
}

TEST_F(FcsWindowManagerTest, FailedAttachesLeaveNothing) {
    auto document = MakeDocument();
    CFcsWindowManager& manager = Manager(*document);
    // An unknown type and a missing document are turned down with the same message, before a frame
    // is made.
    EXPECT_FALSE(manager.CreateWindowOfType(12, document.get(), false, true));
    EXPECT_FALSE(manager.CreateWindowOfType(eFcsViewFit, nullptr, false, true));
    // The failing status bar gives two messages, first the cause and then the general one, so
    // three calls leave four texts.
    Frame().statusBarWorks = false;
    EXPECT_FALSE(manager.CreateWindowOfType(eFcsViewFit, document.get(), false, true));
    // A frame that was only partly built must not stay attached to the manager.
    EXPECT_EQ(manager.Frame(), nullptr);
    EXPECT_EQ(m_host.host.texts(),
              (std::vector<std::string>{"Invalid parameter for create image window!",
                                        "Invalid parameter for create image window!",
                                        "Can not build the statusbar for the new Window.",
                                        "Can not create the new view window."}));
}

TEST_F(FcsWindowManagerTest, FirstPlacementTable) {
    struct Case {
        const char* name;
        const char* centreX; // "FirstFcsDocument" "WindowCenterX"
        FrameRect expected;
    };
    // Stored size 500 x 260, centre y 300; the view asks for 300 x 200 in a 400 x 300 frame.
    const Case cases[] = {
        {"stored centre -10000: sized and fitted, not moved", "-10000", {1092, 100, 1400, 346}},
        {"a stored centre: enlarged and centred", "800", {550, 170, 1050, 430}},
        {"a centre outside the area: shifted back in", "-5000", {0, 170, 500, 430}},
    };
    // In the first case the pane of 300 x 200 gives a frame of 308 x 246, and 1400 - 308 = 1092.
    // In the second the stored 500 x 260 around (800, 300) gives 550 to 1050 and 170 to 430. In
    // the third the frame keeps its size and is moved until its left edge is 0.
    for (const Case& c : cases) {
        WriteProfileLong("FirstFcsDocument", "WindowSizeX", 500);
        WriteProfileLong("FirstFcsDocument", "WindowSizeY", 260);
        WriteProfileStringValue("FirstFcsDocument", "WindowCenterX", c.centreX);
        WriteProfileLong("FirstFcsDocument", "WindowCenterY", 300);
        // Each case needs a new frame, because the frame keeps its rectangle. It is declared
        // before the document so that it is destroyed after it.
        FakeFcsWindowSystem system;
        system.frame.preferred = {{eFcsViewCorrelation, {300, 200}}};
        CFcsDocument document(
            [&](CFcsDocument& d) { return std::make_unique<CFcsWindowManager>(d, system); });
        auto& manager = Manager(document);
        ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, &document, false, true));
        EXPECT_EQ(system.frame.window, c.expected) << c.name;
        // The first frame's centre is kept for the next document's frame.
        EXPECT_EQ(GetProfileLong("MROpenedFcsDocument", "WindowCenterX", 0, -9999, 9999),
                  c.expected.Centre().x)
            << c.name;
    }
}

TEST_F(FcsWindowManagerTest, ASecondDocumentCascadesFromTheLastOpenedFrame) {
    // The centre of the frame opened last, which the placement of a further document starts from.
    WriteProfileLong("MROpenedFcsDocument", "WindowCenterX", 700);
    WriteProfileLong("MROpenedFcsDocument", "WindowCenterY", 500);
    FakeFcsWindowSystem system;
    system.frame.preferred = {{eFcsViewCorrelation, {300, 200}}};
    CFcsDocTemplate docTemplate(
        nullptr, [&](CFcsDocument& d) { return std::make_unique<CFcsWindowManager>(d, system); });
    // The first document never gets a window; it exists so that the next one counts as the second.
    ASSERT_NE(docTemplate.CreateFcsDocument(), nullptr);
    CFcsDocument* second = docTemplate.CreateFcsDocument();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(Manager(*second).CreateWindowOfType(eFcsViewCorrelation, second, false, true));
    // The new centre lies 20 to the right and 20 below the last one: (700, 500) becomes (720,
    // 520).
    EXPECT_EQ(system.frame.window.Centre(), (FramePoint{720, 520}));
    // 300 for the pane and 8 for the borders: the width comes from the view.
    EXPECT_EQ(system.frame.window.Width(), 308);
}

TEST_F(FcsWindowManagerTest, ABarThatDoesNotFitWidensTheFrameInSteps) {
    struct Case {
        std::int32_t barWidth;
        int widenings;
    };
    // The pane is 300 wide: a 500-pixel bar needs eleven steps of 20 before any room is left;
    // one that never fits stops after 101.
    for (const Case& c : {Case{500, 11}, Case{100000, 101}, Case{80, 0}}) {
        auto document = MakeDocument();
        CFcsWindowManager& manager = Manager(*document);
        ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
        Frame().barWidth = c.barWidth;
        // A very wide area, so that the number of steps is limited by the attempts and not by the
        // edges.
        Frame().surface.mdiClient = {-10000000, 0, 10000000, 2000};
        const FrameRect pane = Frame().PaneRect();
        const int moves = Frame().moves;
        ASSERT_TRUE(manager.ShowBar(FcsBar::Correlation, true));
        // One move follows the widenings and comes even when none was needed, so the bar of 80
        // counts 0 + 1.
        EXPECT_EQ(Frame().moves - moves, c.widenings + 1) << c.barWidth;
        // The case that gives up is left out, because there the frame ran out of attempts before
        // the bar fitted.
        if (c.widenings < CFcsWindowManager::kBarWideningAttempts) {
            EXPECT_EQ(Frame().PaneRect(), pane) << c.barWidth; // the view keeps its place
        }
        // Showing a bar that is shown already succeeds and must not widen the frame again.
        EXPECT_TRUE(manager.ShowBar(FcsBar::Correlation, true));
        EXPECT_EQ(Frame().moves - moves, c.widenings + 1) << "no change when already shown";
        // The document goes before the frame is overwritten, since its manager and views still
        // refer to the old one. The fresh frame has lost its preferred sizes, so they are set
        // again for the next case.
        document.reset();
        Frame() = FakeFcsFrame();
        Frame().preferred = {{eFcsViewCorrelation, {300, 200}}};
    }
}

TEST_F(FcsWindowManagerTest, RightHandBarsShareTheLongestLayout) {
    auto document = MakeDocument();
    CFcsWindowManager& manager = Manager(*document);
    ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
    // One height for each bar. The first bar is not at the right hand and keeps its length of 0
    // throughout.
    Frame().barHeights = {0, 420, 300, 650, 200};
    ASSERT_TRUE(manager.ShowBar(FcsBar::Correlation, true));
    // Only shown bars count towards the common length: the 420 of a bar that is not shown is
    // passed over.
    EXPECT_EQ(manager.CommonBarLength(), 300);
    ASSERT_TRUE(manager.ShowBar(FcsBar::Table, true));
    EXPECT_EQ(manager.CommonBarLength(), 650);
    // All four right-hand bars get the new length, including those not shown at the moment.
    EXPECT_EQ(Frame().barLengths, (std::array<std::int32_t, kFcsBarCount>{0, 650, 650, 650, 650}));
    // One for each of the two calls, as both changed the common length.
    EXPECT_EQ(Frame().invalidations, 2);
    ASSERT_TRUE(manager.ShowBar(FcsBar::Table, false));
    EXPECT_FALSE(Frame().barVisible[std::size_t(FcsBar::Table)]);
}

TEST_F(FcsWindowManagerTest, WorkerNoticesReachTheActiveViewOnTheUiThread) {
    auto document = MakeDocument();
    CFcsWindowManager& manager = Manager(*document);
    ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
    std::atomic<int> deleted{0};
    auto* operation = new LoopingOperation(deleted);
    std::int32_t posted = 0;
    // Posting is done from a real second thread, because the manager answers differently on the
    // user-interface thread. The result is read only after join, so a plain integer is enough.
    std::thread worker([&] {
        posted = manager.NotifyActiveView(operation);
        (void)manager.NotifyActiveView(nullptr);
    });
    worker.join();
    EXPECT_EQ(posted, 1);
    // The notice holds its own reference: the operation outlives the creator's.
    operation->Release();
    EXPECT_EQ(deleted.load(), 0);
    FakeFcsView& view = View(manager, eFcsViewCorrelation);
    // Nothing may reach the view before the queue runs, or it would be called on the worker's
    // thread.
    EXPECT_TRUE(view.updates.empty());
    // Runs the queue on this thread until both notices arrived; the limit keeps a lost notice from
    // hanging the test.
    ASSERT_TRUE(platform::uiQueue().runUntil([&] { return view.updates.size() == 2; }, 20000));
    // The notices arrive in the order they were posted, and one without an operation is delivered
    // like any other.
    EXPECT_EQ(view.updates[0], static_cast<CFcsOperation*>(operation));
    EXPECT_EQ(view.updates[1], nullptr);
    // The reference held by the notice was the last one and ends with its delivery.
    EXPECT_EQ(deleted.load(), 1);
    // On the user-interface thread the view answers at once.
    EXPECT_EQ(manager.NotifyActiveView(nullptr), 1);
    EXPECT_EQ(view.updates.size(), 3u);
}

TEST_F(FcsWindowManagerTest, ANoticeForAManagerThatWentReachesNothing) {
    std::atomic<int> deleted{0};
    auto* operation = new LoopingOperation(deleted);
    {
        // Document and manager end with this block while the notice still waits in the queue.
        auto document = MakeDocument();
        CFcsWindowManager& manager = Manager(*document);
        ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
        std::thread worker([&] { (void)manager.NotifyActiveView(operation); });
        worker.join();
    }
    operation->Release();
    // The waiting notice keeps the operation alive although both the manager and the creator's
    // reference are gone.
    EXPECT_EQ(deleted.load(), 0);
    (void)platform::uiQueue().processPending();
    // The notice finds no manager, yet running it still has to drop its reference, or the
    // operation would never be deleted.
    EXPECT_EQ(deleted.load(), 1);
}

// An operation handed on at closing keeps its view notifier, and with it the manager's lifeline,
// after the manager went: what the manager posted before going still finds no manager.
TEST_F(FcsWindowManagerTest, PostsOutlivingTheManagerBehindAKeptNotifierReachNothing) {
    // Declared outside the block so that it outlives the manager it was taken from.
    FcsViewNotifier kept;
    std::atomic<int> deleted{0};
    auto* operation = new LoopingOperation(deleted);
    {
        auto document = MakeDocument();
        CFcsWindowManager& manager = Manager(*document);
        ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
        kept = manager.ActiveViewNotifier();
        // Three kinds of posts are left waiting: a command to all views, one to the first view,
        // and a notice from a worker.
        EXPECT_TRUE(manager.PostCommandToViews(CFcsDocument::kCommandUpdateTitle));
        EXPECT_TRUE(manager.PostCommandToFirstView(CFcsDocument::kCommandUpdateTitle));
        std::thread worker([&] { (void)manager.NotifyActiveView(operation); });
        worker.join();
    }
    operation->Release();
    (void)platform::uiQueue().processPending();
    // The operation's deletion shows that the queue ran the notice and let go of it.
    EXPECT_EQ(deleted.load(), 1);
    kept(nullptr); // and the kept notifier itself reaches nothing
}

TEST_F(FcsWindowManagerTest, ClosingTheFrameFinishesTheOperationsBeforeTheViewsGo) {
    auto document = MakeDocument();
    CFcsWindowManager& manager = Manager(*document);
    ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
    std::atomic<int> deleted{0};
    auto* operation = new LoopingOperation(deleted);
    ASSERT_TRUE(operation->Create());
    // The creator's own reference stays until Release below, so the pointer can still be used in
    // the callback and after the frame went.
    ASSERT_TRUE(document->AttachOperation(operation)); // the list holds a reference of its own
    ASSERT_TRUE(operation->Start());
    // Starts as true, so the test also fails if the callback is never reached.
    bool runningWhenViewsWent = true;
    Frame().onDestroyView = [&](IFcsView&) { runningWhenViewsWent = operation->IsRunning(); };
    // The operation loops until it is asked to stop, so this call must both ask it and wait for it
    // before the first view goes.
    manager.OnFrameDestroyed();
    EXPECT_FALSE(runningWhenViewsWent);
    EXPECT_FALSE(document->HasOperations());
    operation->Release();
    // The deletion is waited for while the queue runs, because something still waiting there may
    // hold the last reference.
    ASSERT_TRUE(platform::uiQueue().runUntil([&] { return deleted.load() == 1; }, 20000));
    EXPECT_EQ(Frame().destroyed,
              (std::vector<FcsViewType>{eFcsViewCorrelation, eFcsViewDocumentationEditor,
                                        eFcsViewPreview}));
    // The manager outlives its frame, so it must forget the frame and the active view and not keep
    // pointers to them.
    EXPECT_EQ(manager.Frame(), nullptr);
    EXPECT_EQ(manager.GetActiveView(), nullptr);
}

TEST_F(FcsWindowManagerTest, CommandsPostedToTheViewsReachThemAndTheDocument) {
    auto document = MakeDocument();
    CFcsWindowManager& manager = Manager(*document);
    ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
    document->SetTitle("Measure1");
    // The flag is set on another thread, so the new title reaches the frame through the queue and
    // is waited for.
    std::thread worker([&] { document->SetModifiedFlag(true); });
    worker.join();
    ASSERT_TRUE(platform::uiQueue().runUntil([&] { return Frame().title == "Measure1 *"; }, 20000));
    // Each of the three views gets the command exactly once, whether it is visible or not.
    for (std::int32_t type : {eFcsViewCorrelation, eFcsViewPreview, eFcsViewDocumentationEditor})
        EXPECT_EQ(View(manager, type).commands,
                  (std::vector<std::uint32_t>{CFcsDocument::kCommandUpdateTitle}));
    // The mark for a changed document becomes part of the document's own title, not only of the
    // frame's.
    EXPECT_EQ(document->GetTitle(), "Measure1 *");
}

TEST_F(FcsWindowManagerTest, TheFrameShowsEachTitleTheDocumentTakesAndRisesForNewData) {
    auto document = MakeDocument();
    CFcsWindowManager& manager = Manager(*document);
    ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
    EXPECT_EQ(Frame().title, "") << "a measurement names its document after the frame is made";
    document->SetTitle("Cells");
    // On the user-interface thread the title is passed on at once, without running the queue.
    EXPECT_EQ(Frame().title, "Cells");
    EXPECT_EQ(Frame().raised, 0);
    // Setting a title leaves the frame where it is; only new data raises it.
    manager.ShowNewData();
    EXPECT_EQ(Frame().raised, 1);
}

TEST_F(FcsWindowManagerTest, DocumentationEditorAndPrintJobAreMadeOnFirstRequest) {
    auto document = MakeDocument();
    CFcsWindowManager& manager = Manager(*document);
    // The manager exists with its document, but the editor can be made only once a window was
    // created for it.
    EXPECT_EQ(manager.GetDocuEditor(), nullptr); // no document attached yet
    ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
    CDocuEditor* editor = manager.GetDocuEditor();
    ASSERT_NE(editor, nullptr);
    // A second request gives the same editor, so callers share one.
    EXPECT_EQ(manager.GetDocuEditor(), editor);
    const FcsPrintInfo* info = manager.GetPrintInfo();
    ASSERT_NE(info, nullptr);
    // A new print job covers pages 1 to 65535 and is meant for printing, not just for the setup.
    EXPECT_EQ(info->fromPage, 1);
    EXPECT_EQ(info->toPage, 65535);
    EXPECT_FALSE(info->setupOnly);
    EXPECT_FALSE(manager.BeginReport()); // the preview here has no report
}

} // namespace
} // namespace ostra
