// The animation of a 10-plane stack scanned by the offline instrument in a separate mavik: the
// image window plays the range 3 ... 5 forward at 5 slices a second, each slice shown as its own
// picture; Stop leaves the thread idle; closing the frame ends the thread within a second; and
// no view entry point is ever called off the user-interface thread. A 20-plane stack plays
// forward two planes a step from the dialog's own controls on a stepped clock and turns at the
// range ends back and forth; on a single plane "Contr" opens the lookup-table editor beside the
// frame, whose brightness and ramp change the picture, and "Palette" the colour palette 360
// pixels below the frame's top, whose list fills the document's palette table. The acquisition
// headers name members "slots", which Qt's headers make a keyword: they come first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/display/channel_display_table.h>
#include <data-server/panels/dialogs/animate_dialog.h>
#include <data-server/panels/dialogs/ui/animate_dialog_window.h>
#include <data-server/panels/dialogs/ui/lut_editor_dialog_window.h>
#include <data-server/panels/dialogs/ui/palette_editor_dialog_window.h>
#include <data-server/recording/animation_thread.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/control_id.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QSlider>

#include <algorithm>
#include <cstdlib>

#include <map>
#include <vector>

namespace ostra {
namespace {

using platform::testing::ProcessEventsFor;
using platform::testing::WaitProcessingEvents;

constexpr std::int32_t kPlanes = 10;
constexpr std::int32_t kSide = 64;

class AnimationInWindow : public test_support::ScanJobProcessTest {
protected:
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterRecordingViews();
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }

    // Scans the stack, then gives plane p the brightness 20 + 20 p in both channels, so that each
    // plane's picture tells which it is.
    void ScanStack(std::int32_t planes = kPlanes) {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", kSide, kSide));
        test_support::Put(m_recording.get(), "PlanesPerVolume", platform::Variant(planes));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        CImageContainer* image = m_doc->GetImageContainer();
        ASSERT_EQ(image->GetDimensions().planes, static_cast<std::uint32_t>(planes));
        for (std::int32_t plane = 0; plane < planes; ++plane) {
            // Below 250 however many planes there are.
            const auto level = static_cast<std::uint8_t>(20 + 20 * plane % 230);
            const std::vector<std::uint8_t> line(kSide, level);
            for (std::uint32_t channel = 0; channel < 2; ++channel)
                for (std::int64_t y = 0; y < kSide; ++y)
                    ASSERT_TRUE(image->WriteLine(channel, 0, plane, y, kSide, SampleType::k8Bit,
                                                 line.data()));
        }
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        m_view = m_windows->GetActiveWindow();
        ASSERT_TRUE(m_view);
        // The document's notice of a new geometry, which gives the dialog its slice count (no
        // document event calls it yet).
        m_view->OnGeometryChanged();
        m_view->RenderAgain();
        m_dialog = m_windows->GetViewReferences().animateDialog;
        ASSERT_TRUE(m_dialog);
        ASSERT_EQ(m_dialog->GetCount(), planes);
        // The frame's activation notice, which the offscreen desktop does not send.
        const RecordingViewReferences& refs = m_windows->GetViewReferences();
        (void)refs.animateDialog->SetDocumentActive(true);
        (void)refs.lutEditor->SetDocumentActive(true);
    }
    // The slices shown as they change, until `count` were seen.
    std::vector<std::int32_t> WatchSlices(std::size_t count) const {
        std::vector<std::int32_t> shown;
        std::int32_t last = ShownSlice();
        (void)WaitProcessingEvents([&] {
            if (ShownSlice() != last) {
                last = ShownSlice();
                shown.push_back(last);
            }
            return shown.size() >= count;
        });
        return shown;
    }
    double MeanGray() const {
        const QImage shot = m_view->grab().toImage();
        const QRect r = ToQRect(m_view->ImageRect()) & shot.rect();
        double sum = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                sum += qGray(shot.pixel(x, y));
        return r.isEmpty() ? 0.0 : sum / (double(r.width()) * r.height());
    }

