// The intensity profile bar's state and rules.
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>

#include <data-server/display/channel_color_table.h>
#include <data-server/panels/bars/channel_strip.h>
#include <data-server/panels/bars/pseudo3d_palettes.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>

namespace ostra {

namespace {

using namespace IntensityProfileBarId;
namespace Row = IntensityProfileRow;
using ButtonState::kChecked;
using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kToggle;

// Select and Rectangle are the radio pair that IsNoTool asks about, and Rectangle starts checked.
// The other three are push buttons and hold no state.
constexpr std::array<BarButtonSpec, 5> kProfileTools{{
    {kSelect, 0, "", 6004, kRadio, kEnabled},
    {kRectangle, 0, "", 6006, kRadio, kEnabled | kChecked},
    {kLineColor, 0, "", 0, kPush, kEnabled}, // the line colour's swatch
    {kLineWidth, 0, "", 6017, kPush, kEnabled},
    {kWholeImage, 0, "", 6133, kPush, kEnabled},
}};
// With Profile checked at the start, the first OnDisplayStyle leaves the palettes, the fill level
// and the profile distance all usable.
constexpr std::array<BarButtonSpec, 3> kProfileStyles{{
    {kProfileStyle, 0, "Profile", 6048, kRadio, kEnabled | kChecked},
    {kGridStyle, 0, "Grid", 6047, kRadio, kEnabled},
    {kFilledStyle, 0, "Filled", 6049, kRadio, kEnabled},
}};
// Their pictures are drawn from the palettes.
constexpr std::array<BarButtonSpec, 3> kProfilePalettes{{
    {kMonoPalette, 0, "Mono", 0, kRadio, kEnabled | kChecked},
    {kRainbowPalette, 0, "Rainbow", 0, kRadio, kEnabled},
    {kSixStepPalette, 0, "Six Step", 0, kRadio, kEnabled},
}};
// The slice modes are toggles, not radios, because both may be off; OnSliceMode keeps them from
// being on together. Copy and Save Table start disabled, and OnCreated then sets them and Show
// Table from the slice modes.
constexpr std::array<BarButtonSpec, 6> kProfileViewTable{{
    {kShowImage, 0, "Show Image", 6130, kToggle, kEnabled},
    {kTimeSlice, 0, "Time Slice", 6131, kToggle, kEnabled},
    {kSpotSlice, 0, "Spot Slice", 6132, kToggle, kEnabled},
    {kShowTable, 0, "Show Table", 6107, kToggle, kEnabled},
    {kCopyTable, 0, "Copy Table", 6105, kPush, 0},
    {kSaveTable, 0, "Save Table", 6106, kPush, 0},
}};

// The slice mode's button of each axis: Spot Slice runs along the line, Time Slice over time.
std::int32_t SliceButton(RangeAxis axis) {
    return axis == RangeAxis::kLine ? kSpotSlice : kTimeSlice;
}

} // namespace

// The strips are reached by index, so they must be added in the order of IntensityProfileStrip:
// the tools go to the base class as strip 0, the rest follow as 1 to 4. The arrangements below
// rely on the same order.
CIntensityProfileDialogBar::CIntensityProfileDialogBar() : CToolStripDialogBar(kProfileTools) {
    AddStrip(kProfileStyles);
    AddStrip(kProfilePalettes);
    AddStrip({}); // the channels, one button each
    AddStrip(kProfileViewTable);
    // Rows, columns and whether the buttons fill the columns first.
    constexpr std::array<StripArrangement, IntensityProfileStrip::kCount> kArrangements{{
        {1, 5, true},
        {1, 3, true},
        {1, 3, true},
        {4, 4, false},
        {2, 3, false},
    }};
    for (int i = 0; i < IntensityProfileStrip::kCount; ++i)
        Strip(i).SetArrangement(kArrangements[std::size_t(i)]);
}

bool CIntensityProfileDialogBar::FillStrips(const IBarResources& resources) {
    if (!CheckButtonResources(resources))
        return false;
    // A palette whose picture cannot be drawn fails the bar.
    for (std::int32_t id : {kMonoPalette, kRainbowPalette, kSixStepPalette})
        if (!BuildPaletteOfButton(id))
            return false;
    // A count set earlier by the display wins over the colour table.
    if (m_channelCount != 0)
        return true;
    // A failed call and a null table both fail the bar, since there would be no names to build
    // channel buttons from.
    CChannelColorTable* table = nullptr;
    if (!ImagePipe().GetChannelColorTable(table) || !table)
        return false;
    // A negative name count must become 0 before the cast: -1 would turn into 4294967295 channels.
    return SetChannels(std::uint32_t(std::max(0, table->GetNameCount())), nullptr);
}

bool CIntensityProfileDialogBar::OnCreated() {
    if (!SetChannels(m_channelCount, nullptr))
        return false;
    // The button tables hold fixed starting states, so each dependent state is worked out here
    // from what is checked now.
    EnableSliceAndTable();
    // Passing the maximum back to itself clamps the stored distance against it.
    SetProfileDistanceMax(m_distanceMaximum);
    OnShowImage();
    OnDisplayStyle();
    return true;
}

// For changes that a numeric row must show: the revision moves before the notice goes out, so
// whoever compares ValueRevision on that notice sees a new number. Handlers that touch only
// buttons call NotifyChanged alone.
void CIntensityProfileDialogBar::Changed() {
    ++m_revision;
    NotifyChanged();
}

// --- Queries --------------------------------------------------------------------------------

int CIntensityProfileDialogBar::IsNoTool() const {
    return Strip(IntensityProfileStrip::kTools).GetCheckedInGroup(kSelect) == 0 ? 1 : 0;
}

std::int32_t CIntensityProfileDialogBar::GetPalette() const {
    return Strip(IntensityProfileStrip::kPalette).GetCheckedInGroup(kMonoPalette);
}

double CIntensityProfileDialogBar::GetFillLevelFraction() const {
    // Also keeps the division below from dividing by zero. Level 0 gives 1.0; with 256 levels,
    // level 64 gives 192 / 256 = 0.75.
    if (m_fillLevelMaximum < 1)
        return 0.0;
    return double(m_fillLevelMaximum - FillLevel()) / double(m_fillLevelMaximum);
}

// Hands out a pointer into the bar's own state, so a write through it skips clamping and coupling
// until OnValueChanged is called with the row's field id. The default branch serves rows 0 to 2,
// the size of m_values; a row outside 0 to 6 must not be passed.
std::int32_t* CIntensityProfileDialogBar::RowVariable(int row) {
    switch (row) {
    case Row::kLineStart:
        return m_ranges.StartVariable(RangeAxis::kLine);
    case Row::kLineEnd:
        return m_ranges.EndVariable(RangeAxis::kLine);
    case Row::kTimeStart:
        return m_ranges.StartVariable(RangeAxis::kTime);
    case Row::kTimeEnd:
        return m_ranges.EndVariable(RangeAxis::kTime);
    default:
        return &m_values[std::size_t(row)];
    }
}

std::int32_t CIntensityProfileDialogBar::RowMinimum(int row) const {
    if (row == Row::kFillLevel)
        return 0;
    if (row == Row::kSlice)
        return m_sliceRangeSet ? m_sliceMinimum : 1;
    return 1;
}

// The distance's maximum is raised to at least 1 because SetProfileDistance clamps from 1, and
// std::clamp needs a lower bound that is not above the upper. The fill level uses its highest
// level, not the number of levels.
std::int32_t CIntensityProfileDialogBar::RowMaximum(int row) const {
    switch (row) {
    case Row::kDistance:
        return std::max(1, m_distanceMaximum);
    case Row::kFillLevel:
        return m_fillLevelRangeMaximum;
    case Row::kSlice:
        return m_sliceRangeSet ? m_sliceMaximum : m_ranges.Maximum(RangeAxis::kTime);
    case Row::kLineStart:
    case Row::kLineEnd:
        return m_ranges.Maximum(RangeAxis::kLine);
    default:
        return m_ranges.Maximum(RangeAxis::kTime);
    }
}

bool CIntensityProfileDialogBar::IsRowEnabled(int row) const {
    switch (row) {
    case Row::kDistance:
        return m_distanceEnabled;
    case Row::kFillLevel:
        return m_fillLevelEnabled;
    case Row::kSlice:
        return m_sliceEnabled;
    default:
        return true;
    }
}

// --- The display's operations ---------------------------------------------------------------

void CIntensityProfileDialogBar::SetCount(RangeAxis axis, std::int32_t n) {
    (void)m_ranges.SetCount(axis, n);
    // A slice following this range must not stay outside the new extent.
    FollowSlice(axis);
    Changed();
}

void CIntensityProfileDialogBar::SetRangeValue(RangeAxis axis, bool start, std::int32_t index) {
    if (start)
        m_ranges.SetStart(axis, index);
    else
        m_ranges.SetEnd(axis, index);
    // Must come after the new start or end is stored, since the slice limits are copied from the
    // range.
    FollowSlice(axis);
    Changed();
}

// The inner max keeps the upper bound from falling below the lower, which std::clamp does not
// allow; the slice then takes the minimum. The slice limits must be up to date before this is
// called.
void CIntensityProfileDialogBar::ClampSlice() {
    std::int32_t& slice = m_values[Row::kSlice];
    slice = std::clamp(slice, RowMinimum(Row::kSlice),
                       std::max(RowMinimum(Row::kSlice), RowMaximum(Row::kSlice)));
}

void CIntensityProfileDialogBar::FollowSlice(RangeAxis axis) {
    if (!IsChecked(SliceButton(axis)))
        return;
    // Never reset, so after a mode is switched off the slice row keeps the last mode's limits
    // instead of going back to 1 … time count.
    m_sliceRangeSet = true;
    m_sliceMinimum = m_ranges.Start(axis);
    m_sliceMaximum = m_ranges.End(axis);
    // With Time Slice on and the slice at 40, moving the time start to 60 moves the slice to 60,
    // and the line below makes 60 the remembered time index as well.
    ClampSlice();
    (axis == RangeAxis::kLine ? m_spotSliceIndex : m_timeSliceIndex) = m_values[Row::kSlice];
}

bool CIntensityProfileDialogBar::SetChannels(std::uint32_t count,
                                             const ImageDimensions* dimensions) {
    // Read into a local first, so that a failure returns before the count, names, selection or
    // fill level are touched.
    std::deque<std::string> names;
    if (!ReadChannelButtonNames(ImagePipe(), count, names))
        return false;
    m_fillLevelMaximum = kOtherFillLevels;
    // One 12-bit channel is enough to give the whole bar 4096 levels, whichever channel is
    // selected. Without dimensions the bar assumes 256.
    if (dimensions)
        for (std::uint32_t i = 0; i < count; ++i)
            if (dimensions->GetSampleType(std::int64_t(i)) == SampleType::k12Bit) {
                m_fillLevelMaximum = k12BitFillLevels;
                break;
            }
    m_channelNames = std::move(names);
    ToolbarStripModel& strip = Strip(IntensityProfileStrip::kChannels);
    // Filled from the member, as the local deque has just been moved from.
    FillChannelStrip(strip, kChannel, m_channelNames);
    m_channelCount = count;
    // A selection that no longer exists falls back to the first channel: channel 3 selected and a
    // new count of 2 gives 0.
    if (m_selectedChannel >= count)
        m_selectedChannel = 0;
    if (count > 0) {
        // Levels count from 0, so 256 levels make a range of 0 to 255, and a level of 1000 left
        // from a 12-bit recording drops to 255.
        m_fillLevelRangeMaximum = m_fillLevelMaximum - 1;
        std::int32_t& level = m_values[Row::kFillLevel];
        level = std::clamp(level, 0, m_fillLevelRangeMaximum);
        (void)strip.SetCheckByIndex(int(m_selectedChannel), true);
    }
    ++m_revision;
    // The number and names of the channel buttons may have changed, and with them the strip's size
    // that CalcLayout builds on.
    RequestLayout();
    return true;
}

void CIntensityProfileDialogBar::SetProfileDistance(std::int32_t distance) {
    m_values[Row::kDistance] = std::clamp(distance, 1, RowMaximum(Row::kDistance));
    Changed();
}

void CIntensityProfileDialogBar::SetProfileDistanceMax(std::int32_t maximum) {
    m_distanceMaximum = maximum;
    // Pulls the current distance under the new limit and sends the notice: at distance 15, a
    // maximum of 10 gives 10.
    SetProfileDistance(ProfileDistance());
}

void CIntensityProfileDialogBar::SetLineWidth(std::int32_t width) {
    m_ranges.StoreLineWidth(width);
    NotifyChanged();
    // Unlike the range setters, this posts its command even when the display itself made the call.
    PostCommand(kLineChanged);
}

void CIntensityProfileDialogBar::SetLineColor(std::uint32_t color) {
    m_ranges.StoreLineColor(color);
    NotifyChanged();
    PostCommand(kLineChanged);
}

// --- Handlers -------------------------------------------------------------------------------

void CIntensityProfileDialogBar::OnBarCommand(std::int32_t id) {
    // The handlers read the buttons' check states, so the click must already have changed them
    // when this is called.
    switch (id) {
    case kProfileStyle:
    case kGridStyle:
    case kFilledStyle:
        OnDisplayStyle();
        break;
    // The command does not say which channel; OnChannel finds it by its position in the strip.
    case kChannel:
        OnChannel();
        break;
    case kShowImage:
        OnShowImage();
        break;
    case kTimeSlice:
        OnTimeSlice();
        break;
    case kSpotSlice:
        OnSpotSlice();
        break;
    case kShowTable:
        OnShowTable();
        break;
    case kWholeImage:
        OnWholeImage();
        break;
    default:
        break; // tools and table buttons: the display's
    }
}

void CIntensityProfileDialogBar::OnDisplayStyle() {
    const bool grid = IsChecked(kGridStyle) != 0;
    m_fillLevelEnabled = !grid;
    for (std::int32_t id : {kMonoPalette, kRainbowPalette, kSixStepPalette})
        (void)EnableButton(id, !grid);
    // Grid and Filled each take something away: Grid the palettes and fill level, Filled the
    // distance. Profile leaves all of them usable.
    m_distanceEnabled = IsChecked(kFilledStyle) == 0;
    Changed();
}

void CIntensityProfileDialogBar::OnChannel() {
    const int checked = Strip(IntensityProfileStrip::kChannels).GetCheckedIndexInGroup(kChannel);
    // With nothing checked the index is negative, so that is tested before the cast to unsigned.
    m_selectedChannel =
        checked < 0 || std::uint32_t(checked) >= m_channelCount ? 0 : std::uint32_t(checked);
    NotifyChanged();
    PostCommand(kChannel);
}

void CIntensityProfileDialogBar::OnShowImage() {
    const bool shown = IsChecked(kShowImage) != 0;
    // Whole Image is left out because it sets the analysed ranges and does not depend on the image
    // being shown.
    for (std::int32_t id : {kSelect, kRectangle, kLineColor, kLineWidth})
        (void)EnableButton(id, shown);
    NotifyChanged();
}

void CIntensityProfileDialogBar::OnShowTable() {
    const bool on = IsChecked(kShowTable) != 0;
    (void)EnableButton(kCopyTable, on);
    (void)EnableButton(kSaveTable, on);
    NotifyChanged();
}

void CIntensityProfileDialogBar::OnWholeImage() {
    m_ranges.SelectAll();
    Changed();
    PostCommand(kRangeChanged);
}

void CIntensityProfileDialogBar::EnableSliceAndTable() {
    // Show Table's check is read but not cleared, so if it is still checked when a slice mode
    // comes back, Copy and Save Table are enabled again at once.
    const bool mode = IsChecked(kTimeSlice) || IsChecked(kSpotSlice);
    m_sliceEnabled = mode;
    (void)EnableButton(kShowTable, mode);
    const bool table = mode && IsChecked(kShowTable);
    (void)EnableButton(kCopyTable, table);
    (void)EnableButton(kSaveTable, table);
}

// Runs when the mode's button goes on and also when it goes off; EnableSliceAndTable sorts out
// which. Each mode has its own remembered index, so switching between them returns to the earlier
// position.
void CIntensityProfileDialogBar::OnSliceMode(RangeAxis axis) {
    std::int32_t& index = axis == RangeAxis::kLine ? m_spotSliceIndex : m_timeSliceIndex;
    // -1 marks a mode not used yet, which starts in the middle of its range: 1 to 100 gives 101 /
    // 2 = 50.
    if (index < 0)
        index = (m_ranges.Start(axis) + m_ranges.End(axis)) / 2;
    m_sliceRangeSet = true;
    m_sliceMinimum = m_ranges.Start(axis);
    m_sliceMaximum = m_ranges.End(axis);
    m_values[Row::kSlice] = index;
    // The remembered index may be out of date, because FollowSlice updates just the mode that is
    // on. A time index of 80 becomes 60 if the time end was lowered to 60 while Spot Slice was
    // checked.
    ClampSlice();
    index = m_values[Row::kSlice];
    (void)SetCheck(axis == RangeAxis::kLine ? kTimeSlice : kSpotSlice, false);
    EnableSliceAndTable();
    Changed();
    PostCommand(kSliceEdit);
}

void CIntensityProfileDialogBar::OnValueChanged(std::int32_t editId) {
    // The bound variable already holds the user's value here, so m_ranges is told of the change
    // rather than given a value. The general range command is posted before the field's own id.
    const auto range = [this, editId](RangeAxis axis, bool start) {
        (void)(start ? m_ranges.OnStartChanged(axis) : m_ranges.OnEndChanged(axis));
        FollowSlice(axis);
        Changed();
        PostCommand(kRangeChanged);
        PostCommand(editId);
    };
    switch (editId) {
    case kLineStartEdit:
        range(RangeAxis::kLine, true);
        return;
    case kLineEndEdit:
        range(RangeAxis::kLine, false);
        return;
    case kTimeStartEdit:
        range(RangeAxis::kTime, true);
        return;
    case kTimeEndEdit:
        range(RangeAxis::kTime, false);
        return;
    case kSliceEdit:
        // Stores the slice for the mode that is on; the other mode's index must keep its own
        // position.
        if (IsChecked(kTimeSlice))
            m_timeSliceIndex = Slice();
        if (IsChecked(kSpotSlice))
            m_spotSliceIndex = Slice();
        break;
    default:
        break; // fill level and profile distance: only the display hears them
    }
    NotifyChanged();
    PostCommand(editId);
}

// --- Layout ---------------------------------------------------------------------------------

ControlSize CIntensityProfileDialogBar::CalcLayout(int minWidth, int minHeight) {
    namespace S = IntensityProfileStrip;
    // The gap between groups. X is the content width, L, Sw and E the widest label, slider and
    // field, and R the height shared by all numeric rows.
    constexpr std::int32_t g = 4;
    const IntensityProfileMeasures& m = m_measures;
    const auto strip = [this](int i) { return MeasuredStripSize(i); };
    const ControlSize title = MeasuredTitleSize();
    std::int32_t X = title.width;
    for (int s = 0; s < S::kCount; ++s)
        X = std::max(X, strip(s).width);
    std::int32_t L = 0, Sw = 0, E = 0, R = 0;
    for (int r = 0; r < Row::kCount; ++r) {
        const auto i = std::size_t(r);
        L = std::max(L, m.labels[i].width);
        Sw = std::max(Sw, m.sliders[i].width);
        E = std::max(E, m.edits[i].width);
        R = std::max({R, m.labels[i].height, m.sliders[i].height, m.edits[i].height});
    }
    // The 8 here is the two gaps of 4 inside a row; the 8 below is the margin of 4 on each side.
    // Labels of 60, sliders of 100 and fields of 50 need X = 218 and a bar 226 wide.
    X = std::max(X, Sw + E + L + 8);
    const std::int32_t width = std::max(minWidth, X + 8);
    // A wider bar centres the content instead of stretching it: 300 wide with X = 218 leaves 41 on
    // the left.
    const std::int32_t dx = (width - X) / 2;
    const auto rect = [](std::int32_t left, std::int32_t top, ControlSize size) {
        return ControlRect{left, top, left + size.width, top + size.height};
    };
    // Run once with d = 0 to find the natural height, then again if there is height to share out.
    // d is the extra space for each of the five gaps that stretch.
    const auto layOut = [&](double d, BarColumnLayout& bars, IntensityProfileLayout& out) {
        // Truncates the whole product, so rounding does not add up from gap to gap: d = 1.4 gives
        // shifts of 1, 2, 4 and 5.
        const auto offset = [d](int k) { return std::int32_t(d * k); };
        bars.items.assign(std::size_t(S::kCount), ControlRect{});
        auto& items = bars.items;
        const auto place = [&](int s, std::int32_t top) {
            items[std::size_t(s)] = rect(dx, top, {X, strip(s).height});
            return items[std::size_t(s)].bottom;
        };
        const auto rows = [&](int first, int last, std::int32_t top) {
            for (int r = first; r <= last; ++r, top += R) {
                const auto i = std::size_t(r);
                const auto centred = [&](std::int32_t left, ControlSize size) {
                    return rect(left, top + (R - size.height) / 2, size);
                };
                out.labels[i] = centred(dx, m.labels[i]);
                // The slider takes the width that the widest label and field leave, so the fields
                // line up at the right edge: X = 300, L = 60 and E = 50 give a slider of 182.
                out.sliders[i] = centred(dx + L + 4, {X - E - L - 8, m.sliders[i].height});
                out.edits[i] = centred(out.sliders[i].right + 4, {E, m.edits[i].height});
            }
            return top;
        };
        bars.title = rect(dx, 4, {X, title.height});
        std::int32_t y = place(S::kStyle, bars.title.bottom + g);
        std::int32_t base = place(S::kPalette, y) + g; // where each group would start unmoved
        // Each group is placed with its shift added, and the shift is then taken off again, so
        // base stays the unstretched position. Otherwise the shifts would pile up and the returned
        // height would no longer be the natural one.
        base = place(S::kChannels, base + offset(1)) - offset(1) + g;
        base = rows(Row::kDistance, Row::kSlice, base + offset(2)) - offset(2) + g;
        base = place(S::kViewTable, base + offset(3)) - offset(3) + g;
        base = rows(Row::kLineStart, Row::kTimeEnd, base + offset(4)) - offset(4) + g;
        return place(S::kTools, base + offset(5)) - offset(5) + 4;
    };
    BarColumnLayout bars;
    IntensityProfileLayout controls;
    const std::int32_t needed = layOut(0.0, bars, controls);
    std::int32_t height = needed;
    // A minimum below the natural height is ignored, so groups are not squeezed together. With 500
    // needed and 600 given, d is 20 and the groups move by 20, 40, 60, 80 and 100, which puts the
    // tools at the bottom.
    if (minHeight >= needed) {
        (void)layOut((minHeight - needed) * 0.2, bars, controls);
        height = minHeight;
    }
    bars.size = {width, height};
    // The rows' places and the strips' places come from the same pass and must be stored together.
    m_controlLayout = controls;
    StoreLayout(std::move(bars));
    return {width, height};
}

} // namespace ostra
