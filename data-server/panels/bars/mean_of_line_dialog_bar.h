// CMeanOfLineDialogBar: the bar of the mean-of-line display (window type 19): the part of the
// scanned line and the time range it evaluates, typed or drawn as a rectangle in the x-t image,
// with the rectangle's width and colour; how the diagrams are built (all in one or one per
// channel, colours or symbols, mean or length over threshold); a lower and an upper threshold per
// channel with the colours of the pixels below and above them; and the image and table switches.
//
// The display pushes the channel count, line length and time count on every update and the drawn
// rectangle's corners; it reads the ranges, width, colours, channel and thresholds, and hears the
// bar's own commands 1071 (width or colour), 1072 (a range), 1156 (a threshold colour) and 1159
// (a channel) besides those of the buttons and fields.
//
// Invariants:
//  1. 1016, 1018, 1050 and 1051 are enabled exactly while Show Image is checked.
//  2. Copy and Save Table are enabled only while Show Table is checked and enabled.
#pragma once

#include <data-server/panels/bars/channel_thresholds.h>
#include <data-server/panels/bars/line_time_ranges.h>
#include <data-server/panels/bars/tool_dialog_bars.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace ostra {

class CImageContainer;

namespace MeanOfLineBarId {
inline constexpr std::int32_t kSelect = 1016;
inline constexpr std::int32_t kRectangle = 1018;
inline constexpr std::int32_t kLineWidth = 1050;
inline constexpr std::int32_t kLineColor = 1051;
inline constexpr std::int32_t kLowColor = 1052;
inline constexpr std::int32_t kHighColor = 1053;
inline constexpr std::int32_t kAllInOne = 1054;
inline constexpr std::int32_t kPerChannel = 1055;
inline constexpr std::int32_t kLength = 1056;
inline constexpr std::int32_t kMean = 1057;
inline constexpr std::int32_t kShowImage = 1058;
inline constexpr std::int32_t kLineStartEdit = 1059;
inline constexpr std::int32_t kLineStartSlider = 1060;
inline constexpr std::int32_t kLineEndEdit = 1061;
inline constexpr std::int32_t kLineEndSlider = 1062;
inline constexpr std::int32_t kLastTimeEdit = 1063;
inline constexpr std::int32_t kLastTimeSlider = 1064;
inline constexpr std::int32_t kFirstTimeEdit = 1065;
inline constexpr std::int32_t kFirstTimeSlider = 1066;
inline constexpr std::int32_t kShowTable = 1067;
inline constexpr std::int32_t kCopyTable = 1068;
inline constexpr std::int32_t kSaveTable = 1069;
inline constexpr std::int32_t kLineChanged = 1071;
inline constexpr std::int32_t kRangeChanged = 1072;
inline constexpr std::int32_t kWholeImage = 1073;
inline constexpr std::int32_t kMono = 1120;
inline constexpr std::int32_t kLowEdit = 1149;
inline constexpr std::int32_t kLowSlider = 1150;
inline constexpr std::int32_t kHighEdit = 1151;
inline constexpr std::int32_t kHighSlider = 1152;
inline constexpr std::int32_t kLineColorChosen = 1153;
inline constexpr std::int32_t kThresholdColorsChanged = 1156;
inline constexpr std::int32_t kLowColorChosen = 1157;
inline constexpr std::int32_t kHighColorChosen = 1158;
inline constexpr std::int32_t kChannel = 1159;
inline constexpr std::int32_t kLineWidthChosen = 1265;
} // namespace MeanOfLineBarId

// The strips, in the order the bar holds them (the tools first, as every tool bar).
namespace MeanOfLineStrip {
inline constexpr int kTools = 0;
inline constexpr int kDiagram = 1;
inline constexpr int kChannels = 2;
inline constexpr int kLowColor = 3;
inline constexpr int kHighColor = 4;
inline constexpr int kTable = 5;
inline constexpr int kImage = 6;
inline constexpr int kWhole = 7;
inline constexpr int kCount = 8;
} // namespace MeanOfLineStrip

