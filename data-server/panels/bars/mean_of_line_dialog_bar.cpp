// The mean-of-line bar's state and rules.
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>

#include <data-server/core/profile.h>
#include <data-server/panels/bars/channel_strip.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace ostra {

namespace {

using namespace MeanOfLineBarId;
using ButtonState::kChecked;
using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kStatic;
using ButtonStyle::kToggle;

// Runs the controls of the mean-of-line bar: which part of the line and of the time is averaged,
// the channel thresholds, the line's look and the table and image toggles. Ranges live in m_ranges
// and thresholds in m_thresholds, and the handlers here change them, call NotifyChanged for the
// bar's own window and then post a command where the display has to react. Operations called by
// the display notify without posting. OnCreated brings strips, colours and button states in line,
// and CalcLayout places strips, labels, sliders and fields in one column.
constexpr std::array<BarButtonSpec, 4> kLineTools{{
    {kSelect, 0, "", 6004, kRadio, kEnabled},
    {kRectangle, 0, "", 6006, kRadio, kEnabled | kChecked},
    {kLineColor, 0, "", 6017, kPush, kEnabled},
    {kLineWidth, 0, "", 6017, kPush, kEnabled},
}};
constexpr std::array<BarButtonSpec, 6> kLineDiagram{{
    {kAllInOne, 2081, "1", 6117, kRadio, kEnabled},
    {kPerChannel, 2082, "Chan", 6118, kRadio, kEnabled | kChecked},
    {kMono, 2000, "Mono", 6143, kToggle, kEnabled},
    // The spacer parts the two radio groups.
    {0, 0, nullptr, 0, kStatic, 0},
    {kLength, 2084, "Length", 6128, kRadio, kEnabled},
    {kMean, 2080, "Mean", 6127, kRadio, kEnabled | kChecked},
}};
constexpr std::array<BarButtonSpec, 1> kLineLowColor{{{kLowColor, 0, "", 6017, kPush, kEnabled}}};
constexpr std::array<BarButtonSpec, 1> kLineHighColor{{{kHighColor, 0, "", 6017, kPush, kEnabled}}};
// Copy and Save start disabled; EnableTable lets them be used only while Show Table is down.
constexpr std::array<BarButtonSpec, 3> kLineTable{{
    {kShowTable, 2053, "Show Table", 6107, kToggle, kEnabled},
    {kCopyTable, 2054, "Copy Table", 6105, kPush, 0},
    {kSaveTable, 2055, "Save Table", 6106, kPush, 0},
}};
constexpr std::array<BarButtonSpec, 1> kLineImage{
    {{kShowImage, 2052, "Show Image", 6126, kToggle, kEnabled}}};
constexpr std::array<BarButtonSpec, 1> kLineWhole{
    {{kWholeImage, 2085, "All", 6129, kPush, kEnabled}}};

// The upper limit of 0xFFFFFF keeps the value positive as an int32, so the casts in both
// directions lose nothing.
std::uint32_t lineColorFromProfile(const char* key, std::uint32_t fallback) {
    return std::uint32_t(GetProfileLong(MeanOfLineFlags::kSection, key, std::int32_t(fallback), 0,
                                        std::int32_t(CLineTimeRanges::kLargestColor)));
}

} // namespace

CMeanOfLineDialogBar::CMeanOfLineDialogBar()
    : CToolStripDialogBar(kLineTools),
      m_lowColor(lineColorFromProfile(MeanOfLineFlags::kThresholdLowColor, 0x0000FF)),
      m_highColor(lineColorFromProfile(MeanOfLineFlags::kThresholdHighColor, 0xFF0000)) {
    // The base constructor has already made the tools strip, number 0. The order of these calls
    // fixes the other indices and must agree with MeanOfLineStrip and with kArrangements below.
    AddStrip(kLineDiagram);
    AddStrip({}); // the channels, one button each
    AddStrip(kLineLowColor);
    AddStrip(kLineHighColor);
    AddStrip(kLineTable);
    AddStrip(kLineImage);
    AddStrip(kLineWhole);
    // Rows, columns and whether the buttons fill the columns first.
    constexpr std::array<StripArrangement, MeanOfLineStrip::kCount> kArrangements{{
        {2, 2, true}, // tools: 1016 over 1018, 1051 over 1050
        {1, 6, false},
        {4, 4, false}, // channels: four a row
        {1, 1, true},
        {1, 1, true},
        {1, 3, true},
        {1, 1, true},
        {1, 1, true},
    }};
    for (int i = 0; i < MeanOfLineStrip::kCount; ++i)
        Strip(i).SetArrangement(kArrangements[std::size_t(i)]);
}

