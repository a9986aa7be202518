// The image views of scanned documents, the data server in the test and the offline instrument
// in a separate mavik: every window type is made through the factory and bound to the window
// manager's bars and dialogs, the display bar switches a line scan's window, the keys and the
// wheel scroll a view larger than its client, the status line describes the image and stops a
// running scan, and Info shows the scan's parameters.
#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <data-server/recording/ui/recording_dialog_bar.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/views/roi_pixel_store.h>
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_status_bar.h>
#include <data-server/views/ui/recording_view_status_dialog_bar.h>

#include <platform/ui/noninteractive.h>

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <cstdlib>
#include <string>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;

// Scans with the fixture's recording and then works the document's windows as a user would,
// through buttons, keys, the wheel and the status line. Each test sets up its scan with SetUpScan,
// takes the document from ScanOnce or NewestDocument, and reaches the window manager through
// WindowsOf; views, bars, painter and status line are all found from there. Effects that may
// arrive through the event queue are awaited with WaitProcessingEvents before anything that
// depends on them is checked.
class ViewsOnScan : public test_support::ScannedDocumentFixture {};

TEST_F(ViewsOnScan, EveryWindowTypeIsMadeByTheFactoryAndBindsTheManagersReferences) {
    // A fatal failure inside SetUpScan only returns from that helper; the macro makes it end the
    // test as well, so that no scan is tried on a half-made setup.
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 1024, 1024));
    CRecordingDocument* document = ScanOnce();
    ASSERT_TRUE(document);
    const ImageDimensions image = document->GetImageContainer()->GetDimensions();
    ASSERT_EQ(image.channels, 2U);
    ASSERT_EQ(image.samples, 1024U);
    CRecordingWindowManager* windows = WindowsOf(document);
    ASSERT_TRUE(windows);
    // Taken once, before the loop makes any window, as the yardstick for every type: each view
    // must hold the same pointers in the same order.
    const auto references = windows->GetViewReferences().CreationOrder();
    // Without OpenGL (the offscreen platform) the 3-D window says once that it has no render
    // window; the boxes are answered and logged, as the program does without a display.
    platform::setNonInteractive(true);
    // Emptied here so that the check after the loop sees only the boxes raised while these windows
    // were made.
    platform::clearDialogLog();
    // Both ends belong to the range, so the last type is made too.
    for (std::int32_t type = CRecordingViewFactory::kFirstType;
         type <= CRecordingViewFactory::kLastType; ++type) {
        ASSERT_TRUE(CRecordingViewFactory::Instance().IsRegistered(type)) << type;
        CRecordingView* view = windows->ViewMadeOnDemand(type);
        ASSERT_NE(view, nullptr) << type;
        EXPECT_EQ(view->WindowType(), type);
        const CViewDocumentLinks& links = view->Links();
        // Compares length and order as well as the pointers. Two lists of nulls would also be
        // equal, which is why each entry is tested by itself below.
        EXPECT_EQ(links.Refs().CreationOrder(), references) << type;
        for (const void* reference : references)
            EXPECT_NE(reference, nullptr) << type;
        // Equal addresses mean that the view works with the manager's own painter and pixel store,
        // not with copies that could drift apart.
        EXPECT_EQ(links.Painter(), windows->GetPainter()) << type;
        EXPECT_EQ(links.RoiPixelStore(), windows->GetRoiPixelStore()) << type;
        EXPECT_EQ(const_cast<CViewDocumentLinks&>(links).GetImageContainer(),
                  document->GetImageContainer())
            << type << ": through the view's own container pipe";
    }
    platform::setNonInteractive(false);
    // Any box with another text fails the test. An empty log passes, so the test also holds where
    // the 3-D window gets its rendering window.
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        EXPECT_NE(box.text.find("OpenGL rendering window"), std::string::npos) << box.text;
}

