// Tests of the expert main window's command table on a fake automation server: what each row
// does logged out and logged in, the rows with steps of their own, and the table's bindings.
#include <user-interface/shell/expert_commands.h>

#include <user-interface/shell/expert_main_layout.h>
#include <user-interface/shell/tests/fake_kyr7.h>

#include <automation/interface/kyr7_options_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using test_support::FakeKyr7;
using test_support::RecordingUi;

// Everything goes into one log as plain text, so a test compares which forms were asked for, in
// what order and by which route: "show " and "modal " keep the two ways of opening a form apart.
class CommandRecordingForms final : public NoEventForms {
public:
    void ShowFormNormal(EventForm form) override {
        log.push_back(std::string("show ") + FormName(form));
    }
    void ShowFormModal(EventForm form) override {
        log.push_back(std::string("modal ") + FormName(form));
    }
    void ShowStandForm() override { log.push_back("stand form"); }
    void DisplayAllData(EventForm form) override {
        log.push_back(std::string(FormName(form)) + ".DisplayAllData");
    }
    void DisplayCycleDelay() override { log.push_back("TimeControlFrm.DisplayCycleDelay"); }
    std::vector<std::string> log;
};

class RecordingWindow final : public IExpertCommandWindow {
public:
    void ExitWindow() override { log.push_back("exit"); }
    bool OpenDocument(const std::filesystem::path& file) override {
        // Only the file name is logged, so expectations don't depend on the temporary folder. The
        // entry is written before the answer, so a refused document leaves its "open ..." line
        // too.
        log.push_back("open " + file.filename().string());
        return viewer;
    }
    std::vector<std::string> log;
    bool viewer = true;
};

// The shell state is wired straight to the fake server's objects, without a connect or a login.
// The Scancontrol proxy stays unset until LogIn, so a test that doesn't call it runs its rows
// logged out.
class ExpertCommandsTest : public testing::Test {
protected:
    ExpertCommandsTest() {
        state.kyr7 = server.root;
        state.kyr7Tools = server.tools;
        state.kyr7Info = server.info;
        state.kyr7Options = server.options;
        state.fcs = server.fcs;
        // The password question is answered with yes by default, so a login alone opens the access
        // rows; a test of the refusal overwrites this value.
        server.root->values[IKyr7::DoPasswordCheckDialog.id] = platform::Variant(true);
    }
    // Sets the fake's flag directly instead of calling Login, which leaves no entry in the call
    // log. The proxy stored here is the same object that server.Proxy returns, so values changed
    // there later are what the commands read.
    void LogIn() {
        server.root->loggedIn = true;
        state.proxy(HardwareProxy::Scancontrol) =
            server.proxies.at(kyr7vba::IKyr7Hardware::MavikScancontrol.id);
    }
    void Run(const char* name) {
        const ExpertCommand* command = FindExpertCommand(name);
        // A fatal assertion leaves only this helper: the calling test is marked as failed but
        // continues with its next statement.
        ASSERT_NE(command, nullptr) << name;
        commands.Run(*command);
    }
    // The server's calls other than the precondition's questions, as "object.member".
    std::vector<std::string> Acts() const {
        std::vector<std::string> acts;
        for (const auto& call : *server.log) {
            // The object is compared as well as the id, because member ids are unique only within
            // one object; another object's call with the same number must stay in the list.
            if (call.object == server.root.get() &&
                (call.id == IKyr7::IsLoggedIn.id || call.id == IKyr7::DoPasswordCheckDialog.id))
                continue;
            acts.push_back(call.object->name() + "." + std::to_string(call.id));
        }
        return acts;
    }
    // The arguments of the last call to the root's `member`, as text.
    std::string ArgumentsOf(const platform::MemberInfo& member) const {
        const auto calls = server.CallsTo(*server.root, member.id);
        // "(not called)" keeps a missing call apart from a call without arguments, which gives an
        // empty text. One argument with empty text gives "[]", and an argument that has no text
        // form shows as "[?]".
        if (calls.empty())
            return "(not called)";
        std::string text;
        for (const platform::Variant& arg : calls.back().args)
            text += "[" + arg.toString().valueOr("?") + "]";
        return text;
    }

