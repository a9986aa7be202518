// The recording window manager offscreen: MDI and hosted frames, placement and the stored
// centres, switches that fail, tool panels that keep the view's size, the frame's notices, and a
// scan's progress from a worker thread.
#include <data-server/recording/ui/qt_recording_window_manager.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/fake_pending_job.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/core/worker_thread.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/dialogs/animate_dialog.h>
#include <data-server/panels/dialogs/ui/animate_dialog_window.h>
#include <data-server/recording/frame_centre_store.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_stand_in_view.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_status_dialog_bar.h>
#include <data-server/views/view_display_dialogs.h>

#include <platform/registry/registry.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/control_id.h>
#include <platform/ui/ui_resources.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCursor>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace ostra {
namespace {

using FakeHost = test_support::FakeRecordingWindowHost;
using platform::testing::ProcessPostedEvents;
using platform::testing::WaitProcessingEvents;
using test_support::BarWindow;
using test_support::ClickBarButton;
using test_support::StripButton;

// An operation that never runs: what a notice carries when an operation other than a scan
// fills the image.
class IdleOperation final : public CSharedObjectThread {};

// An operation that runs until it is asked to stop, and says that it was.
class StoppableOperation final : public CSharedObjectThread {
public:
    // Written by the worker at the end of Run and read by the test's thread, hence atomic.
    std::atomic<bool> stopped{false};

protected:
    std::uint32_t Run() override {
        // A wait that runs out just begins another, so the loop is left only on a stop request.
        // The flag set after it therefore proves that the operation was asked to stop and did not
        // end by itself.
        while (!WaitForStopRequest(1000)) {
        }
        stopped = true;
        return 0;
    }
};

// Owns the reference that new gives and releases it at the end of the scope. The operation is
// never started; the tests need only a pointer that is not null.
struct OperationRef {
    ~OperationRef() { operation->Release(); }
    CSharedObjectThread* operation = new IdleOperation;
};

// Owns the document's first reference for a scope. The title is set before a window exists, so a
// frame can take it as its caption when it is made.
struct DocumentRef {
    DocumentRef() { document->SetTitle("Image 1"); }
    ~DocumentRef() { document->Release(); }
    CRecordingDocument* document = new CRecordingDocument();
};

// Not QRect::center, which works from the last pixel: for a rectangle at 0 that is 100 wide this
// gives 50, while center gives 49. Comparing stored centres with the other rounding would be off
// by one for even sizes.
FramePoint CentreOf(const QRect& r) {
    return {r.left() + r.width() / 2, r.top() + r.height() / 2};
}

// Reads both coordinates back from the profile store that SetUp installs. The result is an
// optional, so comparing it with a centre fails in the ordinary way when nothing has been stored
// yet.
std::optional<FramePoint> Stored(const char* section) {
    return StoredCentre(GetProfileLong(section, "WindowCenterX", -30000, -100000, 100000),
                        GetProfileLong(section, "WindowCenterY", -30000, -100000, 100000));
}

// Takes a picture away from the program until the scope ends.
class MissingPicture {
public:
    // The picture is fetched in the initialiser list, before the body registers an empty image
    // under the same id; the other way round the empty image would be kept and put back.
    explicit MissingPicture(int id) : m_id(id), m_kept(platform::loadBitmapResource(id)) {
        platform::registerBitmapResource(id, QImage());
    }
    ~MissingPicture() { platform::registerBitmapResource(m_id, m_kept); }
    // A copy would put the picture back at the end of its own scope, while the first object still
    // needs it missing.
    MissingPicture(const MissingPicture&) = delete;
    MissingPicture& operator=(const MissingPicture&) = delete;

private:
    int m_id;
    QImage m_kept;
};

// Gives each test a profile store of its own, a visible MDI area, a host that offers this area and
// no host window, and one document.
class RecordingWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before a test makes a manager, so that centres are read from and written to the
        // temporary folder and not to the user's own profile.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        // 1000 x 800 is also the limit against which the placement test checks a frame that is too
        // big.
        m_area.resize(1000, 800);
        m_area.show();
        m_host.mdiArea = &m_area;
    }
    // The store goes here because the folder it lies in is a member and is removed only after
    // TearDown.
    void TearDown() override { SetProfileStore(nullptr); }

    QSize ViewSize(const CRecordingWindowManager& windows) const {
        return windows.Frame()->Views().size();
    }

    testing::TempFolder m_folder;
    testing::RegisteredFakeHost m_app;
    QMdiArea m_area;
    FakeHost m_host;
    // The last member is destroyed first, so this reference goes while the area and the host are
    // still there. Managers local to a test body are gone before that.
    DocumentRef m_doc;
};

// The two managers differ only in what their host offers: m_host has an area and no host window,
// the second host a window and no area.
TEST_F(RecordingWindows, WithoutAHostWindowTheFrameIsAnMdiChildAndWithOneItIsOwnedByIt) {
    CRecordingWindowManager mdi(m_host);
    ASSERT_TRUE(mdi.ShowWindowOfType(*m_doc.document, 2, 0, true));
    // Outer is the widget that is placed on the screen: the MDI child around the frame here, and
    // the frame itself when it is a top-level window, as checked below.
    auto* sub = qobject_cast<QMdiSubWindow*>(mdi.Frame()->Outer());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(m_area.subWindowList().contains(sub));
    EXPECT_EQ(mdi.GetCurrentWindowType(), 2);
    EXPECT_TRUE(mdi.HasUsableFrame());
    EXPECT_EQ(mdi.Frame()->windowTitle(), QStringLiteral("Image 1"));

    QWidget hostWindow;
    hostWindow.show();
    FakeHost hosted;
    hosted.hostWindow = &hostWindow;
    CRecordingWindowManager owned(hosted);
    // A document of its own, because the fixture's is still shown by the first manager.
    DocumentRef doc;
    ASSERT_TRUE(owned.ShowWindowOfType(*doc.document, 3, 0, true));
    EXPECT_TRUE(owned.Frame()->isWindow());
    EXPECT_EQ(owned.Frame()->Outer(), owned.Frame());
    EXPECT_EQ(owned.Frame()->parentWidget(), &hostWindow);
    EXPECT_EQ(owned.GetCurrentWindowType(), 3);
}

TEST_F(RecordingWindows, TypesWithoutAFrameOfTheirOwnCannotBeTheFirstWindow) {
    for (std::int32_t type : {22, 16, 17, 19, 0, 1, 26}) {
        // A new manager for each type, since the rule concerns the first window: over an existing
        // view type 22 can be made, as the next test shows.
        CRecordingWindowManager windows(m_host);
        EXPECT_FALSE(windows.ShowWindowOfType(*m_doc.document, type, 0, true)) << type;
        EXPECT_EQ(windows.Frame(), nullptr) << type;
        ASSERT_FALSE(m_app.host.boxes().empty());
        EXPECT_EQ(m_app.host.boxes().back().text, "Invalid parameter for create image window!");
    }
    // A refused window leaves no empty child behind in the area.
    EXPECT_TRUE(m_area.subWindowList().isEmpty());
}