bool CMeanOfLineDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

void CMeanOfLineDialogBar::OnCreated() {
    (void)SetChannels(m_thresholds.ChannelCount(), nullptr);
    // Passing the current value back to its setter leaves it unchanged but posts kLineChanged, so
    // the display hears of the starting width; the three calls after it do the same for the
    // colours.
    SetLineWidth(LineWidth());
    SetLineColor(LineColor());
    SetThresholdLowColor(m_lowColor);
    SetThresholdHighColor(m_highColor);
    // No command arrives for a toggle's starting state, so both handlers are run once by hand. If
    // Show Image is still up, this disables the four drawing tools.
    OnShowTable();
    OnShowImage();
}

// --- Queries --------------------------------------------------------------------------------

int CMeanOfLineDialogBar::IsNoToolChecked() const {
    // The group is named by one of its members, so this covers the rectangle tool too; 0 means
    // that neither button is down.
    return Strip(MeanOfLineStrip::kTools).GetCheckedInGroup(kSelect) == 0 ? 1 : 0;
}

std::int32_t CMeanOfLineDialogBar::CheckedDiagram() const {
    // Yields kAllInOne or kPerChannel. Length and Mean lie beyond the spacer, in a group of their
    // own that IsLengthMode asks about.
    return Strip(MeanOfLineStrip::kDiagram).GetCheckedInGroup(kAllInOne);
}

int CMeanOfLineDialogBar::IsLengthMode() const {
    return Strip(MeanOfLineStrip::kDiagram).GetCheckedInGroup(kLength) == kLength ? 1 : 0;
}

// --- The display's operations ---------------------------------------------------------------

void CMeanOfLineDialogBar::SetCount(RangeAxis axis, std::int32_t n) {
    (void)m_ranges.SetCount(axis, n);
    // No kRangeChanged is posted from this or the four setters below: the display made the change
    // and needs no echo of it.
    NotifyChanged();
}

void CMeanOfLineDialogBar::SetLineStart(std::int32_t index) {
    m_ranges.SetStart(RangeAxis::kLine, index);
    NotifyChanged();
}

void CMeanOfLineDialogBar::SetLineEnd(std::int32_t index) {
    // An exclusive end equals the 1-based last index, so no 1 is added here: first index 9 with
    // end 20 shows as 10 to 20.
    m_ranges.SetEnd(RangeAxis::kLine, index);
    NotifyChanged();
}

void CMeanOfLineDialogBar::SetFirstTime(std::int32_t index) {
    m_ranges.SetStart(RangeAxis::kTime, index);
    NotifyChanged();
}

void CMeanOfLineDialogBar::SetLastTime(std::int32_t index) {
    m_ranges.SetEnd(RangeAxis::kTime, index);
    NotifyChanged();
}

void CMeanOfLineDialogBar::EnableTable(bool on) {
    (void)EnableButton(kShowTable, on);
    // Show Table keeps its checked state while disabled, so turning the table on again brings Copy
    // and Save back if it was down.
    const bool tableButtons = on && IsChecked(kShowTable);
    (void)EnableButton(kCopyTable, tableButtons);
    (void)EnableButton(kSaveTable, tableButtons);
    NotifyChanged();
}

bool CMeanOfLineDialogBar::SetChannels(std::uint32_t count, CImageContainer* image) {
    std::deque<std::string> names;
    // The names are read into a local first; on failure the old names, strip and thresholds all
    // stay as they were.
    if (!ReadChannelButtonNames(ImagePipe(), count, names))
        return false;
    std::optional<std::vector<std::int32_t>> types;
    // Sample types are known only with an image. Without one the thresholds receive nullopt, which
    // differs from an empty list of types.
    if (image) {
        const ImageDimensions dimensions = image->GetDimensions();
        types.emplace();
        for (std::uint32_t i = 0; i < count; ++i)
            types->push_back(dimensions.GetSampleType(std::int64_t(i)));
    }
    // The names must be in the member before the strip is filled, since FillChannelStrip takes
    // them from there.
    m_channelNames = std::move(names);
    ToolbarStripModel& strip = Strip(MeanOfLineStrip::kChannels);
    FillChannelStrip(strip, kChannel, m_channelNames);
    if (types)
        m_thresholds.SetChannels(count, std::span<const std::int32_t>(*types));
    else
        m_thresholds.SetChannels(count, std::nullopt);
    // Runs after the thresholds have taken the new count, so that CurrentChannel belongs to it.
    // With one channel or none there is no choice to show, and no button is pressed.
    if (count >= 2)
        (void)strip.SetCheckByIndex(int(m_thresholds.CurrentChannel()), true);
    ++m_thresholdRevision;
    // The number of channel buttons may have changed the strip's size, so a new layout is
    // requested and not just a repaint.
    RequestLayout();
    return true;
}

