// The overlay bar's tool buttons and their tool codes.
#include <data-server/views/overlay_tool_table.h>

#include <data-server/panels/bars/overlay_dialog_bar.h>

namespace ostra {

// Walks one button table to answer two questions: which tool codes the pressed buttons give, and
// whether a command id chooses a tool.
std::vector<std::int32_t> OverlayToolsDown(const COverlayDialogBar& bar) {
    std::vector<std::int32_t> tools;
    for (const OverlayToolButton& row : kOverlayToolButtons)
        if (bar.IsChecked(row.button))
            tools.push_back(row.tool);
    if (bar.IsNoToolSelected())
        tools.push_back(kNoOverlayTool);
    return tools;
}

bool IsOverlayToolCommand(std::int32_t id) {
    // Tested apart from the table, so it counts as a tool command without needing a row there.
    if (id == OverlayBarButton::kMultiDraw)
        return true;
    for (const OverlayToolButton& row : kOverlayToolButtons)
        if (row.button == id)
            return true;
    return false;
}

} // namespace ostra
