// The tool strips of the analysis bars.
#include <data-server/panels/bars/tool_dialog_bars.h>

namespace ostra {

// Puts the tools into the bar as strip 0 on construction; the other two methods release that
// strip's buttons or look for a pressed one.
CToolStripDialogBar::CToolStripDialogBar(std::span<const BarButtonSpec> tools) {
    AddStrip(tools);
}

void CToolStripDialogBar::UncheckAllTools() {
    Strip(0).UncheckAll();
    NotifyChanged();
}

int CToolStripDialogBar::IsNoToolSelected() const {
    const ToolbarStripModel& tools = Strip(0);
    // Only radio buttons count, so a pressed toggle still gives 1, as does an empty strip.
    for (int i = 0; i < tools.Count(); ++i)
        if (tools.At(i).IsRadio() && tools.At(i).IsChecked())
            return 0;
    return 1;
}

} // namespace ostra
