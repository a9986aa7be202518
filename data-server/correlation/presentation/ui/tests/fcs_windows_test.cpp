// The correlation windows offscreen: a document's frame in an MDI area with its views and bars,
// a bar's click reaching the view after the setting is stored, the status bar following a
// running operation on the frame's tick, and frames and documents going in either order.
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/fcs_bar_windows.h>
#include <data-server/correlation/presentation/ui/fcs_frame.h>
#include <data-server/correlation/presentation/ui/fcs_frame_host.h>
#include <data-server/correlation/presentation/ui/fcs_status_bar_window.h>
#include <data-server/correlation/presentation/ui/fcs_view.h>
#include <data-server/correlation/presentation/ui/qt_fcs_window_system.h>
#include <data-server/correlation/presentation/ui/tests/fcs_document_window_test.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>

#include <platform/sync/message_queue.h>
#include <platform/ui/gdi_drawing.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <atomic>
#include <cstdlib>

namespace ostra {
namespace {

// Runs at half progress with the measurement's status until asked to stop.
class RunningOperation final : public CFcsQueuedOperation {
public:
    // Status text and half progress are set before Start, so the first tick that finds the
    // operation already has something definite to show. The status bar test measures the 0.5 as
    // half of the bar's inner width.
    explicit RunningOperation(std::atomic<int>& deleted) : m_deleted(deleted) {
        SetStatusTextId(kStatusMeasureRunning);
        ResetProgress(1.0);
        AdvanceProgressBy(0.5);
    }

private:
    // The destructor is private, so a test can't delete the operation and has to give up its
    // reference with Release. The count tells the test that the last reference has gone; it is
    // atomic so that this may happen on another thread.
    ~RunningOperation() override { ++m_deleted; }
    std::uint32_t Run() override {
        // The operation never ends by itself: it looks for a stop request in short waits, so a
        // test has to stop it or close its frame.
        while (!WaitForStopRequest(5)) {
        }
        return 0;
    }
    // Refers to a local variable of the test, which therefore waits for the count to reach 1
    // before it returns.
    std::atomic<int>& m_deleted;
};

// Pumps the application until the condition holds. The condition is tried before the first pump,
// so one that already holds costs nothing, and after 20 seconds the result is false, which fails
// the calling ASSERT instead of hanging the run.
bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 20000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents called outside a running event loop does not carry out deleteLater, so
        // deferred deletions are delivered by hand. Without this the tests that wait for a frame's
        // QPointer to become null would time out.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        (void)platform::uiQueue().processPending();
    }
    return true;
}

// Reads a setting back from the profile. The text is allocated for the caller and freed here; a
// missing key and a null result both give an empty string.
std::string Stored(const char* section, const char* key) {
    char* text = GetProfileStringAlloc(section, key, "");
    std::string stored = text ? text : "";
    std::free(text);
    return stored;
}

using FcsWindowsTest = testing::FcsDocumentWindowTest;

TEST_F(FcsWindowsTest, TheFirstFrameShowsTheCorrelationViewWithItsBars) {
    Open();
    CFcsFrameHost& host = Host();
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(host.Outer()), nullptr);
    EXPECT_EQ(m_area->subWindowList().size(), 1);
    EXPECT_TRUE(View(eFcsViewCorrelation).isVisible());
    EXPECT_FALSE(View(eFcsViewPreview).isVisible());
    EXPECT_FALSE(View(eFcsViewDocumentationEditor).isVisible());
    EXPECT_EQ(host.Frame()->GetActiveView(), &View(eFcsViewCorrelation));
    EXPECT_TRUE(host.BarDock(FcsBar::ViewSelect)->isVisible());
    EXPECT_TRUE(host.BarDock(FcsBar::Correlation)->isVisible());
    // A bar that is off has no dock at all, so the check is for null and not for a hidden widget.
    EXPECT_EQ(host.BarDock(FcsBar::Table), nullptr); // "Columns" is off
    EXPECT_EQ(host.BarDock(FcsBar::Print), nullptr);
    // The view got its room: the bars stand beside it, the frame inside the MDI area.
    const QRect view = View(eFcsViewCorrelation).geometry();
    EXPECT_GE(view.width(), 400);
    EXPECT_GE(view.height(), 300);
    EXPECT_TRUE(m_area->viewport()->rect().contains(host.Outer()->geometry()));
    EXPECT_TRUE(m_host.host.texts().empty());
    // The bars are laid out at one length, the longest one's.
    EXPECT_GT(Manager().CommonBarLength(), 0);
}

