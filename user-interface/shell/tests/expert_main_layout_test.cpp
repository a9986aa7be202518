// Tests of the expert main window's layout by system kind: where the selectors and the moved
// controls go, what is hidden, and the window's size.
#include <user-interface/shell/expert_main_layout.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

// The selectors left visible, in the order of their Left, with that Left.
std::vector<std::pair<std::string, int>> VisibleSelectors(const ExpertMainLayout& layout) {
    std::vector<std::pair<std::string, int>> shown;
    for (const BarControl& control : ExpertMainBarControls()) {
        // Only selectors that stay visible count; other kinds of control on the bar are skipped.
        if (control.kind != BarControlKind::Selector || layout.hidden.contains(control.name))
            continue;
        // The layout lists a Left only for controls it moves; a selector missing there keeps the
        // Left from the control table.
        const auto moved = layout.lefts.find(control.name);
        shown.emplace_back(control.caption,
                           moved == layout.lefts.end() ? control.left : moved->second);
    }
    // Sorted by position, so the expectations read from left to right whatever the order of the
    // control table.
    std::sort(shown.begin(), shown.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    return shown;
}

TEST(ExpertMainLayout, ScanningOnlyClosesTheCorrelationGap) {
    const ExpertMainLayout layout = LayoutExpertMain({});
    // Captions are compared with their trailing blanks. The Lefts run on in steps of 1545 or 1560,
    // with no hole where the hidden selectors would be.
    const std::vector<std::pair<std::string, int>> expected = {
        {"File    ", 90},   {"Acquire  ", 1635}, {"Process  ", 3180}, {"3D View  ", 4740},
        {"Macro   ", 6300}, {"Options  ", 7860}, {"Maintain  ", 9420}};
    EXPECT_EQ(VisibleSelectors(layout), expected);
    const std::pair<const char*, int> moved[] = {{"SSExit", 10065},
                                                 {"CmdMacros", 10065},
                                                 {"RbKyrMode(0)", 10065},
                                                 {"RbKyrMode(2)", 9175},
                                                 {"RbKyrMode(1)", 8285}};
    for (const auto& [name, left] : moved)
        EXPECT_EQ(layout.lefts.at(name), left) << name;
    // The exit button starts 1050 before the right edge: 11115 - 10065. The combined window keeps
    // the same distance, 14235 - 13185, and is wider by 3120, which is two selector steps of 1560.
    EXPECT_EQ(layout.width, 11115);
    for (const char* name : {"MnuFcsAcquire", "MnuFcsConfig", "SSUser2", "BtnFcsColli",
                             "BtnFcsOptions", "BtnFcsEvaluate", "MnuFcsOpenREsults"})
        EXPECT_TRUE(layout.hidden.contains(name) && layout.disabled.contains(name)) << name;
    EXPECT_TRUE(layout.hidden.contains("MnuFCSSettings"));
    EXPECT_FALSE(layout.disabled.contains("MnuFCSSettings")) << "only hidden";
    // Of the two settings buttons one stays visible: SSUser here, SSUser2 on the combined system.
    EXPECT_FALSE(layout.hidden.contains("SSUser"));
    EXPECT_TRUE(layout.userOpCaption.empty());
}

TEST(ExpertMainLayout, CombinedSystemKeepsEverySelectorAndAlignsTheRadiosWithTheirTwins) {
    const ExpertMainLayout layout = LayoutExpertMain({.combined = true});
    EXPECT_EQ(VisibleSelectors(layout).size(), 9U);
    EXPECT_EQ(layout.width, 14235);
    EXPECT_EQ(layout.lefts.at("SSExit"), 13185);
    EXPECT_EQ(layout.lefts.at("RbKyrMode(0)"), 13170);
    EXPECT_EQ(layout.lefts.at("RbKyrMode(1)"), 11370);
    EXPECT_EQ(layout.lefts.at("RbKyrMode(2)"), 12270);
    // No entry means that the control is not moved, unlike in the scanning-only layout, where it
    // gets 10065.
    EXPECT_FALSE(layout.lefts.contains("CmdMacros"));
    EXPECT_TRUE(layout.hidden.contains("SSUser"));
    EXPECT_FALSE(layout.hidden.contains("SSUser2") || layout.hidden.contains("MnuFcsAcquire"));
    EXPECT_EQ(layout.userOpCaption, "KYR Settings");
}

TEST(ExpertMainLayout, StandAndLaserModuleHideTheirButtons) {
    struct Case {
        ExpertSystemKind kind;
        std::vector<std::string> hidden;
        std::vector<std::string> disabled;
    };
    const Case cases[] = {
        {{.fixedStage = true}, {"CmdMicroConfig2"}, {}},
        {{.veltan = true}, {"CmdOptExport", "CmdGuidedDb"}, {"CmdOptExport", "CmdGuidedDb"}},
        {{.veltanLaserModule = true}, {"CmdBleach", "MnuBleach"}, {"CmdBleach", "MnuBleach"}},
    };
    // The baseline for the counts below: what the combined system hides without any of the special
    // features.
    const ExpertMainLayout plain = LayoutExpertMain({.combined = true});
    for (const Case& c : cases) {
        ExpertSystemKind kind = c.kind;
        // The cases leave combined at its default, so it is set here to match the baseline.
        kind.combined = true;
        const ExpertMainLayout layout = LayoutExpertMain(kind);
        // The size check catches controls hidden beyond the expected ones: the veltan case, for
        // example, must add exactly two names to the baseline.
        EXPECT_EQ(layout.hidden.size(), plain.hidden.size() + c.hidden.size());
        for (const std::string& name : c.hidden)
            EXPECT_TRUE(layout.hidden.contains(name)) << name;
        for (const std::string& name : c.disabled)
            EXPECT_TRUE(layout.disabled.contains(name)) << name;
        EXPECT_FALSE(layout.hidden.contains("MnuMicro")) << "the menu item stays";
    }
    // An empty disabled list makes the loop above check nothing, so this states outright that the
    // fixed stage hides the button without disabling it.
    EXPECT_FALSE(LayoutExpertMain({.fixedStage = true}).disabled.contains("CmdMicroConfig2"));
}

TEST(ExpertMainLayout, HeightIsTheMenuBarAloneOrWithTheButtonBar) {
    // The button bar accounts for the difference of 1620 between the two heights.
    EXPECT_EQ(ExpertMainHeight(false), 655);
    EXPECT_EQ(ExpertMainHeight(true), 2275);
}

} // namespace
} // namespace kyr710
