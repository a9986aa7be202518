// Tests of the switchboard's decisions on a fake server: the command line, the stored boot
// mode, the pictures and texts by system kind, the mode buttons and the boot-mode radios.
#include <user-interface/shell/switchboard.h>

#include <user-interface/shell/tests/fake_kyr7.h>

#include <automation/interface/kyr7_options_rows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Info;
using kyr7vba::IKyr7Options;
using test_support::FakeKyr7;
using test_support::RecordingUi;

TEST(SwitchboardCommandLine, OnlyDummyWithOrWithoutSlashInAnyCaseAsksForTheOfflineBoot) {
    const std::pair<const char*, bool> cases[] = {
        {"DUMMY", true},      {"dummy", true},   {"/Dummy", true},
        {"  /DUMMY\t", true}, {"", false},       {"DUMMY X", false},
        {"/DUMMYX", false},   {"-dummy", false}, {"//DUMMY", false}};
    for (const auto& [line, dummy] : cases)
        EXPECT_EQ(IsDummyCommandLine(line), dummy) << "\"" << line << "\"";
}

class SwitchboardTest : public testing::Test {
protected:
    void Connect() { ASSERT_TRUE(functions.ConnectInterfaceServer(0)); }

    FakeKyr7 server;
    ShellState state;
    RecordingUi ui;
    InitFunctionsModul functions{state, ui, [](int) {}};
    Switchboard switchboard{functions};
};

TEST_F(SwitchboardTest, BootModeIsTheStoredOneUnlessTheCommandLineAsksForTheDummy) {
    struct Case {
        const char* commandLine;
        std::optional<std::int32_t> stored;
        std::int16_t bootMode;
        bool onlineEnabled;
    };
    const Case cases[] = {{"", std::nullopt, 0, true},
                          {"", 1, 1, true},
                          {"dummy", 1, 0, false},
                          {"/Dummy", std::nullopt, 0, false}};
    Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        server.tools->longs.erase({"UI", "LastBootMode"});
        if (c.stored)
            server.tools->longs[{"UI", "LastBootMode"}] = *c.stored;
        const SwitchboardLook look = switchboard.StartUp(c.commandLine);
        EXPECT_EQ(look.bootMode, c.bootMode);
        EXPECT_EQ(state.bootMode, c.bootMode);
        EXPECT_EQ(look.onlineEnabled, c.onlineEnabled);
    }
}

