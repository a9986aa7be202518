// Tests of the guided mode's windows in the program, offscreen, on a fake automation server:
// from the switchboard's routine button through every step with "Next >>" to the step menu and
// back with "Cancel", the place the steps share and keep for the next entry, the menu's rows and
// its jump, the close box and the close by code, and the wait box.
#include <user-interface/program_shell.h>

#include <user-interface/guided/tests/memory_method_list_store.h>
#include <user-interface/guided/tests/table_method_database.h>

#include <user-interface/guided/ui/experiment_wizzard_z.h>
#include <user-interface/shell/tests/fake_kyr7.h>

#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/picture_box.h>
#include <platform/ui/forms/shapes.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>
#include <platform/ui/twips.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Info;
using kyr7vba::IKyr7Tools;
using test_support::FakeKyr7;
using V = platform::Variant;

// Each test gets a fresh fake server and a program shell already started on it with the
// switchboard showing. Tests press the real buttons, then look at the windows through Step, Shows
// and the Loaded functions, and at the server through its stored values and its call log.
class GuidedFormsTest : public testing::Test {
protected:
    // The server's answers are filled in before Restart builds the shell, so they are there from
    // its first call on. A test that needs more answers adds them before it opens the window that
    // reads them.
    GuidedFormsTest() {
        platform::setNonInteractive(true);
        server.tools->values[IKyr7Tools::WaitForScanEnd.id] = V(std::int32_t{1});
        // The key under which window places are kept; Stored builds its look-up from the same
        // text.
        server.tools->values[IKyr7Tools::GetWindowPositionKey.id] = V("UI\\WindowPositions");
        server.root->values[IKyr7::ShowStageControlDialog.id] = V(true);
        server.root->values[IKyr7::CloseAllDatabaseWindows.id] = V(true);
        // One standard method that lists every step.
        server.root->values[IKyr7::ReuseFromGuidedMode.id] = V(true);
        server.proxies.at(kyr7vba::IKyr7Hardware::MavikObjectiveRevolver.id)
            ->values[kyr7vba::IMavikObjectiveRevolver::CountObjectives.id] = V(std::int32_t{3});
        using R = kyr7vba::IOstraRecording;
        server.recording->values[R::ScanMode.id] = V("Plane");
        server.recording->values[R::SpecialScanMode.id] = V("NoSpecialMode");
        // With the 1 µm spacing set in the stack test, 20 slices span 19 intervals, which is the
        // 19.00 µm expected there.
        server.recording->values[R::FramesPerStack.id] = V(std::int32_t{20});
        server.recording->values[R::TimeSeries.id] = V(true);
        server.recording->values[R::Sample0X.id] = V(0.0);
        server.recording->values[R::Sample0Y.id] = V(0.0);
        Restart();
    }
    // Takes the shell down while the fake server still exists.
    ~GuidedFormsTest() override { Stop(); }
    // Destroying the shell can leave windows waiting in deleteLater. No event loop runs between
    // tests, so their deletion is delivered by hand; otherwise they would last into the next
    // start. Calling it without a shell is harmless, as the first Restart does.
    void Stop() {
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A program start: the switchboard loaded and shown.
    void Restart() {
        // The server is not renewed, so window places stored before the restart are found again
        // after it, as they would be in a second run of the program.
        Stop();
        shell = std::make_unique<ProgramShell>("", [](int) {});
        // The method sources are replaced before the switchboard is shown, so that routine mode
        // finds the table and not a real database. The table holds one method with id 1, and the
        // selection names 1 in its first place.
        Guided().SetMethodSources(
            [] {
                return std::make_unique<test_support::TableMethodDatabase>(
                    std::vector<test_support::TableMethod>{{1, "Cells", "", ""}});
            },
            std::make_unique<test_support::MemoryMethodListStore>(
                MethodSelection{{1, 0, 0, 0, 0}, {}}));
        Intro().showForm();
    }
    IntroDialog& Intro() { return shell->forms.introDialog.get(); }
    GuidedForms& Guided() { return shell->programForms.Guided(); }
    // Null when the step's window is not loaded, which is how the tests tell a closed step from a
    // hidden one.
    GuideStepForm* Step(GuideWindow window) { return Guided().LoadedStep(window); }
    // False both for a step that is not loaded and for one that is loaded but hidden; a test that
    // cares which it is asks Step.
    bool Shows(GuideWindow window) {
        const GuideStepForm* form = Step(window);
        return form != nullptr && form->isVisible();
    }
    // Presses the switchboard's first button and hands back step 0, which is loaded by the time
    // click returns. The reference holds until guided mode is left, since step 0 is hidden and not
    // closed while the later steps show.
    GuideStepForm& StartRoutineMode() {
        Intro().CmdIntroSelect[0]->click();
        GuideStepForm* first = Step(GuideWindow::Main);
        EXPECT_NE(first, nullptr);
        return *first;
    }
    // Delivers the deletions that closing windows have put off. A check that a step is gone has to
    // come after it, since until then the window may still exist.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Looks up a stored window place, for example the value "Left" under
    // "UI\\WindowPositions\\ExperimentWizzardMain". A missing entry gives -1, which differs from
    // every place the tests store.
    std::int32_t Stored(const std::string& form, const std::string& value) {
        const auto it = server.tools->longs.find({"UI\\WindowPositions\\" + form, value});
        return it == server.tools->longs.end() ? -1 : it->second;
    }

    // Declared before the shell, so that it is built first and destroyed last.
    FakeKyr7 server;
    std::unique_ptr<ProgramShell> shell;
};

TEST_F(GuidedFormsTest, RoutineButtonWalksEveryStepToTheMenuAndCancelReturnsToTheSwitchboard) {
    GuideStepForm& first = StartRoutineMode();
    ASSERT_TRUE(shell->state.guidedMode);
    EXPECT_TRUE(first.isVisible());
    EXPECT_FALSE(Intro().isVisible());
    EXPECT_EQ(first.caption(), "Routine Mode - Select Examination Method");
    EXPECT_EQ(first.CmdPrevious, nullptr);
    EXPECT_EQ(first.palette().window().style(), Qt::TexturePattern) << "the tiled background";
    // Moved once, here; each later step must open at this place, and Cancel must store it.
    first.moveTwips(2400, 1800);

    Guided().LoadedMain()->StandardMethod[0]->click();
    EXPECT_FALSE(first.isVisible()) << "step 0 is only hidden";
    EXPECT_TRUE(shell->state.eventsReady);
    // The windows of steps 1 to 5 in the order in which "Next >>" reaches them when the method
    // lists every step.
    const GuideWindow walk[] = {GuideWindow::Brevanto, GuideWindow::ImageQual, GuideWindow::Z,
                                GuideWindow::TimeControl, GuideWindow::Scan};
    for (GuideWindow window : walk) {
        GuideStepForm* step = Step(window);
        ASSERT_NE(step, nullptr) << RowOf(window).name;
        EXPECT_TRUE(step->isVisible());
        EXPECT_EQ(step->caption(), QString::fromStdString(StepCaption(RowOf(window).step)));
        EXPECT_EQ(step->Place(), (TwipsPoint{2400, 1800})) << RowOf(window).name;
        // The menu is already loaded during the walk but comes into view with step 5.
        const ExperimentWizzardTrack* menu = Guided().LoadedMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->isVisible(), window == GuideWindow::Scan) << RowOf(window).name;
        // The walk stops with the last step still open, because the part below goes back from it.
        if (window == GuideWindow::Scan)
            break;
        step->CmdNext->click();
        Settle();
        EXPECT_EQ(Step(window), nullptr) << "left, it closed itself";
    }
    EXPECT_TRUE(Guided().Guide().stepActive[5]);