// The labels besides the title, and their string ids.
namespace MeanOfLineLabel {
inline constexpr int kLine = 0;
inline constexpr int kLineStart = 1;
inline constexpr int kLineEnd = 2;
inline constexpr int kTime = 3;
inline constexpr int kTimeStart = 4;
inline constexpr int kTimeEnd = 5;
inline constexpr int kDiagram = 6;
inline constexpr int kThreshold = 7;
inline constexpr int kLow = 8;
inline constexpr int kHigh = 9;
inline constexpr int kTable = 10;
inline constexpr int kCount = 11;
inline constexpr std::array<std::int32_t, kCount> kTextIds = {371, 373, 374, 372, 375, 376,
                                                              366, 367, 368, 369, 370};
} // namespace MeanOfLineLabel

// The six value rows: four ranges and two thresholds, each a field and a slider.
namespace MeanOfLineRow {
inline constexpr int kLineStart = 0;
inline constexpr int kLineEnd = 1;
inline constexpr int kFirstTime = 2;
inline constexpr int kLastTime = 3;
inline constexpr int kLow = 4;
inline constexpr int kHigh = 5;
inline constexpr int kCount = 6;
} // namespace MeanOfLineRow

// What the bar's window measures of the controls that are not strips.
struct MeanOfLineMeasures {
    ControlSize rangeEdit, thresholdEdit, slider;
    std::array<ControlSize, MeanOfLineLabel::kCount> labels{};
};

// Where the labels, fields and sliders go (the title and strips: StripRect, TitleRect).
struct MeanOfLineLayout {
    std::array<ControlRect, MeanOfLineLabel::kCount> labels{};
    std::array<ControlRect, MeanOfLineRow::kCount> edits{};
    std::array<ControlRect, MeanOfLineRow::kCount> sliders{};
};

class CMeanOfLineDialogBar final : public CToolStripDialogBar {
public:
    static constexpr std::int32_t kTitleId = 365; // "Mean of Line"
    // Each row's field and slider, in MeanOfLineRow order.
    static constexpr std::array<std::int32_t, MeanOfLineRow::kCount> kRowEdits{
        MeanOfLineBarId::kLineStartEdit, MeanOfLineBarId::kLineEndEdit,
        MeanOfLineBarId::kFirstTimeEdit, MeanOfLineBarId::kLastTimeEdit,
        MeanOfLineBarId::kLowEdit,       MeanOfLineBarId::kHighEdit};
    static constexpr std::array<std::int32_t, MeanOfLineRow::kCount> kRowSliders{
        MeanOfLineBarId::kLineStartSlider, MeanOfLineBarId::kLineEndSlider,
        MeanOfLineBarId::kFirstTimeSlider, MeanOfLineBarId::kLastTimeSlider,
        MeanOfLineBarId::kLowSlider,       MeanOfLineBarId::kHighSlider};

    CMeanOfLineDialogBar();

    std::int32_t TitleId() const override { return kTitleId; }
    bool FillStrips(const IBarResources& resources) override;
    void SetMeasures(const MeanOfLineMeasures& measures) { m_measures = measures; }
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    const MeanOfLineLayout& ControlLayout() const { return m_controlLayout; }
    // Once the bar's window exists: the width and colours shown, the channels applied, the table
    // and image rules run (Show Image starts unchecked, so the tools start disabled).
    void OnCreated();
    void OnBarCommand(std::int32_t id) override;
    // After the user changed the value bound to the field `editId` (typed, stepped or slid): the
    // ranges' and thresholds' coupling, then 1072 for a range, then the id goes to the display.
    void OnValueChanged(std::int32_t editId);