TEST_F(SwitchboardTest, FirstApplyingRowOfTheSystemKindGivesPicturesTextsAndHelpFile) {
    struct Case {
        std::string name;
        std::function<void(FakeKyr7&)> arrange;
        const char* icon;
        const char* picture;
        bool routineOffered;
        const char* helpFile;
        const char* product;
    };
    const auto info = [](platform::DispId id, auto value) {
        return [id, value](FakeKyr7& s) { s.info->values[id] = platform::Variant(value); };
    };
    const auto both = [](auto first, auto second) {
        return [first, second](FakeKyr7& s) {
            first(s);
            second(s);
        };
    };
    const auto tall = info(IKyr7Info::StandType.id, "Tall");
    const auto veltan = info(IKyr7Info::IsVeltan.id, true);
    const auto fs = info(IKyr7Info::IsFS.id, true);
    const auto fcs = info(IKyr7Info::IsFCS.id, true);
    const auto noKyr = info(IKyr7Info::IsKYR.id, false);
    const char* kyr = "Laser Scanning Microscope  ";
    const std::vector<Case> cases = {
        {"upright", [](FakeKyr7&) {}, "ImageBrevIcon", "ImageIntroBrev", true, "Kyr23d.hlp", kyr},
        {"tall", tall, "ImageTallIcon", "ImageIntroTall", true, "Kyr23d.hlp", kyr},
        {"tall veltan", both(tall, veltan), "ImageBrevFSIcon", "ImageIntroVeltan", false,
         "Kyr23d.hlp", kyr},
        {"veltan fixed stage", both(veltan, fs), "ImageBrevFSIcon", "ImageIntroVeltan", false,
         "Kyr23d.hlp", kyr},
        {"fixed stage", fs, "ImageBrevFSIcon", "ImageIntroBrevFs", true, "Kyr23d.hlp", kyr},
        {"correlation only", both(noKyr, fcs), "ImageFCSIcon", "ImageIntroFCS", false, "Fcs.hlp",
         "Fluorescence Correlation Microscope "},
        {"combined", fcs, "ImageBrevIcon", "ImageIntroBrev", true, "KyrFcs.hlp", kyr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeKyr7 fresh;
        c.arrange(fresh);
        ShellState shell;
        InitFunctionsModul functionsOf(shell, ui, [](int) {});
        ASSERT_TRUE(functionsOf.ConnectInterfaceServer(0));
        const SwitchboardLook look = Switchboard(functionsOf).StartUp("");
        EXPECT_EQ(look.onlineIcon, c.icon);
        EXPECT_EQ(look.introPicture, c.picture);
        EXPECT_TRUE(look.modeChoicesShown);
        EXPECT_EQ(look.routineModeOffered, c.routineOffered);
        EXPECT_EQ(shell.helpFile, c.helpFile);
        EXPECT_EQ(shell.productText, c.product);
        EXPECT_EQ(look.versionText.rfind(c.product, 0), 0U) << look.versionText;
        if (c.routineOffered) {
            EXPECT_EQ(look.offlineCaption, "Use Existing Images");
            EXPECT_EQ(look.onlineCaption, "Scan New Images");
            EXPECT_EQ(look.routineCaption, "Start Routine Mode");
            EXPECT_EQ(look.expertCaption, "Start Expert Mode");
        } else {
            EXPECT_EQ(look.offlineCaption, "Offline Mode");
            EXPECT_EQ(look.onlineCaption, "Online Mode");
            EXPECT_EQ(look.routineCaption, "");
            EXPECT_EQ(look.expertCaption, "Start");
            EXPECT_TRUE(look.expertButtonPicture);
        }
    }
}

TEST_F(SwitchboardTest, WithoutSystemInformationTheModeChoicesAreHidden) {
    Connect();
    state.kyr7Info.reset();
    const SwitchboardLook look = switchboard.StartUp("");
    EXPECT_FALSE(look.modeChoicesShown);
    EXPECT_EQ(look.onlineIcon, "ImageBrevIcon");
    EXPECT_EQ(look.introPicture, "ImageIntroBrev");
    EXPECT_EQ(look.systemName, "") << "no system information, no name";
}

TEST_F(SwitchboardTest, ExpertModeLogsInWithTheChosenBootModeAndSetsTheOptions) {
    Connect();
    state.bootMode = 0;
    EXPECT_EQ(switchboard.SelectMode(2), Switchboard::Outcome::ExpertMain);
    EXPECT_TRUE(server.root->loggedIn);
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::Login.id).at(0).args.at(0).toI2().valueOr(0), -1);
    EXPECT_EQ(server.options->values[IKyr7Options::ReuseEnabled.id].toBool().valueOr(false), true);
    EXPECT_EQ(server.options->values[IKyr7Options::CropEnabled.id].toBool().valueOr(false), true);
    EXPECT_FALSE(server.CallsTo(*server.options, IKyr7Options::Apply.id).empty());
    EXPECT_TRUE(state.expertMode);
    EXPECT_TRUE(state.eventsReady);

    // Logged in already: no second login.
    EXPECT_EQ(switchboard.SelectMode(2), Switchboard::Outcome::ExpertMain);
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::Login.id).size(), 1U);

    server.info->values[IKyr7Info::IsKYR.id] = false;
    server.info->values[IKyr7Info::IsFCS.id] = true;
    EXPECT_EQ(switchboard.SelectMode(2), Switchboard::Outcome::FcsExpertMain);
}

TEST_F(SwitchboardTest, FailedLoginKeepsTheSwitchboardAndOnlyRoutineModeSaysSo) {
    Connect();
    server.root->values[IKyr7::Login.id] = false;
    EXPECT_EQ(switchboard.SelectMode(2), Switchboard::Outcome::Stay);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(switchboard.SelectMode(0), Switchboard::Outcome::Stay);
    EXPECT_EQ(ui.shown, std::vector<std::string>{"info: Login failed|"});
    EXPECT_FALSE(state.expertMode || state.guidedMode);

    server.root->values[IKyr7::Login.id] = true;
    state.eventsReady = true;
    EXPECT_EQ(switchboard.SelectMode(0), Switchboard::Outcome::GuidedMode);
    EXPECT_TRUE(state.guidedMode);
    EXPECT_FALSE(state.eventsReady);
    EXPECT_EQ(server.options->values[IKyr7Options::ReuseEnabled.id].toBool().valueOr(true), false);
}

TEST_F(SwitchboardTest, ChangingTheBootModeWhileLoggedInLogsOut) {
    Connect();
    ASSERT_EQ(switchboard.SelectMode(2), Switchboard::Outcome::ExpertMain);
    switchboard.SelectBootMode(1);
    EXPECT_EQ(state.bootMode, 1);
    EXPECT_FALSE(server.root->loggedIn);
    EXPECT_EQ(switchboard.SelectMode(2), Switchboard::Outcome::ExpertMain);
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::Login.id).back().args.at(0).toI2().valueOr(9), 0);
}

TEST_F(SwitchboardTest, ExitLogsOutAndQuitsUnlessTheLogoutIsRefused) {
    Connect();
    ASSERT_EQ(switchboard.SelectMode(2), Switchboard::Outcome::ExpertMain);
    server.root->values[IKyr7::Logout.id] = false;
    EXPECT_FALSE(switchboard.Exit());
    EXPECT_TRUE(state.kyr7);
    server.root->values[IKyr7::Logout.id] = true;
    EXPECT_TRUE(switchboard.Exit());
    EXPECT_FALSE(server.root->loggedIn);
    EXPECT_FALSE(state.kyr7App || state.kyr7);
}

} // namespace
} // namespace kyr710