    // From step 5 back to step 4, which was closed on the way and is loaded anew.
    Step(GuideWindow::Scan)->CmdPrevious->click();
    Settle();
    ASSERT_TRUE(Shows(GuideWindow::TimeControl));
    EXPECT_TRUE(Guided().LoadedMenu()->isVisible()) << "the menu stays";

    // Leaving from step 4 has to take down every window, the hidden step 0 included, so `first`
    // must not be used after this click.
    Step(GuideWindow::TimeControl)->CmdCancel->click();
    Settle();
    EXPECT_TRUE(Intro().isVisible());
    EXPECT_FALSE(shell->state.guidedMode);
    EXPECT_EQ(Guided().LoadedMenu(), nullptr);
    for (const GuideWindowRow& row : kGuideWindowRows)
        EXPECT_EQ(Step(row.window), nullptr) << row.name;
    // The place is stored under step 0's name although Cancel was pressed on step 4, since the
    // steps share one place.
    EXPECT_EQ(Stored("ExperimentWizzardMain", "Left"), 2400);
    EXPECT_EQ(Stored("ExperimentWizzardMain", "Top"), 1800);

    // The next entry, also in the next program start, opens at that place.
    Restart();
    EXPECT_EQ(StartRoutineMode().Place(), (TwipsPoint{2400, 1800}));
}

