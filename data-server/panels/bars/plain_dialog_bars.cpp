// The strips of the bars without state of their own.
#include <data-server/panels/bars/plain_dialog_bars.h>

#include <array>

namespace ostra {

namespace {

using ButtonState::kChecked;
using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kToggle;

// Builds the diagram bar from two constant tables: one strip with three radio modes and a push
// button, then one with the table buttons. Mode 1226 starts checked, so the radio group has a
// choice before the first click.
constexpr std::array<BarButtonSpec, 4> kDiagramModes{{
    {1224, 0, "", 6069, kRadio, kEnabled},
    {1226, 0, "", 6071, kRadio, kEnabled | kChecked},
    {1225, 0, "", 6070, kRadio, kEnabled},
    {1227, 0, "", 6072, kPush, kEnabled},
}};
constexpr std::array<BarButtonSpec, 3> kDiagramTable{{
    {1221, 2053, "Show Table", 6107, kToggle, kEnabled},
    {1222, 2054, "Copy Table", 6105, kPush, kEnabled},
    {1223, 2055, "Save Table", 6106, kPush, kEnabled},
}};

} // namespace

CLinscanDiagramDialogBar::CLinscanDiagramDialogBar() {
    AddStrip(kDiagramModes);
    AddStrip(kDiagramTable);
}

} // namespace ostra
