// Tests of the correlation main window, offscreen, on a fake automation server and a fake
// correlation module that logs the members called by name: its caption, size and pages, the
// commands of its buttons and menu items, those that need the login, the slider radios, the
// macro buttons and the close-down.
#include <user-interface/shell/ui/fcs_expert_main_frm.h>

#include <user-interface/shell/tests/fake_kyr7.h>
#include <user-interface/shell/tests/fake_macro_host.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Info;
using test_support::FakeKyr7;
using test_support::RecordingUi;
using V = platform::Variant;

// The forms the window asks for, logged.
class LoggingForms final : public NoEventForms {
public:
    // Nothing is really opened or closed: the names are collected in the order of the requests.
    void ShowFormNormal(EventForm form) override { shown.emplace_back(FormName(form)); }
    void CloseChildForm(EventForm form) override { closed.emplace_back(FormName(form)); }
    // The lists are not cleared between steps, so a later comparison contains the earlier entries
    // too.
    std::vector<std::string> shown;
    std::vector<std::string> closed;
};

// Sets up a system with the correlation part only, opens its window through the switchboard, and
// keeps the fakes within reach so that a test can change their answers afterwards.
class FcsExpertMainFrmTest : public testing::Test {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        // These answers must stand before Open, since they decide which of the two expert windows
        // the switchboard's button opens.
        server.info->values[IKyr7Info::IsKYR.id] = V(false);
        server.info->values[IKyr7Info::IsFCS.id] = V(true);
        server.info->values[IKyr7Info::SystemVersion.id] = V("KYR710");
    }
    void TearDown() override {
        // The forms go while the server, state and functions they work with still exist. Widgets
        // handed to deleteLater would otherwise stay, as no event loop runs here to delete them.
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The window as expert mode opens it from the switchboard of a correlation-only system.
    FcsExpertMainFrm& Open() {
        forms = std::make_unique<ShellForms>(functions, "", [](int) {});
        // The logging forms are in place before the button is clicked, so requests made during the
        // opening are caught as well.
        forms->SetChildForms(&childForms);
        IntroDialog& intro = forms->introDialog.get();
        intro.showForm();
        intro.CmdIntroSelect[2]->click();
        FcsExpertMainFrm* window = forms->fcsExpertMainFrm.ifLoaded();
        EXPECT_NE(window, nullptr);
        // The message streamed after the check is evaluated only when the check fails, so front is
        // never called on an empty list.
        EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
        // The fake module is put in once the window is open; a test can take it out again to play
        // a system without the module.
        state.fcs = server.fcs;
        return *window;
    }
    void Click(FcsExpertMainFrm& window, const char* name) {
        // The name must belong to a PackButton, because the result of the cast is used directly.
        qobject_cast<platform::PackButton*>(window.Control(name))->click();
    }

    FakeKyr7 server;
    ShellState state;
    RecordingUi ui;
    // Built from state and ui, so it is declared after them. The forms come last and are therefore
    // destroyed first, before the child forms they point to.
    InitFunctionsModul functions{state, ui, [](int) {}};
    LoggingForms childForms;
    std::unique_ptr<ShellForms> forms;
};

TEST_F(FcsExpertMainFrmTest, OpensInsteadOfTheExpertWindowWithItsCaptionSizeAndFirstPage) {
    FcsExpertMainFrm& window = Open();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(forms->expertMainFrm.ifLoaded(), nullptr);
    EXPECT_FALSE(forms->introDialog->isVisible());
    EXPECT_EQ(window.caption(), "KYR 710   SP2");
    EXPECT_EQ(window.DesignWidth(), 8515);
    // The height has only a lower bound, 2485 twips, while the width is checked exactly, in twips
    // and in pixels.
    EXPECT_GE(window.DesignHeight(), 655 + 1155 + 675);
    EXPECT_EQ(window.width(), platform::twipsToPixels(8515));
    EXPECT_EQ(window.CurrentPage(), 0);
    EXPECT_FALSE(window.FcsMainFrame(0)->isHidden());
}

