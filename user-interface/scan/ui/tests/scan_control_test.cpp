// Tests of the Scan Control form, offscreen, on a fake recording: what each scan mode shows, the
// moving column of scan buttons, the z option's new stack, a mode change refused while scanning,
// the objective list after a revolver event, and the automatic brightness and contrast run.
#include <platform/ui/tests/cut_texts.h>
#include <user-interface/scan/ui/tests/scan_control_fixture.h>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using test_support::ScanControlTest;
using test_support::V;
using Revolver = kyr7vba::IMavikObjectiveRevolver;

// Form() loads without showing, so the open flag is set while the window is still invisible. Page
// 1 must be the visible one among the pages, and its option button must agree with it.
TEST_F(ScanControlTest, LoadsHiddenAtItsSizeOnThePageOfTheScanGeometry) {
    ScanControl& form = Form();
    EXPECT_TRUE(state.open.scanControl);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.caption(), "Scan Control");
    EXPECT_EQ(form.twipsGeometry().width(), kScanControlWidth);
    EXPECT_EQ(form.twipsGeometry().height(), kScanControlHeight);
    EXPECT_EQ(form.DisplayMode(), 1);
    EXPECT_FALSE(form.DisplayFrame[1]->isHidden());
    EXPECT_TRUE(form.DisplayFrame[2]->isHidden() && form.DisplayFrame[3]->isHidden());
    EXPECT_EQ(platform::twipsGeometry(*form.DisplayFrame[1]).topLeft(), QPoint(120, 1350));
    EXPECT_TRUE(form.RbDisplayMode[1]->value());
    EXPECT_TRUE(Button("CmdFinish").isHidden());
}

TEST_F(ScanControlTest, EveryCaptionOfEveryPageFitsItsRoom) {
    ScanControl& form = Form();
    form.showForm();
    // The result lists the texts that are cut off. Comparing it with an empty list, rather than
    // testing for emptiness, makes a failure print which ones they are.
    EXPECT_EQ(platform::testing::CutTexts(form), std::vector<std::string>{});
}

TEST_F(ScanControlTest, EachScanModeShowsItsSelectorsAndButtons) {
    struct Case {
        const char* mode;
        bool line;
        bool frame;
        bool z;
        bool runShown;
        const char* singleCaption;
    };
    // The z option is independent of the line and frame selectors: ZScan is a line with z, Stack a
    // frame with z, and Point has none of the three. With z on, Run gives way to a "Start" caption
    // and the XY scan button appears.
    const Case cases[] = {
        {"Point", false, false, false, true, "Single"},
        {"Line", true, false, false, true, "Single"},
        {"Plane", false, true, false, true, "Single"},
        {"ZScan", true, false, true, false, "Start"},
        {"Stack", false, true, true, false, "Start"},
    };
    for (const Case& c : cases) {
        Mode(c.mode);
        ScanControl& form = Form();
        // The mode is changed in the recording alone, so the form has to read it again before its
        // controls can be checked.
        form.DisplayAllData();
        EXPECT_EQ(form.RbMode[1]->value(), c.line) << c.mode;
        EXPECT_EQ(form.RbMode[2]->value(), c.frame) << c.mode;
        EXPECT_EQ(form.ObZMode->value(), c.z) << c.mode;
        EXPECT_EQ(!Button("CmdRun").isHidden(), c.runShown) << c.mode;
        EXPECT_EQ(Button("CmdSingleScan").caption(), c.singleCaption) << c.mode;
        EXPECT_EQ(!Button("CmdXYScan").isHidden(), c.z) << c.mode;
        EXPECT_EQ(!Button("CmdLineSel").isHidden(), std::string(c.mode) != "Plane") << c.mode;
    }
}

TEST_F(ScanControlTest, TheZOptionMovesTheButtonsAndTheMarkPageHidesTheRange) {
    Mode("Stack");
    ScanControl& form = Form();
    const int runTop = Top("CmdRun");
    // With z on, the column below Run is filled without gaps by one button side per place, while
    // the line selection sits directly above the range button.
    EXPECT_EQ(Top("CmdXYScan"), runTop + kScanButtonSide);
    EXPECT_EQ(Top("CmdXYConti"), runTop + 2 * kScanButtonSide);
    EXPECT_EQ(Top("CmdLineSel"), Top("CmdRange") - kScanButtonSide);
    EXPECT_FALSE(Button("CmdRange").isHidden());
    EXPECT_TRUE(form.RbDisplayMode[3]->isEnabled());

    // The mode is still Stack here; the tab alone takes the range button away.
    state.scan.zTabIndex = 1;
    form.DisplayAllData();
    EXPECT_TRUE(Button("CmdRange").isHidden());

    Mode("Line");
    form.DisplayAllData();
    EXPECT_EQ(Top("CmdLineSel"), Top("CmdXYScan")) << "in the place of XYscan";
    EXPECT_TRUE(Button("CmdXYScan").isHidden() && Button("CmdRange").isHidden());
    EXPECT_FALSE(form.RbDisplayMode[3]->isEnabled());
}