TEST_F(GuidedFormsTest, CancelOnStepZeroStoresItsPlaceAndShowsTheSwitchboard) {
    GuideStepForm& first = StartRoutineMode();
    first.moveTwips(3000, 2100);
    first.CmdCancel->click();
    Settle();
    EXPECT_TRUE(Intro().isVisible());
    EXPECT_EQ(Step(GuideWindow::Main), nullptr);
    EXPECT_EQ(Stored("ExperimentWizzardMain", "Left"), 3000);
    EXPECT_EQ(Stored("ExperimentWizzardMain", "Top"), 2100);
    // Leaving guided mode makes one call about the stage dialog, with 0 as its argument. The
    // fallback of -9 keeps an argument that is no number from passing for that 0.
    const auto stage = server.CallsTo(*server.root, IKyr7::ShowStageControlDialog.id);
    ASSERT_EQ(stage.size(), 1u);
    EXPECT_EQ(stage[0].args.at(0).toI4().valueOr(-9), 0);
}

TEST_F(GuidedFormsTest, FinishOnStepFiveLeavesGuidedModeAsCancelDoes) {
    StartRoutineMode();
    // Each position stands for the step of that number: its digit means the step is listed, a star
    // that it is not. Here positions 0, 2 and 5 carry digits, so steps 1, 3, 4 and 6 are left out.
    Guided().Guide().stepList = "0*2**5*";
    // ShowStep answers with the number of the step it showed, so 5 means that the request was met
    // and no other step took its place.
    ASSERT_EQ(Guided().Glob().ShowStep(5), 5);
    ASSERT_NE(Step(GuideWindow::Scan)->CmdFinish, nullptr);
    // Step 2 is in the list, but a direct jump to step 5 does not load the steps between.
    EXPECT_EQ(Step(GuideWindow::ImageQual), nullptr);
    Step(GuideWindow::Scan)->CmdFinish->click();
    Settle();
    EXPECT_TRUE(Intro().isVisible());
    EXPECT_FALSE(shell->state.guidedMode);
    EXPECT_EQ(Step(GuideWindow::Scan), nullptr);
    EXPECT_EQ(Guided().LoadedMenu(), nullptr);
}