TEST_F(RecordingWindows, AFailedSwitchKeepsTheOldViewShownAndActive) {
    CRecordingWindowManager windows(m_host);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    // Kept to be compared as a pointer later: the very same view must still be current after the
    // failed switch, not a new one of the same type.
    CRecordingView* xy = windows.View(2);
    EXPECT_FALSE(windows.SwitchToWindowType(26, true, false));
    EXPECT_EQ(m_app.host.boxes().back().text, "Unable to create the window.");
    EXPECT_EQ(windows.GetCurrentWindowType(), 2);
    EXPECT_EQ(windows.Frame()->Views().currentWidget(), xy);
    EXPECT_TRUE(xy->Received().active);
    // Being active at the end is not enough: a view that was deactivated and then activated again
    // would pass the check above, but would have a deactivation counted.
    EXPECT_EQ(xy->Received().deactivations, 0);

    // Over an existing view a print preview can be made; the XY view is told it went.
    ASSERT_TRUE(windows.SwitchToWindowType(22, false, false));
    EXPECT_EQ(windows.Frame()->Views().currentWidget(), windows.View(22));
    // The count goes up with the switch that succeeded; the failed one before it left it at 0.
    EXPECT_EQ(xy->Received().deactivations, 1);
    // Type 1 means the current one; the same type again is no switch.
    EXPECT_TRUE(windows.SwitchToWindowType(1, false, false));
    EXPECT_TRUE(windows.SwitchToWindowType(22, false, false));
    // One activation from the real switch. Had either repeated request switched again, this would
    // be 2 or more.
    EXPECT_EQ(windows.View(22)->Received().activations, 1);
}

TEST_F(RecordingWindows, AFirstFrameFitsItsViewAndItsBarsAndStoresItsCentre) {
    CRecordingWindowManager windows(m_host);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    // A function and not a value, because the frame is still being fitted while events run and
    // each look needs the geometry of that moment.
    const auto centre = [&] { return CentreOf(windows.Frame()->Outer()->geometry()); };
    const QSize preferred = windows.View(2)->PreferredSize();
    // The view's own width; its height, or the taller bars' beside it, so that none is cut.
    const auto barsWhole = [&] {
        // Bars that were not made or are hidden cannot be cut and are passed over. A shown bar is
        // cut when the height it asks for exceeds that of the view beside it.
        for (std::size_t kind = 0; kind < kRecordingDialogBarCount; ++kind)
            if (const QDockWidget* bar = windows.Bar(static_cast<RecordingDialogBar>(kind));
                bar && !bar->isHidden() && bar->sizeHint().height() > ViewSize(windows).height())
                return false;
        return true;
    };
    // The fitting and the storing of the centre finish while events run, so all conditions are
    // awaited together. The single checks after it repeat them so that a failure names the
    // condition and its values.
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return ViewSize(windows).width() == preferred.width() &&
               ViewSize(windows).height() >= preferred.height() && barsWhole() &&
               Stored(kOpenedFrameSection) == centre();
    }));
    EXPECT_EQ(ViewSize(windows).width(), preferred.width());
    EXPECT_GE(ViewSize(windows).height(), preferred.height());
    EXPECT_TRUE(barsWhole());
    EXPECT_EQ(Stored(kOpenedFrameSection), centre());
}

TEST_F(RecordingWindows, MovingAFrameStoresItsCentreAndTheNextFirstFrameGoesThere) {
    {
        CRecordingWindowManager windows(m_host);
        ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
        windows.Frame()->Outer()->move(300, 200);
        // Compared with the frame's geometry at each look rather than with 300, 200, which is the
        // corner it was moved to and not its centre.
        EXPECT_TRUE(WaitProcessingEvents([&] {
            return Stored(kMovedFrameSection) == CentreOf(windows.Frame()->Outer()->geometry());
        }));
        EXPECT_EQ(Stored(kMovedFrameSection), CentreOf(windows.Frame()->Outer()->geometry()));
        // Values unlike those the frame stored itself, so a second frame centred at 400, 380 can
        // only have read them from the profile.
        WriteProfileLong(kMovedFrameSection, "WindowCenterX", 400);
        WriteProfileLong(kMovedFrameSection, "WindowCenterY", 380);
    }
    CRecordingWindowManager next(m_host);
    DocumentRef doc;
    ASSERT_TRUE(next.ShowWindowOfType(*doc.document, 2, 0, true));
    const QRect placed = next.Frame()->Outer()->geometry();
    // The centre holds whatever the size: a frame 500 wide would start at 150, and one 501 wide
    // too, because the half width is rounded down.
    EXPECT_EQ(CentreOf(placed), (FramePoint{400, 380}));
    // Too big a view is clipped to the MDI area.
    EXPECT_LE(placed.width(), 1000);
    EXPECT_LE(placed.height(), 800);
}

TEST_F(RecordingWindows, ShowingAPanelKeepsTheViewsSizeAndShowingItAgainChangesNothing) {
    CRecordingWindowManager windows(m_host);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    // The view showed its own panels: they go first.
    for (std::size_t kind = 0; kind < kRecordingDialogBarCount; ++kind)
        ASSERT_TRUE(windows.ShowDialogBar(static_cast<RecordingDialogBar>(kind), false));
    // Well inside the 1000 x 800 area, so the frame has room to grow by a panel without meeting
    // the edge.
    windows.Frame()->Outer()->setGeometry(10, 10, 400, 300);
    ProcessPostedEvents();
    // Two sizes are followed from here: the view's, which must stay the same, and the frame's,
    // which takes up the panel's width.
    const QSize view = ViewSize(windows);
    const QRect before = windows.Frame()->Outer()->geometry();

    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Channels, true));
    EXPECT_TRUE(WaitProcessingEvents(
        [&] { return windows.Frame()->Outer()->geometry().width() > before.width(); }));
    // The wait ends at the first growth; layout work still queued has to run before the sizes are
    // compared.
    ProcessPostedEvents();
    EXPECT_EQ(ViewSize(windows), view);
    const QRect shown = windows.Frame()->Outer()->geometry();
    EXPECT_GT(shown.width(), before.width());

    // Were the panel's width added on each request and not on each change, the frame would grow a
    // second time here.
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Channels, true));
    ProcessPostedEvents();
    EXPECT_EQ(windows.Frame()->Outer()->geometry(), shown);

    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Readout, true));
    ProcessPostedEvents();
    // The second panel too must be paid for by the frame and not by the view.
    EXPECT_EQ(ViewSize(windows), view);
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Channels, false));
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Readout, false));
    // After both panels have gone the frame must have its old size again. Only the size is
    // compared, not the place.
    EXPECT_TRUE(WaitProcessingEvents(
        [&] { return windows.Frame()->Outer()->geometry().size() == before.size(); }));
    ProcessPostedEvents();
    EXPECT_EQ(ViewSize(windows), view);
    EXPECT_EQ(windows.Frame()->Outer()->geometry().size(), before.size());
}