    // The order of these members matters: functions is built on state and ui, and commands on
    // functions, forms and window, so each must be declared after what it uses. They are destroyed
    // in reverse, the server last.
    FakeKyr7 server;
    ShellState state;
    RecordingUi ui;
    InitFunctionsModul functions{state, ui, [](int) {}};
    CommandRecordingForms forms;
    RecordingWindow window;
    ExpertCommands commands{functions, forms, window};
};

TEST_F(ExpertCommandsTest, LoggedOutTheLoginAndAccessRowsDoNothingAndTheOthersAct) {
    for (const ExpertCommand& command : ExpertCommandTable()) {
        // Rows without a precondition act even when logged out and are sampled in the second half.
        // Help rows have a test of their own, because what they do depends on files on disk.
        if (command.precondition == Precondition::None || command.kind == CommandKind::Help)
            continue;
        server.log->clear();
        commands.Run(command);
        const char* name = command.button != nullptr ? command.button : command.menuItem;
        // The message after << is evaluated only when the check fails, so front() is not reached
        // with an empty list.
        EXPECT_TRUE(Acts().empty()) << name << " called " << Acts().front();
        EXPECT_TRUE(forms.log.empty() && window.log.empty() && ui.shown.empty()) << name;
    }
    // The numbers are member ids of the root. "FcsDoc.1000" comes from the fake that numbers names
    // from 1000 in the order asked: the row's member is the first name asked of it in this test,
    // and an earlier lookup of another name would shift it to 1001.
    const std::vector<std::pair<const char*, std::string>> acting = {
        {"CmdBleach", "show BleachControlFrm"},
        {"CmdCamera", "IKyr7.102"},
        {"CmdAutoBC", "show AutoBC"},
        {"NoodleCalibration", "show NoodleCalib"},
        {"ScannerCalibration", "IKyr7.101"},
        {"CmdGuidedDb", "IKyr7.100"},
        {"CmdDyeDB", "show DyeDBDisplay"},
        {"MnuCloseAllImages", "IKyr7.35"},
        {"BtnFcsMeasure", "FcsDoc.1000"},
        {"MnuAbout", "show AboutForm"},
        {"CmdRoiEdit", "IKyr7.58"},
        {"SSExit", "exit"},
    };
    for (const auto& [name, expected] : acting) {
        server.log->clear();
        forms.log.clear();
        window.log.clear();
        Run(name);
        // Server calls, forms and window actions are joined into one list, so comparing it with a
        // single entry also proves that the row did nothing else in the other two logs.
        std::vector<std::string> seen = Acts();
        seen.insert(seen.end(), forms.log.begin(), forms.log.end());
        seen.insert(seen.end(), window.log.begin(), window.log.end());
        EXPECT_EQ(seen, std::vector<std::string>{expected}) << name;
    }
}

TEST_F(ExpertCommandsTest, LoggedInEachRootRowCallsItsMemberWithItsArguments) {
    LogIn();
    // The expected text is in the form of ArgumentsOf: "[]" is one argument with empty text, "" is
    // a call with no arguments at all.
    const std::vector<std::pair<const char*, std::pair<const platform::MemberInfo*, std::string>>>
        cases = {
            {"SSNew", {&IKyr7::NewDatabase, "[]"}},
            {"MnuOpen", {&IKyr7::OpenDatabase, "[]"}},
            {"SSImport", {&IKyr7::ImportRecording, "[]"}},
            {"SSTable", {&IKyr7::ShowStageControlDialog, "[-1]"}},
            {"MnuCloseAllImages", {&IKyr7::CloseAllImageWindows, "[-1]"}},
            {"SSSave", {&IKyr7::SaveRecording, ""}},
            {"CmdCalcStereo", {&IKyr7::CalculateStereoImage, ""}},
            {"CmdGitter", {&IKyr7::TestGrid, ""}},
            {"MnuFullView", {&IKyr7::FullScreen, ""}},
        };
    for (const auto& [name, expected] : cases) {
        Run(name);
        EXPECT_EQ(ArgumentsOf(*expected.first), expected.second) << name;
    }
    // Covers the plain root rows that the list above doesn't name. Clearing the log for each row
    // makes the count of 1 mean one call per run, even where two rows share a member.
    for (const ExpertCommand& command : ExpertCommandTable()) {
        if (command.kind != CommandKind::RootMember)
            continue;
        server.log->clear();
        commands.Run(command);
        EXPECT_EQ(server.CallsTo(*server.root, command.member->id).size(), 1U)
            << command.member->name;
    }
    Run("CmdDspStatus");
    EXPECT_EQ(server.ostra->Called(), std::vector<std::string>{"DspLoadDisplay"});
    Run("CmdPinhole");
    Run("CmdReboot");
    // The forms log is not cleared in this test, so these two entries also show that none of the
    // rows run before opened a form.
    EXPECT_EQ(forms.log, (std::vector<std::string>{"modal PinholeCollimatorForm", "show BootCom"}));
}