TEST_F(GuidedFormsTest, MenuListsTheMethodsStepsAndJumpsFromStepFive) {
    StartRoutineMode();
    GlobGuide& glob = Guided().Glob();
    Guided().Guide().stepList = "0*2**5*";
    ASSERT_EQ(glob.ShowStep(5), 5);
    ASSERT_NE(Guided().LoadedMenu(), nullptr);
    // Checked before the step is moved below, while both windows stand where they opened.
    EXPECT_FALSE(Guided().LoadedMenu()->geometry().intersects(Step(GuideWindow::Scan)->geometry()))
        << "the menu opens beside the steps where the screen has room";
    Step(GuideWindow::Main)->hide();
    // A place unlike the opening one, so that the check after the jump shows it was handed on.
    Step(GuideWindow::Scan)->moveTwips(1500, 2250);

    ExperimentWizzardTrack* menu = Guided().LoadedMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->caption(), "Routine Mode : Menu");
    // Pairs of step number and expected top in twips. The listed rows close up at 600 twips each:
    // step 2 takes the second row at 600 and step 5 the third at 1200, with no gaps for the steps
    // left out.
    const std::pair<int, int> rows[] = {{0, 0}, {2, 600}, {5, 1200}};
    for (const auto& [entry, top] : rows) {
        EXPECT_FALSE(menu->Buttons[entry]->isHidden()) << entry;
        EXPECT_EQ(menu->Buttons[entry]->geometry().top(), platform::twipsToPixels(top)) << entry;
    }
    // isHidden asks for the button's own state; isVisible would also be false if a parent were
    // hidden.
    for (int hidden : {1, 3, 4, 6})
        EXPECT_TRUE(menu->Buttons[hidden]->isHidden()) << hidden;
    EXPECT_EQ(menu->Buttons[2]->caption(), "             Image Setup");
    // The doubled ampersand is shown as one; a single one would mark a shortcut letter.
    EXPECT_EQ(menu->Buttons[5]->caption(), "             Image Save, Print && Export");
    // The panel's height follows the rows shown: three rows of 600 twips and 75 more.
    EXPECT_EQ(menu->Picture2->height(), platform::twipsToPixels(1875));
    EXPECT_GE(menu->Check[2]->geometry().left(), menu->width()) << "the editor is out of sight";
    EXPECT_TRUE(menu->Model().IsHighlighted(5));

    // The jump goes backwards, from step 5 to step 2. It opens the chosen step, closes the one
    // left and moves the highlight along.
    menu->Buttons[2]->click();
    Settle();
    ASSERT_TRUE(Shows(GuideWindow::ImageQual));
    EXPECT_EQ(Step(GuideWindow::ImageQual)->Place(), (TwipsPoint{1500, 2250}));
    EXPECT_EQ(Step(GuideWindow::Scan), nullptr);
    EXPECT_TRUE(menu->Model().IsHighlighted(2));
    EXPECT_FALSE(menu->Model().IsHighlighted(5));

    menu->close(); // the user cannot close it
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(GuidedFormsTest, CloseBoxShowsTheSwitchboardAndEventsReachGuidedModeClosingByCodeDoesNot) {
    StartRoutineMode();
    Guided().LoadedMain()->StandardMethod[0]->click();
    GlobGuide& glob = Guided().Glob();
    // The next step is loaded as soon as the click returns, so step 2 can be pressed before the
    // deletions are delivered. One Settle then serves both closed steps.
    Step(GuideWindow::Brevanto)->CmdNext->click();
    Step(GuideWindow::ImageQual)->CmdNext->click();
    Settle();
    ASSERT_TRUE(Shows(GuideWindow::Z));

    // Unloading by code and the close box below both end the window, but the close box alone
    // counts as the user leaving, so the switchboard must stay hidden here.
    Step(GuideWindow::Z)->unload(); // by code
    Settle();
    EXPECT_FALSE(Intro().isVisible());

    // The earlier window of step 3 is gone, so this loads a new one for the close box to act on.
    ASSERT_EQ(glob.ShowStep(3), 3);
    Step(GuideWindow::Z)->close(); // the close box
    Settle();
    EXPECT_TRUE(Intro().isVisible());
    EXPECT_EQ(Step(GuideWindow::Main), nullptr);
    EXPECT_EQ(Step(GuideWindow::Z), nullptr);
    EXPECT_EQ(Guided().LoadedMenu(), nullptr);
    EXPECT_TRUE(shell->state.guidedMode) << "until the switchboard's next choice";

    // Counts the reads of the slider state logged so far, afresh at each call. The test compares
    // before and after, since earlier steps may have read it too.
    const auto sliderReads = [&] {
        return server.CallsTo(*server.info, IKyr7Info::GetTubusSliderState.id).size();
    };
    const std::size_t before = sliderReads();
    // Sent through the shell's event entry while step 0, step 3 and the menu are all gone, so the
    // read it causes does not depend on those windows.
    shell->eventEntry.OnFullSystemEvent(4, "Tubus Slider", 1, V(std::int32_t{1}));
    EXPECT_GT(sliderReads(), before) << "the slider event reached guided mode";
}

