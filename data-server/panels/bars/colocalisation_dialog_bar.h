// CColocalisationDialogBar: the "Colocalisation" bar of the colocalisation display: the two
// source channels and their colours, how masked pixels are shown, the mask's colour, the drawing
// tools of the mask region and its complement, the zoom of the scatter diagram, and the results
// of the last computation. The drawing tools are the bar's tool strip.
//
// The two channel lists are the bar's state: their items are the names of channels
// 0 ... count - 1, their selections the source channels, or none while a stored source is not
// below the count.
#pragma once

#include <data-server/panels/bars/tool_dialog_bars.h>

#include <string>
#include <vector>

namespace ostra {

namespace ColocalisationBarControl {
inline constexpr std::int32_t kSelectionTool = 1016;
inline constexpr std::int32_t kRectangleTool = 1018;
inline constexpr std::int32_t kClosedPolylineTool = 1019;
inline constexpr std::int32_t kCircleTool = 1021;
inline constexpr std::int32_t kClosedFreeShapeTool = 1022;
inline constexpr std::int32_t kEllipseTool = 1024;
inline constexpr std::int32_t kDeleteElements = 1028;
inline constexpr std::int32_t kFloodFill = 1032;
inline constexpr std::int32_t kClearMask = 1033;
inline constexpr std::int32_t kSource1List = 1239;
inline constexpr std::int32_t kSource2List = 1240;
inline constexpr std::int32_t kMaskDisplayList = 1241;
inline constexpr std::int32_t kSource1Color = 1242;
inline constexpr std::int32_t kSource2Color = 1243;
inline constexpr std::int32_t kMaskColor = 1244;
inline constexpr std::int32_t kInvertMask = 1245;
inline constexpr std::int32_t kZoomIn = 1247;
inline constexpr std::int32_t kZoomOut = 1248;
} // namespace ColocalisationBarControl

struct ColocalisationResults {
    double area = 0; // square metres
    double standardDeviation1 = 0;
    double standardDeviation2 = 0;
    double mean1 = 0;
    double mean2 = 0;
    std::int32_t matchingPixels = 0;
    std::int32_t differingPixels = 0;
};

// The matching pixels in percent of all, cut toward zero; 0 when there are no pixels.
long ColocalisationMatchPercent(const ColocalisationResults& results);
// An area in square metres as the bar writes it: above 1e-8 in square millimetres
// ("%.4lf mm x mm"), else in square micrometres ("%.2lf µm x µm").
std::string ColocalisationAreaText(double area);
// A mean or deviation as the whole number shown, cut toward zero (0 for a value that is not
// finite).
long ColocalisationWholeNumber(double value);

// The nine result lines the bar shows, with the two sources' names.
std::vector<std::string> ColocalisationResultLines(const ColocalisationResults& results,
                                                   const std::string& source1Name,
                                                   const std::string& source2Name);

// The sizes the bar's window measured on creation, besides title and strips.
struct ColocalisationBarSizes {
    ControlSize list;   // the widest of the three lists
    ControlSize swatch; // the widest of the three swatches
    ControlSize results;
    ControlSize source1Label;
    ControlSize source2Label;
    ControlSize maskLabel;
    ControlSize zoomLabel;
};

// Where the window puts its controls.
struct ColocalisationBarLayout {
    ControlRect results;
    ControlRect source1Label;
    ControlRect source1List;
    ControlRect source1Swatch;
    ControlRect source2Label;
    ControlRect source2List;
    ControlRect source2Swatch;
    ControlRect maskLabel;
    ControlRect maskList;
    ControlRect maskSwatch;
    ControlRect zoomLabel;
};

class CColocalisationDialogBar final : public CToolStripDialogBar {
public:
    static constexpr std::int32_t kTitleId = 174; // "Colocalisation"
    static constexpr std::int32_t kSource1LabelId = 171;
    static constexpr std::int32_t kSource2LabelId = 172;
    static constexpr std::int32_t kMaskLabelId = 173;
    static constexpr std::int32_t kZoomLabelId = 259;
    static constexpr std::int32_t kRgbItemId = 269;
    static constexpr std::int32_t kOverlayItemId = 114;
    static constexpr int kToolStrip = 0;
    static constexpr int kMaskComplementStrip = 1;
    static constexpr int kZoomStrip = 2;

    CColocalisationDialogBar();

    std::int32_t TitleId() const override { return kTitleId; }
    bool FillStrips(const IBarResources& resources) override;
    ControlSize CalcLayout(int minWidth, int minHeight) override;

