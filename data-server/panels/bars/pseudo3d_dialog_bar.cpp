// The 2.5-D bar's modes, channel list, distance and layout.
#include <data-server/panels/bars/pseudo3d_dialog_bar.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/panels/bars/pseudo3d_palettes.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

using ButtonState::kChecked;
using ButtonState::kEnabled;
using ButtonStyle::kRadio;
namespace P3 = Pseudo3dBarControl;

// Keeps the state of a bar with one radio strip for the drawing mode, one for the palette, a
// channel list and a line distance, and computes where all of them go. The stored channel, the
// channel count, the names and the list selection are separate members, so a channel beyond the
// count is kept and can be selected again once the count grows. Setting the channel or the
// distance calls NotifyChanged(). A change of mode requests a new layout instead, because
// CalcLayout() places either the palette or the distance controls, depending on Mode().
constexpr std::array<BarButtonSpec, 4> kPseudo3dModes{{
    {P3::kProfileMode, 0, "Profile", 6048, kRadio, kEnabled | kChecked},
    {P3::kGridMode, 0, "Grid", 6047, kRadio, kEnabled},
    {P3::kFilledMode, 0, "Filled", 6049, kRadio, kEnabled},
    {P3::kShadedMode, 0, "Shaded", 6240, kRadio, kEnabled},
}};
constexpr std::array<BarButtonSpec, 3> kPseudo3dPalettes{{
    {PaletteButton::kMono, 0, "Mono", 6068, kRadio, kEnabled | kChecked},
    {PaletteButton::kRainbow, 0, "Rainbow", 6066, kRadio, kEnabled},
    {PaletteButton::kSixStep, 0, "Six Step", 6067, kRadio, kEnabled},
}};

constexpr int kPseudo3dMargin = 4;
constexpr int kPseudo3dModeColumns = 4;

ControlRect Pseudo3dAt(int x, int y, ControlSize size) {
    return ControlRect::FromSize({x, y}, size);
}

} // namespace

CPseudo3dDialogBar::CPseudo3dDialogBar() {
    // The strips are added in the order of kModeStrip (0) and kPaletteStrip (1), the indices
    // Mode() and CalcLayout() use to reach them.
    AddStrip(kPseudo3dModes).SetArrangement({1, kPseudo3dModeColumns, false});
    AddStrip(kPseudo3dPalettes);
}

bool CPseudo3dDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

// Rebuilds the names in channel order, so that a list index is also a channel number. The count is
// stored before the table is fetched and stays changed on failure; without a table the old names
// and selection remain.
int CPseudo3dDialogBar::SetChannelCount(std::int32_t count) {
    m_channelCount = count;
    CChannelColorTable* table = nullptr;
    if (!ImagePipe().GetChannelColorTable(table) || !table)
        return 0;
    m_names.clear();
    // The selection is dropped together with the names it pointed into, before the change is
    // announced.
    m_listSelection = -1;
    NotifyChanged();
    for (std::int32_t c = 0; c < count; ++c) {
        CSafeString name;
        if (!table->GetChannelName(name, c))
            return 0;
        m_names.emplace_back(name.GetString());
    }
    if (m_channel < 0)
        m_channel = 0;
    NotifyChanged();
    // With channel 3 stored and a count of 2, the names are filled but nothing is selected and
    // GetChannel() answers 0; a later count of 4 selects channel 3 again.
    if (m_channel >= count)
        return 0;
    m_listSelection = int(m_channel);
    NotifyChanged();
    return 1;
}

// The selection is checked against the names loaded so far, not against m_channelCount, so a
// channel set before the names arrive is stored without being selected.
void CPseudo3dDialogBar::SetChannel(std::int32_t channel) {
    m_channel = channel;
    m_listSelection = channel >= 0 && std::size_t(channel) < m_names.size() ? int(channel) : -1;
    NotifyChanged();
}

std::int32_t CPseudo3dDialogBar::GetChannel() const {
    if (m_channelCount <= 0)
        return -1;
    return m_channel >= 0 && m_channel < m_channelCount ? m_channel : 0;
}

void CPseudo3dDialogBar::OnChannelSelected(int index) {
    SelectChannelItem(index);
    PostCommand(P3::kChannelList);
}

void CPseudo3dDialogBar::SelectChannelItem(int index) {
    m_channel = index;
    m_listSelection = index;
    NotifyChanged();
}

bool CPseudo3dDialogBar::IsModeButton(std::int32_t id) {
    return id == P3::kProfileMode || id == P3::kGridMode || id == P3::kFilledMode ||
           id == P3::kShadedMode;
}

// Returns 0 for an id that is no mode button, else the result of SetCheck(). The mode is read
// before and after, so choosing the mode already checked costs no new layout.
int CPseudo3dDialogBar::SelectMode(std::int32_t id) {
    if (!IsModeButton(id))
        return 0;
    const std::int32_t before = Mode();
    const int done = SetCheck(id, true);
    if (Mode() != before)
        RequestLayout();
    return done;
}