// --- Handlers -------------------------------------------------------------------------------

void CMeanOfLineDialogBar::OnBarCommand(std::int32_t id) {
    switch (id) {
    case kShowImage:
        OnShowImage();
        break;
    case kShowTable:
        OnShowTable();
        break;
    case kWholeImage:
        OnWholeImage();
        break;
    case kChannel:
        OnChannelButton();
        break;
    default:
        break; // 1016, 1018, 1068, 1069: the display's
    }
}

void CMeanOfLineDialogBar::OnShowImage() {
    // The rectangle can only be drawn while the image pane is shown.
    const bool shown = IsChecked(kShowImage) != 0;
    // Both radio tools and the two line buttons are switched together; their checked state is left
    // alone, so the chosen tool returns with the image.
    for (std::int32_t id : {kSelect, kRectangle, kLineColor, kLineWidth})
        (void)EnableButton(id, shown);
    NotifyChanged();
}

void CMeanOfLineDialogBar::OnWholeImage() {
    // The ranges are whole before kRangeChanged is posted, so a display that reads them on that
    // command gets the new values.
    m_ranges.SelectAll();
    NotifyChanged();
    PostCommand(kRangeChanged);
}

void CMeanOfLineDialogBar::OnChannelButton() {
    const int checked = Strip(MeanOfLineStrip::kChannels).GetCheckedIndexInGroup(kChannel);
    // No pressed button gives -1, which is taken as channel 0 and never cast to a huge unsigned
    // number.
    m_thresholds.SelectChannel(checked < 0 ? 0 : std::uint32_t(checked));
    // The threshold fields now stand for another channel, so their revision goes up even if its
    // values happen to be equal.
    ++m_thresholdRevision;
    NotifyChanged();
    // The button's own command reaches the display after this, as every strip button's does.
}

void CMeanOfLineDialogBar::OnValueChanged(std::int32_t editId) {
    // Stays true for the four range fields, which post kRangeChanged before their own id; the
    // other fields post only their id.
    bool range = true;
    switch (editId) {
    // The bound variable already holds the new value here, and only the opposite end is adjusted:
    // with 10 to 20 and a start of 30 typed in, the end rises to 30.
    case kLineStartEdit:
        (void)m_ranges.OnStartChanged(RangeAxis::kLine);
        break;
    case kLineEndEdit:
        (void)m_ranges.OnEndChanged(RangeAxis::kLine);
        break;
    case kFirstTimeEdit:
        (void)m_ranges.OnStartChanged(RangeAxis::kTime);
        break;
    case kLastTimeEdit:
        (void)m_ranges.OnEndChanged(RangeAxis::kTime);
        break;
    case kLowEdit:
    case kHighEdit:
        // Stored for the current channel by the thresholds themselves.
        if (m_thresholds.OnThresholdChanged(editId == kLowEdit))
            ++m_thresholdRevision;
        range = false;
        break;
    default:
        range = false;
        break;
    }
    NotifyChanged();
    if (range)
        PostCommand(kRangeChanged);
    PostCommand(editId);
}

void CMeanOfLineDialogBar::SetLineWidth(std::int32_t width) {
    // Writes the profile too, under the section that the CLineTimeRanges constructor reads.
    m_ranges.StoreLineWidth(width);
    NotifyChanged();
    PostCommand(kLineChanged);
}

void CMeanOfLineDialogBar::SetLineColor(std::uint32_t color) {
    m_ranges.StoreLineColor(color);
    NotifyChanged();
    PostCommand(kLineChanged);
}

void CMeanOfLineDialogBar::SetThresholdLowColor(std::uint32_t color) {
    // The threshold colours are kept in this class and not in m_ranges, so their profile entries
    // are written here.
    m_lowColor = color;
    (void)WriteProfileLong(MeanOfLineFlags::kSection, MeanOfLineFlags::kThresholdLowColor,
                           std::int32_t(color));
    NotifyChanged();
    PostCommand(kThresholdColorsChanged);
}

void CMeanOfLineDialogBar::SetThresholdHighColor(std::uint32_t color) {
    m_highColor = color;
    (void)WriteProfileLong(MeanOfLineFlags::kSection, MeanOfLineFlags::kThresholdHighColor,
                           std::int32_t(color));
    NotifyChanged();
    PostCommand(kThresholdColorsChanged);
}

