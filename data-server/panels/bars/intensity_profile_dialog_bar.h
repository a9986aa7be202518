// CIntensityProfileDialogBar: the bar of the intensity profile display (window type 13): how the
// 2.5-D relief of the x-t image is drawn (profiles, grid or filled; palette, profile distance and
// fill level), the channel shown, the line and time range analysed, whether a time slice
// (intensity along the line at one time point) or a spot slice (intensity over time at one line
// position) is drawn and where, the image and table switches, and the rectangle tool with its
// colour and width. The bar computes nothing: it keeps the settings consistent and tells the
// display of each change by its own commands 1136 (a range), 1137 (width or colour), 1138 (a
// channel) and 1139 (a slice mode or the slice), besides those of its buttons and fields.
//
// Invariants:
//  1. The slice controls are enabled exactly while Time Slice or Spot Slice is checked, and then
//     the slice lies in that mode's range ([time start, time end] or [line start, line end]).
//  2. Show Table is enabled exactly while a slice mode is on; Copy and Save Table only while Show
//     Table is checked too.
//  3. The fill level and palettes are disabled while "Grid" is checked, the profile distance
//     while "Filled" is.
#pragma once

#include <data-server/panels/bars/line_time_ranges.h>
#include <data-server/panels/bars/tool_dialog_bars.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace ostra {

struct ImageDimensions;

namespace IntensityProfileBarId {
inline constexpr std::int32_t kSelect = 1016;
inline constexpr std::int32_t kRectangle = 1018;
inline constexpr std::int32_t kProfileStyle = 1074;
inline constexpr std::int32_t kGridStyle = 1075;
inline constexpr std::int32_t kFilledStyle = 1076;
inline constexpr std::int32_t kLineColor = 1118;
inline constexpr std::int32_t kLineWidth = 1119;
inline constexpr std::int32_t kWholeImage = 1122;
inline constexpr std::int32_t kShowImage = 1123;
inline constexpr std::int32_t kTimeSlice = 1124;
inline constexpr std::int32_t kSpotSlice = 1125;
inline constexpr std::int32_t kFillLevelSlider = 1126;
inline constexpr std::int32_t kFillLevelEdit = 1127;
inline constexpr std::int32_t kLineStartEdit = 1128;
inline constexpr std::int32_t kLineStartSlider = 1129;
inline constexpr std::int32_t kLineEndEdit = 1130;
inline constexpr std::int32_t kLineEndSlider = 1131;
inline constexpr std::int32_t kTimeStartEdit = 1132;
inline constexpr std::int32_t kTimeStartSlider = 1133;
inline constexpr std::int32_t kTimeEndEdit = 1134;
inline constexpr std::int32_t kTimeEndSlider = 1135;
inline constexpr std::int32_t kRangeChanged = 1136;
inline constexpr std::int32_t kLineChanged = 1137;
inline constexpr std::int32_t kChannel = 1138;
// The slice field; also the notice that a slice mode was switched.
inline constexpr std::int32_t kSliceEdit = 1139;
inline constexpr std::int32_t kSliceSlider = 1140;
inline constexpr std::int32_t kShowTable = 1141;
inline constexpr std::int32_t kCopyTable = 1142;
inline constexpr std::int32_t kSaveTable = 1143;
inline constexpr std::int32_t kLineColorChosen = 1153;
inline constexpr std::int32_t kDistanceSlider = 1193;
inline constexpr std::int32_t kDistanceEdit = 1194;
inline constexpr std::int32_t kMonoPalette = 1195;
inline constexpr std::int32_t kRainbowPalette = 1196;
inline constexpr std::int32_t kSixStepPalette = 1197;
inline constexpr std::int32_t kLineWidthChosen = 1265;
} // namespace IntensityProfileBarId

// The strips, in the order the bar holds them (the tools first, as every tool bar).
namespace IntensityProfileStrip {
inline constexpr int kTools = 0;
inline constexpr int kStyle = 1;
inline constexpr int kPalette = 2;
inline constexpr int kChannels = 3;
inline constexpr int kViewTable = 4;
inline constexpr int kCount = 5;
} // namespace IntensityProfileStrip

// The seven numeric rows, top to bottom.
namespace IntensityProfileRow {
inline constexpr int kDistance = 0;
inline constexpr int kFillLevel = 1;
inline constexpr int kSlice = 2;
inline constexpr int kLineStart = 3;
inline constexpr int kLineEnd = 4;
inline constexpr int kTimeStart = 5;
inline constexpr int kTimeEnd = 6;
inline constexpr int kCount = 7;
} // namespace IntensityProfileRow

// One numeric row: its label's string, slider, field, and the text its field is measured on.
struct IntensityProfileRowSpec {
    std::int32_t labelId;
    std::int32_t sliderId;
    std::int32_t editId;
    const char* measureText;
};