TEST_F(RecordingWindows, ActivationPostsTheNoticeAndTheTickReachesTheView) {
    CRecordingWindowManager first(m_host);
    CRecordingWindowManager second(m_host);
    DocumentRef other;
    ASSERT_TRUE(first.ShowWindowOfType(*m_doc.document, 2, 0, true));
    ASSERT_TRUE(second.ShowWindowOfType(*other.document, 2, 0, true));
    ProcessPostedEvents();
    // Making and showing the two frames has already caused notices and activations. Without the
    // clearing they would be counted as results of the step below.
    m_host.notices.clear();
    m_host.activated.clear();
    // The second frame was shown last, so activating the first is a real change with one frame
    // gaining and one losing the activation.
    m_area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first.Frame()->Outer()));
    // The notice is posted, not sent: it arrives once events run.
    EXPECT_EQ(m_host.notices[m_doc.document], 0);
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return m_host.notices[m_doc.document] >= 1 && m_host.notices[other.document] >= 1;
    }));
    EXPECT_GE(m_host.notices[m_doc.document], 1);
    EXPECT_GE(m_host.notices[other.document], 1); // the other frame lost the activation
    // Unlike the notice, which reaches both documents, the activation is reported for the gaining
    // frame alone, and once.
    EXPECT_EQ(m_host.activated[m_doc.document], 1);
    EXPECT_EQ(m_host.activated[other.document], 0);

    const int ticks = first.View(2)->Received().ticks;
    // Two more ticks than at the start show that the tick repeats; one might have been under way
    // already.
    EXPECT_TRUE(WaitProcessingEvents([&] { return first.View(2)->Received().ticks >= ticks + 2; }));
    EXPECT_GE(first.View(2)->Received().ticks, ticks + 2);
}

TEST_F(RecordingWindows, TheActiveDocumentsDialogsHearTheyMayShowAndTheOthersDoNot) {
    CRecordingWindowManager first(m_host);
    CRecordingWindowManager second(m_host);
    DocumentRef other;
    ASSERT_TRUE(first.ShowWindowOfType(*m_doc.document, 2, 0, true));
    ASSERT_TRUE(second.ShowWindowOfType(*other.document, 2, 0, true));
    ProcessPostedEvents();
    // Counts the dialogs of a manager that believe their document active. A missing dialog counts
    // as inactive, so a result of 8 also shows that each of the eight exists.
    const auto active = [](CRecordingWindowManager& windows) {
        const RecordingViewReferences& refs = windows.GetViewReferences();
        const CDisplayDialog* dialogs[] = {refs.lutEditor,           refs.paletteEditor,
                                           refs.renderProperties,    refs.renderDefine,
                                           refs.topographyThreshold, refs.renderThreshold,
                                           refs.renderSeries,        refs.animateDialog};
        int count = 0;
        for (const CDisplayDialog* dialog : dialogs)
            count += dialog && dialog->IsDocumentActive();
        return count;
    };
    // The second frame was shown last, so beginning with the first makes each round a change of
    // the active document, once in either direction.
    for (CRecordingWindowManager* windows : {&first, &second}) {
        m_area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(windows->Frame()->Outer()));
        CRecordingWindowManager* idle = windows == &first ? &second : &first;
        EXPECT_TRUE(WaitProcessingEvents([&] {
            // Both halves matter: the gaining document's eight dialogs are told yes, and the
            // other's are told no.
            return active(*windows) == 8 && active(*idle) == 0;
        })) << active(*windows)
            << " and " << active(*idle);
    }
}

// A job that writes the image (a calculation into a new recording) may end between two
// refreshes of its window, which then never saw it run: the first look after its end has the
// views render the image again, once.
TEST_F(RecordingWindows, AJobThatEndedUnseenHasTheViewsRenderTheImageAgain) {
    CRecordingWindowManager windows(m_host);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    CRecordingView* xy = windows.View(2);
    EXPECT_EQ(windows.GetCurrentOperation(), nullptr);
    (void)xy->TakeLinesArrived(); // the first paint's
    // TakeLinesArrived clears what it reports, so the flag is now known to be down and a later
    // true can come only from the job.
    EXPECT_FALSE(xy->TakeLinesArrived());

    std::atomic<int> deleted{0};
    auto* job = new testing::FakePendingJob(testing::FakePendingJob::Stopping::Honours, deleted);
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(m_doc.document->AddPendingOperation(job));
    // The document's list holds a reference of its own by now, which is what keeps the job pointer
    // usable below after the test has let go of its own.
    job->Release();
    EXPECT_EQ(windows.GetCurrentOperation(), job);
    EXPECT_FALSE(xy->TakeLinesArrived()); // running: nothing ended yet
    // Lets the job end while nobody asks the window about it, which is the case under test.
    job->letGo = true;
    // Finished but not yet deleted: the list keeps an ended job until somebody looks, so reading
    // it here is still allowed.
    ASSERT_TRUE(testing::eventually([&] { return deleted.load() == 0 && job->IsFinished(); }));

    // This look finds the ended job, drops it from the list and marks the views for rendering; the
    // next three checks see the results. The job pointer must not be used from here on.
    EXPECT_EQ(windows.GetCurrentOperation(), nullptr);
    EXPECT_TRUE(xy->TakeLinesArrived());
    EXPECT_EQ(deleted.load(), 1); // the list let it go
    EXPECT_EQ(windows.GetCurrentOperation(), nullptr);
    EXPECT_FALSE(xy->TakeLinesArrived()); // once per ended job, not on every look
}

TEST_F(RecordingWindows, AScansProgressFromAWorkerIsHandledOnTheUiThread) {
    CRecordingWindowManager windows(m_host);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    // Stands for the running scan. Its thread is never started, because the manager is told of
    // progress by the calls below.
    const OperationRef job;
    std::thread monitor([&] {
        for (int line = 0; line < 5; ++line)
            windows.OnScanProgress(job.operation);
        // A null operation reports the end of the scan, so the view should get five updates and
        // one end.
        windows.OnScanProgress(nullptr);
    });
    // No events are processed up to the join, so all six calls have returned while their work is
    // still queued. A view count above 0 after it would mean that the worker had called the view
    // directly.
    monitor.join();
    CRecordingView* xy = windows.View(2);
    EXPECT_EQ(xy->Received().scanUpdates, 0); // nothing reached the view on the worker
    EXPECT_TRUE(WaitProcessingEvents([&] { return xy->Received().scanEnds >= 1; }));
    // Nothing was merged or lost on the way: each of the five calls arrives as an update of its
    // own.
    EXPECT_EQ(xy->Received().scanUpdates, 5);
    EXPECT_EQ(xy->Received().scanEnds, 1);
    EXPECT_EQ(xy->CallsOffUiThread(), 0);

    // A window that cannot follow the scan gives way to the XY window.
    ASSERT_TRUE(windows.SwitchToWindowType(7, false, false));
    std::thread([&] { windows.OnScanProgress(job.operation); }).join();
    // The switch is queued like the updates: after the join the old window is still current, and
    // it changes only once events run.
    EXPECT_EQ(windows.GetCurrentWindowType(), 7);
    EXPECT_TRUE(WaitProcessingEvents([&] { return windows.GetCurrentWindowType() == 2; }));
    EXPECT_EQ(windows.GetCurrentWindowType(), 2);
    // The replaced window gets no update on its way out.
    EXPECT_EQ(windows.View(7)->Received().scanUpdates, 0);

    // The final notice of a scan that has ended leaves a window chosen after the end.
    ASSERT_TRUE(windows.SwitchToWindowType(11, false, false));
    std::thread([&] { windows.OnScanProgress(nullptr); }).join();
    // There is nothing to wait for when nothing should happen, so the posted events are simply run
    // through before the type is checked.
    ProcessPostedEvents();
    EXPECT_EQ(windows.GetCurrentWindowType(), 11);
}

