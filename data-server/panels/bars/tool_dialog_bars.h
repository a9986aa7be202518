// The bars of the analysis displays whose state so far is a strip of drawing tools (a radio
// group): the view ends their active tool when the window's mouse mode changes. The rest of each
// bar (channels, thresholds, tables, diagrams) comes with its display.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <span>

namespace ostra {

class CToolStripDialogBar : public CDialogBarWithPipes {
public:
    // Releases every tool of the strip: no tool is active.
    void UncheckAllTools();
    // No tool of the strip is down.
    int IsNoToolSelected() const;

protected:
    explicit CToolStripDialogBar(std::span<const BarButtonSpec> tools);
};

class CMeanOfLineDialogBar final : public CToolStripDialogBar {
public:
    CMeanOfLineDialogBar();
    // Back to the first tool of the strip (the selection tool).
    int SelectFirstTool() { return SetCheck(1016, true); }
};

class CIntensityProfileDialogBar final : public CToolStripDialogBar {
public:
    CIntensityProfileDialogBar();
    int SelectSelectionTool() { return SetCheck(1016, true); }
    int SelectRectangleTool() { return SetCheck(1018, true); }
    int IsSelectionTool() const { return IsChecked(1016); }
    int IsRectangleTool() const { return IsChecked(1018); }
};

} // namespace ostra
