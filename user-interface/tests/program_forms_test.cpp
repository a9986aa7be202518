// Tests of the program's forms behind the dispatch and the expert window, offscreen, on a fake
// automation server: the Scan Control form loads hidden for the events sent whether or not it is
// open, shows for its display event and the "Scan" command, and hides at the close-down; the
// time-series and bleach forms show for their display events, the bleach form hears its property
// event unopened, and the brightness-and-contrast form's "Find" loads the Scan Control form;
// every "&About" opens another window, a combined system's slider event loads the correlation
// main window hidden, without collimators the pinhole command opens the short pinhole window, and
// the reboot command opens its window only behind the password.
#include <user-interface/program_shell.h>

#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>
#include <user-interface/shell/expert_commands.h>
#include <user-interface/shell/tests/fake_kyr7.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/ui/noninteractive.h>
#include <platform/ui/twips.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include <memory>

namespace kyr710 {
namespace {

using test_support::FakeKyr7;
using test_support::MenusDouble;
using V = platform::Variant;

// Each test drives a real ProgramShell over a FakeKyr7 whose objects the fixture has put straight
// into the shell's state, so no connection or login runs. Input enters through shell->events or
// through an ExpertCommands run. Results are read from the form holders in programForms, the flags
// in state.open and the fake server. A holder's ifLoaded() answers null for a closed form without
// loading it, and isVisible() then tells shown from hidden. NoWindow stands in for the window that
// ExpertCommands needs, and reports each document as not opened.
class NoWindow final : public IExpertCommandWindow {
public:
    void ExitWindow() override {}
    bool OpenDocument(const std::filesystem::path&) override { return false; }
};

class ProgramFormsTest : public testing::Test {
protected:
    ProgramFormsTest() {
        // The members are built before this body runs, so the shell already exists here and its
        // state can be filled in place.
        platform::setNonInteractive(true);
        ShellState& state = shell->state;
        state.kyr7 = server.root;
        state.kyr7Tools = server.tools;
        state.kyr7Info = server.info;
        state.kyr7Options = server.options;
        state.recording = server.recording;
        // These tests neither connect nor log in, so the flags are set by hand.
        state.eventsReady = true;
        state.expertMode = true;
        server.root->loggedIn = true;
        server.recording->values[kyr7vba::IOstraRecording::ScanMode.id] = V("Plane");
        // The answer to the wait that the "Find" test later looks up among the server's calls.
        server.tools->values[kyr7vba::IKyr7Tools::WaitForScanEnd.id] = V(std::int32_t{1});
    }
    ~ProgramFormsTest() override {
        // The shell goes first, while the fake server is still alive. No event loop runs in these
        // tests, so deletions that Qt has deferred are carried out by hand on the next line and do
        // not leak into the following test.
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Asks the holder afresh on each call, so it turns null after an unload, where a kept pointer
    // would dangle.
    const ScanControl* Scan() const { return shell->programForms.scanControl.ifLoaded(); }

    // Declared before the shell, so it is built first and destroyed last: the shell's state refers
    // to its objects.
    FakeKyr7 server;
    std::unique_ptr<ProgramShell> shell = std::make_unique<ProgramShell>("", [](int) {});
};

TEST_F(ProgramFormsTest, EventsSentWhetherOrNotTheScanFormIsOpenLoadItHidden) {
    struct Case {
        FullEvent event;
        const char* name;
    };
    const Case cases[] = {
        {{2, "OBJREV", 1, V(std::int32_t{2})}, "objective revolver"},
        {{33, "BitsPerSample", 0, V(std::int16_t{12})}, "bits per sample"},
    };
    // Each pass starts and ends with the form closed, so the second event has to load it by itself
    // and cannot profit from the first.
    for (const Case& c : cases) {
        ASSERT_EQ(Scan(), nullptr) << c.name;
        shell->events.OnFullSystemEvent(c.event);
        ASSERT_NE(Scan(), nullptr) << c.name;
        EXPECT_FALSE(Scan()->isVisible()) << c.name;
        EXPECT_TRUE(shell->state.open.scanControl) << c.name;
        ASSERT_TRUE(shell->programForms.scanControl.unload());
        // Carries out a deferred deletion now, so that the next pass starts without remains of
        // this form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(shell->state.open.scanControl);
    }
    // The 12 came with the second case, whose form is unloaded by now, so the value is read from
    // the shell's state and not from a form.
    EXPECT_EQ(shell->state.scan.bitsPerSample, 12) << "told before the forms";
    // Events for the open form only leave a closed one closed.
    shell->events.OnFullSystemEvent({5, "Focus", 1, V(10.0)});
    EXPECT_EQ(Scan(), nullptr);
}

TEST_F(ProgramFormsTest, TheDisplayEventAndTheScanCommandShowTheFormAndTheCloseDownHidesIt) {
    shell->events.OnSystemEvent(1014, V());
    ASSERT_NE(Scan(), nullptr);
    EXPECT_TRUE(Scan()->isVisible());
    // Hidden by hand but still loaded, so that a visible form after "SSScan" is the command's
    // doing and not left over from the event. Scan() returns a pointer to const, hence the cast.
    const_cast<ScanControl*>(Scan())->hide();

    NoWindow window;
    ExpertCommands commands(shell->functions, shell->programForms, window);
    commands.Run(*FindExpertCommand("SSScan"));
    EXPECT_TRUE(Scan()->isVisible());

    MenusDouble menus;
    shell->forms.ExpertMainModel().CloseDown(menus, shell->forms.ChildForms());
    ASSERT_NE(Scan(), nullptr) << "hidden, not unloaded";
    EXPECT_FALSE(Scan()->isVisible());
}

TEST_F(ProgramFormsTest, TheRebootCommandOpensItsWindowOnlyBehindThePasswordAndCloseDownHidesIt) {
    // Set before the window opens, because its zoom field is expected to show this value as the
    // text "2.5".
    server.recording->values[kyr7vba::IOstraRecording::ZoomX.id] = V(2.5);
    NoWindow window;
    ExpertCommands commands(shell->functions, shell->programForms, window);
    // The password is refused first: neither the form nor its open flag may appear, which rules
    // out a window that is loaded and merely kept hidden.
    server.root->values[kyr7vba::IKyr7::DoPasswordCheckDialog.id] = V(platform::VARIANT_FALSE);
    commands.Run(*FindExpertCommand("CmdReboot"));
    EXPECT_FALSE(shell->programForms.bootCom.isLoaded());
    EXPECT_FALSE(shell->state.open.bootCom);

    // The same commands object runs the command again with only the answer changed, so an earlier
    // refusal must not be remembered.
    server.root->values[kyr7vba::IKyr7::DoPasswordCheckDialog.id] = V(platform::VARIANT_TRUE);
    commands.Run(*FindExpertCommand("CmdReboot"));
    const BootCom* reboot = shell->programForms.bootCom.ifLoaded();
    ASSERT_NE(reboot, nullptr);
    EXPECT_TRUE(reboot->isVisible());
    EXPECT_TRUE(shell->state.open.bootCom);
    EXPECT_EQ(reboot->EdZoom->text(), "2.5");

    MenusDouble menus;
    shell->forms.ExpertMainModel().CloseDown(menus, shell->forms.ChildForms());
    ASSERT_TRUE(shell->programForms.bootCom.isLoaded()) << "hidden, not unloaded";
    EXPECT_FALSE(shell->programForms.bootCom.ifLoaded()->isVisible());
}

TEST_F(ProgramFormsTest, TheTimeSeriesAndBleachFormsShowForTheirDisplayEventsAndCommands) {
    shell->events.OnSystemEvent(1015, V());
    const TimeControlFrm* time = shell->programForms.timeControlFrm.ifLoaded();
    ASSERT_NE(time, nullptr);
    EXPECT_TRUE(time->isVisible());
    shell->events.OnSystemEvent(1017, V());
    const BleachControlFrm* bleach = shell->programForms.bleachControlFrm.ifLoaded();
    ASSERT_NE(bleach, nullptr);
    EXPECT_TRUE(bleach->isVisible());

    NoWindow window;
    ExpertCommands commands(shell->functions, shell->programForms, window);
    // This form is opened by a command, the two above by events; the one close-down below has to
    // hide all three.
    commands.Run(*FindExpertCommand("NoodleCalibration"));
    ASSERT_NE(shell->programForms.noodleCalib.ifLoaded(), nullptr);
    EXPECT_TRUE(shell->programForms.noodleCalib.ifLoaded()->isVisible());

    MenusDouble menus;
    shell->forms.ExpertMainModel().CloseDown(menus, shell->forms.ChildForms());
    // The pointers were taken before the close-down. Reading them here is valid only because it
    // hides these forms and does not unload them.
    EXPECT_FALSE(time->isVisible());
    EXPECT_FALSE(bleach->isVisible());
    EXPECT_FALSE(shell->programForms.noodleCalib.ifLoaded()->isVisible());
}

TEST_F(ProgramFormsTest, TheBleachFormHearsItsPropertyEventWhetherOrNotItIsOpen) {
    ASSERT_EQ(shell->programForms.bleachControlFrm.ifLoaded(), nullptr);
    // Event 33 is told apart by its property name: "BitsPerSample" loads the Scan Control form in
    // the first test, this name loads the bleach form.
    shell->events.OnFullSystemEvent({33, "IsBleachAfterScanNumber", 0, V(true)});
    const BleachControlFrm* bleach = shell->programForms.bleachControlFrm.ifLoaded();
    ASSERT_NE(bleach, nullptr);
    EXPECT_FALSE(bleach->isVisible());
    // The open flag stands for loaded, not for visible: it is true here although the form is
    // hidden.
    EXPECT_TRUE(shell->state.open.bleachControlFrm);
}

TEST_F(ProgramFormsTest, FindOfTheBrightnessAndContrastFormRunsTheScanFormsFindUnopened) {
    NoWindow window;
    ExpertCommands commands(shell->functions, shell->programForms, window);
    commands.Run(*FindExpertCommand("CmdAutoBC"));
    AutoBC* autoBc = shell->programForms.autoBC.ifLoaded();
    ASSERT_NE(autoBc, nullptr);
    // Opening the brightness-and-contrast form must not load the Scan Control form, so that the
    // click below is the only possible cause.
    ASSERT_EQ(Scan(), nullptr);
    autoBc->CmdAutoBC->click();
    ASSERT_NE(Scan(), nullptr) << "loaded for its Find";
    EXPECT_FALSE(Scan()->isVisible());
    // Its Find stopped the scan first, as the Scan Control form's button does.
    EXPECT_FALSE(server.CallsTo(*server.tools, kyr7vba::IKyr7Tools::WaitForScanEnd.id).empty());
}

TEST_F(ProgramFormsTest, EveryAboutOpensAnotherAboutWindow) {
    NoWindow window;
    ExpertCommands commands(shell->functions, shell->programForms, window);
    // Counts the windows through Qt, by object name, because two of them are to be open at once.
    // The list of top-level widgets also holds hidden ones, so visibility is tested too.
    const auto aboutWindows = [] {
        int shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            shown += widget->objectName() == "AboutForm" && widget->isVisible() ? 1 : 0;
        return shown;
    };
    commands.Run(*FindExpertCommand("MnuAbout"));
    // Comes from the correlation command table but runs through the same commands object. A single
    // reused window would give a count of 1.
    commands.Run(*FindCommand(FcsExpertCommandTable(), "MnuFcsAbout"));
    EXPECT_EQ(aboutWindows(), 2);
}

TEST_F(ProgramFormsTest, ASliderEventLoadsTheCorrelationWindowHiddenOnACombinedSystem) {
    server.info->values[kyr7vba::IKyr7Info::IsFCS.id] = V(true);
    // The server's answer and the event below both carry position 3, so the result does not depend
    // on which of the two the window reads.
    server.info->values[kyr7vba::IKyr7Info::GetTubusSliderState.id] = V(std::int32_t{3});
    shell->events.OnFcsFullSystemEvent({4, "Tubus Slider", 1, V(std::int32_t{3})});
    const FcsExpertMainFrm* fcs = shell->forms.fcsExpertMainFrm.ifLoaded();
    ASSERT_NE(fcs, nullptr);
    EXPECT_FALSE(fcs->isVisible());
    EXPECT_TRUE(fcs->RbFcsKyrMode[1]->value()) << "its radios follow the slider unseen";
}

TEST_F(ProgramFormsTest,
       WithoutCollimatorsThePinholeCommandOpensTheShortWindowAndCloseDownDropsIt) {
    auto log = std::make_shared<test_support::FakeCallLog>();
    auto hardware = platform::makeCom<test_support::FakeHardware>(log);
    // PH2 is entered before PH1, yet the window is expected to start on PH1 and show its summary,
    // "first".
    hardware->Item(mavik::kPinholeInterface, "PH2")->values["strSummary"] = V("second");
    hardware->Item(mavik::kPinholeInterface, "PH1")->values["strSummary"] = V("first");
    // The tree holds two pinholes and no collimator, which is the condition for the short window.
    // It has to be in the state before the command runs.
    shell->state.hardwareObjects = Object(hardware);
    NoWindow window;
    ExpertCommands commands(shell->functions, shell->programForms, window);
    // Without a person the modal run answers at once and leaves the window loaded.
    commands.Run(*FindExpertCommand("CmdPinhole"));
    PinholeCollimatorForm* form = shell->programForms.pinholeCollimatorForm.ifLoaded();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(shell->state.open.pinholeCollimatorForm);
    EXPECT_EQ(form->windowTitle(), "Pinhole & Collimator Control");
    // isHidden() tells that the frame itself was hidden; isVisible() would also be false just
    // because its window is not shown.
    EXPECT_TRUE(form->CollimatorFrame->isHidden());
    // A twip is 1/1440 inch, so at 96 dots per inch, 15 twips to the pixel, 6150 twips are 410
    // pixels.
    EXPECT_EQ(platform::twipsGeometry(*form).height(), 6150);
    EXPECT_EQ(form->CmbPinhole->listCount(), 2);
    EXPECT_EQ(form->CmbPinhole->text(), "PH1");
    EXPECT_EQ(form->LPinholeSummary->text(), "first");

    MenusDouble menus;
    shell->forms.ExpertMainModel().CloseDown(menus, shell->forms.ChildForms());
    // Unlike the forms that are only hidden, this one is unloaded, so the holder is asked again
    // and the earlier pointer is not used any more.
    EXPECT_EQ(shell->programForms.pinholeCollimatorForm.ifLoaded(), nullptr);
    EXPECT_FALSE(shell->state.open.pinholeCollimatorForm);
    log->clear();
}

} // namespace
} // namespace kyr710