TEST_F(RecordingWindows, AnOperationAViewQueuesIsTheDocumentsAndTheStopCommandStopsIt) {
    CRecordingWindowManager windows(m_host);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    CRecordingView* xy = windows.View(2);
    ASSERT_NE(xy, nullptr);
    // The test keeps the reference from new until its last line, because it still reads the
    // operation after the thread has ended.
    auto* operation = new StoppableOperation;
    ASSERT_TRUE(operation->Start());
    ASSERT_TRUE(xy->QueueDocumentOperation(operation));
    // The document and the view must name the same operation: queued through the view, it belongs
    // to the document.
    EXPECT_EQ(m_doc.document->GetRunningOperation(), operation);
    EXPECT_EQ(xy->GetCurrentOperation(), operation);

    // The command travels from the view to the running operation as a stop request, which ends the
    // loop in Run.
    EXPECT_TRUE(xy->OnCommand(RecordingViewCommand::kStop, 0));
    // The flag is set just before Run returns, so the test waits for the thread's end before
    // reading it.
    EXPECT_TRUE(operation->WaitUntilEnded(30000));
    EXPECT_TRUE(operation->stopped);
    // A null operation is refused rather than queued.
    EXPECT_FALSE(xy->QueueDocumentOperation(nullptr));
    operation->Release();
}

TEST_F(RecordingWindows, TheFramesCaptionFollowsTheDocumentsTitleSetOnAnyThread) {
    // Here the document owns its manager, unlike in the other tests, so that a change of its title
    // has a manager to go to.
    auto* document = new CRecordingDocument(std::make_unique<CRecordingWindowManager>(m_host));
    // The document hands out the interface, while the frame is reached through the class behind
    // it. The reference points into the document and must not be used after its release at the
    // end.
    auto& windows = static_cast<CRecordingWindowManager&>(document->GetWindowManager());
    ASSERT_TRUE(windows.ShowWindowOfType(*document, 2, 0, true));
    // A scan names its document on the scan's thread, after the frame was made.
    std::thread([document] { document->SetTitle("Unnamed1"); }).join();
    // The title was set on another thread, so the caption follows through the event loop and is
    // awaited, not read at once.
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return windows.Frame()->windowTitle() == QStringLiteral("Unnamed1");
    })) << windows.Frame()->windowTitle().toStdString();
    // The modified mark is added to the title: "Unnamed1" becomes "Unnamed1 *".
    document->SetModifiedFlag(true);
    EXPECT_TRUE(WaitProcessingEvents(
        [&] { return windows.Frame()->windowTitle() == QStringLiteral("Unnamed1 *"); }));
    document->Release();
}

TEST_F(RecordingWindows, ReleasingTheViewsBringsUpNoneOfTheHiddenOnes) {
    // A hidden view brought up while the shown one goes would lay itself out over a document
    // that is going.
    class ShowCounter final : public QObject {
    public:
        int shows = 0;
        // Returns false so that the views still receive their events: the filter counts and does
        // not interfere.
        bool eventFilter(QObject*, QEvent* e) override {
            shows += e->type() == QEvent::Show;
            return false;
        }
    } counter;
    CRecordingWindowManager windows(m_host);
    // Leaves three views in the frame, with type 2 shown and types 4 and 9 hidden behind it.
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 4, 0, true));
    ASSERT_TRUE(windows.SwitchToWindowType(9, false, false));
    ASSERT_TRUE(windows.SwitchToWindowType(2, false, false));
    // Installed after the switches, because types 4 and 9 were each shown once on the way and
    // those shows must not count.
    windows.View(4)->installEventFilter(&counter);
    windows.View(9)->installEventFilter(&counter);
    windows.ReleaseAll();
    EXPECT_EQ(counter.shows, 0);
}

TEST_F(RecordingWindows, ClosingTheFrameReleasesItsViews) {
    CRecordingWindowManager windows(m_host);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    ASSERT_TRUE(windows.SwitchToWindowType(9, false, false));
    // Becomes null when the view is destroyed, which is how the test later sees that the view has
    // really gone.
    QPointer<CRecordingView> xy = windows.View(2);
    windows.ReleaseInactiveWindows();
    // Released is not destroyed: the view has been told once and can still be asked. The current
    // view, type 9, is left alone.
    EXPECT_EQ(xy->Received().releases, 1);
    EXPECT_EQ(windows.View(9)->Received().releases, 0);

    windows.Frame()->Outer()->close();
    // The frame goes while events run and not within close, so its end is awaited.
    EXPECT_TRUE(WaitProcessingEvents([&] { return windows.Frame() == nullptr; }));
    EXPECT_EQ(windows.Frame(), nullptr);
    EXPECT_FALSE(windows.HasUsableFrame());
    // Type 0 stands for no window, as it did before the first one was shown.
    EXPECT_EQ(windows.GetCurrentWindowType(), 0);
    EXPECT_TRUE(xy.isNull());
    // A scan report after the frame went finds nothing to draw into.
    windows.OnScanProgress(nullptr);
    ProcessPostedEvents();
}

TEST_F(RecordingWindows, TheAnimationPlaysIntoTheXyViewFromTheUiThreadAndStops) {
    CRecordingWindowManager windows(m_host);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    // The dialog's state exists as soon as a view is shown, before its window has been made.
    CAnimateDialog* dialog = windows.GetViewReferences().animateDialog;
    ASSERT_NE(dialog, nullptr);
    (void)dialog->Enable(true);            // as a view with several slices offers it
    (void)dialog->SetDocumentActive(true); // as the frame's activation notice sets it
    ASSERT_TRUE(windows.ShowDisplayDialog(RecordingDisplayDialog::Animate, true));
    ASSERT_TRUE(dialog->IsShown());
    dialog->SetSlicesPerSecond(0, 25);
    dialog->SetCommand(AnimationCommand::kForward);
    // Setting the command changes the dialog's value; this call follows it each time before the
    // thread's state is checked.
    windows.UpdateAnimation();
    EXPECT_TRUE(windows.IsAnimationRunning());
    CRecordingView* xy = windows.View(2);
    // The frame number is -1 until the first slice arrives, so 0 or more means that the thread has
    // played into the view.
    EXPECT_TRUE(WaitProcessingEvents([&] { return xy->Received().animationFrame >= 0; }));
    EXPECT_GE(xy->Received().animationFrame, 0);
    // With a count of 0 the limit is raised to 1, so that frame 0 is accepted and nothing beyond
    // it.
    EXPECT_LT(xy->Received().animationFrame, std::max(dialog->GetCount(), 1));
    EXPECT_EQ(xy->CallsOffUiThread(), 0);

    // Only the XY and split windows follow the animation: while another window shows, the thread
    // plays only if that window offers the dialog too, and shows it nothing.
    ASSERT_TRUE(windows.SwitchToWindowType(7, false, true));
    EXPECT_EQ(windows.IsAnimationRunning(), dialog->IsShown());
    // At 25 slices a second a slice lasts 40 ms, so 60 ms leaves time for a wrongly sent one to
    // arrive.
    platform::testing::ProcessEventsFor(std::chrono::milliseconds(60));
    EXPECT_EQ(windows.View(7)->Received().animationFrame, -1);
    ASSERT_TRUE(windows.SwitchToWindowType(2, false, true));
    (void)dialog->Enable(true);
    ASSERT_TRUE(windows.IsAnimationRunning());

    dialog->SetCommand(AnimationCommand::kStop);
    windows.UpdateAnimation();
    EXPECT_FALSE(windows.IsAnimationRunning());
    // The thread is started again after the stop and left running on purpose, so that the manager
    // meets a playing animation when it is destroyed.
    dialog->SetCommand(AnimationCommand::kBackAndForth);
    windows.UpdateAnimation();
    EXPECT_TRUE(windows.IsAnimationRunning());
    // Destroying the manager stops the thread before the views go.
}