// Step 3 in marks mode on a track of one red channel, read for two detectors: the mark controls
// without the hyperfine ones, two columns of hatched bars in red, a slider drag reaching the
// recording, and the hidden "Parameter" button opening the viewer without a password.
TEST_F(GuidedFormsTest, TheStackStepDrawsHatchedBarsPerChannelAndItsSliderSetsTheStack) {
    using R = kyr7vba::IOstraRecording;
    using T = kyr7vba::IOstraTrack;
    // The additional fakes write to the server's own log, which keeps all calls in one sequence.
    const auto log = server.log;
    auto track = platform::makeCom<test_support::FakeServerObject>(log, "IOstraTrack");
    auto detection = platform::makeCom<test_support::FakeServerObject>(log, "IOstraDetection");
    auto data = platform::makeCom<test_support::FakeServerObject>(log, "IOstraDataChannel");
    // The look-up calls below answer twice: the object as the result, and this 1 as their second
    // output to say that it was found.
    const V found(std::int16_t{1});
    server.recording->values[R::TrackCount.id] = V(std::int32_t{1});
    server.recording->values[R::TrackObjectByMultiplexOrder.id] = V(Object(track));
    server.recording->outputs[R::TrackObjectByMultiplexOrder.id] = {V(), found};
    server.recording->values[R::FrameSpacing.id] = V(1.0);
    server.recording->values[R::Sample0Z.id] = V(10.0);
    track->values[T::Acquire.id] = V(true);
    track->values[T::IsBleachTrack.id] = V(false);
    track->values[T::IsRatioTrack.id] = V(false);
    // The fake answers by member and not by argument, so every index gives this same channel. With
    // two detectors the step therefore reads it twice and draws two equal columns.
    track->values[T::DetectionChannelObjectByIndex.id] = V(Object(detection));
    track->outputs[T::DetectionChannelObjectByIndex.id] = {V(), found};
    track->values[T::DataChannelObjectByName.id] = V(Object(data));
    track->outputs[T::DataChannelObjectByName.id] = {V(), found};
    detection->values[kyr7vba::IOstraDetectionChannel::Acquire.id] = V(true);
    detection->values[kyr7vba::IOstraDetectionChannel::Name.id] = V("Ch1");
    // The slice thickness behind three checks below: the text "2.0 µm", the scale of 6 x 2 = 12
    // µm, and the spacing of the bars.
    detection->values[kyr7vba::IOstraDetectionChannel::CalculateZResolution.id] = V(2.0);
    // Colours carry red in the lowest byte, so this value is pure red.
    data->values[kyr7vba::IOstraDataChannel::ColorRef.id] = V(std::int32_t{0x000000FF});
    test_support::FakeServerObject& focus = server.Proxy(kyr7vba::IKyr7Hardware::MavikFocus);
    focus.values[kyr7vba::IMavikFocus::IsSelected.id] = V(true);
    // Shown by the step with three decimals, as "100.000 µm".
    focus.values[kyr7vba::IMavikFocus::Position.id] = V(100.0);
    server.root->values[IKyr7::IsLoggedIn.id] = V(true);
    server.root->values[IKyr7::OstraRecording.id] = V(Object(server.recording));
    for (const platform::MemberInfo* count : {&R::LaserCount, &R::MarkersCount, &R::TimersCount})
        server.recording->values[count->id] = V(std::int32_t{0});

    StartRoutineMode();
    Guided().LoadedMain()->StandardMethod[0]->click();
    // Set before step 3 is shown. It gives columns 0 and 1, and column 2 has to stay hidden.
    shell->state.pmtCount = 2;
    ASSERT_EQ(Guided().Glob().ShowStep(3), 3);
    // The common step type lacks the controls of this window, so the test needs the concrete
    // class.
    auto* step = dynamic_cast<ExperimentWizzardZ*>(Step(GuideWindow::Z));
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->isVisible());
    EXPECT_EQ(step->caption(), "Routine Mode - Image Stack Setup");
    EXPECT_EQ(step->Frame1->title(), "Mark First/Last");
    EXPECT_TRUE(step->CmdMarkFirst->isVisible());
    EXPECT_FALSE(step->CmdRange->isVisible());
    EXPECT_FALSE(step->SlIntervallZ->isVisible());
    EXPECT_EQ(step->LPosZInfo->text(), "100.000 \u00b5m");
    EXPECT_EQ(step->LScanSize->text(), "19.00 \u00b5m") << "20 slices of 1 µm";
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(step->ShapeTop[k]->isVisible()) << k;
        EXPECT_TRUE(step->ShapeBottom[k]->isVisible()) << k;
        EXPECT_EQ(step->ShapeTop[k]->borderColor(), 0x000000FFu);
        EXPECT_EQ(step->ZResDescription[k]->text(), "2.0 \u00b5m");
    }
    EXPECT_FALSE(step->ShapeTop[2]->isVisible());
    EXPECT_EQ(step->LScale->text(), "12 \u00b5m") << "6 x the slice, more than the interval";
    // 1 µm of the 12 shown, on a drawing area 1800 twips high less two slices' margin.
    const int apart = platform::twipsToPixels(static_cast<int>((1800 - 4) / 12.0));
    // 1796 / 12 is 149.67, cut to 149 twips before it becomes pixels. Each bar's own position is
    // rounded as well, hence the tolerance of one pixel.
    EXPECT_NEAR(step->ShapeBottom[0]->y() - step->ShapeTop[0]->y(), apart, 1)
        << "the bars stand one interval apart";
    // Lets pending layout and paint events run, so that the picture taken next shows the final
    // state.
    QCoreApplication::processEvents();
    const QImage shot = step->grab().toImage();
    // The bar's rectangle is carried over into the step's coordinates, which are those of the
    // picture as long as one widget unit is one pixel.
    const QRect bar(step->ShapeTop[0]->mapTo(step, QPoint(0, 0)), step->ShapeTop[0]->size());
    int red = 0;
    int white = 0;
    // The margin of about three pixels leaves out the border, which is red too and would be
    // counted as hatching.
    for (int y = bar.top() + 3; y < bar.bottom() - 2; ++y)
        for (int x = bar.left() + 3; x < bar.right() - 2; ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            // Clear colours are counted and blends are not: (255, 0, 0) is red, (255, 255, 255) is
            // white, and a smoothed edge such as (255, 128, 128) is neither.
            red += pixel.red() > 200 && pixel.green() < 80 ? 1 : 0;
            white += pixel.red() > 200 && pixel.green() > 200 ? 1 : 0;
        }
    EXPECT_GT(red, 0) << "the hatch lines";
    // A solid bar would pass the first check but leave no white. A quarter of the red count is a
    // loose bound that does not fix the width or spacing of the lines.
    EXPECT_GT(white, red / 4) << "between them the drawing area shows";

    // The drag has to change the recording on the server as well as the label beside the slider.
    // The recording began at 20 slices, so 30 can come from this drag alone.
    step->SlNumberZ->simulateDrag({30});
    EXPECT_EQ(server.recording->values[R::FramesPerStack.id].toI4().valueOr(0), 30);
    EXPECT_EQ(step->LNumberZ->text(), "30");

    step->CmdTestData->click();
    ASSERT_NE(Guided().LoadedRecordingViewer(), nullptr);
    EXPECT_TRUE(Guided().LoadedRecordingViewer()->isVisible());
    // Looks through the call log for the password dialog; an empty result means that it was not
    // asked for.
    EXPECT_TRUE(server.CallsTo(*server.root, IKyr7::DoPasswordCheckDialog.id).empty())
        << "the hidden button asks nothing";
    // The viewer is a window of its own, so it is closed before the step is cancelled.
    Guided().LoadedRecordingViewer()->CmdClose->click();
    step->CmdCancel->click();
    Settle();
    EXPECT_TRUE(Intro().isVisible());
}