// What the bar's window measured: each row's label, slider and field.
struct IntensityProfileMeasures {
    std::array<ControlSize, IntensityProfileRow::kCount> labels{}, sliders{}, edits{};
};

// Where each row's label, slider and field go (the title and strips: StripRect, TitleRect).
struct IntensityProfileLayout {
    std::array<ControlRect, IntensityProfileRow::kCount> labels{}, sliders{}, edits{};
};

class CIntensityProfileDialogBar final : public CToolStripDialogBar {
public:
    static constexpr std::int32_t kTitleId = 377; // "Intensity Profile"
    static constexpr std::int32_t kDefaultDistanceMaximum = 20;
    // The fill level's range until the first channel update, and the level counts of 12-bit and
    // other samples.
    static constexpr std::int32_t kInitialFillLevelMaximum = 4096;
    static constexpr std::int32_t k12BitFillLevels = 4096;
    static constexpr std::int32_t kOtherFillLevels = 256;
    static constexpr std::array<IntensityProfileRowSpec, IntensityProfileRow::kCount> kRows{{
        {378, IntensityProfileBarId::kDistanceSlider, IntensityProfileBarId::kDistanceEdit,
         "1000000"},
        {380, IntensityProfileBarId::kFillLevelSlider, IntensityProfileBarId::kFillLevelEdit,
         "1000"},
        {381, IntensityProfileBarId::kSliceSlider, IntensityProfileBarId::kSliceEdit, "1000000"},
        {382, IntensityProfileBarId::kLineStartSlider, IntensityProfileBarId::kLineStartEdit,
         "1000000"},
        {383, IntensityProfileBarId::kLineEndSlider, IntensityProfileBarId::kLineEndEdit,
         "1000000"},
        {384, IntensityProfileBarId::kTimeStartSlider, IntensityProfileBarId::kTimeStartEdit,
         "1000000"},
        {385, IntensityProfileBarId::kTimeEndSlider, IntensityProfileBarId::kTimeEndEdit,
         "1000000"},
    }};

    CIntensityProfileDialogBar();

    std::int32_t TitleId() const override { return kTitleId; }
    // Every button's picture and label, the palettes of the three palette buttons, and, while no
    // channels are known, the channel buttons from the recording's colour table.
    bool FillStrips(const IBarResources& resources) override;
    void SetMeasures(const IntensityProfileMeasures& measures) { m_measures = measures; }
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    const IntensityProfileLayout& ControlLayout() const { return m_controlLayout; }
    // Once the bar's window exists: the display state restored (channels, slice controls, tools,
    // table buttons, display style).
    bool OnCreated();
    void OnBarCommand(std::int32_t id) override;
    // After the user changed the value bound to `editId`: the range and slice coupling, 1136 for
    // a range, then the id goes to the display.
    void OnValueChanged(std::int32_t editId);

    // --- Operations of the display -------------------------------------------------------
    // The recording's line (pixel) and time-point counts; a new count makes its range whole.
    // (The mean-of-line bar calls the first SetLineLength.)
    void SetLineCount(std::int32_t n) { SetCount(RangeAxis::kLine, n); }
    void SetTimeCount(std::int32_t n) { SetCount(RangeAxis::kTime, n); }
    // 0-based first indexes and exclusive ends, shown 1-based; they post nothing.
    void SetLineStart(std::int32_t index) { SetRangeValue(RangeAxis::kLine, true, index); }
    void SetLineEnd(std::int32_t index) { SetRangeValue(RangeAxis::kLine, false, index); }
    void SetTimeStart(std::int32_t index) { SetRangeValue(RangeAxis::kTime, true, index); }
    void SetTimeEnd(std::int32_t index) { SetRangeValue(RangeAxis::kTime, false, index); }
    // The channel buttons and the fill level's range; false when the names cannot be had.
    bool SetChannels(std::uint32_t count, const ImageDimensions* dimensions);
    void SetProfileDistance(std::int32_t distance);
    void SetProfileDistanceMax(std::int32_t maximum);
    void SetLineWidth(std::int32_t width);
    void SetLineColor(std::uint32_t color);
    int SelectSelectionTool() { return SetCheck(IntensityProfileBarId::kSelect, true); }
    int SelectRectangleTool() { return SetCheck(IntensityProfileBarId::kRectangle, true); }
    void ClearTools() { UncheckAllTools(); }
    int IsSelectionTool() const { return IsChecked(IntensityProfileBarId::kSelect); }
    int IsRectangleTool() const { return IsChecked(IntensityProfileBarId::kRectangle); }
    int IsNoTool() const;
    int IsShowImage() const { return IsChecked(IntensityProfileBarId::kShowImage); }
    int IsTimeSlice() const { return IsChecked(IntensityProfileBarId::kTimeSlice); }
    int IsSpotSlice() const { return IsChecked(IntensityProfileBarId::kSpotSlice); }
    int IsShowTable() const { return IsChecked(IntensityProfileBarId::kShowTable); }
    // 1195, 1196 or 1197; 0 when no palette button is checked.
    std::int32_t GetPalette() const;
    // (maximum − level) / maximum; 0 for a maximum below 1.
    double GetFillLevelFraction() const;