// Run under the thread sanitizer: the dialog's controls change the command, the speeds, the
// step and the range while the thread reads them and plays.
TEST_F(RecordingWindows, TheAnimationDialogsControlsChangeItsValuesWhileTheThreadPlays) {
    namespace Cmd = AnimateCommandId;
    namespace Ctl = AnimateControlId;
    CRecordingWindowManager windows(m_host);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    CAnimateDialog* dialog = windows.GetViewReferences().animateDialog;
    // Twelve slices give the start, end and increment sliders room to move.
    dialog->SetSliceCount(12);
    (void)dialog->Enable(true);
    (void)dialog->SetDocumentActive(true);
    ASSERT_TRUE(windows.ShowDisplayDialog(RecordingDisplayDialog::Animate, true));
    QWidget* window = windows.DisplayDialog(RecordingDisplayDialog::Animate);
    ASSERT_NE(window, nullptr);
    // Finds a slider of the dialog's window by its control id; the result is null when the id
    // belongs to another kind of control.
    auto slider = [&](unsigned id) {
        return qobject_cast<QSlider*>(platform::findControl(window, int(id)));
    };
    // Clicks the real button, so the change takes the path of a user's click through the window
    // and not a shortcut into the dialog's state.
    auto press = [&](std::int32_t id) {
        qobject_cast<QAbstractButton*>(platform::findControl(window, id))->click();
    };
    slider(Ctl::kSpeed1Slider)->setValue(25);
    slider(Ctl::kSpeed2Slider)->setValue(25);
    press(Cmd::kForward);
    windows.UpdateAnimation(); // as the view does on the dialog's 4058
    ASSERT_TRUE(windows.IsAnimationRunning());
    const std::array<std::int32_t, 3> plays{Cmd::kForward, Cmd::kBackward, Cmd::kBackAndForth};
    for (int i = 0; i < 60; ++i) {
        // The cycles have different lengths, so the combinations vary. Round 7, for one, presses
        // Backward and Speed1, sets the first speed to 21 and the increment to 2.
        press(plays[std::size_t(i) % plays.size()]);
        press(i % 2 ? Cmd::kSpeed1 : Cmd::kSpeed2);
        slider(Ctl::kSpeed1Slider)->setValue(20 + i % 6);
        slider(Ctl::kIncrementSlider)->setValue(1 + i % 3);
        slider(Ctl::kStartSlider)->setValue(1 + i % 5);
        slider(Ctl::kEndSlider)->setValue(12 - i % 7); // below the start now and then: wrapped
        // Gives the thread time to play between two rounds and lets its frames reach the view; 60
        // rounds take about 300 ms.
        platform::testing::ProcessEventsFor(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(windows.IsAnimationRunning());
    EXPECT_TRUE(
        WaitProcessingEvents([&] { return windows.View(2)->Received().animationFrame >= 0; }));
    press(Cmd::kStop);
    windows.UpdateAnimation();
    EXPECT_FALSE(windows.IsAnimationRunning());
    // However the controls were moved, the view was never called on the animation's thread.
    EXPECT_EQ(windows.View(2)->CallsOffUiThread(), 0);
}

TEST_F(RecordingWindows, ImageWindowEventsAreOffUntilTheClientEnablesThem) {
    CRecordingWindowManager windows(m_host);
    IRecordingWindowManager& client = windows; // as the document's automation object calls it
    // 205 is asked for along with the others, so that an unknown event is seen to read as off too.
    for (std::int32_t event : {200, 201, 202, 203, 204, 205})
        EXPECT_FALSE(windows.IsImageWindowEventEnabled(event)) << event;
    client.EnableImageWindowEvent(203, true);
    client.EnableImageWindowEvent(205, true); // not one of them: ignored
    // Switched on like 203, yet expected to read as off below: neither 200 nor 205 can be enabled
    // this way.
    client.EnableImageWindowEvent(200, true);
    // 202 and 204 are the neighbours of the enabled event, so a switch that reached too far would
    // show here.
    for (std::int32_t event : {200, 201, 202, 204, 205})
        EXPECT_FALSE(windows.IsImageWindowEventEnabled(event)) << event;
    EXPECT_TRUE(windows.IsImageWindowEventEnabled(203));
    // Switching off works for the same event, so enabling is not a one-way step.
    client.EnableImageWindowEvent(203, false);
    EXPECT_FALSE(windows.IsImageWindowEventEnabled(203));
}

// A one-channel 4 x 4 image in the fixture's document.
void AllocateImage(CRecordingDocument& document) {
    const std::vector<std::int32_t> types = {SampleType::k8Bit};
    // ASSERT returns from the function it stands in. A failure here therefore ends this helper and
    // is recorded, but the calling test goes on.
    ASSERT_TRUE(document.GetImageContainer()->Allocate(1, 1, 1, 4, 4, types,
                                                       AllocationKind::kCommitted, nullptr));
}

TEST_F(RecordingWindows, PaintingAWindowMakesNoOverlayTheImageDidNotHave) {
    AllocateImage(*m_doc.document);
    CImageContainer& image = *m_doc.document->GetImageContainer();
    CRecordingWindowManager windows(m_host);
    // The image must be allocated before the window is shown, so that the paint below has pixels
    // and a place for an overlay.
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    QWidget* view = windows.View(2);
    ASSERT_NE(view, nullptr);
    (void)view->grab();
    // FindVectorOverlay only looks and gives null when there is none, whereas GetVectorOverlay
    // makes one. A paint that used the second would add an overlay to an image merely by showing
    // it.
    EXPECT_EQ(image.FindVectorOverlay(1), nullptr) << "a paint made the image's overlay";
    // One made by a client is drawn from then on.
    ASSERT_NE(image.GetVectorOverlay(1), nullptr);
    // Both now give the same object, so the overlay was made once and kept.
    EXPECT_EQ(image.FindVectorOverlay(1), image.GetVectorOverlay(1));
}

TEST_F(RecordingWindows, ClientsSwitchDisplayModesThroughTheRules) {
    AllocateImage(*m_doc.document);
    CRecordingWindowManager windows(m_host);
    IRecordingWindowManager& client = windows;
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    // The boxes are counted from here, so that a box shown by an earlier step cannot pass for one
    // of the refusals.
    const std::size_t boxes = m_app.host.boxes().size();

    // Probing refuses quietly: split XY needs several channels; 0 and 23 are no modes.
    EXPECT_TRUE(client.CanSwitchToDisplayMode(7));
    // Mode 2 is refused because the image was allocated with one channel; 0 and 23 are refused for
    // any image.
    for (std::int32_t mode : {2, 0, 23})
        EXPECT_FALSE(client.CanSwitchToDisplayMode(mode)) << mode;
    EXPECT_EQ(m_app.host.boxes().size(), boxes);

    // A switch shows the refusal and keeps the view.
    EXPECT_FALSE(client.SwitchToDisplayMode(2));
    // Exactly one box more, and asserted, since the next line reads the last box.
    ASSERT_EQ(m_app.host.boxes().size(), boxes + 1);
    EXPECT_EQ(m_app.host.boxes().back().text, "Operation is requires more than one channel.");
    EXPECT_EQ(windows.GetCurrentWindowType(), 2);

    // Display modes and window types are numbered apart: mode 7 leads to window type 14, while
    // SwitchToWindowType(7) elsewhere in these tests names another window.
    ASSERT_TRUE(client.SwitchToDisplayMode(7)); // histogram: window type 14
    EXPECT_EQ(windows.GetCurrentWindowType(), 14);
    EXPECT_EQ(windows.Frame()->Views().currentWidget(), windows.View(14));
}

TEST_F(RecordingWindows, FrameHandleHotSpotAndBringingToTop) {
    CRecordingWindowManager first(m_host);
    IRecordingWindowManager& client = first;
    // Before the first window there is no frame: the handle is 0 and bringing to the top fails
    // without doing anything.
    EXPECT_EQ(client.GetFrameWindowHandle(), 0);
    EXPECT_FALSE(client.BringToTop());
    ASSERT_TRUE(first.ShowWindowOfType(*m_doc.document, 2, 0, true));
    // An MDI child has no native window of its own to hand out, so the client gets the handle of
    // the top-level window that holds the area.
    EXPECT_EQ(client.GetFrameWindowHandle(), static_cast<std::int32_t>(m_area.window()->winId()));

    DocumentRef other;
    CRecordingWindowManager second(m_host);
    ASSERT_TRUE(second.ShowWindowOfType(*other.document, 2, 0, true));
    // Puts the second frame in front, so that BringToTop has something to change.
    m_area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second.Frame()->Outer()));
    EXPECT_TRUE(client.BringToTop());
    EXPECT_EQ(m_area.activeSubWindow(), first.Frame()->Outer());

    // Five different numbers, so that two coordinates swapped on the way in or out would be
    // noticed.
    const ImageVoxel marked{1, 2, 3, 4, 5};
    EXPECT_TRUE(client.SetHotSpot(marked));
    ImageVoxel read;
    ASSERT_TRUE(client.GetHotSpot(read));
    EXPECT_EQ((std::array{read.channel, read.time, read.z, read.y, read.x}),
              (std::array{1, 2, 3, 4, 5}));

    // A top-level frame has a native window of its own.
    QWidget hostWindow;
    hostWindow.show();
    FakeHost hosted;
    hosted.hostWindow = &hostWindow;
    CRecordingWindowManager owned(hosted);
    DocumentRef third;
    ASSERT_TRUE(owned.ShowWindowOfType(*third.document, 2, 0, true));
    EXPECT_EQ(owned.GetFrameWindowHandle(), static_cast<std::int32_t>(owned.Frame()->winId()));
    // The hosted frame's handle is its own and not the one shared by the MDI frames.
    EXPECT_NE(owned.GetFrameWindowHandle(), client.GetFrameWindowHandle());
}

