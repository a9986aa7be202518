// CHistogramDialogBar: the bar of the histogram display: how the histogram is computed and shown
// (step, skipping black, white and the lowest 4 %, the value table) and the area measurement (a
// channel, drawing tools or an ink mask, a low and a high threshold with a colour each, and the
// area, mean and standard deviation the display measured). The line width, the three colours and
// the mask mode are kept in the profile section "HistogramFlags", read by FillStrips and written
// at each change; step, thresholds and channel live in the bar only.
//
// Invariants:
//  1. levels is 256 or 4096, and 0 <= thresholdLow, thresholdHigh <= levels - 1 after every
//     change the bar makes (typed values are held to that range by their binding).
//  2. After a value change of either threshold, thresholdLow <= thresholdHigh.
//  3. The channel strip holds one radio button per channel when there are two or more, none for
//     one; selectedChannel < channelCount whenever channelCount > 0.
//
// The two-channel (scatter) mode: "Scatter" (1513, on the options strip, enabled for two
// channels or more) shows the scatter diagram in place of the frequency diagrams. While it is
// down the bar shows the two source channels, the display of masked pixels and the three colours
// (source 1, source 2, mask), the mask-complement strip ("Invert Mask", 1245) and the nine lines
// of the scatter statistics in place of the thresholds, their colours and the channel buttons;
// the tools strip stays, for the region drawn on the scatter diagram.
#pragma once

#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/dialog_bar_with_pipes.h>
#include <data-server/panels/bars/histogram_bar_layout.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ostra {

namespace HistogramBarId {
inline constexpr std::int32_t kArea = 1401;
inline constexpr std::int32_t kSkipBlack = 1212;
inline constexpr std::int32_t kSkip4Percent = 1213;
inline constexpr std::int32_t kSkipWhite = 1214;
inline constexpr std::int32_t kShowTable = 1216;
inline constexpr std::int32_t kCopyTable = 1217;
inline constexpr std::int32_t kSaveTable = 1218;
inline constexpr std::int32_t kCopyValues = 1402;
inline constexpr std::int32_t kSelection = 1016;
inline constexpr std::int32_t kRectangle = 1018;
inline constexpr std::int32_t kClosedPolyline = 1019;
inline constexpr std::int32_t kCircle = 1021;
inline constexpr std::int32_t kClosedFreeShape = 1022;
inline constexpr std::int32_t kEllipse = 1024;
inline constexpr std::int32_t kDelete = 1028;
inline constexpr std::int32_t kFloodFill = 1032;
inline constexpr std::int32_t kClearMask = 1033;
inline constexpr std::int32_t kLineWidth = 1403;
inline constexpr std::int32_t kColor = 1404;
inline constexpr std::int32_t kMaskMode = 1409;
inline constexpr std::int32_t kChannel = 1451;
inline constexpr std::int32_t kScatter = 1513;
inline constexpr std::int32_t kInverseMask = 1245;
// The two-channel mode's lists and colour swatches: the colocalisation bar's.
using ColocalisationBarControl::kMaskColor;
using ColocalisationBarControl::kMaskDisplayList;
using ColocalisationBarControl::kSource1Color;
using ColocalisationBarControl::kSource1List;
using ColocalisationBarControl::kSource2Color;
using ColocalisationBarControl::kSource2List;
inline constexpr std::int32_t kStepEdit = 1219;
inline constexpr std::int32_t kStepSlider = 1405;
inline constexpr std::int32_t kLowEdit = 1233;
inline constexpr std::int32_t kLowSlider = 1234;
inline constexpr std::int32_t kHighEdit = 1236;
inline constexpr std::int32_t kHighSlider = 1237;
inline constexpr std::int32_t kFirstLineWidthItem = 1347; // 1347 ... 1352: widths 1 ... 6
inline constexpr std::int32_t kFirstLineWidthBitmap = 6017;
} // namespace HistogramBarId

// The bar's strips, in the order the bar holds them.
enum class HistogramStrip : int { Options, Tools, LowColor, HighColor, Channels, InverseMask };

// The texts the bar draws.
namespace HistogramBarText {
inline constexpr std::int32_t kTitle = 129;     // "Histogram"
inline constexpr std::int32_t kStep = 1219;     // "Step "
inline constexpr std::int32_t kThreshold = 602; // "Threshold"
inline constexpr std::int32_t kLow = 600;       // "Low"
inline constexpr std::int32_t kHigh = 601;      // "High"
inline constexpr std::int32_t kSource1 = 171;   // "Source 1"
inline constexpr std::int32_t kSource2 = 172;   // "Source 2"
inline constexpr std::int32_t kMask = 173;      // "Mask"
inline constexpr std::int32_t kRgb = 269;       // "RGB", the first item of the masked-pixel list
inline constexpr std::int32_t kOverlay = 114;   // "Overlay", its second
} // namespace HistogramBarText

// The 20 colours of the bar's colour drop-downs, four rows of five.
inline constexpr std::array<std::uint32_t, 20> kHistogramColorPalette{
    0x00FFFF, 0x00C0C0, 0x00FF00, 0x00C000, 0x008000, 0x0000FF, 0x0000C0,
    0x000080, 0x800080, 0xFF00FF, 0xFFFF00, 0x808000, 0xFF0000, 0xC00000,
    0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};