// --- Layout ---------------------------------------------------------------------------------

ControlSize CMeanOfLineDialogBar::CalcLayout(int minWidth, int minHeight) {
    namespace S = MeanOfLineStrip;
    namespace L = MeanOfLineLabel;
    namespace R = MeanOfLineRow;
    constexpr std::int32_t g = 4;
    const MeanOfLineMeasures& m = m_measures;
    const auto strip = [this](int i) { return MeasuredStripSize(i); };
    const auto label = [&m](int i) { return m.labels[std::size_t(i)]; };
    const ControlSize title = MeasuredTitleSize();
    const auto rangeRowWidth = [&](int l) {
        // The 8 is two gaps of 4, one on each side of the slider. The threshold rows below add 12
        // because the colour button brings a third gap.
        return label(l).width + m.slider.width + m.rangeEdit.width + 8;
    };
    const std::int32_t W = std::max(
        {title.width, label(L::kLine).width, label(L::kTime).width, label(L::kDiagram).width,
         label(L::kTable).width, strip(S::kTable).width, strip(S::kDiagram).width,
         rangeRowWidth(L::kLineStart), rangeRowWidth(L::kLineEnd), rangeRowWidth(L::kTimeStart),
         rangeRowWidth(L::kTimeEnd),
         strip(S::kImage).width + strip(S::kWhole).width + strip(S::kTools).width,
         label(L::kLow).width + m.slider.width + m.thresholdEdit.width + strip(S::kLowColor).width +
             12,
         label(L::kHigh).width + m.slider.width + m.thresholdEdit.width +
             strip(S::kHighColor).width + 12,
         label(L::kThreshold).width + strip(S::kChannels).width + g});
    // A margin of 4 on each side. When the bar is made wider the content keeps its width W and is
    // centred: W = 200 in a bar of 240 starts at x0 = 20.
    const std::int32_t width = std::max(minWidth, W + 8);
    const std::int32_t x0 = (width - W) / 2;
    const auto rect = [](std::int32_t left, std::int32_t top, ControlSize size) {
        return ControlRect{left, top, left + size.width, top + size.height};
    };
    const auto centred = [&](std::int32_t top, std::int32_t rowHeight, std::int32_t left,
                             ControlSize size) {
        // Row heights are taken as the maximum of their parts, so the difference is not negative
        // and nothing rises above its row.
        return rect(left, top + (rowHeight - size.height) / 2, size);
    };
    const auto layOut = [&](std::int32_t spare, BarColumnLayout& bars, MeanOfLineLayout& out) {
        // Extra height is split into five shares. Four go above the time block, the image row, the
        // diagram block and the threshold row; the fifth is left above the table.
        const double d = spare * 0.2;
        // Offsets are cumulative and the code adds their differences, so rounding does not build
        // up: a spare of 13 gives 2, 5, 7 and 10, thus gaps of 2, 3, 2 and 3.
        const auto offset = [d](int k) { return std::int32_t(d * k); };
        // The same object serves two passes, so each starts with a full set of empty rectangles.
        bars.items.assign(std::size_t(S::kCount), ControlRect{});
        auto& items = bars.items;
        std::int32_t y = 4;
        bars.title = rect(x0, y, {W, title.height});
        y = bars.title.bottom + g;
        // A label over two rows of label, slider and field; the rows' labels share a column.
        const auto rangeBlock = [&](int heading, int first, int second, int row, int shift) {
            y += shift;
            out.labels[std::size_t(heading)] = rect(x0, y, {W, label(heading).height});
            y = out.labels[std::size_t(heading)].bottom;
            // The wider of the two labels sets where both sliders begin, so the sliders line up.
            const std::int32_t column = std::max(label(first).width, label(second).width);
            for (int i = 0; i < 2; ++i) {
                const int l = i == 0 ? first : second;
                const std::int32_t h =
                    std::max({label(l).height, m.slider.height, m.rangeEdit.height});
                out.labels[std::size_t(l)] = centred(y, h, x0, label(l));
                const ControlRect edit = centred(y, h, x0 + W - m.rangeEdit.width, m.rangeEdit);
                const std::int32_t sliderLeft = x0 + column + g;
                // The end row is stored directly after the start row, so MeanOfLineRow must keep
                // each pair adjacent.
                out.edits[std::size_t(row + i)] = edit;
                // The slider takes what the label column and field leave: W = 300, a column of 30
                // and a field of 40 give 300 - 30 - 40 - 8 = 222.
                out.sliders[std::size_t(row + i)] =
                    centred(y, h, sliderLeft, {edit.left - g - sliderLeft, m.slider.height});
                y += h + g;
            }
            return y;
        };
        y = rangeBlock(L::kLine, L::kLineStart, L::kLineEnd, R::kLineStart, 0);
        y = rangeBlock(L::kTime, L::kTimeStart, L::kTimeEnd, R::kFirstTime, offset(1));
        y += offset(2) - offset(1);
        // Image strip, whole-image strip with a third of the spare width, tools the rest.
        const ControlSize image = strip(S::kImage), whole = strip(S::kWhole),
                          tools = strip(S::kTools);
        const std::int32_t stripHeight = std::max({image.height, whole.height, tools.height});
        // Not negative, since W is at least the sum of these three widths. With W = 200 and strips
        // of 50, 40 and 80, the spare 30 makes the whole-image strip 50 wide and the tools 100.
        const std::int32_t spareWidth = W - image.width - whole.width - tools.width;
        items[S::kImage] = centred(y, stripHeight, x0, image);
        const std::int32_t wholeWidth = whole.width + spareWidth / 3;
        items[S::kWhole] = centred(y, stripHeight, x0 + image.width, {wholeWidth, whole.height});
        items[S::kTools] = centred(y, stripHeight, x0 + image.width + wholeWidth,
                                   {W - image.width - wholeWidth, tools.height});
        y += stripHeight + g + offset(3) - offset(2);
        out.labels[L::kDiagram] = rect(x0, y, {W, label(L::kDiagram).height});
        y = out.labels[L::kDiagram].bottom;
        items[S::kDiagram] = rect(x0, y, {W, strip(S::kDiagram).height});
        y += strip(S::kDiagram).height + g + offset(4) - offset(3);
        const std::int32_t thresholdHeight =
            std::max(label(L::kThreshold).height, strip(S::kChannels).height);
        out.labels[L::kThreshold] = centred(y, thresholdHeight, x0, label(L::kThreshold));
        items[S::kChannels] =
            centred(y, thresholdHeight, x0 + label(L::kThreshold).width + g, strip(S::kChannels));
        y += thresholdHeight + g;
        // Shared by the low and high rows, so that their sliders start at the same x.
        const std::int32_t labelColumn = std::max(label(L::kLow).width, label(L::kHigh).width);
        const auto thresholdRow = [&](int l, int colorStrip, int row) {
            const ControlSize colour = strip(colorStrip);
            const std::int32_t h =
                std::max({label(l).height, m.slider.height, m.thresholdEdit.height, colour.height});
            out.labels[std::size_t(l)] = centred(y, h, x0, label(l));
            // The row is built from the right edge: colour button, then the field, and the slider
            // fills the space up to the label column.
            items[std::size_t(colorStrip)] = centred(y, h, x0 + W - colour.width, colour);
            const ControlRect edit =
                centred(y, h, x0 + W - colour.width - g - m.thresholdEdit.width, m.thresholdEdit);
            const std::int32_t sliderLeft = x0 + labelColumn + g;
            out.edits[std::size_t(row)] = edit;
            out.sliders[std::size_t(row)] =
                centred(y, h, sliderLeft, {edit.left - g - sliderLeft, m.slider.height});
            y += h + g;
        };
        thresholdRow(L::kLow, S::kLowColor, R::kLow);
        thresholdRow(L::kHigh, S::kHighColor, R::kHigh);
        // With spare height the table block is measured from the bottom and not from y, which
        // absorbs the fifth share and all rounding, so the pass ends exactly at minHeight.
        if (spare > 0)
            y = minHeight - 4 - strip(S::kTable).height - label(L::kTable).height;
        out.labels[L::kTable] = rect(x0, y, {W, label(L::kTable).height});
        y = out.labels[L::kTable].bottom;
        items[S::kTable] = rect(x0, y, {W, strip(S::kTable).height});
        return y + strip(S::kTable).height + 4;
    };
    BarColumnLayout bars;
    MeanOfLineLayout controls;
    // The first pass, without spare height, finds the height the content needs. Only a taller
    // minimum calls for a second pass, which overwrites every rectangle of the first.
    const std::int32_t needed = layOut(0, bars, controls);
    std::int32_t height = needed;
    if (minHeight > needed) {
        (void)layOut(minHeight - needed, bars, controls);
        height = minHeight;
    }
    // Has to be set before bars is moved into StoreLayout; the return value uses the locals for
    // the same reason.
    bars.size = {width, height};
    m_controlLayout = controls;
    StoreLayout(std::move(bars));
    return {width, height};
}

} // namespace ostra
