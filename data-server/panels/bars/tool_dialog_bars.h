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

} // namespace ostra