TEST_F(ScanControlTest, SwitchingZOnForOneFrameMakesAStackOfTwentySlices) {
    ScanControl& form = Form();
    form.ObZMode->click();
    EXPECT_EQ(Recorded(IOstraRecording::ScanMode), "Stack");
    EXPECT_EQ(Recorded(IOstraRecording::FramesPerStack), "20");
    EXPECT_EQ(Recorded(IOstraRecording::SpecialScanMode), "FocusStep");
    EXPECT_EQ(form.DisplayMode(), 3);

    // The second click undoes the stack. The page it was on is no longer available, and the form
    // goes to page 2, not back to page 1 where it began.
    form.ObZMode->click();
    EXPECT_EQ(Recorded(IOstraRecording::ScanMode), "Plane");
    EXPECT_EQ(form.DisplayMode(), 2) << "the z-stack page falls back to the channels";
    EXPECT_TRUE(form.RbDisplayMode[2]->value());
}

TEST_F(ScanControlTest, AModeChangeWhileScanningBeepsAndTheSelectorsReturn) {
    state.beepEnabled = true;
    ScanControl& form = Form();
    Scanning(true);
    // Cleared after the scan has started, so the loop below sees just the calls that follow from
    // the click. Reads are allowed there, as the selectors need them to return; a write of any
    // property fails.
    server.log->clear();
    form.RbMode[1]->click();
    EXPECT_EQ(ui.shown, std::vector<std::string>{"beep"});
    EXPECT_TRUE(form.RbMode[2]->value()) << "back to the mode of the running scan";
    for (const auto& call : server.recording->callsTo())
        EXPECT_NE(call.kind, platform::InvokeKind::PropertyPut) << call.id;
}

TEST_F(ScanControlTest, ARevolverEventRefillsTheListBeforeItSelects) {
    ScanControl& form = Form();
    ASSERT_EQ(form.ObjectivesCmb->listCount(), 2);
    EXPECT_EQ(form.ObjectivesCmb->text(), "2 Invented 40x/1.2");
    // The revolver gets its third objective before any event, so the two events differ only in
    // their sub-code. The first leaves the list at two entries although a third name exists.
    revolver->names.push_back("3 Invented 63x/1.4");
    revolver->values[Revolver::RevolverPositionName.id] = V("3 Invented 63x/1.4");
    form.Update({2, "OBJREV", 1, V(std::int32_t{3})});
    EXPECT_EQ(form.ObjectivesCmb->listCount(), 2) << "sub-code 1 only selects";
    // Sub-code 2 must refill before it selects: the new name has no entry in the old list, and
    // selecting first would find nothing to choose.
    form.Update({2, "OBJREV", 2, V(std::int32_t{3})});
    EXPECT_EQ(form.ObjectivesCmb->listCount(), 3);
    EXPECT_EQ(form.ObjectivesCmb->text(), "3 Invented 63x/1.4");
    EXPECT_EQ(Recorded(IOstraRecording::Objective), "3 Invented 63x/1.4");
}

TEST_F(ScanControlTest, ABleachTrackIsRefusedAutoBC) {
    track->values[IOstraTrack::IsBleachTrack.id] = V(true);
    Form();
    Button("CmdAutoBC").click();
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{"error: Cannot AutoBC with this track|Invented Track 1"});
    // The refusal has to come before the server is asked, not merely be reported after it.
    EXPECT_TRUE(server.CallsTo(*server.root, IKyr7::StartAutoBC.id).empty());
}

TEST_F(ScanControlTest, AutoBCOnAFrameRecordingEndsWithOneXYScanAtTheSpeedBefore) {
    ScanControl& form = Form();
    // This is the first 3 in the list of speeds checked below. The automatic run then goes to
    // index 10, and its end has to bring 3 back.
    form.SlIntTime->setValue(3);
    Button("CmdAutoBC").click();
    EXPECT_TRUE(state.scan.autoBcRunning);
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::StartAutoBC.id).size(), 1U);
    // The closing XY scan waits for the end event; started together with the automatic run it
    // would already be counted here.
    EXPECT_TRUE(server.CallsTo(*server.root, IKyr7::StartScan.id).empty());

    form.Update({10, "Dsp1", 1, V()});
    EXPECT_FALSE(state.scan.autoBcRunning);
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::StartScan.id).size(), 1U);
    std::vector<std::int32_t> speeds;
    for (const auto& call : server.CallsTo(
             *scancontrol, kyr7vba::IMavikScancontrol::CalculateSampleObservationTime.id))
        speeds.push_back(call.args.at(0).toI4().valueOr(-1));
    EXPECT_EQ(speeds, (std::vector<std::int32_t>{3, 10, 3})) << "chosen, fastest, chosen again";
    EXPECT_EQ(Recorded(IOstraRecording::ScanMode), "Plane") << "the XY scan's mode written back";
    // The same event again, now with no automatic run open. It must not be taken for the end of
    // one, or every finished scan would start another.
    form.Update({10, "Dsp1", 1, V()});
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::StartScan.id).size(), 1U) << "only once";
}

} // namespace
} // namespace kyr710
