// The macro buttons of the main windows: what each button and menu item shows for its stored
// assignment, and what a click runs, deletes or reports.
#include <user-interface/shell/macro_buttons.h>

#include <user-interface/shell/fcs_expert_main.h>

#include <user-interface/shell/tests/fake_macro_host.h>
#include <user-interface/shell/tests/shell_doubles.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeMacroHost;

// The buttons and menu items as a window shows them.
class ButtonsDouble : public IMacroButtonControls {
public:
    explicit ButtonsDouble(int count) : count(count), buttons(count), items(count) {}
    struct Shown {
        std::string caption = "empty";
        bool on = false;
    };
    int MacroButtonCount() const override { return count; }
    void ShowMacroButton(int index, const std::string& caption, bool enabled) override {
        buttons.at(index) = {caption, enabled};
    }
    void ShowMacroMenuItem(int index, const std::string& caption, bool visible) override {
        items.at(index) = {caption, visible};
    }
    int count;
    std::vector<Shown> buttons;
    std::vector<Shown> items;
};

class MacroButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.kyr7App = Object(host.app);
        state.kyr7Tools = Object(host.tools);
    }

    FakeMacroHost host;
    ShellState state;
    test_support::RecordingUi ui;
    Tools tools{state, ui};
    MacroButtons macroButtons{state, tools};
};

TEST_F(MacroButtonsTest, AButtonIsOnlyWithBothCaptionAndProjectAndItsMenuItemFollowsIt) {
    host.tools->Assign(0, "Caption only", "", "Main");
    host.tools->Assign(1, "", "/macros/a.kvb", "Main");
    host.tools->Assign(2, "Focus series", "/macros/a.kvb", "Focus");
    host.tools->Assign(15, "Last", "/macros/b.kvb", "");
    ButtonsDouble window(kExpertMacroButtons);
    macroButtons.FillMacroFrame(window);

    const struct {
        int index;
        const char* caption;
        bool on;
    } cases[] = {{0, "n.n", false},
                 {1, "n.n", false},
                 {2, "Focus series", true},
                 {3, "n.n", false},
                 {15, "Last", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(window.buttons[c.index].caption, c.caption);
        EXPECT_EQ(window.buttons[c.index].on, c.on);
        EXPECT_EQ(window.items[c.index].caption, c.caption);
        EXPECT_EQ(window.items[c.index].on, c.on) << "the menu item shows with its button";
    }

    // The correlation main window has twelve: the thirteenth value is never read.
    host.log->clear();
    ButtonsDouble correlation(kFcsMacroButtons);
    macroButtons.FillMacroFrame(correlation);
    for (const auto& call : *host.log)
        EXPECT_LT(call.args.at(0).toI4().valueOr(99), 12);
}

TEST_F(MacroButtonsTest, AClickRunsTheStoredMacroOfTheLoadedProjectAndWaitsForNothing) {
    const auto project = host.app->AddFile("/macros/scans.kvb", "scans", {"Main", "Focus"});
    host.tools->Assign(15, "Focus", "/macros/scans.kvb", "Focus");
    host.tools->existing.insert("/macros/scans.kvb");
    macroButtons.Run(15);
    EXPECT_EQ(project->runs, std::vector<std::string>{"Focus"});
    EXPECT_EQ(host.tools->registry.size(), 3u);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(MacroButtonsTest, AProjectThatIsGoneLosesItsButtonAndOneThatDoesNotLoadKeepsIt) {
    host.tools->Assign(3, "Gone", "/macros/gone.kvb", "Main");
    host.tools->Assign(4, "Broken", "/macros/broken.kvb", "Main");
    host.tools->Assign(5, "Stem", "/macros/stem", "Main");
    host.tools->existing = {"/macros/broken.kvb", "/macros/stem.kvb"};

    host.log->clear();
    macroButtons.Run(3);
    EXPECT_EQ(host.tools->deletions, 1);
    EXPECT_EQ(host.tools->registry.count("Macro3File"), 0u);
    EXPECT_TRUE(ui.shown.empty()) << "a deleted button says nothing";
    const auto asked = host.CallsTo(*host.app);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), kyr7vba::IKyr7Application::ProjectLoad.id), 0)
        << "the macro host, which would tell of the missing file, is not asked to load it";
    ButtonsDouble window(kExpertMacroButtons);
    macroButtons.FillMacroFrame(window);
    EXPECT_EQ(window.buttons[3].caption, "n.n");
    EXPECT_FALSE(window.buttons[3].on);

    for (const int button : {4, 5}) {
        ui.shown.clear();
        macroButtons.Run(button);
        EXPECT_EQ(host.tools->deletions, 1) << "button " << button << " is kept";
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0],
                  "error: Can't load Macro Project|" +
                      host.tools->registry.at("Macro" + std::to_string(button) + "File"));
    }
}

} // namespace
} // namespace kyr710