    // --- What the display reads ------------------------------------------------------------
    std::int32_t ProfileDistance() const { return m_values[IntensityProfileRow::kDistance]; }
    std::int32_t ProfileDistanceMax() const { return m_distanceMaximum; }
    std::int32_t FillLevel() const { return m_values[IntensityProfileRow::kFillLevel]; }
    std::int32_t FillLevelMax() const { return m_fillLevelMaximum; }
    std::int32_t Slice() const { return m_values[IntensityProfileRow::kSlice]; }
    std::int32_t TimeSliceIndex() const { return m_timeSliceIndex; }
    std::int32_t SpotSliceIndex() const { return m_spotSliceIndex; }
    std::int32_t LineStart() const { return m_ranges.Start(RangeAxis::kLine); }
    std::int32_t LineEnd() const { return m_ranges.End(RangeAxis::kLine); }
    std::int32_t LineCount() const { return m_ranges.Count(RangeAxis::kLine); }
    std::int32_t TimeStart() const { return m_ranges.Start(RangeAxis::kTime); }
    std::int32_t TimeEnd() const { return m_ranges.End(RangeAxis::kTime); }
    std::int32_t TimeCount() const { return m_ranges.Count(RangeAxis::kTime); }
    std::uint32_t ChannelCount() const { return m_channelCount; }
    std::uint32_t SelectedChannel() const { return m_selectedChannel; }
    std::int32_t LineWidth() const { return m_ranges.LineWidth(); }
    std::uint32_t LineColor() const { return m_ranges.LineColor(); }

    // --- Handlers --------------------------------------------------------------------------
    void OnDisplayStyle();
    void OnChannel();
    void OnShowImage();
    void OnTimeSlice() { OnSliceMode(RangeAxis::kTime); }
    void OnSpotSlice() { OnSliceMode(RangeAxis::kLine); }
    void OnShowTable();
    void OnWholeImage();

    // --- State the window shows ------------------------------------------------------------
    // The variable bound to the row's field and slider, its range now, and whether the row can
    // be used.
    std::int32_t* RowVariable(int row);
    std::int32_t RowMinimum(int row) const;
    std::int32_t RowMaximum(int row) const;
    bool IsRowEnabled(int row) const;
    const std::deque<std::string>& ChannelNames() const { return m_channelNames; }
    std::int32_t LineWidthBitmap() const { return CLineTimeRanges::WidthBitmap(LineWidth()); }
    // Counted up whenever a bound value, a range or a row's use changed from the bar's side.
    int ValueRevision() const { return m_ranges.Revision() + m_revision; }

private:
    void SetCount(RangeAxis axis, std::int32_t n);
    void SetRangeValue(RangeAxis axis, bool start, std::int32_t index);
    // The slice mode of the axis (Spot Slice for the line, Time Slice for the time) switched.
    void OnSliceMode(RangeAxis axis);
    // While the axis's slice mode is on: the slice range becomes the axis's range and the mode's
    // remembered index takes the clamped slice.
    void FollowSlice(RangeAxis axis);
    void ClampSlice();
    void EnableSliceAndTable();
    void Changed();

    IntensityProfileMeasures m_measures;
    IntensityProfileLayout m_controlLayout;
    CLineTimeRanges m_ranges;
    // Distance, fill level and slice, in row order; the range rows live in m_ranges.
    std::array<std::int32_t, 3> m_values{1, 0, 1};
    std::int32_t m_distanceMaximum = kDefaultDistanceMaximum;
    std::int32_t m_fillLevelMaximum = kInitialFillLevelMaximum;
    std::int32_t m_fillLevelRangeMaximum = kInitialFillLevelMaximum;
    // The slice's range once a slice mode set it; before that 1 … time count.
    bool m_sliceRangeSet = false;
    std::int32_t m_sliceMinimum = 1;
    std::int32_t m_sliceMaximum = 1;
    std::int32_t m_timeSliceIndex = -1;
    std::int32_t m_spotSliceIndex = -1;
    std::uint32_t m_channelCount = 0;
    std::uint32_t m_selectedChannel = 0;
    std::deque<std::string> m_channelNames;
    bool m_sliceEnabled = false;
    bool m_fillLevelEnabled = true;
    bool m_distanceEnabled = true;
    int m_revision = 0;
};

} // namespace ostra