// The result lines of an area measurement: "Mean = %ld", "Standard deviation = %ld" (both
// truncated) and the area in mm x mm above 1e-8 square metres, else in µm x µm. The lines end at
// the first that cannot be formatted (a mean or deviation that is no 32-bit number, a text longer
// than a line holds).
std::vector<std::string> HistogramResultLines(double area, double deviation, double mean);

class CHistogramDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr const char* kProfileSection = "HistogramFlags";
    static constexpr std::int32_t kMinimumStep = 1;
    static constexpr std::int32_t kMaximumStep = 64;

    struct ScatterResults {
        double area = 0;
        double deviation1 = 0;
        double deviation2 = 0;
        double mean1 = 0;
        double mean2 = 0;
        std::int32_t matching = 0;
        std::int32_t differing = 0;
    };

    CHistogramDialogBar();

    // Checks the pictures and texts, then selects the line width, the colours and the mask mode
    // stored in the profile (a stored value outside its range reads as the default).
    bool FillStrips(const IBarResources& resources) override;
    std::int32_t TitleId() const override { return HistogramBarText::kTitle; }

    // ---- what the display calls -----------------------------------------------------------------
    void SetStep(std::int32_t step);
    // With no channel buttons yet: as many as the document's colour table names.
    void TakeChannelsFromTable();
    // Rebuilds the channel buttons from the document's colour table (kept channel, levels of the
    // checked channel); false when the table or a name cannot be had, the buttons added so far
    // staying and the channel count unchanged.
    bool SetChannelCount(std::int32_t channels);
    void SetAreaResults(double area, double deviation, double mean);
    void GetAreaResults(double& area, double& deviation, double& mean) const;
    // The lines the result area shows: the scatter statistics in the scatter mode (with the
    // sources' names), else the area results while "Area" is down, none otherwise.
    std::vector<std::string> ResultLines() const;

    int IsAreaMode() const { return IsChecked(HistogramBarId::kArea); }
    int IsSkipBlack() const { return IsChecked(HistogramBarId::kSkipBlack); }
    int IsSkip4Percent() const { return IsChecked(HistogramBarId::kSkip4Percent); }
    int IsSkipWhite() const { return IsChecked(HistogramBarId::kSkipWhite); }
    int IsTableShown() const { return IsChecked(HistogramBarId::kShowTable); }
    int IsMaskMode() const { return IsChecked(HistogramBarId::kMaskMode); }
    int IsSelectionTool() const { return IsChecked(HistogramBarId::kSelection); }
    int IsRectangleTool() const { return IsChecked(HistogramBarId::kRectangle); }
    int IsCircleTool() const { return IsChecked(HistogramBarId::kCircle); }
    int IsFloodFill() const { return IsChecked(HistogramBarId::kFloodFill); }
    // No drawing tool is down and flood fill is not checked.
    int IsNoToolSelected() const;
    int IsScatterMode() const { return IsChecked(HistogramBarId::kScatter); }
    // "Invert Mask": counted only while its strip is shown, in the scatter mode.
    int IsInverseMask() const {
        return IsScatterMode() != 0 ? IsChecked(HistogramBarId::kInverseMask) : 0;
    }
    // The drawing tool that is down (1016 ... 1024 or 1032), 0 for none.
    std::int32_t GetDrawingTool() const;

    void SelectSelectionTool();
    void SelectFloodFill();
    void DeselectTools();

    std::uint32_t GetDrawingColor() const { return m_drawingColor; }
    std::uint32_t GetThresholdLowColor() const { return m_lowColor; }
    std::uint32_t GetThresholdHighColor() const { return m_highColor; }
    // 1 ... 6.
    std::int32_t GetLineWidth() const { return m_lineWidthIndex + 1; }
    std::int32_t GetLineWidthIndex() const { return m_lineWidthIndex; }

    std::int32_t Step() const { return m_step; }
    std::int32_t ThresholdLow() const { return m_thresholdLow; }
    std::int32_t ThresholdHigh() const { return m_thresholdHigh; }
    std::int32_t Levels() const { return m_levels; }
    std::int32_t ChannelCount() const { return m_channelCount; }
    std::int32_t SelectedChannel() const { return m_selectedChannel; }
    // The channel names of the last SetChannelCount (the source lists of the two-channel mode).
    const std::deque<std::string>& ChannelNames() const { return m_channelNames; }

    // The variables the window binds to its edits and sliders.
    std::int32_t* StepVariable() { return &m_step; }
    std::int32_t* ThresholdLowVariable() { return &m_thresholdLow; }
    std::int32_t* ThresholdHighVariable() { return &m_thresholdHigh; }

    // ---- two-channel mode ----------------------------------------------------------------------
    // Colours stored and shown on swatch 1242 or 1243 (the display sets them; a swatch choice
    // arrives through OnSource1Color and OnSource2Color).
    void SetSource1Color(std::uint32_t color);
    void SetSource2Color(std::uint32_t color);
    std::uint32_t GetSource1Color() const { return m_source1Color; }
    std::uint32_t GetSource2Color() const { return m_source2Color; }
    std::uint32_t GetMaskColor() const { return m_maskColor; }
    // A swatch's choice: stored; the window tells the frame.
    void OnSource1Color(std::uint32_t color) { SetSource1Color(color); }
    void OnSource2Color(std::uint32_t color) { SetSource2Color(color); }
    void OnMaskColor(std::uint32_t color);
    // A list's choice: the source channel (the list's index), or the masked-pixel display (1 for
    // any item but the first, "RGB").
    void OnSource1Channel(std::int32_t index);
    void OnSource2Channel(std::int32_t index);
    std::int32_t Source1Channel() const { return m_source1; }
    std::int32_t Source2Channel() const { return m_source2; }
    void OnMaskDisplay(std::int32_t index);
    std::int32_t MaskDisplay() const { return m_maskDisplay; }
    void SetScatterResults(const ScatterResults& results);
    const ScatterResults& GetScatterResults() const { return m_scatter; }
    // Shown while the scatter mode is on: the lists, swatches, labels and the mask complement.
    bool AreScatterControlsShown() const { return m_scatterShown; }

    // ---- what the window feeds in ------------------------------------------------------------
    // The bar's own handler of a button command whose check the strip has already changed.
    void OnCommand(std::int32_t id);
    // Click as a user makes it, then the bar's handler.
    bool UserClick(std::int32_t id);
    // A click on the channel button at `index` (they share one id): checks it and runs
    // OnChannelButton, which alone tells the frame, and only when the channel changed.
    bool ClickChannel(int index);
    // A drop-down choice: the line-width index (0 ... 5).
    void OnLineWidth(std::int32_t index);
    // A colour choice on one of the three 1404 drop-downs: all three are stored.
    void OnColorChosen(std::uint32_t drawing, std::uint32_t low, std::uint32_t high);
    // A bound value changed by the user (edit, step key or slider): the other threshold follows;
    // the id (1219, 1233 or 1236) is posted to the frame. The edit id whose binding must be shown
    // again, 0 for none.
    std::int32_t OnThresholdChanged(std::int32_t editId);
    // Enabling and showing by "Area", "Show Table" and the mask mode.
    void UpdateControls();
    // Reads the checked channel: levels and threshold ranges from the image container when it
    // can be had, and 1451 posted when the channel changed.
    void OnChannelButton();

    // Shown while "Area" is down outside the scatter mode: the threshold fields, sliders and
    // colour strips. The tools strip is shown with them and in the scatter mode.
    bool AreThresholdsShown() const { return m_thresholdsShown; }
    bool AreToolsShown() const { return m_toolsShown; }
    bool IsChannelStripShown() const { return m_channelStripShown; }

    // The layout of the measured controls for at least (width, height); kept for the window.
    void SetMeasuredControls(const HistogramBarSizes& sizes) { m_sizes = sizes; }
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    const HistogramBarLayout& Layout() const { return m_layout; }
    // The layout for a size without keeping it (the window's own size, while size hints ask
    // for others).
    HistogramBarLayout LayoutFor(int width, int height) const;