TEST_F(FcsExpertMainFrmTest, EachSelectorShowsItsPage) {
    FcsExpertMainFrm& window = Open();
    struct Case {
        const char* selector;
        int page;
    };
    // The window opens on page 0, so the selector of that page comes last; in first place it would
    // change nothing and prove nothing.
    for (const Case& c : {Case{"BtnFcsFile", 4}, Case{"BtnFcsControl", 1}, Case{"BtnFcsMacros", 2},
                          Case{"BtnFcsConfiguration", 3}, Case{"BtnFcsMeasurement", 0}}) {
        qobject_cast<platform::PackRadio*>(window.Control(c.selector))->setValue(true);
        EXPECT_EQ(window.CurrentPage(), c.page) << c.selector;
        // Each page is compared, so a page that stays visible beside the chosen one is found.
        for (int page = 0; page < kFcsPageCount; ++page)
            EXPECT_EQ(window.FcsMainFrame(page)->isHidden(), page != c.page) << c.selector;
    }
}

TEST_F(FcsExpertMainFrmTest, AButtonAndItsMenuItemCallTheSameModuleMember) {
    FcsExpertMainFrm& window = Open();
    struct Case {
        const char* button;
        const char* menuItem;
        const char* member;
    };
    // Each row names two ways to one command and the module member that both must call.
    const Case cases[] = {
        {"BtnFcsSelectCarrier", "MnuFcsSelectCarrier", "Adjust"},
        {"BtnFcsDefineCarrier", "MnuFcsDefineCarrier", "SampleCarrier"},
        {"BtnFcsOptions", "MnuFcsSettings", "Options"},
        {"BtnFcsColli", "MnuFcsCollimator", "HardwareSettings"},
        {"BtnFcsEvaluate", "MnuFcsOpenResults", "Evaluate"},
    };
    for (const Case& c : cases) {
        // The log starts empty for each row, so exactly two entries are expected: the first from
        // the button and the second from the menu item.
        server.log->clear();
        Click(window, c.button);
        window.MenuItem(c.menuItem)->trigger();
        EXPECT_EQ(server.fcs->Called(), (std::vector<std::string>{c.member, c.member})) << c.button;
    }
    // Without the correlation module nothing is called, and a box says why.
    state.fcs.reset();
    // Only the state lets go of the module; the fake server still holds it, so its calls can be
    // read afterwards to show that there were none.
    server.log->clear();
    Click(window, "BtnFcsLaser");
    EXPECT_TRUE(server.fcs->Called().empty());
    // ASSERT is needed here because the next line reads the first entry.
    ASSERT_EQ(ui.shown.size(), 1U);
    // rfind with position 0 finds the text only at the very start, so the rest of the message is
    // left open.
    EXPECT_EQ(ui.shown[0].rfind("info: The correlation module is not connected.", 0), 0U);
}

TEST_F(FcsExpertMainFrmTest, ObjectivesAndMacrosNeedTheLoginAndTheDyeDatabaseDoesNot) {
    FcsExpertMainFrm& window = Open();
    // Going through the switchboard logs the user in, so the login is taken away only after Open.
    server.root->loggedIn = false;
    window.MenuItem("MnuObjectives")->trigger();
    window.MenuItem("MnuFcsMacro")->trigger();
    window.MenuItem("MnuDyeDatabase")->trigger();
    // Three commands were triggered and one form arrived: the two that need the login ask for
    // nothing without it.
    EXPECT_EQ(childForms.shown, std::vector<std::string>{"DyeDBDisplay"});
    server.root->loggedIn = true;
    window.MenuItem("MnuObjectives")->trigger();
    Click(window, "CmdMacros");
    // The macros form was refused from the menu and is now reached by the button, so both ways
    // depend on the login.
    EXPECT_EQ(childForms.shown,
              (std::vector<std::string>{"DyeDBDisplay", "ObjectiveControlForm", "MacrosForm"}));
}

