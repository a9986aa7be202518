// The topography bar's choices, profile, channels, heights and profile positions.
#include <data-server/panels/bars/topography_dialog_bar.h>

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace ostra {

namespace {

using namespace TopographyBarId;

// The negated value is used as a lower limit as well. It fits in 32 bits, which negating the
// type's minimum would not.
constexpr std::int32_t kAnyId = std::numeric_limits<std::int32_t>::max();
// Window sizes for the size indices 3 to 8, looked up at index - 3.
constexpr std::array<std::int32_t, 6> kAverageSizes{9, 11, 15, 25, 35, 45};
// Three Gauss sizes (0 to 2) plus the six entries above give the indices 0 to 8. A longer size
// table needs this raised too, because the label and the stored value's limits depend on it.
constexpr std::int32_t kLastGaussIndex = 8;
constexpr std::int32_t kLineWidths = 6;

// Commands that can alter which strips and rows are shown or enabled. OnCommand sends them all
// through OnDisplayMode, so an id missing here would leave the bar's sections stale.
bool IsDisplayCommand(std::int32_t id) {
    constexpr std::array<std::int32_t, 15> ids{kDisplay3d, kDisplay2d,  kDisplayIso,   kProfiles,
                                               kGrid,      kFilled,     kShaded,       kIntensity2d,
                                               kHeight2d,  kGradient2d, kIntensityIso, kHeightIso,
                                               kBlackIso,  kDiagram,    kShowTable};
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// Indices 0, 1 and 2 give Gauss3, Gauss5 and Gauss7. From 3 on the table takes over, so 3 gives
// Aver.9 and 8 gives Aver.45.
std::string GaussFilterLabel(std::int32_t i) {
    char text[32];
    if (i >= 3 && i <= kLastGaussIndex)
        std::snprintf(text, sizeof text, "Aver.%ld", long(kAverageSizes[std::size_t(i - 3)]));
    else
        std::snprintf(text, sizeof text, "Gauss%ld", long(2 * i + 3));
    return text;
}

CTopographyDialogBar::CTopographyDialogBar()
    : m_isoDistance(GetProfileLong(kSection, "IsoLinesDistance", 128, 0, 255)),
      m_isoOffset(GetProfileLong(kSection, "IsoLinesOffset", 0, 0, 255)),
      m_filter(GetProfileLong(kFlagsSection, "Filter", kNoFilter, -kAnyId, kAnyId)),
      m_gaussIndex(GetProfileLong(kFlagsSection, "GaussFilter", 0, 0, kLastGaussIndex)) {
    for (const TopographyStripSpec& strip : TopographyStrips())
        AddStrip(strip.buttons);
    // Every drop-down gets an entry of -1 before any stored choice is read, so a stored id that
    // matches no item leaves a valid "none".
    for (const TopographyPopupSpec& popup : TopographyPopups())
        m_selection[popup.button] = -1;
    // The colour drop-down is set apart because its entries come from TopographyProfileColors(),
    // not from a popup's item list.
    m_selection[kColor] = -1;
}

bool CTopographyDialogBar::FillStrips(const IBarResources& resources) {
    // All pictures are checked before any stored choice is applied, so a missing one makes the
    // call fail with the checks and selections untouched.
    if (!CheckButtonResources(resources))
        return false;
    // An item whose bitmap is 0 has no picture and is not looked up.
    for (const TopographyPopupSpec& popup : TopographyPopups())
        for (const TopographyPopupItem& item : popup.items)
            if (item.bitmap != 0 && !resources.HasBitmap(item.bitmap))
                return false;
    // Checks a button only if the stored id is one of those listed. Any other number, including a
    // default outside the list, leaves the group's check as it was.
    const auto checkNamed = [this](std::int32_t id, std::initializer_list<std::int32_t> allowed) {
        if (std::find(allowed.begin(), allowed.end(), id) != allowed.end())
            (void)SetCheck(id, true);
    };
    checkNamed(GetProfileLong(kFlagsSection, "Display", kProfiles, -kAnyId, kAnyId),
               {kDisplay3d, kDisplay2d, kDisplayIso});
    (void)SetCheck(kInverse, GetProfileLong(kFlagsSection, "Inverse", 0, 0, 1) != 0);
    (void)SetCheck(kAutoTilt, GetProfileLong(kFlagsSection, "Autotilt", 0, 0, 1) != 0);
    checkNamed(GetProfileLong(kFlagsSection, "Scaling", 0, 0, kAnyId),
               {kScaleXyz, kScaleXy, kScaleNone});
    // The stored number is an index into this array, not a button id, so the order of the entries
    // is part of the stored format. The limits 0 and 2 match its three entries.
    constexpr std::array<std::int32_t, 3> modes{kMaximum, kCenter, kPhase};
    (void)SetCheck(modes[std::size_t(GetProfileLong(kFlagsSection, "GerateMode", 0, 0, 2))], true);
    // The three display drop-downs are restored separately from the checked display button, so
    // each mode keeps its own style while another is active.
    SelectItemById(kDisplay3d,
                   GetProfileLong(kFlagsSection, "Display3D", kProfiles, -kAnyId, kAnyId));
    SelectItemById(kDisplay2d,
                   GetProfileLong(kFlagsSection, "Display2D", kIntensity2d, -kAnyId, kAnyId));
    SelectItemById(kDisplayIso,
                   GetProfileLong(kFlagsSection, "DisplayIso", kHeightIso, -kAnyId, kAnyId));
    m_lineWidthIndex = GetProfileLong(kFlagsSection, "ProfileLineWidth", 3, 0, kLineWidths - 1);
    // The index and the drop-down's selection are kept equal. The default index 3 stands for a
    // line width of 4.
    m_selection[kLineWidth] = m_lineWidthIndex;
    m_profileColor = std::uint32_t(GetProfileLong(kFlagsSection, "ProfileColor", 255, 0, 0xFFFFFF));
    const auto colors = TopographyProfileColors();
    const auto found = std::find(colors.begin(), colors.end(), m_profileColor);
    // A stored colour that is not in the table still becomes the profile colour; the drop-down
    // then just shows no selection.
    m_selection[kColor] = found == colors.end() ? -1 : int(found - colors.begin());
    m_selection[kGauss] = m_gaussIndex;
    m_distance = GetProfileLong(kFlagsSection, "ProfileWidth", 1, 0, 50);
    checkNamed(m_filter, {kNoFilter, kMedian, kGauss});
    // Read back from the strip, so that a stored id naming no filter button is replaced by the
    // filter that is really checked.
    m_filter = GetFilter();
    // Channels the display has already set are kept; the colour table's name count is used only
    // while there are none.
    if (m_channelCount == 0) {
        CChannelColorTable* table = nullptr;
        if (ImagePipe().GetChannelColorTable(table) && table)
            (void)SetChannels(table->GetNameCount());
    }
    Relabel(kGauss, GaussFilterLabel(m_gaussIndex));
    // Comes last because it derives visibility, enabling and the diagram label from the checks and
    // selections restored above.
    UpdateControls();
    return true;
}

// An unknown button or item id changes nothing, which keeps the selection at -1 or at its earlier
// index.
void CTopographyDialogBar::SelectItemById(std::int32_t button, std::int32_t itemId) {
    const TopographyPopupSpec* popup = FindTopographyPopup(button);
    if (!popup)
        return;
    for (std::size_t i = 0; i < popup->items.size(); ++i)
        if (popup->items[i].id == itemId)
            m_selection[button] = int(i);
}

int CTopographyDialogBar::PopupSelection(std::int32_t button) const {
    const auto it = m_selection.find(button);
    return it == m_selection.end() ? -1 : it->second;
}

// Turns the selection index into the item's id. It gives 0 for a button without a popup and for an
// index of -1 or past the end, so callers can compare ids without checking first.
std::int32_t CTopographyDialogBar::ChosenItem(std::int32_t button) const {
    const TopographyPopupSpec* popup = FindTopographyPopup(button);
    const int index = PopupSelection(button);
    return popup && index >= 0 && index < int(popup->items.size())
               ? popup->items[std::size_t(index)].id
               : 0;
}

void CTopographyDialogBar::ChoosePopupItem(std::int32_t button, int index) {
    const TopographyPopupSpec* popup = FindTopographyPopup(button);
    // Colours are counted from their own table; a button with neither colours nor a popup counts
    // 0, which refuses every index.
    const int count = button == kColor ? int(TopographyProfileColors().size())
                      : popup          ? int(popup->items.size())
                                       : 0;
    if (index < 0 || index >= count)
        return;
    // Stored before the command runs, because the handlers read the selection back. Choosing index
    // 4 for the Gauss button makes OnFilter set m_gaussIndex to 4 and the label to Aver.11.
    m_selection[button] = index;
    OnCommand(button);
}

// A label set through Relabel wins. Otherwise the strips are searched in order up to the first
// that holds the button, and an id found in none gives an empty string.
std::string CTopographyDialogBar::ButtonLabel(std::int32_t button) const {
    const auto it = m_labels.find(button);
    if (it != m_labels.end())
        return it->second;
    const ToolbarStripModel* strip = nullptr;
    for (int s = 0; s < StripCount() && !strip; ++s)
        if (Strip(s).IndexOf(button) >= 0)
            strip = &Strip(s);
    // The cast relies on each item reached here being a CBarButton.
    return strip ? static_cast<const CBarButton&>(strip->At(strip->IndexOf(button))).Label() : "";
}

// The text is kept in m_labels as well as given to the button, so ButtonLabel can return it
// without searching the strips.
void CTopographyDialogBar::Relabel(std::int32_t button, std::string label) {
    m_labels[button] = std::move(label);
    // The pointer comes from the map's entry, which stays in place when other labels are added;
    // the argument has been moved from by now.
    if (CBarButton* b = FindButton(button))
        b->SetLabel(0, m_labels[button].c_str());
    NotifyChanged();
}

std::int32_t CTopographyDialogBar::CheckedIn(TopographyStrip strip, std::int32_t first) const {
    return StripAt(strip).GetCheckedInGroup(first);
}

std::int32_t CTopographyDialogBar::GetScaling() const {
    return CheckedIn(TopographyStrip::Scaling, kScaleXyz);
}

std::int32_t CTopographyDialogBar::GetFilter() const {
    return CheckedIn(TopographyStrip::Filter, kNoFilter);
}

// Works in two steps: the checked display button picks the drop-down, then that drop-down's
// selection gives the style. With no display button checked the result is 0.
std::int32_t CTopographyDialogBar::GetDisplayStyle() const {
    const std::int32_t display = CheckedIn(TopographyStrip::Display, kDisplay2d);
    return display ? ChosenItem(display) : 0;
}

// ---- channels
// ------------------------------------------------------------------------------------

bool CTopographyDialogBar::SetChannels(std::int32_t count) {
    CChannelColorTable* table = nullptr;
    // Tested before anything is removed, so a missing colour table leaves the old buttons and the
    // old count in place.
    if (!ImagePipe().GetChannelColorTable(table) || !table)
        return false;
    ToolbarStripModel& strip = StripAt(TopographyStrip::Channels);
    // The buttons go before the names, because their labels point into m_channelNames.
    strip.RemoveAll();
    m_channelNames.clear();
    if (count > 1) {
        for (std::int32_t i = 0; i < count; ++i) {
            CSafeString name;
            if (!table->GetChannelName(name, i)) {
                RequestLayout();
                return false;
            }
            // Adding at the end of a deque leaves its existing strings where they are, so the
            // label pointers of earlier buttons stay valid. A vector could move them as it grows.
            m_channelNames.emplace_back(name.GetString());
            // All channel buttons share the id kChannel, so they are told apart by their index in
            // the strip.
            strip.Append(std::make_unique<CBarButton>(
                BarButtonSpec{kChannel, 0, m_channelNames.back().c_str(), 0, ButtonStyle::kRadio,
                              ButtonState::kEnabled}));
        }
    }
    // A negative count is taken as 0.
    m_channelCount = std::max(count, 0);
    // The chosen channel stays while it is still there; OnChannel then finds it checked.
    if (m_selectedChannel < m_channelCount && strip.Count() > 0)
        (void)strip.SetCheckByIndex(m_selectedChannel, true);
    // Settles the selection against the new count. If channel 3 was chosen and only 2 remain, no
    // button is checked, so index 0 is taken, the change is posted and the first button is
    // checked.
    OnChannel();
    RequestLayout();
    return true;
}

void CTopographyDialogBar::OnChannel() {
    int index = StripAt(TopographyStrip::Channels).GetCheckedIndexInGroup(kChannel);
    // No checked button, or an index past the count, falls back to channel 0. This also covers a
    // single channel, for which the strip has no buttons.
    if (index < 0 || index >= m_channelCount)
        index = 0;
    // Posting only on a real change keeps a rebuild of the same channels from telling the display
    // about a new choice.
    if (index != m_selectedChannel) {
        m_selectedChannel = index;
        PostCommand(kChannel);
    }
    // Checks the button again so that the strip agrees with m_selectedChannel after a fallback to
    // 0.
    if (m_channelCount > 1)
        (void)StripAt(TopographyStrip::Channels).SetCheckByIndex(m_selectedChannel, true);
}

// Takes a strip index, since the shared id cannot name one channel. False means the index is out
// of range or the button is not usable, and nothing has changed.
bool CTopographyDialogBar::ClickChannel(int index) {
    ToolbarStripModel& strip = StripAt(TopographyStrip::Channels);
    if (index < 0 || index >= strip.Count() || !strip.At(index).IsUsable())
        return false;
    (void)strip.SetCheckByIndex(index, true);
    OnChannel();
    NotifyChanged();
    return true;
}

// ---- values ----------------------------------------------------------------------------------

void CTopographyDialogBar::SetProfileDistance(std::int32_t distance) {
    // With the initial maximum of 20, a distance of 35 becomes 20 and 0 becomes 1. The limited
    // value is what gets stored.
    m_distance = std::clamp(distance, 1, std::max(1, m_distanceMax));
    (void)WriteProfileLong(kFlagsSection, "ProfileWidth", m_distance);
    NotifyChanged();
}

void CTopographyDialogBar::SetProfileDistanceMax(std::int32_t maximum) {
    // At least 1, so that the clamp below never gets an upper limit under its lower one, which
    // std::clamp does not allow.
    m_distanceMax = std::max(1, maximum);
    m_distance = std::clamp(m_distance, 1, m_distanceMax);
    // The binding's range has changed, and the raised count tells the window to copy it again.
    ++m_factorChanges;
    NotifyChanged();
}

// The extent is in metres and feeds both display factors. For 0.0001 m, one height unit is 100 /
// 255, about 0.39 micrometres.
void CTopographyDialogBar::SetZExtent(double metres) {
    m_zExtent = metres;
    ++m_factorChanges;
    NotifyChanged();
}

void CTopographyDialogBar::OnValueChanged(std::int32_t editId) {
    // Posted for every edit id, before the bar's own reaction. The new value is already in the
    // bound member.
    PostCommand(editId);
    switch (editId) {
    case kDistanceEdit:
        (void)WriteProfileLong(kFlagsSection, "ProfileWidth", m_distance);
        break;
    case kZThresholdEdit:
        ++m_factorChanges; // the fill level's factor follows the threshold
        break;
    case kIsoDistanceEdit:
        (void)WriteProfileLong(kSection, "IsoLinesDistance", m_isoDistance);
        break;
    case kIsoOffsetEdit:
        (void)WriteProfileLong(kSection, "IsoLinesOffset", m_isoOffset);
        break;
    // The shared position field is copied into the checked direction's own member, so switching
    // between rows and columns brings back each one's last position.
    case kPositionEdit:
        if (IsChecked(kRowProfile))
            m_rowPosition = m_position;
        else if (IsChecked(kColumnProfile))
            m_columnPosition = m_position;
        break;
    default:
        break;
    }
    NotifyChanged();
}

// ---- profile positions -----------------------------------------------------------------------

void CTopographyDialogBar::OnProfileDirection() {
    // Makes one direction's remembered position the shown one. The position is taken by reference,
    // so the corrected value is remembered too.
    const auto take = [this](std::int32_t& position, std::int32_t count) {
        // Below 1 means none has been chosen yet; the members start at -1. The middle is taken:
        // 512 rows give 256. A count of 1 gives 0, which the clamp then lifts to 1.
        if (position < 1)
            position = count / 2;
        position = std::clamp(position, 1, std::max(1, count));
        m_position = position;
        m_positionMax = std::max(1, count);
        ++m_factorChanges;
    };
    // When the diagram is not a profile, or neither direction is checked, the shown position and
    // its range stay as they are.
    if (IsRowProfile())
        take(m_rowPosition, m_rowCount);
    else if (IsColumnProfile())
        take(m_columnPosition, m_columnCount);
}

void CTopographyDialogBar::SetRowProfileCount(std::int32_t count) {
    // An unchanged count returns early, so repeated calls neither post a command nor make the
    // window copy its ranges.
    if (count == m_rowCount)
        return;
    m_rowCount = count;
    if (m_rowPosition < 1)
        m_rowPosition = count / 2;
    // A remembered row beyond the new count moves to the last one: row 100 of a stack now 64 rows
    // high becomes 64.
    m_rowPosition = std::clamp(m_rowPosition, 1, std::max(1, count));
    // The shared field follows only if rows are the checked direction. Otherwise the new position
    // waits in m_rowPosition until OnProfileDirection takes it.
    if (IsChecked(kRowProfile)) {
        m_positionMax = std::max(1, count);
        m_position = m_rowPosition;
        ++m_factorChanges;
        // The position may have moved without the user, so it is announced under the same id as a
        // typed change.
        PostCommand(kPositionEdit);
    }
    NotifyChanged();
}

// Mirrors SetRowProfileCount for columns; a change to the rules for one direction belongs in both.
void CTopographyDialogBar::SetColumnProfileCount(std::int32_t count) {
    if (count == m_columnCount)
        return;
    m_columnCount = count;
    if (m_columnPosition < 1)
        m_columnPosition = count / 2;
    m_columnPosition = std::clamp(m_columnPosition, 1, std::max(1, count));
    if (IsChecked(kColumnProfile)) {
        m_positionMax = std::max(1, count);
        m_position = m_columnPosition;
        ++m_factorChanges;
        PostCommand(kPositionEdit);
    }
    NotifyChanged();
}

void CTopographyDialogBar::ClearLineTools() {
    (void)SetCheck(kMoveLine, false);
    (void)SetCheck(kSetLine, false);
}

void CTopographyDialogBar::SetProfileLineWidth(std::int32_t width) {
    // Widths run from 1 to 6 and indices from 0 to 5, so a width of 9 is limited to 6 and kept as
    // index 5. GetProfileLineWidth adds the 1 back.
    m_lineWidthIndex = std::clamp(width, 1, kLineWidths) - 1;
    m_selection[kLineWidth] = m_lineWidthIndex;
    NotifyChanged();
}

// ---- commands ----------------------------------------------------------------------------------

void CTopographyDialogBar::OnDisplayMode() {
    (void)WriteProfileLong(kFlagsSection, "Display3D", ChosenItem(kDisplay3d));
    (void)WriteProfileLong(kFlagsSection, "Display2D", ChosenItem(kDisplay2d));
    (void)WriteProfileLong(kFlagsSection, "DisplayIso", ChosenItem(kDisplayIso));
    (void)WriteProfileLong(kFlagsSection, "Display",
                           CheckedIn(TopographyStrip::Display, kDisplay2d));
    // Runs for all display commands, since the chosen style, the diagram and the table button each
    // affect what is shown or enabled.
    UpdateControls();
}

void CTopographyDialogBar::OnFilter(std::int32_t id) {
    // Asks the strip which filter is checked instead of trusting the id, so the stored value
    // matches the button's state.
    m_filter = GetFilter();
    (void)WriteProfileLong(kFlagsSection, "Filter", m_filter);
    if (id != kGauss)
        return;
    // No selection (-1) counts as the first size, because the index must stay within 0 to 8 for
    // the label and the stored value.
    m_gaussIndex = std::max(0, PopupSelection(kGauss));
    (void)WriteProfileLong(kFlagsSection, "GaussFilter", m_gaussIndex);
    Relabel(kGauss, GaussFilterLabel(m_gaussIndex));
}

void CTopographyDialogBar::WriteSurfaceFlags() {
    (void)WriteProfileLong(kFlagsSection, "Inverse", GetCheck(kInverse) != 0 ? 1 : 0);
    (void)WriteProfileLong(kFlagsSection, "Autotilt", GetCheck(kAutoTilt) != 0 ? 1 : 0);
}

void CTopographyDialogBar::OnCommand(std::int32_t id) {
    // Tested first, so the switch below holds only commands that need no full update of the
    // controls.
    if (IsDisplayCommand(id)) {
        OnDisplayMode();
        return;
    }
    switch (id) {
    case kChannel:
        OnChannel();
        return;
    case kNoFilter:
    case kMedian:
    case kGauss:
        OnFilter(id);
        return;
    case kInverse:
    case kManualTilt:
        WriteSurfaceFlags();
        return;
    case kAutoTilt:
        // Automatic tilt replaces the manual one: the manual values are dropped and the manual
        // button is released.
        m_tiltX = 0;
        m_tiltY = 0;
        (void)SetCheck(kManualTilt, false);
        return;
    case kLineWidth:
        m_lineWidthIndex = std::max(0, PopupSelection(kLineWidth));
        (void)WriteProfileLong(kFlagsSection, "ProfileLineWidth", m_lineWidthIndex);
        return;
    case kColor:
        // With no colour selected the current colour stays, which may be a stored one outside the
        // table.
        if (const int i = PopupSelection(kColor); i >= 0) {
            m_profileColor = TopographyProfileColors()[std::size_t(i)];
            (void)WriteProfileLong(kFlagsSection, "ProfileColor", std::int32_t(m_profileColor));
        }
        NotifyChanged();
        return;
    case kRowProfile:
    case kColumnProfile:
        OnProfileDirection();
        NotifyChanged();
        return;
    case kScaleXyz:
    case kScaleXy:
    case kScaleNone:
        (void)WriteProfileLong(kFlagsSection, "Scaling", GetScaling());
        return;
    default:
        return;
    }
}

bool CTopographyDialogBar::UserClick(std::int32_t id) {
    // A click the strip refuses never reaches the handler, so OnCommand can rely on the check
    // having changed.
    if (!Click(id))
        return false;
    OnCommand(id);
    return true;
}

// Derives every dependent state from the current checks and selections, so it can be called again
// at any time. The new state is built in a local first, so it can be compared with the old one.
void CTopographyDialogBar::UpdateControls() {
    const std::int32_t style = GetDisplayStyle();
    Sections shown;
    // A style of 0, meaning none chosen, leaves both fields enabled.
    shown.fillLevelEnabled = style != kShaded && style != kGrid;
    shown.distanceEnabled = style != kFilled;
    for (std::int32_t id : {kScaleXyz, kScaleXy, kScaleNone})
        (void)EnableButton(id, true);
    const bool is3d = Is3dDisplay() != 0;
    const bool profile = IsProfileDiagram() != 0;
    shown.scaling3d = is3d;
    shown.isoRows = IsIsoLinesDisplay() != 0;
    shown.profile = profile;
    shown.position = is3d && profile;
    (void)EnableButton(kShowTable, profile);
    // The copy and save buttons need a table on view, so they follow the table button's check and
    // not the diagram.
    const bool table = IsShowTable() != 0;
    (void)EnableButton(kCopyTable, table);
    (void)EnableButton(kSaveTable, table);
    // The two pairs replace each other: the 3-D view picks a profile by row or column, the other
    // views by a line drawn with the tools.
    for (std::int32_t id : {kRowProfile, kColumnProfile})
        (void)ShowButton(id, is3d);
    for (std::int32_t id : {kMoveLine, kSetLine})
        (void)ShowButton(id, !is3d);
    for (std::int32_t id : {kLineWidth, kColor})
        (void)EnableButton(id, !is3d);
    // The diagram button's label names the chosen diagram; no choice, or another item, gives the
    // general word.
    const std::int32_t diagram = ChosenDiagram();
    Relabel(kDiagram, diagram == kProfileDiagram      ? "Profile"
                      : diagram == kZHistogram        ? "z Histo"
                      : diagram == kCurveOfTp         ? "tp"
                      : diagram == kGradientHistogram ? "Grd Hist"
                                                      : "Diagram");
    // A change of diagram can make a direction active, so its position and range are taken over
    // here as well.
    OnProfileDirection();
    // Only these four flags decide which strips and rows take up space. The two enabled flags are
    // left out, since a greyed field needs no new layout.
    const bool changed =
        shown.scaling3d != m_sections.scaling3d || shown.isoRows != m_sections.isoRows ||
        shown.profile != m_sections.profile || shown.position != m_sections.position;
    // Stored after the comparison, which needs the old state, and before the layout request, so
    // that Shown() is already up to date.
    m_sections = shown;
    if (changed)
        RequestLayout();
    else
        NotifyChanged();
}

// Uses the same function as LayoutFor, so the reported size and the placed controls come from one
// calculation.
ControlSize CTopographyDialogBar::CalcLayout(int minWidth, int minHeight) {
    return LayOutTopographyBar(m_sizes, minWidth, minHeight).size;
}

TopographyBarLayout CTopographyDialogBar::LayoutFor(int width, int height) const {
    return LayOutTopographyBar(m_sizes, width, height);
}

} // namespace ostra