TEST_F(ExpertCommandsTest, TheAccessRowsNeedThePasswordToo) {
    LogIn();
    server.root->values[IKyr7::DoPasswordCheckDialog.id] = platform::Variant(false);
    for (const char* name : {"CmdReboot", "CmdGitter", "CmdTestData", "SSHWAdmin"}) {
        server.log->clear();
        Run(name);
        EXPECT_TRUE(Acts().empty()) << name;
        // The question must be put exactly once per row; without the clear above, the count would
        // grow with each name.
        EXPECT_EQ(server.CallsTo(*server.root, IKyr7::DoPasswordCheckDialog.id).size(), 1U);
    }
    EXPECT_TRUE(forms.log.empty());
}

TEST_F(ExpertCommandsTest, ResetDataRefreshesOnlyTheOpenParameterForms) {
    LogIn();
    // One form is marked open and the others keep their default, so a refresh of a form that isn't
    // open would show as an extra entry in the log.
    state.open.beamPathControl = true;
    Run("CmdResetData");
    EXPECT_EQ(server.CallsTo(*server.tools, kyr7vba::IKyr7Tools::ResetRecordData.id).size(), 1U);
    EXPECT_EQ(forms.log, std::vector<std::string>{"BeamPathControl.DisplayAllData"});
}

TEST_F(ExpertCommandsTest, BothSettingsButtonsRunOneHandlerThatRereadsTheBeepOption) {
    LogIn();
    // Pointers are compared: the menu item and the button are two names of the same row. SSUser2
    // belongs to another row, which is why both buttons are run below.
    EXPECT_EQ(FindExpertCommand("MnuUserOp"), FindExpertCommand("SSUser"));
    server.options->values[kyr7vba::IKyr7Options::BeepBeep.id] = platform::Variant(true);
    state.open.timeControlFrm = true;
    for (const char* name : {"SSUser", "SSUser2"}) {
        // Put back to false before each run, so a true value afterwards can only come from reading
        // the option again.
        state.beepEnabled = false;
        forms.log.clear();
        Run(name);
        EXPECT_TRUE(state.beepEnabled) << name;
        EXPECT_EQ(forms.log, std::vector<std::string>{"TimeControlFrm.DisplayCycleDelay"});
    }
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::OptionsDialog.id).size(), 2U);
}

TEST_F(ExpertCommandsTest, CorrelationRowsCallTheModuleByNameAndSaySoWithoutIt) {
    Run("BtnFcsAdjust");
    Run("MnuFcsCarrier");
    EXPECT_EQ(server.fcs->Called(), (std::vector<std::string>{"Adjust", "SampleCarrier"}));
    EXPECT_TRUE(ui.shown.empty());
    // Drops only the state's reference; the fake itself lives on in server.fcs, so an attempted
    // call would still reach the shared log.
    state.fcs.reset();
    server.log->clear();
    Run("BtnFcsLaser");
    EXPECT_TRUE(server.log->empty());
    ASSERT_EQ(ui.shown.size(), 1U);
    // rfind with position 0 tests for a prefix: the text up to the "|" is fixed, what follows it
    // is free.
    EXPECT_EQ(ui.shown[0].rfind("info: The correlation module is not connected.|", 0), 0U)
        << ui.shown[0];
}

TEST_F(ExpertCommandsTest, EditRoiWhileScanningOnlyBeepsAndAfterwardsOpensTheRegionDialog) {
    LogIn();
    state.beepEnabled = true;
    auto& scancontrol = server.Proxy(kyr7vba::IKyr7Hardware::MavikScancontrol);
    scancontrol.values[kyr7vba::IMavikScancontrol::IsScanning.id] = platform::Variant(true);
    Run("CmdRoiEdit");
    EXPECT_EQ(ui.shown, std::vector<std::string>{"beep"});
    EXPECT_TRUE(server.CallsTo(*server.root, IKyr7::DefineRoisModlessDialog.id).empty());
    scancontrol.values[kyr7vba::IMavikScancontrol::IsScanning.id] = platform::Variant(false);
    // The menu item takes the second turn, so the button and its menu twin are both covered. The
    // count of 1 includes the button's earlier run, which must have added nothing.
    Run("MnuRois");
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::DefineRoisModlessDialog.id).size(), 1U);
}

