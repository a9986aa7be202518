// The histogram bar's strips, profile, coupled thresholds, channels and result lines.
#include <data-server/panels/bars/histogram_dialog_bar.h>

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ostra {

namespace {

using namespace HistogramBarId;
using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kToggle;

// The states here are starting values. UpdateControls, run at the end of FillStrips, enables or
// disables the table and copy buttons from the checks, while SetChannelCount alone decides on
// kScatter.
constexpr std::array<BarButtonSpec, 9> kOptions{{
    {kArea, 0, "Area", 6238, kToggle, kEnabled},
    {kSkipBlack, 0, "Skip Black", 6102, kToggle, kEnabled},
    {kSkipWhite, 0, "Skip White", 6104, kToggle, kEnabled},
    {kSkip4Percent, 0, "Skip 4 %", 6103, kToggle, kEnabled},
    {kShowTable, 0, "Show Table", 6107, kToggle, kEnabled},
    {kCopyTable, 0, "Copy Table", 6105, kPush, kEnabled},
    {kSaveTable, 0, "Save Table", 6106, kPush, kEnabled},
    {kCopyValues, 0, "Copy Values", 6239, kPush, kEnabled},
    // Enabled once the image has two channels.
    {kScatter, 0, "Scatter", 6063, kToggle, 0},
}};

// The six drawing tools are one radio group; flood fill is a check button of its own.
constexpr std::array<std::int32_t, 6> kDrawingTools{kSelection,      kRectangle, kClosedFreeShape,
                                                    kClosedPolyline, kEllipse,   kCircle};

// kColor is the id of the button here and of both threshold colour buttons, so the id alone does
// not tell which colour was picked. OnColorChosen therefore takes all three colours together.
constexpr std::array<BarButtonSpec, 12> kTools{{
    {kSelection, 0, "", 6004, kRadio, kEnabled},
    {kRectangle, 0, "", 6006, kRadio, kEnabled},
    {kClosedFreeShape, 0, "", 6010, kRadio, kEnabled},
    {kClosedPolyline, 0, "", 6007, kRadio, kEnabled},
    {kEllipse, 0, "", 6012, kRadio, kEnabled},
    {kCircle, 0, "", 6009, kRadio, kEnabled},
    {kDelete, 0, "", 6016, kPush, kEnabled},
    {kLineWidth, 0, "", 6017, kPush, kEnabled},
    {kColor, 0, "", 6017, kPush, kEnabled},
    {kMaskMode, 0, "", 6241, kToggle, kEnabled},
    {kFloodFill, 0, "", 6025, kToggle, kEnabled},
    {kClearMask, 0, "", 6026, kPush, kEnabled},
}};

// One table serves two strips: the constructor adds it once for the low and once for the high
// threshold.
constexpr std::array<BarButtonSpec, 1> kThresholdColor{{
    {kColor, 0, "", 6017, kPush, kEnabled},
}};

constexpr std::array<BarButtonSpec, 1> kMaskComplement{{
    {kInverseMask, 0, "Invert Mask", 6094, kToggle, kEnabled},
}};

// The sample type for which OnChannelButton sets 4096 levels; any other type gives 256.
constexpr std::int32_t kTwelveBitSamples = 2;
// Indexes run 0 ... 5, and GetLineWidth adds 1. FillStrips asks for one picture per index, 6017
// ... 6022.
constexpr std::int32_t kLineWidthItems = 6;
// Serves as the mask that cuts a colour to 24 bits and as the upper limit for colours read from
// the profile. It fits a signed 32-bit number, so the casts to std::int32_t keep the value.
constexpr std::uint32_t kLargestColor = 0xFFFFFF;
// The longest result line a line of the result area holds.
constexpr std::size_t kResultLineCapacity = 64;

bool IsDrawingTool(std::int32_t id) {
    return std::find(kDrawingTools.begin(), kDrawingTools.end(), id) != kDrawingTools.end();
}

// "%ld" of a value truncated toward zero; false when it is no 32-bit number.
bool FormatTruncated(std::string& out, const char* format, double value) {
    // Truncating before the range test lets 2147483647.9 through as 2147483647.
    const double truncated = std::trunc(value);
    // The test is written as a negated "in range" because every comparison with NaN is false: NaN
    // is thus rejected too. It also keeps the cast to long below defined where long has 32 bits.
    if (!(truncated >= double(std::numeric_limits<std::int32_t>::min()) &&
          truncated <= double(std::numeric_limits<std::int32_t>::max())))
        return false;
    char text[kResultLineCapacity];
    const int n = std::snprintf(text, sizeof text, format, long(truncated));
    // snprintf returns the length the whole text would need, so a result equal to the buffer size
    // already means a cut text. On failure `out` keeps its old value.
    if (n < 0 || std::size_t(n) >= sizeof text)
        return false;
    out = text;
    return true;
}

// The area comes in square metres. 2.5e-8 gives "Area = 0.0250 mm x mm"; 1e-8 itself is not above
// the limit and gives 10000.00 in square micrometres. The bytes C2 B5 are the UTF-8 form of the
// micro sign.
bool FormatArea(std::string& out, double area) {
    char text[kResultLineCapacity];
    const int n = area > 1e-8 ? std::snprintf(text, sizeof text, "Area = %.4lf mm x mm", area * 1e6)
                              : std::snprintf(text, sizeof text,
                                              "Area = %.2lf \xC2\xB5m x \xC2\xB5m", area * 1e12);
    // "%lf" writes out all digits before the point, so a huge area can outgrow the buffer; it then
    // yields no line instead of a cut one.
    if (n < 0 || std::size_t(n) >= sizeof text)
        return false;
    out = text;
    return true;
}

} // namespace

ColocalisationResults AsColocalisationResults(const CHistogramDialogBar::ScatterResults& r) {
    ColocalisationResults results;
    results.area = r.area;
    results.standardDeviation1 = r.deviation1;
    results.standardDeviation2 = r.deviation2;
    results.mean1 = r.mean1;
    results.mean2 = r.mean2;
    results.matchingPixels = r.matching;
    results.differingPixels = r.differing;
    return results;
}

// An area of 2e-9, a deviation of 12.9 and a mean of 100.7 give "Mean = 100", "Standard deviation
// = 12" and an area of 2000.00 square micrometres. Note that the parameter order is the reverse of
// the line order.
std::vector<std::string> HistogramResultLines(double area, double deviation, double mean) {
    std::vector<std::string> lines;
    std::string line;
    if (!FormatTruncated(line, "Mean = %ld", mean))
        return lines;
    lines.push_back(line);
    if (!FormatTruncated(line, "Standard deviation = %ld", deviation))
        return lines;
    lines.push_back(line);
    if (FormatArea(line, area))
        lines.push_back(line);
    return lines;
}

// The order of these calls must match HistogramStrip, because StripAt turns the enumerator
// straight into the strip's index. A strip added in between needs its enumerator at the same
// place.
CHistogramDialogBar::CHistogramDialogBar() {
    AddStrip(kOptions);
    AddStrip(kTools);
    AddStrip(kThresholdColor);
    AddStrip(kThresholdColor);
    // The channel strip starts empty to hold its index; SetChannelCount fills it once the channels
    // are known.
    AddStrip({});
    AddStrip(kMaskComplement);
}

// The pictures and texts are checked before the profile is read, so after a failure the width and
// the colours still have their earlier values.
bool CHistogramDialogBar::FillStrips(const IBarResources& resources) {
    if (!CheckButtonResources(resources))
        return false;
    for (std::int32_t i = 0; i < kLineWidthItems; ++i)
        if (!resources.HasBitmap(kFirstLineWidthBitmap + i))
            return false;
    // The stored number is the index, not the width: the default 3 means a line width of 4.
    m_lineWidthIndex = GetProfileLong(kProfileSection, "LineWidth", 3, 0, kLineWidthItems - 1);
    const auto color = [](const char* key, std::uint32_t fallback) {
        return std::uint32_t(
            GetProfileLong(kProfileSection, key, std::int32_t(fallback), 0, kLargestColor));
    };
    m_drawingColor = color("Color", 0x00FF00);
    m_lowColor = color("ThresholdLowColor", 0xFF0000);
    m_highColor = color("ThresholdHighColor", 0x0000FF);
    (void)SetCheck(kMaskMode, GetProfileLong(kProfileSection, "MaskMode", 1, 0, 1) != 0);
    // Must follow the restored mask-mode check, from which the flood-fill and clear-mask buttons
    // are enabled.
    UpdateControls();
    return true;
}

// Out-of-range steps are pulled to the nearest limit: 0 becomes 1 and 100 becomes 64. Unlike a
// user's change, which goes through OnThresholdChanged, this posts no command.
void CHistogramDialogBar::SetStep(std::int32_t step) {
    m_step = std::clamp(step, kMinimumStep, kMaximumStep);
    NotifyChanged();
}

void CHistogramDialogBar::SetAreaResults(double area, double deviation, double mean) {
    m_area = area;
    m_deviation = deviation;
    m_mean = mean;
    NotifyChanged();
}

void CHistogramDialogBar::GetAreaResults(double& area, double& deviation, double& mean) const {
    area = m_area;
    deviation = m_deviation;
    mean = m_mean;
}

std::vector<std::string> CHistogramDialogBar::ResultLines() const {
    // Scatter is asked first, so it wins when "Area" is down as well.
    if (IsScatterMode()) {
        // A source index is stored as the list gave it and may lie outside the names; the line
        // then gets an empty name.
        const auto name = [this](std::int32_t channel) {
            return channel >= 0 && std::size_t(channel) < m_channelNames.size()
                       ? m_channelNames[std::size_t(channel)]
                       : std::string();
        };
        return ColocalisationResultLines(AsColocalisationResults(m_scatter), name(m_source1),
                                         name(m_source2));
    }
    if (!IsAreaMode())
        return {};
    return HistogramResultLines(m_area, m_deviation, m_mean);
}

void CHistogramDialogBar::SetSource1Color(std::uint32_t color) {
    m_source1Color = color & kLargestColor;
    NotifyChanged();
}

void CHistogramDialogBar::SetSource2Color(std::uint32_t color) {
    m_source2Color = color & kLargestColor;
    NotifyChanged();
}

void CHistogramDialogBar::OnMaskColor(std::uint32_t color) {
    m_maskColor = color & kLargestColor;
    NotifyChanged();
}

void CHistogramDialogBar::OnSource1Channel(std::int32_t index) {
    m_source1 = index;
    NotifyChanged();
}

void CHistogramDialogBar::OnSource2Channel(std::int32_t index) {
    m_source2 = index;
    NotifyChanged();
}

void CHistogramDialogBar::OnMaskDisplay(std::int32_t index) {
    m_maskDisplay = index != 0 ? 1 : 0;
    NotifyChanged();
}

void CHistogramDialogBar::SetScatterResults(const ScatterResults& results) {
    m_scatter = results;
    NotifyChanged();
}

// kSelection stands for the whole radio group in this query. Flood fill is outside that group and
// has to be asked separately.
int CHistogramDialogBar::IsNoToolSelected() const {
    return StripAt(HistogramStrip::Tools).GetCheckedInGroup(kSelection) == 0 && !IsFloodFill() ? 1
                                                                                               : 0;
}

std::int32_t CHistogramDialogBar::GetDrawingTool() const {
    if (IsFloodFill())
        return kFloodFill;
    for (std::int32_t id : kDrawingTools)
        if (IsChecked(id))
            return id;
    return 0;
}

// Clears the radio group completely, a state needed when flood fill is the active tool or no tool
// is.
void CHistogramDialogBar::UncheckDrawingTools() {
    for (std::int32_t id : kDrawingTools)
        (void)SetCheck(id, false);
}

void CHistogramDialogBar::SelectSelectionTool() {
    (void)SetCheck(kSelection, true);
    (void)SetCheck(kFloodFill, false);
}

void CHistogramDialogBar::SelectFloodFill() {
    (void)SetCheck(kFloodFill, true);
    UncheckDrawingTools();
}

void CHistogramDialogBar::DeselectTools() {
    UncheckDrawingTools();
    (void)SetCheck(kFloodFill, false);
}

// The radio group covers the six drawing tools but not flood fill, so the rule that one tool at
// most is active is kept here: flood fill clears the group, and a drawing tool clears flood fill.
void CHistogramDialogBar::OnCommand(std::int32_t id) {
    switch (id) {
    case kArea:
    case kShowTable:
    case kScatter:
        UpdateControls();
        return;
    case kMaskMode:
        (void)WriteProfileLong(kProfileSection, "MaskMode", IsChecked(kMaskMode));
        UpdateControls();
        return;
    case kFloodFill:
        // Runs whether flood fill went down or up; after it goes up, GetDrawingTool returns 0.
        UncheckDrawingTools();
        return;
    case kChannel:
        OnChannelButton();
        return;
    default:
        if (IsDrawingTool(id))
            (void)SetCheck(kFloodFill, false);
        return;
    }
}

bool CHistogramDialogBar::UserClick(std::int32_t id) {
    if (!Click(id))
        return false;
    OnCommand(id);
    return true;
}

// Works by index since the id cannot tell the channel buttons apart. Clicking the channel already
// selected reads its levels again but posts nothing.
bool CHistogramDialogBar::ClickChannel(int index) {
    ToolbarStripModel& channels = StripAt(HistogramStrip::Channels);
    if (index < 0 || index >= channels.Count() || !channels.At(index).IsUsable())
        return false;
    (void)channels.SetCheckByIndex(index, true);
    OnChannelButton();
    return true;
}

void CHistogramDialogBar::OnLineWidth(std::int32_t index) {
    // An index outside the range is ignored and not stored, which keeps GetLineWidth within 1 ...
    // 6.
    if (index < 0 || index >= kLineWidthItems)
        return;
    m_lineWidthIndex = index;
    (void)WriteProfileLong(kProfileSection, "LineWidth", index);
}

void CHistogramDialogBar::OnColorChosen(std::uint32_t drawing, std::uint32_t low,
                                        std::uint32_t high) {
    // Masking comes before writing, so each stored colour lies in the range that FillStrips
    // accepts when it reads it back.
    m_drawingColor = drawing & kLargestColor;
    m_lowColor = low & kLargestColor;
    m_highColor = high & kLargestColor;
    (void)WriteProfileLong(kProfileSection, "Color", std::int32_t(m_drawingColor));
    (void)WriteProfileLong(kProfileSection, "ThresholdLowColor", std::int32_t(m_lowColor));
    (void)WriteProfileLong(kProfileSection, "ThresholdHighColor", std::int32_t(m_highColor));
    NotifyChanged();
}

// Expects the bound variable to hold the new value already. With thresholds 100 and 200, a low of
// 300 raises high to 300 and returns kHighEdit; a high of 50 lowers low to 50 and returns
// kLowEdit.
std::int32_t CHistogramDialogBar::OnThresholdChanged(std::int32_t editId) {
    std::int32_t redisplay = 0;
    if (editId == kLowEdit && m_thresholdHigh < m_thresholdLow) {
        m_thresholdHigh = m_thresholdLow;
        redisplay = kHighEdit;
    } else if (editId == kHighEdit && m_thresholdHigh < m_thresholdLow) {
        m_thresholdLow = m_thresholdHigh;
        redisplay = kLowEdit;
    }
    // The edited field's id is posted even if the other threshold moved too, so the receiver has
    // to read both values.
    if (editId == kLowEdit || editId == kHighEdit || editId == kStepEdit)
        PostCommand(editId);
    return redisplay;
}

// Derives enabling and visibility from the button checks and the channel buttons present, so it
// can be run again after any change to them.
void CHistogramDialogBar::UpdateControls() {
    const bool area = IsAreaMode() != 0;
    const bool scatter = IsScatterMode() != 0;
    for (std::int32_t id : {kSkipBlack, kSkipWhite, kSkip4Percent, kShowTable})
        (void)EnableButton(id, true);
    // In the scatter mode the values copied are the scatter statistics.
    (void)EnableButton(kCopyValues, area || scatter);
    const bool table = IsTableShown() != 0;
    (void)EnableButton(kCopyTable, table);
    (void)EnableButton(kSaveTable, table);
    // One channel has no button: its empty strip is not shown.
    const bool thresholds = area && !scatter;
    const bool channels = thresholds && HasChannelButtons();
    const bool tools = area || scatter;
    // Compares with the flags of the previous run and so must stand before they are overwritten.
    // Pressing "Scatter" while "Area" is down leaves the tools shown but still asks for a new
    // layout. The thresholds need no test of their own: they follow from area and scatter.
    const bool layout = area != m_areaShown || m_channelStripShown != channels ||
                        m_scatterShown != scatter || m_toolsShown != tools;
    m_thresholdsShown = thresholds;
    m_channelStripShown = channels;
    m_scatterShown = scatter;
    m_toolsShown = tools;
    const bool mask = IsMaskMode() != 0;
    (void)EnableButton(kFloodFill, mask);
    (void)EnableButton(kClearMask, mask);
    m_areaShown = area;
    if (layout)
        RequestLayout();
    else
        NotifyChanged();
}

// Going from 4096 to 256 levels turns thresholds 300 and 4095 into 255 and 255. Clamping both to
// one range keeps low <= high. Going back to 4096 does not widen them again.
void CHistogramDialogBar::ClampThresholds() {
    m_thresholdLow = std::clamp(m_thresholdLow, 0, m_levels - 1);
    m_thresholdHigh = std::clamp(m_thresholdHigh, 0, m_levels - 1);
}

void CHistogramDialogBar::OnChannelButton() {
    int i = StripAt(HistogramStrip::Channels).GetCheckedIndexInGroup(kChannel);
    // With one channel the strip is empty and has no checked button, so channel 0 is taken.
    if (i < 0 || i >= m_channelCount)
        i = 0;
    // Without a container the levels and thresholds stay as they are, but the channel change below
    // is still handled.
    if (CImageContainer* container = nullptr;
        ImagePipe().GetImageContainer(container) && container) {
        m_levels = container->GetDimensions().GetSampleType(i) == kTwelveBitSamples ? 4096 : 256;
        ClampThresholds();
    }
    // The new channel is stored before the post, so SelectedChannel already answers with it when
    // the command is handled.
    if (i != m_selectedChannel) {
        m_selectedChannel = i;
        PostCommand(kChannel);
    }
    NotifyChanged();
}

// Picks two different channels with a colour where possible; colour 0 counts as none. With sources
// 0 and 0 and channel colours 0, 0xFF0000 and 0x00FF00, source 1 becomes channel 1 and source 2
// channel 2.
void CHistogramDialogBar::ChooseSourceChannels(const CChannelColorTable& table) {
    const auto coloured = [&](std::int32_t channel) { return table.GetChannelColor(channel) != 0; };
    // Returns the lowest coloured channel other than `other`, or -1; passing -1 excludes no
    // channel.
    const auto firstColoured = [&](std::int32_t other) {
        for (std::int32_t c = 0; c < m_channelCount; ++c)
            if (c != other && coloured(c))
                return c;
        return -1;
    };
    if (m_source1 < 0 || m_source1 >= m_channelCount)
        m_source1 = 0;
    if (m_source2 < 0 || m_source2 >= m_channelCount)
        m_source2 = 0;
    if (!coloured(m_source1))
        if (const std::int32_t c = firstColoured(-1); c >= 0)
            m_source1 = c;
    // Comes after source 1 is settled, as it must avoid that channel. If no other channel has a
    // colour, source 2 stays and may equal source 1.
    if (m_source2 == m_source1 || !coloured(m_source2))
        if (const std::int32_t c = firstColoured(m_source1); c >= 0)
            m_source2 = c;
    // The table's colours replace those set earlier through SetSource1Color and SetSource2Color.
    m_source1Color = table.GetChannelColor(m_source1);
    m_source2Color = table.GetChannelColor(m_source2);
}

bool CHistogramDialogBar::SetChannelCount(std::int32_t channels) {
    // The scatter diagram needs two channels.
    (void)EnableButton(kScatter, channels > 1);
    CChannelColorTable* table = nullptr;
    if (!ImagePipe().GetChannelColorTable(table) || !table)
        return false;
    ToolbarStripModel& strip = StripAt(HistogramStrip::Channels);
    // The buttons go before the names, because their labels point into m_channelNames.
    strip.RemoveAll();
    m_channelNames.clear();
    for (std::int32_t i = 0; i < channels; ++i) {
        CSafeString name;
        if (!table->GetChannelName(name, i)) {
            // The strip has already been emptied and perhaps partly refilled, so a new layout is
            // needed on failure too.
            RequestLayout();
            return false;
        }
        // The name must be in the deque before its button is made. Appending to a deque leaves
        // existing elements in place, so earlier labels stay valid; a vector could move them.
        m_channelNames.emplace_back(name.GetString());
        // A single channel gets no button, but its name is kept for the source lists and result
        // lines.
        if (channels > 1)
            strip.Append(std::make_unique<CBarButton>(
                BarButtonSpec{kChannel, 0, m_channelNames.back().c_str(), 0, kRadio, kEnabled}));
    }
    // Set after all names were read, so a failed rebuild keeps the old count. A negative count
    // becomes 0.
    m_channelCount = std::max(channels, 0);
    if (m_selectedChannel >= m_channelCount)
        m_selectedChannel = 0;
    ChooseSourceChannels(*table);
    // Rebuilding lost the checked button. It is restored before OnChannelButton reads the strip,
    // which would otherwise fall back to channel 0.
    if (m_channelCount > 1)
        (void)strip.SetCheckByIndex(m_selectedChannel, true);
    OnChannelButton();
    // Needs the finished strip, since the channel strip is shown depending on whether it has
    // buttons.
    UpdateControls();
    RequestLayout();
    return true;
}

// Acts while the channel count is 0, so repeated calls do not rebuild channels that are already
// there.
void CHistogramDialogBar::TakeChannelsFromTable() {
    CChannelColorTable* table = nullptr;
    if (m_channelCount == 0 && ImagePipe().GetChannelColorTable(table) && table)
        (void)SetChannelCount(table->GetNameCount());
}

HistogramBarLayout CHistogramDialogBar::LayoutFor(int width, int height) const {
    // Uses the scatter state last applied by UpdateControls rather than the button's check, so the
    // layout matches the controls being shown.
    return LayOutHistogramBar(m_sizes, HasChannelButtons(), width, height, m_scatterShown);
}

ControlSize CHistogramDialogBar::CalcLayout(int minWidth, int minHeight) {
    m_layout = LayoutFor(minWidth, minHeight);
    return m_layout.size;
}

} // namespace ostra