    std::int32_t ShownSlice() const { return m_view->State().GetPosition().plane + 1; }
    int Brightness() const {
        const QImage shot = m_view->grab().toImage();
        return qGray(shot.pixel(ToQRect(m_view->ImageRect()).center()));
    }

    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    QPointer<CRecordingView> m_view;
    CAnimateDialog* m_dialog = nullptr;
};

TEST_F(AnimationInWindow, PlaysTheRangeForwardIdlesOnStopAndEndsWithTheFrame) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    m_dialog->SetPlayRange(3, 5);
    m_dialog->SetSlicesPerSecond(0, 5);
    m_dialog->SetSlicesPerSecond(1, 5);
    m_dialog->SetCommand(AnimateCommandId::kForward);

    // The slices as they change, the picture of each and when it came, from before the dialog
    // shows: the first may come while the wait below still runs.
    std::vector<std::int32_t> shown;
    std::vector<qint64> shownAt;
    std::map<std::int32_t, int> brightness;
    std::int32_t last = ShownSlice();
    QElapsedTimer clock;
    clock.start();
    const auto watch = [&] {
        const std::int32_t now = ShownSlice();
        if (now != last) {
            shown.push_back(now);
            shownAt.push_back(clock.elapsed());
            brightness[now] = Brightness();
            last = now;
        }
    };
    ASSERT_TRUE(m_windows->ShowDisplayDialog(RecordingDisplayDialog::Animate, true));
    // The scan's last notice, which may come after the client saw its end, makes the dialog
    // available, and so shown and playing.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        watch();
        return m_windows->IsAnimationRunning();
    })) << "shown and playing";
    ASSERT_TRUE(WaitProcessingEvents([&] {
        watch();
        return shown.size() >= 4;
    }));
    EXPECT_EQ(shown, (std::vector<std::int32_t>{3, 4, 5, 3}));
    // Three periods of at least 1000 / 5 - 40 ms each lie between the first and the fourth, and
    // the clock ran before the first (which is seen only between events, so later than it came).
    EXPECT_GE(shownAt[3], 3 * 160);
    EXPECT_LT(brightness[3], brightness[4]);
    EXPECT_LT(brightness[4], brightness[5]);
    EXPECT_EQ(m_dialog->GetCurrent(), ShownSlice()) << "the view writes the slice back";

    // Stopped in the dialog, the thread idles: it runs on and shows nothing new.
    m_dialog->SetCommand(AnimateCommandId::kStop);
    ProcessEventsFor(std::chrono::milliseconds(300)); // a slice under way may still arrive
    const std::int32_t stoppedAt = ShownSlice();
    ProcessEventsFor(std::chrono::milliseconds(600));
    EXPECT_EQ(ShownSlice(), stoppedAt);
    EXPECT_TRUE(m_windows->IsAnimationRunning());

    m_dialog->SetCommand(AnimateCommandId::kForward);
    ASSERT_TRUE(WaitProcessingEvents([&] { return ShownSlice() != stoppedAt; }));
    EXPECT_EQ(m_view->CallsOffUiThread(), 0);

    QElapsedTimer closing;
    closing.start();
    m_windows->Frame()->Outer()->close();
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_windows->Frame() == nullptr; }));
    EXPECT_FALSE(m_windows->IsAnimationRunning());
    EXPECT_LT(closing.elapsed(), 1000);
    EXPECT_TRUE(m_view.isNull());
}