TEST_F(RecordingWindows, TheMousePositionIsTheVoxelUnderThePointerInTheCurrentView) {
    AllocateImage(*m_doc.document);
    CRecordingWindowManager windows(m_host);
    IRecordingWindowManager& client = windows;
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    // The layout must have settled, since the pointer is placed from the image rectangle read
    // below.
    ProcessPostedEvents();
    CRecordingView* view = windows.View(2);
    ImageVoxel voxel;

    // Five eighths across and three down the image (the view may be taller, for its bars):
    // column 2 of 4, line 1 of 4, away from any boundary.
    const ClipRect image = view->ImageRect();
    QCursor::setPos(view->mapToGlobal(
        QPoint(image.left + RectWidth(image) * 5 / 8, image.top + RectHeight(image) * 3 / 8)));
    EXPECT_TRUE(client.IsCursorOverFrame());
    ASSERT_TRUE(client.GetCurrentMousePosition(voxel));
    EXPECT_EQ((std::array{voxel.channel, voxel.time, voxel.z, voxel.y, voxel.x}),
              (std::array{0, 0, 0, 1, 2}));

    // Outside the frame: over the MDI area's empty part.
    const QRect frame = windows.Frame()->Outer()->geometry();
    // 20 pixels beyond the frame's lower right corner, counted in the area's viewport and turned
    // into screen coordinates for the pointer.
    QCursor::setPos(
        m_area.viewport()->mapToGlobal(QPoint(frame.right() + 20, frame.bottom() + 20)));
    EXPECT_FALSE(client.IsCursorOverFrame());
    EXPECT_FALSE(client.GetCurrentMousePosition(voxel));
}

TEST_F(RecordingWindows, OnlyTheLineScanXyViewDecidesWhetherALineScanFollowsACurve) {
    CRecordingWindowManager windows(m_host);
    IRecordingWindowManager& scan = windows;
    // Starts as true, so that the false expected from the line scan view below must have been
    // written by the call.
    bool curved = true;
    EXPECT_FALSE(scan.GetLineScanCurve(curved)) << "no window";
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 21, 0, true));
    ASSERT_TRUE(scan.GetLineScanCurve(curved));
    EXPECT_FALSE(curved);
    // Sets the curve on view 21, which keeps it while hidden; the last part of the test relies on
    // that.
    windows.View(21)->SetScanLineCurved(true);
    ASSERT_TRUE(scan.GetLineScanCurve(curved));
    EXPECT_TRUE(curved);

    ASSERT_TRUE(windows.SwitchToWindowType(20, false, false));
    curved = false;
    EXPECT_FALSE(scan.GetLineScanCurve(curved)) << "another view is current";
    // The hidden view 21 is still curved, so a value that stays false shows that it was not asked
    // and that a refused call leaves the caller's variable alone.
    EXPECT_FALSE(curved);
}

TEST_F(RecordingWindows, HiddenBarsComeBackAsTheyWere) {
    CRecordingWindowManager windows(m_host);
    IRecordingWindowManager& client = windows;
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    // One bar shown and one hidden beforehand: bringing back everything, or nothing, would then
    // both be noticed.
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Channels, true));
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Readout, false));
    // The view has been laid out several times by now, so the checks count from here.
    const std::int32_t relayouts = windows.View(2)->Received().relayouts;

    client.SetBarsVisible(false);
    EXPECT_TRUE(windows.Bar(RecordingDialogBar::Channels)->isHidden());
    // Hiding the bars costs a single new layout, however many bars go.
    EXPECT_EQ(windows.View(2)->Received().relayouts, relayouts + 1);
    client.SetBarsVisible(false); // unchanged: no new layout
    EXPECT_EQ(windows.View(2)->Received().relayouts, relayouts + 1);
    // A panel asked for meanwhile waits for the bars.
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Zoom, true));
    // The request succeeds although the bar stays hidden: it is remembered and takes effect when
    // the bars return.
    EXPECT_TRUE(windows.Bar(RecordingDialogBar::Zoom)->isHidden());

    client.SetBarsVisible(true);
    EXPECT_FALSE(windows.Bar(RecordingDialogBar::Channels)->isHidden());
    EXPECT_FALSE(windows.Bar(RecordingDialogBar::Zoom)->isHidden());
    const QDockWidget* readout = windows.Bar(RecordingDialogBar::Readout);
    // The readout bar may never have been made, and a missing bar counts as hidden.
    EXPECT_TRUE(!readout || readout->isHidden()) << "a panel hidden stays hidden";
}

// The session's options as the bars read them.
class FakeOptions final : public COptionsPipe {
public:
    // On and off alternate on purpose, so that a button wired to a neighbour's option comes up in
    // the wrong state.
    bool GetShowChannelsToolbar() override { return true; }
    bool GetShowZoomToolbar() override { return false; }
    bool GetShowSliceToolbar() override { return true; }
    bool GetShowOverlayToolbar() override { return false; }
    bool GetStatusDisplayInImageWindow() override { return true; }
};