TEST_F(FcsExpertMainFrmTest, TheTwelveMacroButtonsShowTheirAssignmentsAndRunThem) {
    FcsExpertMainFrm& window = Open();
    // Before any assignment a button keeps the placeholder caption and is disabled, and its menu
    // item is not shown at all.
    for (int i = 0; i < kFcsMacroButtons; ++i) {
        EXPECT_EQ(window.CmdMacro[i]->caption(), "n.n");
        EXPECT_FALSE(window.CmdMacro[i]->isEnabled());
        EXPECT_FALSE(window.MnuFcsMacroItem[i]->isVisible());
    }

    // The macro host's objects in place of the fake server's.
    test_support::FakeMacroHost macros;
    // The window is already open, so the new objects take effect through the state at the next
    // FillMacroFrame.
    state.kyr7App = Object(macros.app);
    state.kyr7Tools = Object(macros.tools);
    // The project is kept because it records which of its macros were run.
    const auto project = macros.app->AddFile("/macros/fcs.kvb", "fcs", {"Main", "Series"});
    macros.tools->existing.insert("/macros/fcs.kvb");
    // The slots count from 0, so 11 is the last of the twelve buttons and 12 is the first one
    // without a button.
    macros.tools->Assign(11, "Series", "/macros/fcs.kvb", "Series");
    macros.tools->Assign(12, "Beyond", "/macros/fcs.kvb", "Main");
    window.FillMacroFrame();
    EXPECT_EQ(window.CmdMacro[11]->caption(), "Series");
    EXPECT_TRUE(window.CmdMacro[11]->isEnabled());
    EXPECT_EQ(window.MnuFcsMacroItem[11]->caption(), "Series");
    EXPECT_TRUE(window.MnuFcsMacroItem[11]->isVisible());
    // Saves a picture of the macro page for looking at by eye, and only when the variable names a
    // folder; the test's result does not depend on it.
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG")) {
        window.DisplayFcsButtons(2);
        window.grab().toImage().save(QString::fromUtf8(keep) + "/fcs_macro_page.png");
    }
    // The first argument of each logged call is taken as the slot. One that is no number counts as
    // 99 and fails, as would a read of slot 12, which was assigned for this purpose.
    for (const auto& call : *macros.log)
        EXPECT_LT(call.args.at(0).toI4().valueOr(99), kFcsMacroButtons) << "only twelve are read";

    // The button and the menu item must run the same macro, so the project's list holds its name
    // twice.
    window.CmdMacro[11]->click();
    window.MnuFcsMacroItem[11]->trigger();
    EXPECT_EQ(project->runs, (std::vector<std::string>{"Series", "Series"}));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FcsExpertMainFrmTest, TheSliderRadiosShowThePositionAndChooseOne) {
    // A motorised slider at the eyepieces.
    server.info->values[IKyr7Info::GetTubusSliderState.id] = V(std::int32_t{3});
    // The member returns its results through output arguments. The first one, 3, is the value
    // expected in state.systemState below.
    server.info->outputs[IKyr7Info::GetSystemState.id] = {V(std::int32_t{3}), V(std::int32_t{2})};
    FcsExpertMainFrm& window = Open();
    EXPECT_TRUE(window.RbFcsKyrMode[1]->value()) << "shown from the load on";
    EXPECT_EQ(window.RbFcsKyrMode[1]->caption(), "VIS");
    EXPECT_EQ(state.systemState, 3);
    // Changing the server's answer does not reach the window by itself. It is changed before
    // Update, so a window that asks again during the event gets the new state.
    server.info->values[IKyr7Info::GetTubusSliderState.id] = V(std::int32_t{1});
    window.Update({4, "Tubus Slider", 1, V()});
    for (int i = 0; i < kFcsSliderRadios; ++i)
        EXPECT_FALSE(window.RbFcsKyrMode[i]->value()) << "scanning shows no radio";
}

TEST_F(FcsExpertMainFrmTest, ExitClosesTheWindowsAndShowsTheSwitchboardWithoutAsking) {
    FcsExpertMainFrm& window = Open();
    // Only the flag is set; it is enough to make the close-down ask for the form to be closed.
    state.open.macrosForm = true;
    Click(window, "SSFcsExit");
    EXPECT_EQ(forms->fcsExpertMainFrm.ifLoaded(), nullptr);
    EXPECT_FALSE(state.expertMode);
    EXPECT_TRUE(forms->introDialog->isVisible());
    EXPECT_EQ(childForms.closed, std::vector<std::string>{"MacrosForm"});
    // Each kind of window is closed by exactly one call, so a close-down that ran twice would fail
    // here.
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::CloseAllImageWindows.id).size(), 1U);
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::CloseAllDatabaseWindows.id).size(), 1U);
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::CloseAllDialogs.id).size(), 1U);
    // This is where the window parts from the scanning expert window, whose exit does call
    // WaitForScanEnd.
    EXPECT_TRUE(server.CallsTo(*server.tools, kyr7vba::IKyr7Tools::WaitForScanEnd.id).empty())
        << "no scan is waited for";
}

} // namespace
} // namespace kyr710
