// The profile bar's line width, modes, table buttons and layout.
#include <data-server/panels/bars/profile_dialog_bar.h>

#include <data-server/panels/controls/color_field_layout.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

using ButtonState::kChecked;
using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kToggle;
namespace Prof = ProfileBarControl;

// Keeps the profile bar's buttons in step with its line width and table switch, and lays out five
// strips with a colour grid between the second and third. The constructor adds the strips in the
// order of the header's strip indices, which the layout and the width code rely on. A width
// arrives either through SetLineWidth, which also sets the button, or through OnBarCommand after a
// click, which only records it.
constexpr std::array<BarButtonSpec, 2> kProfileMouseModes{{
    {Prof::kMoveLine, 0, nullptr, 6004, kRadio, kEnabled},
    {Prof::kSetLine, 0, nullptr, 6014, kRadio, kEnabled},
}};
constexpr std::array<BarButtonSpec, 6> kProfileLineWidths{{
    {1035, 0, nullptr, 6017, kRadio, kEnabled},
    {1036, 0, nullptr, 6018, kRadio, kEnabled},
    {1037, 0, nullptr, 6019, kRadio, kEnabled},
    {1038, 0, nullptr, 6020, kRadio, kEnabled},
    {1039, 0, nullptr, 6021, kRadio, kEnabled},
    {1040, 0, nullptr, 6022, kRadio, kEnabled},
}};
constexpr std::array<BarButtonSpec, 1> kProfileDiagram{{
    {Prof::kDiagramInImage, 0, "Diagr. in Image", 6073, kToggle, kEnabled},
}};
constexpr std::array<BarButtonSpec, 4> kProfileMarkers{{
    {Prof::kMarker1, 0, nullptr, 6069, kRadio, kEnabled},
    {Prof::kDiagramZoom, 0, nullptr, 6071, kRadio, kEnabled | kChecked},
    {Prof::kMarker2, 0, nullptr, 6070, kRadio, kEnabled},
    {Prof::kAutoZoom, 0, nullptr, 6072, kPush, kEnabled},
}};
constexpr std::array<BarButtonSpec, 3> kProfileTable{{
    {Prof::kShowTable, 0, "Show Table", 6107, kToggle, kEnabled},
    {Prof::kCopyTable, 0, "Copy Table", 6105, kPush, kEnabled},
    {Prof::kSaveTable, 0, "Save Table", 6106, kPush, kEnabled},
}};

constexpr int kProfileMargin = 4;
// 1040 - 1035 + 1 = 6 widths.
constexpr std::int32_t kProfileWidths = Prof::kLastLineWidth - Prof::kFirstLineWidth + 1;

} // namespace

CProfileDialogBar::CProfileDialogBar()
    : CToolStripDialogBar(kProfileMouseModes),
      m_profileColor(ColorFieldColors(ColorFieldKind::Profile)[kColorFieldInitialIndex]) {
    // Strip 0 comes from the base constructor, so the AddStrip calls below start at index 1.
    Strip(kMouseStrip).SetArrangement({1, 2, false});
    AddStrip(kProfileLineWidths).SetArrangement({3, 2, false});
    AddStrip(kProfileDiagram);
    AddStrip(kProfileMarkers).SetArrangement({2, 2, false});
    AddStrip(kProfileTable);
    // No width button is checked in the table above; this checks the one for the initial width, 1.
    SetLineWidth(m_lineWidth);
    // Copy and Save are enabled in their table although Show Table starts unchecked; this call
    // disables them.
    OnShowTable();
}

bool CProfileDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

// Width 3 checks button 1035 + 3 - 1 = 1037. With 0 or 7 no button is down, yet GetLineWidth still
// returns that value.
void CProfileDialogBar::SetLineWidth(std::int32_t width) {
    m_lineWidth = width;
    if (width >= 1 && width <= kProfileWidths)
        (void)SetCheck(Prof::kFirstLineWidth + width - 1, true);
    else
        Strip(kLineWidthStrip).UncheckAll();
    NotifyChanged();
}

int CProfileDialogBar::IsMarkerMode() const {
    return IsChecked(Prof::kMarker2) || IsChecked(Prof::kMarker1) ? 1 : 0;
}

void CProfileDialogBar::OnShowTable() {
    const bool shown = IsChecked(Prof::kShowTable) != 0;
    (void)EnableButton(Prof::kCopyTable, shown);
    (void)EnableButton(Prof::kSaveTable, shown);
}

void CProfileDialogBar::OnBarCommand(std::int32_t id) {
    // The inverse of the mapping in SetLineWidth: button 1038 gives width 4.
    if (id >= Prof::kFirstLineWidth && id <= Prof::kLastLineWidth)
        m_lineWidth = id - Prof::kFirstLineWidth + 1;
    else if (id == Prof::kShowTable)
        OnShowTable();
}

// The minimum width is ignored: the column is as wide as its widest part plus the margins.
ControlSize CProfileDialogBar::CalcLayout(int, int minHeight) {
    const ControlSize title = MeasuredTitleSize();
    int w = std::max(title.width, m_gridSize.width);
    for (int s = 0; s < StripCount(); ++s)
        w = std::max(w, MeasuredStripSize(s).width);
    // Rounds an odd width up to even, 57 to 58.
    w += w % 2;
    const auto below = [&](const ControlRect& above, int height) {
        return ControlRect::FromSize({kProfileMargin, above.bottom + kProfileMargin}, {w, height});
    };
    const ControlRect titleRect =
        ControlRect::FromSize({kProfileMargin, kProfileMargin}, {w, title.height});
    std::vector<ControlRect> strips(static_cast<std::size_t>(StripCount()));
    // Each part is placed under the one before, so this order fixes the column from top to bottom;
    // the grid is no strip and goes to m_controls instead.
    strips[kMouseStrip] = below(titleRect, MeasuredStripSize(kMouseStrip).height);
    strips[kLineWidthStrip] = below(strips[kMouseStrip], MeasuredStripSize(kLineWidthStrip).height);
    ControlRect grid = below(strips[kLineWidthStrip], m_gridSize.height);
    strips[kDiagramStrip] = below(grid, MeasuredStripSize(kDiagramStrip).height);
    strips[kMarkerStrip] = below(strips[kDiagramStrip], MeasuredStripSize(kMarkerStrip).height);
    strips[kTableStrip] = below(strips[kMarkerStrip], MeasuredStripSize(kTableStrip).height);
    // Spare height goes to the colour grid alone. If the column needs 340 and minHeight is 400,
    // the lower three strips move down by 60 and the grid's bottom follows, which is why they are
    // shifted first.
    if (const int spare = minHeight - (strips[kTableStrip].bottom + kProfileMargin); spare > 0) {
        for (int s : {kDiagramStrip, kMarkerStrip, kTableStrip})
            strips[std::size_t(s)] = strips[std::size_t(s)].Offset(0, spare);
        grid.bottom = strips[kDiagramStrip].top - kProfileMargin;
    }
    m_controls.colorGrid = grid;
    // Must be computed before the strips are moved into StoreLayout, since it still reads the
    // table strip's bottom.
    const ControlSize size{w + 2 * kProfileMargin,
                           std::max(minHeight, strips[kTableStrip].bottom + kProfileMargin)};
    StoreLayout({size, titleRect, std::move(strips)});
    return size;
}

} // namespace ostra
