// Tests of the switchboard window on a fake automation server, offscreen: its look after the
// connection, the way into expert mode and back, and the ways out of the program.
#include <user-interface/shell/ui/shell_forms.h>

#include <user-interface/shell/tests/fake_kyr7.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/picture_box.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_controls.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Info;
using test_support::FakeKyr7;
using test_support::RecordingUi;

// Runs the switchboard with the end of the program replaced by a list of exit codes, so a test can
// check whether the program would have ended, and with which code.
class IntroDialogTest : public testing::Test {
protected:
    void SetUp() override { platform::setNonInteractive(true); }
    void TearDown() override {
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The switchboard loaded as the program loads it, with `commandLine`.
    IntroDialog& Start(const std::string& commandLine = "") {
        // The callback only records the code and the program goes on. It writes to ended, which is
        // declared before the forms and so outlives them.
        forms = std::make_unique<ShellForms>(functions, commandLine,
                                             [this](int code) { ended.push_back(code); });
        // The first get loads the window, and loading already makes the connection: the failure
        // test below sees its exit code without showing the window.
        return forms->introDialog.get();
    }

    FakeKyr7 server;
    ShellState state;
    RecordingUi ui;
    InitFunctionsModul functions{state, ui, [](int) {}};
    std::vector<int> ended;
    std::unique_ptr<ShellForms> forms;
};

TEST_F(IntroDialogTest, ShowsTheLookOfAVeltanSystemStartedForTheDummy) {
    server.info->values[IKyr7Info::IsVeltan.id] = true;
    // The stored mode is 1, yet the first radio is expected to be selected below, so the stored
    // choice must not win here.
    server.tools->longs[{"UI", "LastBootMode"}] = 1;
    IntroDialog& intro = Start("/dummy");
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(intro.caption(), "KYR 710  Switchboard");
    EXPECT_EQ(intro.LTitle->caption(), "KYR 710");
    EXPECT_FALSE(intro.windowIcon().isNull());
    EXPECT_EQ(intro.palette().window().style(), Qt::TexturePattern) << "the tiled background";
    // Positions are whole pixels. At 15 twips each, 2000 twips become 133 pixels, which read back
    // as 1995.
    EXPECT_EQ(intro.twipsGeometry().topLeft(), QPoint(0, 1995)) << "never stored: 2000 down";
    EXPECT_EQ(intro.LLoginMode[0]->caption(), "Offline Mode");
    EXPECT_EQ(intro.LLoginMode[1]->caption(), "Online Mode");
    EXPECT_EQ(intro.LSelect[2]->caption(), "Start");
    EXPECT_TRUE(intro.LSelect[0]->isHidden());
    EXPECT_TRUE(intro.CmdIntroSelect[0]->isHidden());
    // A hidden button is also disabled, so that it cannot be triggered by other means than the
    // mouse.
    EXPECT_FALSE(intro.CmdIntroSelect[0]->isEnabled());
    EXPECT_FALSE(intro.CmdIntroSelect[2]->picture().isNull());
    EXPECT_FALSE(intro.LoginMode[1]->isEnabled());
    EXPECT_FALSE(intro.LLoginMode[1]->isEnabled());
    EXPECT_TRUE(intro.LoginMode[0]->value()) << "offline is selected";
    // Only the start is compared, as the rest of the version line is not fixed by this test.
    EXPECT_TRUE(intro.LVersion->caption().startsWith("Laser Scanning Microscope  KYR 710"));
    EXPECT_FALSE(intro.PictureIntro->picture().isNull());
}

TEST_F(IntroDialogTest, FailedConnectionEndsTheProgramWithItsMessage) {
    // The answer is set before Start, because the connection is made during the load.
    server.root->values[IKyr7::Initialize.id] = false;
    Start();
    // A failed start ends with code 1, while the regular ways out below end with 0.
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{"box: Error Initialize Kyr7Vba interface server."});
}

TEST_F(IntroDialogTest, ExpertButtonLogsInAndTheExpertWindowsCloseDownShowsTheSwitchboard) {
    // One recent file is given, so the first entry of the list must be shown with its name and the
    // second must stay hidden.
    server.mru->names = {"Invented Cells.mdb"};
    IntroDialog& intro = Start();
    intro.showForm();
    intro.CmdIntroSelect[2]->click();

    ExpertMainFrm* expert = forms->expertMainFrm.ifLoaded();
    ASSERT_NE(expert, nullptr);
    EXPECT_TRUE(expert->isVisible());
    EXPECT_FALSE(intro.isVisible());
    EXPECT_TRUE(server.root->loggedIn);
    EXPECT_TRUE(state.expertMode && state.open.expertMainFrm);
    EXPECT_EQ(expert->caption(), "KYR 710  - Expert Mode  SP2");
    EXPECT_TRUE(expert->MnuOld[0]->isVisible());
    EXPECT_EQ(expert->MnuOld[0]->caption(), "Invented Cells.mdb");
    EXPECT_FALSE(expert->MnuOld[1]->isVisible());

    // The expert pointer is not used after this, since the exit unloads the window; the holder is
    // asked instead.
    expert->MnuExit->trigger();
    EXPECT_EQ(forms->expertMainFrm.ifLoaded(), nullptr);
    EXPECT_FALSE(state.expertMode || state.open.expertMainFrm);
    EXPECT_TRUE(intro.isVisible());
    EXPECT_FALSE(server.CallsTo(*server.root, IKyr7::CloseAllImageWindows.id).empty());
    EXPECT_TRUE(server.root->loggedIn) << "leaving expert mode keeps the login";
    EXPECT_TRUE(ended.empty());
}

TEST_F(IntroDialogTest, ExitLogsOutAndEndsTheProgram) {
    IntroDialog& intro = Start();
    intro.showForm();
    intro.CmdIntroSelect[2]->click();
    // Unloading directly removes the expert window without its exit command. The login is still
    // there, so the switchboard's own exit has something to log out.
    forms->expertMainFrm.unload();
    intro.CmdExit->click();
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_FALSE(server.root->loggedIn);
    EXPECT_FALSE(server.CallsTo(*server.root, IKyr7::UnInitialize.id).empty());
}

TEST_F(IntroDialogTest, ClosingWhileTheLogoutIsRefusedKeepsTheSwitchboardAndTheProgram) {
    IntroDialog& intro = Start();
    intro.showForm();
    // Logs in through the model without opening the expert window, so the switchboard stays on
    // screen with a login that the close has to end.
    ASSERT_TRUE(forms->SwitchboardModel().LoginWithBootMode(0));
    server.root->values[IKyr7::Logout.id] = false;
    // close returns false when the window refuses the event, so the refused logout has reached the
    // close event itself.
    EXPECT_FALSE(intro.close());
    EXPECT_TRUE(forms->introDialog.isLoaded());
    EXPECT_TRUE(intro.isVisible());
    EXPECT_TRUE(ended.empty());

    // The same window is closed again with the logout allowed, which shows that a refusal leaves
    // nothing behind that would block the next attempt.
    server.root->values[IKyr7::Logout.id] = true;
    EXPECT_TRUE(intro.close());
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_FALSE(server.root->loggedIn);
}

} // namespace
} // namespace kyr710