TEST_F(AnimationInWindow, TheDialogsControlsPlayTwoPlanesAStepAndTurnAtTheRangeEnds) {
    ASSERT_NO_FATAL_FAILURE(ScanStack(20));
    auto clock = std::make_shared<CSteppedAnimationClock>(1000000);
    m_windows->SetAnimationClock(clock);
    ASSERT_TRUE(m_windows->ShowDisplayDialog(RecordingDisplayDialog::Animate, true));
    auto* window = dynamic_cast<CAnimateDialogWindow*>(
        m_windows->DisplayDialog(RecordingDisplayDialog::Animate));
    ASSERT_NE(window, nullptr);
    // The scan's last notice, which may come after the client saw its end, makes the dialog
    // available again.
    ASSERT_TRUE(WaitProcessingEvents([&] { return window->isVisible(); }));
    auto slider = [&](unsigned id) {
        return qobject_cast<QSlider*>(platform::findControl(window, int(id)));
    };
    auto click = [&](unsigned id) {
        qobject_cast<QAbstractButton*>(platform::findControl(window, int(id)))->click();
    };
    slider(AnimateControlId::kIncrementSlider)->setValue(2);
    slider(AnimateControlId::kStartSlider)->setValue(3);
    slider(AnimateControlId::kEndSlider)->setValue(11);
    slider(AnimateControlId::kSpeed1Slider)->setValue(5);
    click(AnimateCommandId::kGoToStart);
    ASSERT_TRUE(WaitProcessingEvents([&] { return ShownSlice() == 3; })) << "4058 shows it";
    click(AnimateCommandId::kForward);
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_windows->IsAnimationRunning(); }));

    // The slice of each wake of the thread: it shows one, then sleeps until the clock is stepped.
    std::vector<std::int64_t> steps;
    auto nextSlice = [&] {
        EXPECT_TRUE(WaitProcessingEvents([&] { return clock->IsSleeping(); }));
        platform::testing::ProcessPostedEvents();
        const std::int32_t shown = ShownSlice();
        steps.push_back(clock->StepToNextWake(platform::testing::kWaitDeadlineMs));
        return shown;
    };
    // Two single slices a tick: past the end the second one lands one beyond the range's start.
    std::vector<std::int32_t> forward;
    for (int i = 0; i < 6; ++i)
        forward.push_back(nextSlice());
    EXPECT_EQ(forward, (std::vector<std::int32_t>{5, 7, 9, 11, 4, 6}));
    for (std::int64_t step : steps)
        EXPECT_TRUE(step >= 1000 / 5 - 40 && step <= 1000 / 5) << step << " ms for 5 slices/s";

    // Back and forth turns within a tick at either end of the range.
    click(AnimateCommandId::kBackAndForth);
    std::vector<std::int32_t> shown;
    for (int i = 0; i < 10; ++i)
        shown.push_back(nextSlice());
    EXPECT_EQ(shown, (std::vector<std::int32_t>{8, 10, 10, 8, 6, 4, 4, 6, 8, 10}));

    // Stopped, nothing new is shown however far the clock moves on.
    click(AnimateCommandId::kStop);
    ASSERT_TRUE(WaitProcessingEvents(
        [&] { return !m_windows->IsAnimationRunning() || clock->IsSleeping(); }));
    platform::testing::ProcessPostedEvents(); // a slice under way may still arrive
    const std::int32_t stoppedAt = ShownSlice();
    for (int i = 0; i < 5; ++i) {
        (void)clock->StepToNextWake(50);
        platform::testing::ProcessPostedEvents();
        EXPECT_EQ(ShownSlice(), stoppedAt);
    }
    EXPECT_EQ(m_view->CallsOffUiThread(), 0);
}