TEST_F(ViewsOnScan, TheDisplayBarsDiagramButtonOnALineScanReachesTheViewAndSwitchesTheWindow) {
    // One line of 256 samples: with a height of 1 there is no second line to build a time image
    // from, which the disabled button below relies on.
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Line", 256, 1));
    CRecordingDocument* document = ScanOnce();
    ASSERT_TRUE(document);
    CRecordingWindowManager* windows = WindowsOf(document);
    ASSERT_TRUE(windows);
    ASSERT_EQ(document->GetImageContainer()->m_scanType, 2) << "a line scan";
    ASSERT_EQ(windows->GetCurrentWindowType(), RecordingWindowType::kLineScanXy);
    ASSERT_TRUE(windows->ShowDialogBar(RecordingDialogBar::Display, true));
    CDialogBarWithPipesWindow* display =
        test_support::BarWindow(*windows, RecordingDialogBar::Display);
    ASSERT_TRUE(display);
    CToolbarButton* xt = test_support::StripButton(display, 1106);
    ASSERT_TRUE(xt && !xt->IsEnabled()) << "a single line has no time image";
    CToolbarButton* diagram = test_support::StripButton(display, 1111);
    // Demanded before the click, so that a disabled or hidden button fails here by name and not
    // later as a wait that runs out.
    ASSERT_TRUE(diagram && diagram->IsEnabled() && !diagram->IsHidden());
    test_support::ClickBarButton(display, 1111);
    ASSERT_TRUE(WaitProcessingEvents([&] { return windows->GetCurrentWindowType() == 20; }));
    // The manager's type, its active window and the frame's active view are separate records of
    // the switch. All three must agree, since the frame's active view is the target of its
    // commands.
    EXPECT_EQ(windows->GetActiveWindow()->WindowType(), 20);
    EXPECT_EQ(windows->Frame()->GetActiveView(), windows->GetActiveWindow());
}

TEST_F(ViewsOnScan, ArrowsAndTheWheelMoveTheBarsOfAViewLargerThanItsClient) {
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 1024, 1024));
    CRecordingDocument* document = ScanOnce();
    CRecordingWindowManager* windows = WindowsOf(document);
    ASSERT_TRUE(windows);
    // Smaller than the image at the zoom step chosen beside the window's bars.
    windows->Frame()->Outer()->resize(400, 220);
    CRecordingView* view = windows->GetActiveWindow();
    ASSERT_TRUE(view);
    // The bar shows only once the resize has taken effect; start positions read earlier could
    // still change.
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->VerticalBar()->isVisible(); }));
    EXPECT_TRUE(view->HorizontalBar()->isVisible());
    EXPECT_LT(view->ClientRect().height(), 1024);
    // Reads the scroll model, not the bar widget. The check of VerticalBar()->value() below then
    // proves that the two stay in step.
    const auto position = [&](ScrollBar bar) { return view->ScrollModel().Info(bar).position; };
    // The xy window opens on the image's centre: the moves count from there.
    const std::int32_t down0 = position(ScrollBar::Vertical);
    const std::int32_t right0 = position(ScrollBar::Horizontal);
    // The clicks are delivered at once, so the positions are checked without a wait. Each arrow
    // key moves by one unit.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(position(ScrollBar::Vertical), down0 + 2);
    EXPECT_EQ(view->VerticalBar()->value(), down0 + 2);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(position(ScrollBar::Horizontal), right0 + 1);
    const QPointF at(20, 20);
    // An angle delta of -120 is one wheel notch towards the user and moves three units: after the
    // two arrow steps the vertical bar stands at down0 + 2 + 3 = down0 + 5.
    QWheelEvent down(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &down);
    EXPECT_EQ(position(ScrollBar::Vertical), down0 + 5);
    // The same vertical notch with Shift held goes to the horizontal bar: right0 + 1 from the
    // arrow key, plus 3, gives right0 + 4.
    QWheelEvent sideways(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &sideways);
    EXPECT_EQ(position(ScrollBar::Horizontal), right0 + 4);
}

