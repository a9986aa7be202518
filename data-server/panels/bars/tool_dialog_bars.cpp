// The tool strips of the analysis bars.
#include <data-server/panels/bars/tool_dialog_bars.h>

#include <array>

namespace ostra {

namespace {

using ButtonState::kEnabled;
using ButtonStyle::kRadio;

constexpr std::array<BarButtonSpec, 3> kLineScanModes{{
    {1201, 0, "", 6004, kRadio, kEnabled},
    {1200, 0, "", 6014, kRadio, kEnabled},
    {1452, 0, "", 6011, kRadio, kEnabled},
}};

} // namespace

CToolStripDialogBar::CToolStripDialogBar(std::span<const BarButtonSpec> tools) {
    AddStrip(tools);
}

void CToolStripDialogBar::UncheckAllTools() {
    Strip(0).UncheckAll();
    NotifyChanged();
}

int CToolStripDialogBar::IsNoToolSelected() const {
    const ToolbarStripModel& tools = Strip(0);
    for (int i = 0; i < tools.Count(); ++i)
        if (tools.At(i).IsRadio() && tools.At(i).IsChecked())
            return 0;
    return 1;
}

CLinscanXyDialogBar::CLinscanXyDialogBar() : CToolStripDialogBar(kLineScanModes) {}

} // namespace ostra