TEST_F(GuidedFormsTest, WaitBoxShowsWithoutBlockingAndClosesWithItsInstance) {
    GlobGuide& glob = Guided().Glob();
    // Returns while the box is up, so the checks can run with it showing.
    glob.ShowWaitBox();
    ExperimentWizzardIntermezzo* box = Guided().LoadedWaitBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->caption(), "Wait ...");
    EXPECT_EQ(box->Label->caption(), "Just a moment, preparing next step ...");
    // A second call changes the text of the box already open, which is why `box` can still be
    // used.
    glob.ShowWaitBox("Loading the method ...");
    EXPECT_EQ(box->Label->caption(), "Loading the method ...");
    // The box is gone at once, without a Settle, so `box` must not be used from here on.
    glob.CloseWaitBox();
    EXPECT_EQ(Guided().LoadedWaitBox(), nullptr);
}

TEST_F(GuidedFormsTest, TheRecordingViewerOpensAsTheExpertWindowAsksAndReadsTheRecording) {
    using R = kyr7vba::IOstraRecording;
    server.root->values[IKyr7::OstraRecording.id] = V(Object(server.recording));
    server.recording->values[R::Name.id] = V("Cells");
    // A recording without tracks: the fields for tracks and channels are still laid out, and the
    // loop below finds them there and disabled.
    server.recording->values[R::TrackCount.id] = V(std::int32_t{0});
    for (const platform::MemberInfo* count : {&R::LaserCount, &R::MarkersCount, &R::TimersCount})
        server.recording->values[count->id] = V(std::int32_t{0});
    ProgramForms& forms = shell->programForms;
    // Asking about a window that has not been opened simply answers no.
    EXPECT_FALSE(forms.IsVisible(EventForm::TestDataFrm));
    forms.ShowFormNormal(EventForm::TestDataFrm);
    TestDataFrm* viewer = Guided().LoadedRecordingViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(forms.IsVisible(EventForm::TestDataFrm));
    EXPECT_TRUE(shell->state.open.testDataFrm);
    EXPECT_EQ(viewer->caption(), "TestDataForm");
    // Box gives a plain widget, so the text is read through the line edit that it really is.
    EXPECT_EQ(qobject_cast<QLineEdit*>(viewer->Box("EdRecordingName"))->text(), "Cells");
    EXPECT_EQ(qobject_cast<QLineEdit*>(viewer->Box("EdTracks"))->text(), "0");
    for (const char* box : {"EdRecordingName", "EdTrackName", "CbAcquire", "EdDCExpression"}) {
        ASSERT_NE(viewer->Box(box), nullptr) << box;
        EXPECT_FALSE(viewer->Box(box)->isEnabled()) << box << " is read-only";
    }
    // Changed on the server alone; the window keeps the old name until it reads again.
    server.recording->values[R::Name.id] = V("Tissue");
    // Four pixels in from the lower left corner, where the form's own background lies. A click on
    // one of the boxes would not test the background.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(4, viewer->height() - 4));
    EXPECT_EQ(qobject_cast<QLineEdit*>(viewer->Box("EdRecordingName"))->text(), "Tissue")
        << "a click on the background reads again";
    // Takes the viewer out of sight, but the object is still there, since its "Close" button is
    // pressed next. After that button the shell no longer counts the viewer as open.
    forms.CloseChildForm(EventForm::TestDataFrm);
    EXPECT_FALSE(viewer->isVisible());
    viewer->CmdClose->click();
    EXPECT_FALSE(shell->state.open.testDataFrm);
}

} // namespace
} // namespace kyr710