// Only the zoom bar is asked for.
class ZoomOnlyOptions final : public COptionsPipe {
public:
    bool GetShowZoomToolbar() override { return true; }
};

TEST_F(RecordingWindows, TheZoomOptionChecksOnlyTheSelectBarsZoomAtCreation) {
    ZoomOnlyOptions options;
    CRecordingWindowManager windows(m_host);
    // Connected before the first window, because the bars read the options when they are created.
    windows.GetOptionsPipe().SetPeer(&options);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Select, true));
    CDialogBarWithPipesWindow* select = BarWindow(windows, RecordingDialogBar::Select);
    const std::pair<std::int32_t, bool> selectButtons[] = {{DialogBarButton::kZoom, true},
                                                           {DialogBarButton::kChannels, false},
                                                           {DialogBarButton::kSlice, false},
                                                           {DialogBarButton::kOverlay, false}};
    for (auto [id, checked] : selectButtons) {
        // Asserted first, since the next line uses the button without a check.
        ASSERT_NE(StripButton(select, id), nullptr) << id;
        EXPECT_EQ(StripButton(select, id)->IsChecked(), checked) << id;
    }
}

TEST_F(RecordingWindows, TheBarsReadTheOptionsOfTheDocumentsSessionWhileItBelongsToOne) {
    FakeOptions session;
    // The options come through the host here and not through SetPeer, which is how a document in a
    // session gets them.
    m_host.sessionOptions = &session;
    CRecordingWindowManager windows(m_host);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Select, true));
    CToolbarButton* channels =
        StripButton(BarWindow(windows, RecordingDialogBar::Select), DialogBarButton::kChannels);
    ASSERT_NE(channels, nullptr);
    EXPECT_TRUE(channels->IsChecked());
    EXPECT_TRUE(windows.GetOptionsPipe().GetStatusDisplayInImageWindow());

    m_host.sessionOptions = nullptr; // the document left its session
    // The pipe is the same as before, so it asks the host anew at each call and holds on to no
    // session that the document has left.
    EXPECT_FALSE(windows.GetOptionsPipe().GetStatusDisplayInImageWindow());
}

TEST_F(RecordingWindows, TheReadoutBarComesWithTheDisplayBarsInfoButtonAndDocksAtTheLeft) {
    FakeOptions options; // the status display in the image window is on
    CRecordingWindowManager windows(m_host);
    windows.GetOptionsPipe().SetPeer(&options);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Display, true));
    QDockWidget* readout = windows.Bar(RecordingDialogBar::Readout);
    ASSERT_NE(readout, nullptr) << "made with the display bar whose Info button is down";
    EXPECT_FALSE(readout->isHidden());
    EXPECT_EQ(windows.Frame()->dockWidgetArea(readout), Qt::LeftDockWidgetArea);
    // Taken while the readout bar is shown; hiding the bar must take its width from the frame and
    // leave the view at this size.
    const QSize view = ViewSize(windows);

    CDialogBarWithPipesWindow* display = BarWindow(windows, RecordingDialogBar::Display);
    ClickBarButton(display, DialogBarButton::kStatusInImage);
    // The click reaches the bar through the event loop, so its effect is awaited.
    ASSERT_TRUE(WaitProcessingEvents([&] { return readout->isHidden(); }));
    EXPECT_EQ(ViewSize(windows), view) << "the view keeps its size";
    const CDisplayDialogBar* state = windows.GetViewReferences().displayBar;
    // The Info button shares its bar with the mode buttons but is no member of their choice, so
    // the XY mode stays checked.
    EXPECT_EQ(state->GetCheck(DisplayBarButton::kXy), 1) << "Info never unchecks a mode";
    ClickBarButton(display, DialogBarButton::kStatusInImage);
    ASSERT_TRUE(WaitProcessingEvents([&] { return !readout->isHidden(); }));

    // With the option off the display bar comes alone.
    CRecordingWindowManager plain(m_host);
    DocumentRef doc;
    ASSERT_TRUE(plain.ShowWindowOfType(*doc.document, 2, 0, true));
    ASSERT_TRUE(plain.ShowDialogBar(RecordingDialogBar::Display, true));
    // Without options the status display counts as off. The readout bar is then not merely hidden
    // but never made.
    EXPECT_EQ(plain.Bar(RecordingDialogBar::Readout), nullptr);
}

TEST_F(RecordingWindows, InfoShowsNoEmptyPanelForAnImageWithoutRecordingParameters) {
    FakeOptions options; // the status display in the image window is on
    CRecordingWindowManager windows(m_host);
    windows.GetOptionsPipe().SetPeer(&options);
    CImageContainer* image = m_doc.document->GetImageContainer();
    // Holds the parameters while the container has none, so that the same ones can be given back
    // at the end.
    const std::shared_ptr<IContainerRecording> parameters = image->GetAcquisitionParameters();
    image->SetAcquisitionParameters(nullptr);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Display, true));
    // A bar that was never made and one that is hidden both count as not shown.
    const auto shown = [&] {
        const QDockWidget* readout = windows.Bar(RecordingDialogBar::Readout);
        return readout && !readout->isHidden();
    };
    EXPECT_FALSE(shown()) << "Info is down, but there is nothing to show";
    // Success does not mean visible: the request is accepted, but without parameters there is
    // still no bar to be seen.
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Readout, true));
    EXPECT_FALSE(shown());

    // Parameters that come later bring the bar when the view asks again.
    image->SetAcquisitionParameters(parameters);
    // Setting the parameters alone is not what the test relies on; the bar appears with this
    // second request.
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Readout, true));
    EXPECT_TRUE(shown());
}

TEST_F(RecordingWindows, TheSelectAndDisplayBarsCheckTheirButtonsAsTheOptionsSay) {
    FakeOptions options;
    CRecordingWindowManager windows(m_host);
    windows.GetOptionsPipe().SetPeer(&options);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Select, true));
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Display, true));
    CDialogBarWithPipesWindow* select = BarWindow(windows, RecordingDialogBar::Select);
    CDialogBarWithPipesWindow* display = BarWindow(windows, RecordingDialogBar::Display);
    // The options switch on two of their four toolbars, and two of these five buttons are expected
    // to start checked.
    const std::pair<std::int32_t, bool> selectButtons[] = {
        {1003, true}, {1007, false}, {1005, true}, {1002, false}, {1010, false}};
    for (auto [id, checked] : selectButtons) {
        ASSERT_NE(StripButton(select, id), nullptr) << id;
        EXPECT_EQ(StripButton(select, id)->IsChecked(), checked) << id;
    }
    ASSERT_NE(StripButton(display, 1112), nullptr);
    EXPECT_TRUE(StripButton(display, 1112)->IsChecked());
    // Without a way to the options every button starts unchecked.
    CRecordingWindowManager cut(m_host);
    DocumentRef doc;
    ASSERT_TRUE(cut.ShowWindowOfType(*doc.document, 2, 0, true));
    ASSERT_TRUE(cut.ShowDialogBar(RecordingDialogBar::Display, true));
    // This manager has no peer, and the fixture's host offers no session options either.
    EXPECT_FALSE(StripButton(BarWindow(cut, RecordingDialogBar::Display), 1112)->IsChecked());
}

