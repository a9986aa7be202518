// The line-scan diagram bar's strips, table rules and layout.
#include <data-server/panels/bars/linscan_diagram_dialog_bar.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

namespace Dia = LinscanDiagramButton;
using ButtonState::kChecked;
using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kToggle;

// Builds a bar of two button strips, the mouse modes above the table commands, and stacks them
// under a title. Whether Copy and Save can be used follows from two inputs, the Show Table toggle
// and m_tableAllowed, and both OnBarCommand and SetTableAllowed go through UpdateTableButtons so
// that neither input is missed. CalcLayout measures the title and strips, stores their rectangles
// and returns the size of the bar.
constexpr std::array<BarButtonSpec, 4> kDiagramModes{{
    {Dia::kMarker1, 0, "", 6069, kRadio, kEnabled},
    {Dia::kDiagramZoom, 0, "", 6071, kRadio, kEnabled | kChecked},
    {Dia::kMarker2, 0, "", 6070, kRadio, kEnabled},
    {Dia::kAutoZoom, 0, "", 6072, kPush, kEnabled},
}};
constexpr std::array<BarButtonSpec, 3> kDiagramTable{{
    {Dia::kShowTable, 2053, "Show Table", 6107, kToggle, kEnabled},
    {Dia::kCopyTable, 2054, "Copy Table", 6105, kPush, kEnabled},
    {Dia::kSaveTable, 2055, "Save Table", 6106, kPush, kEnabled},
}};

constexpr int kDiagramMargin = 4;

} // namespace

CLinscanDiagramDialogBar::CLinscanDiagramDialogBar() {
    // Two columns filled top to bottom: marker 1 over zoom, marker 2 over autozoom.
    AddStrip(kDiagramModes).SetArrangement({2, 2, true});
    // Strips are indexed in the order they are added, so this one must stay second to match
    // kTableStrip.
    AddStrip(kDiagramTable);
}

bool CLinscanDiagramDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

int CLinscanDiagramDialogBar::IsMarkerMode() const {
    return IsChecked(Dia::kMarker1) || IsChecked(Dia::kMarker2) ? 1 : 0;
}

void CLinscanDiagramDialogBar::SetTableAllowed(bool allowed) {
    m_tableAllowed = allowed;
    UpdateTableButtons();
}

void CLinscanDiagramDialogBar::OnBarCommand(std::int32_t id) {
    if (id == Dia::kShowTable)
        UpdateTableButtons();
}

void CLinscanDiagramDialogBar::UpdateTableButtons() {
    // Both conditions are read afresh here, so the order in which the toggle and the permission
    // change does not matter.
    const bool usable = IsShowTableChecked() != 0 && m_tableAllowed;
    (void)EnableButton(Dia::kCopyTable, usable);
    (void)EnableButton(Dia::kSaveTable, usable);
    NotifyChanged();
}

ControlSize CLinscanDiagramDialogBar::CalcLayout(int minWidth, int minHeight) {
    const ControlSize title = MeasuredTitleSize();
    const ControlSize modes = MeasuredStripSize(kModeStrip);
    const ControlSize table = MeasuredStripSize(kTableStrip);
    // Even, so that the two mode columns split it alike.
    const int column = (std::max({modes.width, table.width, title.width}) + 1) & ~1;
    // The margin is counted on both sides; a column of 101 is first rounded up to 102, which makes
    // the bar at least 110 wide.
    const int width = std::max(minWidth, column + 2 * kDiagramMargin);
    const int left = (width - column) / 2;
    const ControlRect titleRect =
        ControlRect::FromSize({left, kDiagramMargin}, {column, title.height});
    const ControlRect modeRect =
        ControlRect::FromSize({left, titleRect.bottom + kDiagramMargin}, {column, modes.height});
    ControlRect tableRect =
        ControlRect::FromSize({left, modeRect.bottom + kDiagramMargin}, {column, table.height});
    // In a taller bar the table strip moves down to the bottom margin: with its bottom at 150 and
    // a minimum height of 200 it shifts by 46 to 196, and the bar becomes 200 high.
    if (tableRect.bottom + kDiagramMargin < minHeight)
        tableRect = tableRect.Offset(0, minHeight - kDiagramMargin - tableRect.bottom);
    const ControlSize size{width, tableRect.bottom + kDiagramMargin};
    StoreLayout({size, titleRect, {modeRect, tableRect}});
    return size;
}

} // namespace ostra