int CPseudo3dDialogBar::SelectPalette(std::int32_t id) {
    if (id != PaletteButton::kMono && id != PaletteButton::kRainbow &&
        id != PaletteButton::kSixStep)
        return 0;
    return SetCheck(id, true);
}

std::int32_t CPseudo3dDialogBar::Mode() const {
    return Strip(kModeStrip).GetCheckedInGroup(P3::kProfileMode);
}

// Values outside the range are moved to its nearer end: 0 becomes 1 and 35 becomes 20. Writes
// through DistanceVariable() reach the member directly.
void CPseudo3dDialogBar::SetDistance(std::int32_t distance) {
    m_distance = std::clamp(distance, kMinimumDistance, kMaximumDistance);
    NotifyChanged();
}

// Requests a layout for every mode id without comparing modes, unlike SelectMode(); palette ids
// change nothing here.
void CPseudo3dDialogBar::OnBarCommand(std::int32_t id) {
    // The lower half of the bar depends on the mode.
    if (IsModeButton(id))
        RequestLayout();
}

ControlSize CPseudo3dDialogBar::CalcLayout(int minWidth, int minHeight) {
    const Pseudo3dBarSizes& s = m_sizes;
    const ControlSize title = MeasuredTitleSize();
    const ControlSize modes = MeasuredStripSize(kModeStrip);
    const ControlSize palettes = MeasuredStripSize(kPaletteStrip);
    // The column width takes in the controls of all modes, including those hidden now, so
    // switching the mode does not change the bar's width.
    int c = std::max(
        {modes.width, s.channelList.width, palettes.width, s.paletteLabel.width, s.panel.width});
    const int rowHeight = std::max(s.slider.height, s.edit.height);
    c = std::max(c, s.edit.width + s.slider.width + kPseudo3dMargin);
    const int width = std::max(minWidth, c + 2 * kPseudo3dMargin);
    // Centres the column when the bar is wider than it needs: a column of 100 in a minimum width
    // of 120 starts at 10, and with no minimum the width is 108 and the start 4.
    const int x0 = (width - c) / 2;

    Pseudo3dBarLayout out;
    const ControlRect titleRect = Pseudo3dAt(x0, kPseudo3dMargin, {c, title.height});
    const ControlRect modeRect = Pseudo3dAt(x0, titleRect.bottom + kPseudo3dMargin, modes);
    out.channelLabel =
        Pseudo3dAt(x0, modeRect.bottom + kPseudo3dMargin, {c, s.channelLabel.height});
    out.channelList = Pseudo3dAt(x0, out.channelLabel.bottom, {c, s.channelList.height});
    // Stays empty unless the filled mode is checked, as do the members of out that the branch not
    // taken would set.
    ControlRect paletteRect;
    int bottom = 0;
    if (Mode() == P3::kFilledMode) {
        out.paletteLabel =
            Pseudo3dAt(x0, out.channelList.bottom + kPseudo3dMargin, {c, s.paletteLabel.height});
        paletteRect = Pseudo3dAt(x0, out.paletteLabel.bottom, palettes);
        bottom = paletteRect.bottom;
    } else {
        // The shaded surface is drawn on a grid of that distance.
        const bool grid = Mode() == P3::kGridMode || Mode() == P3::kShadedMode;
        const ControlSize labelSize = grid ? s.gridDistanceLabel : s.profileDistanceLabel;
        const ControlRect label =
            Pseudo3dAt(x0, out.channelList.bottom + kPseudo3dMargin, {c, labelSize.height});
        (grid ? out.gridDistanceLabel : out.profileDistanceLabel) = label;
        const int row = label.bottom;
        // Field and slider are each centred in the height of the taller one: a field of 20 in a
        // row of 24 starts 2 below the row's top.
        out.edit = Pseudo3dAt(x0, row + (rowHeight - s.edit.height) / 2, s.edit);
        out.slider = Pseudo3dAt(out.edit.right + kPseudo3dMargin,
                                row + (rowHeight - s.slider.height) / 2, s.slider);
        bottom = row + rowHeight;
    }
    // The panel takes up spare height: its bottom edge moves down to one margin above minHeight,
    // while the controls above it keep their places.
    out.panel = Pseudo3dAt(x0, bottom + kPseudo3dMargin, {c, s.panel.height});
    if (out.panel.bottom + kPseudo3dMargin < minHeight)
        out.panel.bottom = minHeight - kPseudo3dMargin;
    m_controls = out;
    const ControlSize size{width, std::max(minHeight, out.panel.bottom + kPseudo3dMargin)};
    StoreLayout({size, titleRect, {modeRect, paletteRect}});
    return size;
}

} // namespace ostra
