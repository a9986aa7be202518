// The overlay bar's tool table: every tool button gives its code, no button gives no tool, and
// the table's buttons are the bar's own.
#include <data-server/views/overlay_tool_table.h>

#include <data-server/panels/bars/overlay_dialog_bar.h>

#include <gtest/gtest.h>

#include <set>

namespace ostra {
namespace {

TEST(OverlayToolTable, EachButtonDownGivesItsCodeAndNoneGivesNoTool) {
    const std::pair<std::int32_t, std::int32_t> expected[] = {
        {1016, 1}, {1019, 2}, {1020, 3},  {1022, 4},  {1023, 5},  {1025, 6}, {1026, 7},
        {1024, 8}, {1021, 9}, {1018, 10}, {1017, 11}, {1034, 14}, {1383, 16}};
    COverlayDialogBar bar;
    for (const auto& [button, tool] : expected) {
        // The previous button is not released by the test, yet one tool is expected each time. The
        // bar itself must let the old button go when a new one is pressed.
        ASSERT_EQ(bar.SetCheck(button, true), 1) << button;
        EXPECT_EQ(OverlayToolsDown(bar), std::vector<std::int32_t>{tool}) << button;
        EXPECT_TRUE(IsOverlayToolCommand(button));
    }
    bar.UncheckAllTools();
    // With no button down the result is one entry, kNoOverlayTool, and not an empty list, so a
    // caller can rely on a first element.
    EXPECT_EQ(OverlayToolsDown(bar), std::vector<std::int32_t>{kNoOverlayTool});
    EXPECT_TRUE(IsOverlayToolCommand(OverlayBarButton::kMultiDraw));
    EXPECT_FALSE(IsOverlayToolCommand(OverlayBarButton::kText));
    EXPECT_FALSE(IsOverlayToolCommand(OverlayBarButton::kDelete));

    std::set<std::int32_t> buttons;
    std::set<std::int32_t> tools;
    for (const OverlayToolButton& row : kOverlayToolButtons) {
        buttons.insert(row.button);
        tools.insert(row.tool);
    }
    // A set drops duplicates, so equal sizes prove that no button and no code appears twice in the
    // table.
    EXPECT_EQ(buttons.size(), kOverlayToolButtons.size());
    EXPECT_EQ(tools.size(), kOverlayToolButtons.size());
}

} // namespace
} // namespace ostra