    // --- Operations of the display -------------------------------------------------------
    // The channel count and the display's image (each channel's sample type), or none; false
    // when the channel names cannot be had (the thresholds stay as they were).
    bool SetChannels(std::uint32_t count, CImageContainer* image);
    // The samples per line (the intensity profile display calls its counterpart SetLineCount).
    void SetLineLength(std::int32_t n) { SetCount(RangeAxis::kLine, n); }
    void SetTimeCount(std::int32_t n) { SetCount(RangeAxis::kTime, n); }
    // The drawn rectangle's corners: 0-based first indexes and exclusive ends.
    void SetLineStart(std::int32_t index);
    void SetLineEnd(std::int32_t index);
    void SetFirstTime(std::int32_t index);
    void SetLastTime(std::int32_t index);
    void EnableTable(bool on);
    int IsShowTableChecked() const { return IsChecked(MeanOfLineBarId::kShowTable); }
    // The intensity profile display's names for these are IsShowImage and IsAllInOne.
    int IsShowImageChecked() const { return IsChecked(MeanOfLineBarId::kShowImage); }
    int SelectFirstTool() { return SetCheck(MeanOfLineBarId::kSelect, true); }
    int SelectSecondTool() { return SetCheck(MeanOfLineBarId::kRectangle, true); }
    int IsFirstToolChecked() const { return IsChecked(MeanOfLineBarId::kSelect); }
    int IsSecondToolChecked() const { return IsChecked(MeanOfLineBarId::kRectangle); }
    int IsNoToolChecked() const;
    int IsAllInOneDiagram() const { return CheckedDiagram() == MeanOfLineBarId::kAllInOne; }
    int IsDiagramPerChannel() const { return CheckedDiagram() == MeanOfLineBarId::kPerChannel; }
    int IsSymbolMode() const { return IsChecked(MeanOfLineBarId::kMono); }
    int IsLengthMode() const;
    std::int32_t GetLowThreshold(std::uint32_t channel) const {
        return m_thresholds.GetLowThreshold(channel);
    }
    std::int32_t GetHighThreshold(std::uint32_t channel) const {
        return m_thresholds.GetHighThreshold(channel);
    }

    // --- What the display reads ------------------------------------------------------------
    std::int32_t LineStart() const { return m_ranges.Start(RangeAxis::kLine); }
    std::int32_t LineEnd() const { return m_ranges.End(RangeAxis::kLine); }
    std::int32_t LineLength() const { return m_ranges.Count(RangeAxis::kLine); }
    std::int32_t FirstTime() const { return m_ranges.Start(RangeAxis::kTime); }
    std::int32_t LastTime() const { return m_ranges.End(RangeAxis::kTime); }
    std::int32_t TimeCount() const { return m_ranges.Count(RangeAxis::kTime); }
    std::int32_t LineWidth() const { return m_ranges.LineWidth(); }
    std::uint32_t LineColor() const { return m_ranges.LineColor(); }
    std::uint32_t CurrentChannel() const { return m_thresholds.CurrentChannel(); }
    std::uint32_t ThresholdLowColor() const { return m_lowColor; }
    std::uint32_t ThresholdHighColor() const { return m_highColor; }

    // --- Handlers and setters --------------------------------------------------------------
    void OnShowImage();
    void OnShowTable() { EnableTable(IsEnabled(MeanOfLineBarId::kShowTable) != 0); }
    void OnWholeImage();
    void OnChannelButton();
    void SetLineWidth(std::int32_t width);
    void SetLineColor(std::uint32_t color);
    void SetThresholdLowColor(std::uint32_t color);
    void SetThresholdHighColor(std::uint32_t color);

    // --- State the window shows ------------------------------------------------------------
    CLineTimeRanges& Ranges() { return m_ranges; }
    CChannelThresholds& Thresholds() { return m_thresholds; }
    const CChannelThresholds& Thresholds() const { return m_thresholds; }
    const std::deque<std::string>& ChannelNames() const { return m_channelNames; }
    std::int32_t LineWidthBitmap() const { return CLineTimeRanges::WidthBitmap(LineWidth()); }
    // Counted up whenever a bound value or range changed from the bar's side.
    int ValueRevision() const { return m_ranges.Revision() + m_thresholdRevision; }

private:
    void SetCount(RangeAxis axis, std::int32_t n);
    std::int32_t CheckedDiagram() const;
    void StoreThresholds();

    MeanOfLineMeasures m_measures;
    MeanOfLineLayout m_controlLayout;
    CLineTimeRanges m_ranges;
    CChannelThresholds m_thresholds;
    std::deque<std::string> m_channelNames;
    std::uint32_t m_lowColor;
    std::uint32_t m_highColor;
    int m_thresholdRevision = 0;
};

} // namespace ostra