TEST_F(FcsWindowsTest, SwitchingKeepsTheViewsAndGrowsTheFrameToTheLeft) {
    Open();
    QWidget* outer = Host().Outer();
    const QRect before = outer->geometry();
    // Asking for the view already shown succeeds, and the unknown type 11 is refused; neither may
    // move or resize the frame.
    EXPECT_TRUE(Manager().SwitchToView(eFcsViewCorrelation));
    EXPECT_FALSE(Manager().SwitchToView(11));
    EXPECT_EQ(outer->geometry(), before);
    ASSERT_TRUE(Manager().SwitchToView(eFcsViewPreview)); // taller
    EXPECT_TRUE(View(eFcsViewPreview).isVisible());
    EXPECT_FALSE(View(eFcsViewCorrelation).isVisible());
    // The frame keeps its upper edge when it makes room for the taller view, and its height may
    // stay or grow but not shrink.
    EXPECT_EQ(outer->geometry().top(), before.top());
    EXPECT_GE(outer->geometry().height(), before.height());
    // The bars change with the view: the print bar comes with the preview, and the correlation bar
    // is hidden until the view is switched back.
    EXPECT_TRUE(Host().BarDock(FcsBar::Print)->isVisible());
    EXPECT_FALSE(Host().BarDock(FcsBar::Correlation)->isVisible());
    ASSERT_TRUE(Manager().SwitchToView(eFcsViewCorrelation));
    EXPECT_TRUE(View(eFcsViewCorrelation).isVisible());
    EXPECT_TRUE(m_host.host.texts().empty());
}

TEST_F(FcsWindowsTest, ACheckBoxCommandReachesTheViewAfterTheSettingIsStored) {
    Open();
    auto* bar = static_cast<CFcsCorrelationBarWindow*>(Host().BarWindow(FcsBar::Correlation));
    ASSERT_NE(bar, nullptr);
    QCheckBox* number = bar->LetteringBox(0);
    ASSERT_TRUE(number->isChecked());
    // "none" can't be mistaken for a stored flag, so the wait below ends only when the observer
    // has run.
    std::string seen = "none";
    // The observer reads the profile at the moment the command arrives. If the setting were stored
    // after the command was sent, it would still see the old value here, and the comparison with
    // "0" would fail.
    View(eFcsViewCorrelation).SetCommandObserver([&](std::uint32_t command) {
        if (command == FcsCorrelationBarControl::kLettering)
            seen = Stored("FcsCorrelation", "LetteringNumber");
    });
    // The click goes to the left end of the box, where the check mark is; the middle of a wide
    // widget may lie beyond the label and toggle nothing.
    QTest::mouseClick(number, Qt::LeftButton, {}, QPoint(6, number->height() / 2));
    ASSERT_TRUE(WaitFor([&] { return seen != "none"; }));
    EXPECT_EQ(seen, "0");
    EXPECT_EQ(Stored("FcsCorrelation", "LetteringKinetics"), "0"); // all five written
    EXPECT_EQ(Manager().CorrelationBar()->GetLetteringNumber(), 0);
}