TEST_F(ViewsOnScan, TheStatusLineSaysReadyAndDescribesTheImage) {
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 1024, 1024));
    CRecordingWindowManager* windows = WindowsOf(ScanOnce());
    ASSERT_TRUE(windows);
    auto* line = dynamic_cast<CRecordingViewStatusBar*>(windows->Frame()->statusBar());
    ASSERT_TRUE(line) << "the image window's own status line";
    // Compared as a whole, so the blank before each comma and the one at the end count.
    const QString expected = QStringLiteral("Ready, 1024 x 1024 , 2 channels , 8 bit ");
    EXPECT_TRUE(WaitProcessingEvents([&] { return line->LeadingText() == expected; }))
        << line->LeadingText().toStdString();
    EXPECT_FALSE(line->StopButton()->isVisible());
}

TEST_F(ViewsOnScan, StopOnTheStatusLineHaltsAContinuousScanAndInfoShowsItsParameters) {
    ::setenv("USERNAME", "viewer", 1);
    // The user name is put into the environment before the scan is set up, because the parameter
    // text checked at the end must name that user.
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 256, 256));
    // The call comes back while the scan is still running and hands over no document, so the
    // document is looked for by polling below.
    ASSERT_TRUE(platform::callMethod(m_session, kStartContinuousScan).ok());
    CRecordingWindowManager* windows = nullptr;
    CRecordingViewStatusBar* line = nullptr;
    ASSERT_TRUE(WaitProcessingEvents(
        [&] {
            // Looked up afresh in each round, as the document, its frame and the status line may
            // not exist yet. The captured variables keep the last round's values for the rest of
            // the test.
            windows = WindowsOf(NewestDocument());
            line = windows && windows->Frame()
                       ? dynamic_cast<CRecordingViewStatusBar*>(windows->Frame()->statusBar())
                       : nullptr;
            return line && line->StopButton()->isVisible();
        },
        std::chrono::milliseconds(kServerWaitMs)))
        << "a running scan can be stopped";
    EXPECT_TRUE(line->StopButton()->isEnabled());
    EXPECT_FALSE(RectIsEmpty(line->Layout().progress)) << "its progress bar is shown";
    EXPECT_TRUE(m_recording->IsHardwareScanning());

    QTest::mouseClick(line->StopButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitProcessingEvents(
        [&] {
            // Two sources must agree that the scan is over: the session's answer and the
            // recording's own flag. An answer without a value counts as 0, that is, as not
            // scanning.
            return !platform::callMethod(m_session, kIsScanning)->toI2().valueOr(0) &&
                   !m_recording->IsHardwareScanning();
        },
        std::chrono::milliseconds(kServerWaitMs)))
        << "the scan halted";
    // The text, the button and the progress area are tested in one condition, since they need not
    // change in the same event. Only the start of the text is fixed; the rest describes the image.
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return line->LeadingText().startsWith(QStringLiteral("Ready")) &&
               !line->StopButton()->isVisible() && RectIsEmpty(line->Layout().progress);
    })) << line->LeadingText().toStdString();

    CDialogBarWithPipesWindow* display =
        test_support::BarWindow(*windows, RecordingDialogBar::Display);
    ASSERT_TRUE(display);
    CToolbarButton* info = test_support::StripButton(display, 1112);
    ASSERT_TRUE(info && info->IsEnabled());
    // The button keeps a checked state, so a click while it is already checked could hide the
    // readout that the test is about to wait for.
    if (!info->IsChecked())
        test_support::ClickBarButton(display, 1112);
    CRecordingViewStatusDialogBar* readout = windows->GetViewReferences().readoutBar;
    ASSERT_TRUE(readout);
    ASSERT_TRUE(WaitProcessingEvents([&] { return readout->isVisible(); }));
    // A widget can count as visible and still have no width, so visibility alone would not show
    // that the readout has room.
    EXPECT_GT(readout->width(), 0);
    std::string text;
    // The parameters are read as the view's clipboard text, where the tabs and the CR LF line ends
    // can be compared exactly.
    ASSERT_TRUE(windows->GetActiveWindow()->GetClipboardText(text, 0));
    EXPECT_NE(text.find("Scan Mode  :\tPlane\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("User :\tviewer\r\n"), std::string::npos) << text;
}

} // namespace
} // namespace ostra