TEST_F(ExpertCommandsTest, AnEmptyRecentDatabaseOpensNothing) {
    LogIn();
    commands.OpenRecentDatabase("");
    EXPECT_TRUE(server.CallsTo(*server.root, IKyr7::OpenDatabase.id).empty());
    commands.OpenRecentDatabase("Invented Samples");
    EXPECT_EQ(ArgumentsOf(IKyr7::OpenDatabase), "[Invented Samples]");
}

TEST_F(ExpertCommandsTest, HelpOpensTheHelpFileOfTheProgramFolderOrABoxSaysWhereItIs) {
    const std::filesystem::path home = testing::TempDir() + "expert_commands_home";
    std::filesystem::create_directories(home / "Help");
    const char* before = std::getenv("KYR_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards
    // "before" serves only to tell whether the variable existed.
    const std::string previous = before != nullptr ? before : "";
    ::setenv("KYR_HOME", home.c_str(), 1);
    state.helpFile = "Kyr23d.hlp";
    Run("MnuHelpMain");
    EXPECT_TRUE(window.log.empty()) << "no help file yet";
    ASSERT_EQ(ui.shown.size(), 1u) << "a box says where the help belongs";
    EXPECT_EQ(ui.shown[0].rfind("info: The help is not installed: Kyr23d.html|It belongs in " +
                                    (home / "Help").string(),
                                0),
              0u)
        << ui.shown[0];
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // command looks for it. With only the PDF there it is opened; once the HTML file exists too,
    // that one is preferred.
    std::ofstream(home / "Help" / "Kyr23d.pdf") << "%PDF-1.4\n";
    Run("MnuHelpMain");
    std::ofstream(home / "Help" / "Kyr23d.html") << "<html></html>\n";
    Run("MnuHelpMain");
    EXPECT_EQ(ui.shown.size(), 1u);
    window.viewer = false;
    Run("MnuHelpMain");
    // The environment belongs to the whole process, so later tests would see the changed folder. A
    // variable that was absent is removed again, not set to an empty text.
    if (before != nullptr)
        ::setenv("KYR_HOME", previous.c_str(), 1);
    else
        ::unsetenv("KYR_HOME");
    std::filesystem::remove_all(home);
    EXPECT_EQ(window.log, (std::vector<std::string>{"open Kyr23d.pdf", "open Kyr23d.html",
                                                    "open Kyr23d.html"}));
    ASSERT_EQ(ui.shown.size(), 2u) << "a help that no viewer shows says so";
    EXPECT_EQ(ui.shown[1].rfind("info: No viewer", 0), 0u) << ui.shown[1];
}

TEST_F(ExpertCommandsTest, EveryButtonAndMenuItemNamesOneRowAndTheButtonsExist) {
    std::set<std::string> bar;
    for (const BarControl& control : ExpertMainBarControls())
        bar.insert(control.name);
    std::set<std::string> seen;
    for (const ExpertCommand& command : ExpertCommandTable()) {
        for (const char* name : {command.button, command.menuItem}) {
            if (name == nullptr)
                continue;
            // insert reports false for a name already taken, by another row or by the same row's
            // other field. A shared name would be ambiguous, since the lookup returns a single
            // row.
            EXPECT_TRUE(seen.insert(name).second) << name << " twice";
            EXPECT_EQ(FindExpertCommand(name), &command) << name;
        }
        if (command.button != nullptr) {
            EXPECT_TRUE(bar.contains(command.button)) << command.button;
        }
        // Each line reads as "if the row is of this kind, its member is set"; the tests above
        // dereference command.member for root rows without a check.
        EXPECT_TRUE(command.kind != CommandKind::RootMember || command.member != nullptr);
        EXPECT_TRUE(command.kind != CommandKind::FcsMember || command.fcsMember != nullptr);
    }
}

} // namespace
} // namespace kyr710