TEST_F(AnimationInWindow, ContrOpensTheLutEditorWhoseBrightnessAndRampChangeThePicture) {
    namespace Cmd = LutEditorCommand;
    ASSERT_NO_FATAL_FAILURE(ScanStack(1));
    ASSERT_TRUE(m_view->OnCommand(RecordingViewCommand::kContrast, 0));
    auto* editor = dynamic_cast<CLutEditorDialogWindow*>(
        m_windows->DisplayDialog(RecordingDisplayDialog::LutEditor));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Brightness and Contrast ");
    // Beside the frame on its screen, as far as the screen leaves room.
    const QRect d = editor->frameGeometry();
    const QWidget& frame = *m_windows->Frame()->Outer();
    const QRect o = frame.frameGeometry();
    const DialogRect placed = PlaceDialogBesideOwner(
        {d.left(), d.top(), d.left() + d.width(), d.top() + d.height()},
        {o.left(), o.top(), o.left() + o.width(), o.top() + o.height()}, ScreenRectOf(frame), 0);
    // (Within the window frame's margins, which the desktop may change once it is shown.)
    EXPECT_NEAR(d.left(), placed.left, 8);
    EXPECT_NEAR(d.top(), placed.top, 8);

    const double before = MeanGray();
    qobject_cast<QAbstractButton*>(platform::findControl(editor, Cmd::kFirstChannel))->click();
    auto* brightness = qobject_cast<QSlider*>(
        platform::findControl(editor, int(LutEditorControlId::kBrightnessSlider)));
    ASSERT_NE(brightness, nullptr);
    brightness->setValue(brightness->maximum() * 9 / 10);
    double brighter = before;
    EXPECT_TRUE(WaitProcessingEvents([&] {
        brighter = MeanGray();
        return brighter > before + 5;
    })) << before
        << " -> " << brighter;

    // The long form: the ramp's lower end dragged up lifts the dark pixels again.
    qobject_cast<QAbstractButton*>(platform::findControl(editor, Cmd::kMore))->click();
    QWidget* plot = editor->Plot();
    ASSERT_TRUE(plot && plot->isVisible());
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), plot->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(plot, &event);
    };
    const double ramped = MeanGray();
    send(QEvent::MouseButtonPress, {0, kLutPlotHeight - 1}, Qt::LeftButton);
    ASSERT_EQ(editor->State().DragKnot(), 0);
    send(QEvent::MouseMove, {0, kLutPlotHeight / 2}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {0, kLutPlotHeight / 2}, Qt::NoButton);
    EXPECT_TRUE(WaitProcessingEvents([&] { return std::abs(MeanGray() - ramped) > 5; }))
        << ramped << " -> " << MeanGray();
}

TEST_F(AnimationInWindow,
       PaletteOpensTheColorPaletteBelowTheFrameTopWhoseListFillsTheDocumentsPalette) {
    ASSERT_NO_FATAL_FAILURE(ScanStack(1));
    (void)m_windows->GetViewReferences().paletteEditor->SetDocumentActive(true);
    ASSERT_TRUE(m_view->OnCommand(RecordingViewCommand::kPalette, 0));
    auto* palette = dynamic_cast<CPaletteEditorDialogWindow*>(
        m_windows->DisplayDialog(RecordingDisplayDialog::PaletteEditor));
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->windowTitle(), "Color Palette");
    // 360 pixels below the frame's top, as far as the screen leaves room.
    const QRect d = palette->frameGeometry();
    const QWidget& frame = *m_windows->Frame()->Outer();
    const QRect o = frame.frameGeometry();
    const DialogRect placed =
        PlaceDialogBesideOwner({d.left(), d.top(), d.left() + d.width(), d.top() + d.height()},
                               {o.left(), o.top(), o.left() + o.width(), o.top() + o.height()},
                               ScreenRectOf(frame), CPaletteEditorDialog::kTopOffset);
    EXPECT_NEAR(d.left(), placed.left, 8);
    EXPECT_NEAR(d.top(), placed.top, 8);

    // The list reaches the document's palette table.
    CChannelDisplayTable* table = m_doc->GetImageContainer()->GetPaletteDisplayTable();
    ASSERT_NE(table, nullptr);
    palette->List()->setCurrentRow(2); // "Glow Scale"
    EXPECT_EQ(table->LookupOutput(0, 102), 255);
    EXPECT_EQ(table->LookupOutput(1, 103), 3);
    EXPECT_EQ(table->LookupOutput(2, 205), 5);
    palette->List()->setCurrentRow(0); // "No Palette"
    EXPECT_EQ(table->LookupOutput(1, 103), 103);
}

} // namespace
} // namespace ostra