TEST_F(FcsWindowsTest, ColumnsShowsTheTableBarWhoseColourChoiceWritesAllFive) {
    // "Columns" is offered once the document has a result row.
    CFcsDataContainer* data = m_document->GetDataContainer();
    ASSERT_TRUE(data->AddDataSet(1, 1, 1, 1, 1));
    ASSERT_TRUE(data->SetCorrelationDataState(0, 0, 0, 0, 0, 2));
    Open();
    // The command sent straight to the view opens no bar; it takes the click on the button of the
    // view select bar below.
    View(eFcsViewCorrelation).OnCommand(FcsViewSelectButton::kColumns); // still off
    EXPECT_EQ(Host().BarDock(FcsBar::Table), nullptr);
    ASSERT_TRUE(Manager().ViewSelectBar()->Click(FcsViewSelectButton::kColumns));
    ASSERT_TRUE(WaitFor([&] { return Host().BarDock(FcsBar::Table) != nullptr; }));
    EXPECT_TRUE(Host().BarDock(FcsBar::Table)->isVisible());
    auto* table = static_cast<CFcsTableBarWindow*>(Host().BarWindow(FcsBar::Table));
    EXPECT_FALSE(table->ColumnBox(CFcsTableBarWindow::kColumnCount - 1)->isVisible());
    EXPECT_TRUE(table->ColumnBox(0)->isVisible());
    CKyrToolbarControl* second = table->StripWindow(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPopupSelectedValue(FcsTableBarControl::kColor), 0x8080FF);
    // Selecting the popup item is followed by a direct call of OnCommand, the step in which the
    // bar takes over the chosen colour and stores it.
    ASSERT_TRUE(second->SelectPopupItemByValue(FcsTableBarControl::kColor, 0x00C000));
    (void)table->OnCommand(FcsTableBarControl::kColor, 0, nullptr);
    // Colours are stored as decimal text, so 0x00C000 is expected as "49152". The two colours that
    // were not touched are written as well: 0x800000 as "8388608" and 0x00FFFF as "65535".
    EXPECT_EQ(Stored("FcsTableColumns", "ColorUnsuccessfulFit"), std::to_string(0x00C000));
    EXPECT_EQ(Stored("FcsTableColumns", "ColorSelection"), std::to_string(0x800000));
    EXPECT_EQ(Stored("FcsTableColumns", "ColorAutoCutOff"), std::to_string(0x00FFFF));
}

TEST_F(FcsWindowsTest, TheStatusBarFollowsARunningOperationAndStopEndsIt) {
    Open();
    CFcsStatusBarWindow* status = Host().StatusBarWindow();
    // Waits for a first paint so that the bar is known to be on the screen before its idle state
    // is checked.
    ASSERT_TRUE(WaitFor([&] { return status->PaintCount() > 0; }));
    EXPECT_EQ(Manager().StatusBar()->StatusText(), "Ready");
    EXPECT_FALSE(status->StopButton()->isVisible());
    std::atomic<int> deleted{0};
    auto* operation = new RunningOperation(deleted);
    ASSERT_TRUE(operation->Create());
    ASSERT_TRUE(m_document->AttachOperation(operation));
    // The test gives up its own reference once the document has attached the operation. The
    // document's reference keeps it alive for Start, and the deletion expected at the end can then
    // come without further help from the test.
    operation->Release();
    ASSERT_TRUE(operation->Start());
    // The frame's 100 ms tick brings the operation to the status bar.
    ASSERT_TRUE(WaitFor([&] { return status->StopButton()->isVisible(); }));
    EXPECT_EQ(Manager().StatusBar()->StatusText(), "Measure running");
    const CFcsStatusBar& state = *Manager().StatusBar();
    const QImage shot = status->grab().toImage();
    const ControlRect filled = state.ProgressFilled();
    const ControlRect inner = state.ProgressInner();
    ASSERT_FALSE(filled.IsEmpty());
    // Progress of 0.5 fills half of the inner width, rounded down by the integer division.
    EXPECT_EQ(filled.Width(), inner.Width() / 2);
    // The middle row keeps the sampled pixels away from the upper and lower border of the progress
    // field.
    const int y = (inner.top + inner.bottom) / 2;
    // The right edge of the rectangle is exclusive. With left 10 and width 50, right is 60: pixels
    // 11 and 59 must have the fill colour, and pixel 60 is the first one in the background colour.
    EXPECT_EQ(shot.pixel(filled.left + 1, y),
              platform::GetSysColor(platform::SysColor::DarkShadow3d).rgb());
    EXPECT_EQ(shot.pixel(filled.right - 1, y),
              platform::GetSysColor(platform::SysColor::DarkShadow3d).rgb());
    EXPECT_EQ(shot.pixel(filled.right, y),
              platform::GetSysColor(platform::SysColor::BtnFace).rgb());
    QTest::mouseClick(status->StopButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !status->StopButton()->isVisible(); }));
    EXPECT_EQ(Manager().StatusBar()->StatusText(), "Ready");
    // The button disappears when the operation is no longer shown; its deletion may come later and
    // is waited for separately.
    ASSERT_TRUE(WaitFor([&] { return deleted.load() == 1; }));
}