    // Fills both lists with the channel names and picks the sources: a source whose channel is
    // black in the colour table gives way to the first coloured channel, and source 2 never
    // equals source 1 while another channel has a colour. FALSE without a colour table, when a
    // name cannot be had, or when a stored source is not below the count (no selection; the
    // sources and colours are kept).
    int SetChannelCount(std::int32_t count);
    std::int32_t GetChannelCount() const { return m_channelCount; }
    // The sources; 0 while the stored one is not below the count (-1 with no channels).
    std::int32_t GetSource1Channel() const { return Usable(m_source1); }
    std::int32_t GetSource2Channel() const { return Usable(m_source2); }
    std::int32_t StoredSource1Channel() const { return m_source1; }
    std::int32_t StoredSource2Channel() const { return m_source2; }
    const std::vector<std::string>& ChannelNames() const { return m_names; }
    // The selections of lists 1239 and 1240; -1 for none.
    int Source1Selection() const { return m_selection1; }
    int Source2Selection() const { return m_selection2; }
    // A user picked list item `index`: it becomes the source and the frame hears the list's id.
    void OnSource1Channel(int index);
    void OnSource2Channel(int index);
    // The same where the list's window tells the frame itself.
    void SelectSource1Item(int index);
    void SelectSource2Item(int index);
    // 0 RGB, 1 overlay: the selection of list 1241 ("RGB", "Overlay").
    std::int32_t GetMaskDisplay() const { return m_maskDisplay; }
    void OnMaskDisplay(int selection);
    void SelectMaskDisplayItem(int selection) { m_maskDisplay = selection != 0 ? 1 : 0; }

    std::int32_t GetSource1Color() const { return m_source1Color; }
    std::int32_t GetSource2Color() const { return m_source2Color; }
    std::int32_t GetMaskColor() const { return m_maskColor; }
    void SetSource1Color(std::int32_t color);
    void SetSource2Color(std::int32_t color);
    void SetMaskColor(std::int32_t color);

    void SetResults(const ColocalisationResults& results);
    const ColocalisationResults& GetResults() const { return m_results; }
    // The result lines with the sources' names; empty when a name cannot be read.
    std::vector<std::string> ResultLines();

    int IsSelectionTool() const { return IsChecked(ColocalisationBarControl::kSelectionTool); }
    int IsFloodFill() const { return IsChecked(ColocalisationBarControl::kFloodFill); }
    int IsRectangleTool() const { return IsChecked(ColocalisationBarControl::kRectangleTool); }
    int IsClosedFreeShapeTool() const {
        return IsChecked(ColocalisationBarControl::kClosedFreeShapeTool);
    }
    int IsClosedPolylineTool() const {
        return IsChecked(ColocalisationBarControl::kClosedPolylineTool);
    }
    int IsEllipseTool() const { return IsChecked(ColocalisationBarControl::kEllipseTool); }
    int IsCircleTool() const { return IsChecked(ColocalisationBarControl::kCircleTool); }
    int SelectSelectionTool() { return SetCheck(ColocalisationBarControl::kSelectionTool, true); }
    int SelectFloodFill() { return SetCheck(ColocalisationBarControl::kFloodFill, true); }
    int IsInverseMask() const { return IsChecked(ColocalisationBarControl::kInvertMask); }
    void EnableZoomButtons(bool on);

    void SetControlSizes(const ColocalisationBarSizes& sizes) { m_sizes = sizes; }
    const ColocalisationBarLayout& ControlLayout() const { return m_controls; }

private:
    std::int32_t Usable(std::int32_t source) const;
    // The first channel other than `except` whose table colour is not black; -1 for none.
    std::int32_t FirstColoredChannel(const class CChannelColorTable& table,
                                     std::int32_t except) const;
    bool ChannelName(std::int32_t channel, std::string& name);

    ColocalisationResults m_results;
    std::int32_t m_source1Color = 0x0000FF;
    std::int32_t m_source2Color = 0x00FF00;
    std::int32_t m_maskColor = 0xFFFFFF;
    std::int32_t m_source1 = 0;
    std::int32_t m_source2 = 0;
    std::int32_t m_maskDisplay = 0;
    std::int32_t m_channelCount = 0;
    std::vector<std::string> m_names;
    int m_selection1 = -1;
    int m_selection2 = -1;
    ColocalisationBarSizes m_sizes;
    ColocalisationBarLayout m_controls;
};

} // namespace ostra
