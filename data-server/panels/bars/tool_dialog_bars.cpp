// The tool strips of the analysis bars.
#include <data-server/panels/bars/tool_dialog_bars.h>

#include <array>

namespace ostra {

namespace {

using ButtonState::kEnabled;
using ButtonStyle::kRadio;

constexpr std::array<BarButtonSpec, 6> kRoiTools{{
    {1016, 0, "", 6004, kRadio, kEnabled},
    {1018, 0, "", 6006, kRadio, kEnabled},
    {1022, 0, "", 6010, kRadio, kEnabled},
    {1024, 0, "", 6012, kRadio, kEnabled},
    {1021, 0, "", 6009, kRadio, kEnabled},
    {1019, 0, "", 6007, kRadio, kEnabled},
}};

constexpr std::array<BarButtonSpec, 2> kSelectionAndRectangle{{
    {1016, 0, "", 6004, kRadio, kEnabled},
    {1018, 0, "", 6006, kRadio, kEnabled},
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

CMeanOfLineDialogBar::CMeanOfLineDialogBar() : CToolStripDialogBar(kRoiTools) {}
CIntensityProfileDialogBar::CIntensityProfileDialogBar()
    : CToolStripDialogBar(kSelectionAndRectangle) {}

} // namespace ostra