TEST_F(RecordingWindows, TheSelectAndDisplayBarsDockAtTheRightInColumnsOfTheirOwn) {
    CRecordingWindowManager windows(m_host);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Select, true));
    ASSERT_TRUE(windows.ShowDialogBar(RecordingDialogBar::Display, true));
    CRecordingFrame* frame = windows.Frame();
    QDockWidget* select = windows.Bar(RecordingDialogBar::Select);
    QDockWidget* display = windows.Bar(RecordingDialogBar::Display);
    // Asserted before the geometry is read, since the checks below use the docks and the bar
    // windows directly.
    ASSERT_TRUE(BarWindow(windows, RecordingDialogBar::Select));
    ASSERT_TRUE(BarWindow(windows, RecordingDialogBar::Display));
    EXPECT_EQ(frame->dockWidgetArea(select), Qt::RightDockWidgetArea);
    EXPECT_EQ(select->allowedAreas(), Qt::RightDockWidgetArea) << "the right side only";
    EXPECT_FALSE(select->isHidden());
    EXPECT_FALSE(display->isHidden());
    // The same upper edge means two columns next to each other; docks stacked in one column would
    // start at different heights.
    EXPECT_EQ(select->geometry().top(), display->geometry().top()) << "side by side";
    // The bars begin where the view ends, so they cover nothing of it.
    EXPECT_GE(select->geometry().left(), frame->Views().geometry().right());
    // The dock must leave the bar at the width it asks for, neither stretched nor squeezed.
    EXPECT_EQ(BarWindow(windows, RecordingDialogBar::Select)->width(),
              BarWindow(windows, RecordingDialogBar::Select)->sizeHint().width());
}

TEST_F(RecordingWindows, ABarThatCannotBeFilledFailsTheFrameWithNoWindowLeft) {
    // Declared before the manager and so destroyed after it: the picture stays missing for as long
    // as the manager lives.
    MissingPicture missing(6055); // "2.5 D" of the display bar
    CRecordingWindowManager windows(m_host);
    // A single picture missing from a bar fails the whole window, so that no frame is left with a
    // gap in its bar.
    EXPECT_FALSE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    EXPECT_EQ(windows.Frame(), nullptr);
    // Lets a removal left to the event loop happen before the area is searched for remains.
    ProcessPostedEvents();
    EXPECT_TRUE(m_area.subWindowList().isEmpty());
}

// For one test, a window type shown by the plain view, which shows no bars of its own; the
// program's views are registered again afterwards.
class BarlessWindowType {
public:
    // Registers a maker of plain views for the type, in place of the program's own. The factory is
    // shared by the whole program, so the change must be undone.
    explicit BarlessWindowType(std::int32_t type) {
        CRecordingViewFactory::Instance().Register(
            type, [](std::int32_t t, QWidget* parent) -> CRecordingView* {
                return new CRecordingStandInView(t, parent);
            });
    }
    // Registers all the program's views again, which also replaces the plain maker for this type.
    ~BarlessWindowType() { RegisterRecordingViews(); }
    BarlessWindowType(const BarlessWindowType&) = delete;
    BarlessWindowType& operator=(const BarlessWindowType&) = delete;
};

TEST_F(RecordingWindows, ABarWindowThatCannotBeCreatedIsReportedOnceAndStaysHidden) {
    // Outlives the manager declared after it, so the plain view stays registered while windows
    // exist.
    const BarlessWindowType barless(18);
    CRecordingWindowManager windows(m_host);
    // A window type without a display of its own shows no bars: the select bar is made on
    // request.
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 18, 0, true));
    // Makes sure that the bar does not exist yet: otherwise the requests below would find it ready
    // made and could not fail.
    ASSERT_EQ(windows.Bar(RecordingDialogBar::Select), nullptr);
    const std::size_t boxes = m_app.host.boxes().size();
    {
        MissingPicture missing(6079); // "Chan"
        // Both requests fail, but only the first may show a box; a view that asks again and again
        // would otherwise bury the user in them.
        EXPECT_FALSE(windows.ShowDialogBar(RecordingDialogBar::Select, true));
        EXPECT_FALSE(windows.ShowDialogBar(RecordingDialogBar::Select, true));
    }
    ASSERT_EQ(m_app.host.boxes().size(), boxes + 1) << "once";
    EXPECT_EQ(m_app.host.boxes().back().text, "Can not build the toolbar for the new Window.");
    // The picture is back by now, but a failed bar is not made by itself later.
    EXPECT_EQ(windows.Bar(RecordingDialogBar::Select), nullptr) << "hidden, no window";
}

TEST_F(RecordingWindows, TheAnimationDialogsPlayStateDrivesTheThread) {
    CRecordingWindowManager windows(m_host);
    ASSERT_TRUE(windows.ShowWindowOfType(*m_doc.document, 2, 0, true));
    // Hiding a dialog that was never made fails.
    EXPECT_FALSE(windows.ShowDisplayDialog(RecordingDisplayDialog::Animate, false));
    EXPECT_EQ(windows.DisplayDialog(RecordingDisplayDialog::Animate), nullptr);

    (void)windows.GetViewReferences().animateDialog->Enable(true);
    (void)windows.GetViewReferences().animateDialog->SetDocumentActive(true);
    ASSERT_TRUE(windows.ShowDisplayDialog(RecordingDisplayDialog::Animate, true));
    QDialog* animate = windows.DisplayDialog(RecordingDisplayDialog::Animate);
    ASSERT_NE(animate, nullptr);
    // The frame is the dialog's parent, so the dialog stays above it and goes with it.
    EXPECT_EQ(animate->parentWidget(), windows.Frame());
    EXPECT_FALSE(windows.IsAnimationRunning()); // shown, not playing

    CAnimateDialog* dialog = windows.GetViewReferences().animateDialog;
    ASSERT_NE(dialog, nullptr);
    // Enters the command as the dialog's own buttons do, and not through SetCommand.
    EXPECT_TRUE(dialog->OnCommand(AnimateCommandId::kBackward));
    windows.UpdateAnimation();
    EXPECT_TRUE(windows.IsAnimationRunning());
    EXPECT_TRUE(
        WaitProcessingEvents([&] { return windows.View(2)->Received().animationFrame >= 0; }));
    EXPECT_GE(windows.View(2)->Received().animationFrame, 0);

    // Hidden, the dialog plays nothing; shown again it plays on.
    ASSERT_TRUE(windows.ShowDisplayDialog(RecordingDisplayDialog::Animate, false));
    // Hiding leaves the chosen command as it is, so showing the dialog again needs no new one for
    // the play to go on.
    EXPECT_FALSE(windows.IsAnimationRunning());
    ASSERT_TRUE(windows.ShowDisplayDialog(RecordingDisplayDialog::Animate, true));
    EXPECT_TRUE(windows.IsAnimationRunning());

    // Other display dialogs show and hide without touching the animation.
    ASSERT_TRUE(windows.ShowDisplayDialog(RecordingDisplayDialog::LutEditor, true));
    EXPECT_TRUE(windows.DisplayDialog(RecordingDisplayDialog::LutEditor)->isVisible());
    // Checked again after the other dialog appeared, since both are shown through the same call.
    EXPECT_TRUE(windows.IsAnimationRunning());

    // Called while the animation plays, so the release has to end the thread as well as remove the
    // dialogs.
    windows.ReleaseAll();
    EXPECT_EQ(windows.DisplayDialog(RecordingDisplayDialog::Animate), nullptr);
    EXPECT_FALSE(windows.IsAnimationRunning());
}

} // namespace
} // namespace ostra