private:
    ToolbarStripModel& StripAt(HistogramStrip strip) { return Strip(static_cast<int>(strip)); }
    const ToolbarStripModel& StripAt(HistogramStrip strip) const {
        return Strip(static_cast<int>(strip));
    }
    void UncheckDrawingTools();
    bool HasChannelButtons() const { return StripAt(HistogramStrip::Channels).Count() > 0; }
    void ClampThresholds();
    void ChooseSourceChannels(const class CChannelColorTable& table);

    std::int32_t m_step = 1;
    std::int32_t m_levels = 4096;
    std::int32_t m_thresholdLow = 0;
    std::int32_t m_thresholdHigh = 4095;
    double m_area = 0;
    double m_deviation = 0;
    double m_mean = 0;
    std::int32_t m_channelCount = 0;
    std::int32_t m_selectedChannel = 0;
    std::deque<std::string> m_channelNames; // the channel buttons' labels point into it
    std::int32_t m_lineWidthIndex = 3;
    std::uint32_t m_drawingColor = 0x00FF00;
    std::uint32_t m_lowColor = 0xFF0000;
    std::uint32_t m_highColor = 0x0000FF;
    bool m_areaShown = false;
    bool m_thresholdsShown = false;
    bool m_channelStripShown = false;
    bool m_scatterShown = false;
    bool m_toolsShown = false;
    std::uint32_t m_source1Color = 0x0000FF;
    std::uint32_t m_source2Color = 0x00FF00;
    std::uint32_t m_maskColor = 0xFFFFFF;
    std::int32_t m_source1 = 0;
    std::int32_t m_source2 = 0;
    std::int32_t m_maskDisplay = 0;
    ScatterResults m_scatter;
    HistogramBarSizes m_sizes;
    HistogramBarLayout m_layout;
};

// The scatter results in the form the colocalisation display's texts take them.
ColocalisationResults AsColocalisationResults(const CHistogramDialogBar::ScatterResults& results);

} // namespace ostra