TEST_F(FcsWindowsTest, ClosingTheFrameFinishesARunningOperationFirst) {
    Open();
    std::atomic<int> deleted{0};
    auto* operation = new RunningOperation(deleted);
    ASSERT_TRUE(operation->Create());
    ASSERT_TRUE(m_document->AttachOperation(operation));
    ASSERT_TRUE(operation->Start());
    // The QPointer becomes null when the widget is destroyed, so it can be asked after the close
    // without touching a dead frame.
    QPointer<QWidget> outer = Host().Outer();
    outer->close();
    ASSERT_TRUE(WaitFor([&] { return outer.isNull(); }));
    // The test has kept its reference until here, which is what allows it to ask the operation for
    // its state after the frame is gone. Only the Release below lets the count reach 1.
    EXPECT_FALSE(operation->IsRunning());
    EXPECT_FALSE(m_document->HasOperations());
    // The document and its manager outlive the frame, and the manager must not keep pointers to
    // the destroyed frame or view.
    EXPECT_EQ(Manager().Frame(), nullptr);
    EXPECT_EQ(Manager().GetActiveView(), nullptr);
    operation->Release();
    ASSERT_TRUE(WaitFor([&] { return deleted.load() == 1; }));
}

TEST_F(FcsWindowsTest, ADocumentThatGoesFirstTakesItsFrameAlong) {
    Open();
    QPointer<QWidget> outer = Host().Outer();
    m_document.reset();
    // The frame is hidden as soon as the document is gone, but the widget itself is deleted later
    // from the event loop, hence the wait.
    EXPECT_FALSE(outer->isVisible());
    ASSERT_TRUE(WaitFor([&] { return outer.isNull(); }));
}

TEST_F(FcsWindowsTest, AHostedFrameIsAWindowOwnedByTheHostProgramsWindow) {
    QWidget hostWindow;
    hostWindow.resize(300, 200);
    hostWindow.show();
    // Both a host window and an MDI area are on offer here. The host window has to win, so the
    // area must still be empty at the end.
    CQtFcsWindowSystem hosted([&hostWindow] { return &hostWindow; }, [this] { return m_area; });
    // Declared after the window system and the host window, so it is destroyed before them, while
    // the objects its frame depends on still exist.
    CFcsDocument document(hosted.ManagerFactory());
    auto& manager = static_cast<CFcsWindowManager&>(document.GetWindowManager());
    ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, &document, true, true));
    CFcsFrameHost* host = FcsFrameHostOf(document);
    ASSERT_NE(host, nullptr);
    EXPECT_NE(dynamic_cast<CFcsVbFrameWindow*>(host->Frame()), nullptr);
    EXPECT_TRUE(host->Outer()->isWindow());
    EXPECT_EQ(host->Outer()->parentWidget(), &hostWindow);
    EXPECT_TRUE(m_area->subWindowList().isEmpty());
}

TEST_F(FcsWindowsTest, AUserMoveStoresTheFrameGeometry) {
    Open();
    QWidget* outer = Host().Outer();
    outer->setGeometry(QRect(40, 30, 700, 500));
    // The centre is stored with the size, not the corner: 40 + 700 / 2 = 390 across and 30 + 500 /
    // 2 = 280 down.
    EXPECT_EQ(Stored("FirstFcsDocument", "WindowSizeX"), "700");
    EXPECT_EQ(Stored("FirstFcsDocument", "WindowSizeY"), "500");
    EXPECT_EQ(Stored("FirstFcsDocument", "WindowCenterX"), "390");
    EXPECT_EQ(Stored("FirstFcsDocument", "WindowCenterY"), "280");
}

} // namespace
} // namespace ostra
