// CMeanOfRoiDialogBar: the bar of the mean-of-ROIs display: the drawing tools with the regions'
// line width and colour, a five-row table of the display's regions with a check box each, the
// named region lists kept as files in the folder "ROIS" (and the regions used during the scan),
// how the diagrams are built, a lower and an upper threshold per channel with the colours of the
// pixels below and above them, and the value table's buttons.
//
// The regions live in the display's overlay model; the bar changes them only through the
// model's operations. The bar's window draws this state and hands the user's actions to the
// handlers below; questions and the list name are asked through IRoiListPrompts.
//
// Invariants:
//  1. Without a model no row is shown, 1004 and 1006 are disabled and no list is loaded.
//  2. 1006 is enabled only while a saved list (not the scan entry) is selected.
//  3. `m_listModified` is set by every change of the model's regions and cleared when a list is
//     loaded or saved.
#pragma once

#include <data-server/overlay/roi_editor_flags.h>
#include <data-server/panels/bars/channel_thresholds.h>
#include <data-server/panels/bars/roi_row_table.h>
#include <data-server/panels/bars/roi_table_layout.h>
#include <data-server/panels/bars/tool_dialog_bars.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ostra {

class CImageContainer;
class CRoiListFile;
class CVectorOverlayModel;

namespace MeanOfRoiBarId {
inline constexpr std::int32_t kAddList = 1004;
inline constexpr std::int32_t kRemoveList = 1006;
inline constexpr std::int32_t kSelect = 1016;
inline constexpr std::int32_t kRectangle = 1018;
inline constexpr std::int32_t kClosedPolyline = 1019;
inline constexpr std::int32_t kCircle = 1021;
inline constexpr std::int32_t kClosedFreeShape = 1022;
inline constexpr std::int32_t kEllipse = 1024;
inline constexpr std::int32_t kDelete = 1028;
inline constexpr std::int32_t kLineWidth = 1041;
inline constexpr std::int32_t kAllInOne = 1042;
inline constexpr std::int32_t kPerChannel = 1043;
inline constexpr std::int32_t kPerRoi = 1044;
inline constexpr std::int32_t kArea = 1045;
inline constexpr std::int32_t kMean = 1046;
inline constexpr std::int32_t kRoiColor = 1047;
inline constexpr std::int32_t kLowColor = 1048;
inline constexpr std::int32_t kHighColor = 1049;
inline constexpr std::int32_t kMono = 1120;
inline constexpr std::int32_t kLowEdit = 1149;
inline constexpr std::int32_t kLowSlider = 1150;
inline constexpr std::int32_t kHighEdit = 1151;
inline constexpr std::int32_t kHighSlider = 1152;
inline constexpr std::int32_t kRoiColorChosen = 1153;
inline constexpr std::int32_t kRedrawRois = 1154;
inline constexpr std::int32_t kRecompute = 1155;
inline constexpr std::int32_t kThresholdColorsChanged = 1156;
inline constexpr std::int32_t kLowColorChosen = 1157;
inline constexpr std::int32_t kHighColorChosen = 1158;
inline constexpr std::int32_t kChannel = 1159;
inline constexpr std::int32_t kRowScrollBar = 1161;
inline constexpr std::int32_t kListBox = 1162;
inline constexpr std::int32_t kFirstRowCheck = 1163; // 1163 … 1167
inline constexpr std::int32_t kShowTable = 1249;
inline constexpr std::int32_t kCopyTable = 1250;
inline constexpr std::int32_t kSaveTable = 1251;
inline constexpr std::int32_t kLineWidthChosen = 1265;
} // namespace MeanOfRoiBarId

// The strips of the bar, in the order the bar holds them (the tools first, as every tool bar).
namespace MeanOfRoiStrip {
inline constexpr int kTools = 0;
inline constexpr int kList = 1;
inline constexpr int kRoiColor = 2;
inline constexpr int kDiagram = 3;
inline constexpr int kChannels = 4;
inline constexpr int kLowColor = 5;
inline constexpr int kHighColor = 6;
inline constexpr int kTable = 7;
inline constexpr int kCount = 8;
} // namespace MeanOfRoiStrip

// The labels the bar draws besides its title, and their string ids.
namespace MeanOfRoiLabel {
inline constexpr int kRoiLists = 0;
inline constexpr int kDiagram = 1;
inline constexpr int kThreshold = 2;
inline constexpr int kLow = 3;
inline constexpr int kHigh = 4;
inline constexpr int kTable = 5;
inline constexpr int kCount = 6;
inline constexpr std::array<std::int32_t, kCount> kTextIds = {355, 356, 357, 364, 1263, 358};
} // namespace MeanOfRoiLabel

// What the bar's window measures of the controls that are not strips.
struct MeanOfRoiMeasures {
    ControlSize listBox, edit, slider;
    std::array<ControlSize, MeanOfRoiLabel::kCount> labels{};
    RoiTableMeasures table;
};

// Where the bar's controls and labels go (the title and strips: StripRect, TitleRect).
struct MeanOfRoiLayout {
    std::array<ControlRect, MeanOfRoiLabel::kCount> labels{};
    ControlRect listBox, lowEdit, lowSlider, highEdit, highSlider;
    RoiTableLayout table;
};

// What a region-list bar asks its user.
class IRoiListPrompts {
public:
    // "Current ROI list was modified. Do you want to save it?": IDYES, IDNO or IDCANCEL.
    virtual int AskSaveModifiedList() = 0;
    // The name of a new list; false when the user cancelled.
    virtual bool AskListName(std::string& name) = 0;

protected:
    ~IRoiListPrompts() = default;
};

class CMeanOfRoiDialogBar final : public CToolStripDialogBar {
public:
    static constexpr std::int32_t kTitleId = 354; // "Mean of ROIs"
    static constexpr std::int32_t kRows = 5;
    static constexpr std::int32_t kAutomaticColor = -1;
    // The line-width pictures: width 1 (and any width outside 2 … 6) and then one per width.
    static constexpr std::int32_t kFirstLineWidthBitmap = 6017;

    CMeanOfRoiDialogBar();
    ~CMeanOfRoiDialogBar() override;

    std::int32_t TitleId() const override { return kTitleId; }
    bool FillStrips(const IBarResources& resources) override;
    void SetMeasures(const MeanOfRoiMeasures& measures) { m_measures = measures; }
    // The column of list, table, tools, diagram, thresholds and table buttons; spare height
    // spreads the groups down, the table buttons going to the foot.
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    const MeanOfRoiLayout& ControlLayout() const { return m_controlLayout; }
    // Called once the bar's window exists: the colours and width from the profile are applied
    // and the lists read.
    void OnCreated();
    void SetPrompts(IRoiListPrompts* prompts) { m_prompts = prompts; }

    // --- Operations of the display -------------------------------------------------------
    void SetRoiModel(CVectorOverlayModel* model);
    CVectorOverlayModel* GetRoiModel() const { return m_model; }
    // The serialised scan regions (the model's block format), or empty; then RefreshRoiLists.
    void SetScanRoiBlock(std::vector<std::byte> block);
    const std::vector<std::byte>& ScanRoiBlock() const { return m_scanBlock; }
    bool RefreshRoiLists();
    // The channel count and, when the display has one, its image (for each channel's sample
    // type); false when the channel names cannot be had (the thresholds stay as they were).
    bool SetChannels(std::uint32_t count, CImageContainer* image);
    void OnRoiModelChanged();
    void EnableTable(bool on);
    int IsShowTableChecked() const { return IsChecked(MeanOfRoiBarId::kShowTable); }
    int SelectSelectionTool() { return SetCheck(MeanOfRoiBarId::kSelect, true); }
    int IsSelectionTool() const { return IsChecked(MeanOfRoiBarId::kSelect); }
    int IsRectangleTool() const { return IsChecked(MeanOfRoiBarId::kRectangle); }
    int IsClosedFreeShapeTool() const { return IsChecked(MeanOfRoiBarId::kClosedFreeShape); }
    int IsEllipseTool() const { return IsChecked(MeanOfRoiBarId::kEllipse); }
    int IsCircleTool() const { return IsChecked(MeanOfRoiBarId::kCircle); }
    int IsClosedPolylineTool() const { return IsChecked(MeanOfRoiBarId::kClosedPolyline); }
    int IsNoTool() const;
    int IsAllInOneDiagram() const { return CheckedDiagram() == MeanOfRoiBarId::kAllInOne; }
    int IsDiagramPerChannel() const { return CheckedDiagram() == MeanOfRoiBarId::kPerChannel; }
    int IsDiagramPerRoi() const { return CheckedDiagram() == MeanOfRoiBarId::kPerRoi; }
    int IsSymbolMode() const { return IsChecked(MeanOfRoiBarId::kMono); }
    int IsAreaMode() const;
    std::int32_t GetLowThreshold(std::uint32_t channel) const {
        return m_thresholds.GetLowThreshold(channel);
    }
    std::int32_t GetHighThreshold(std::uint32_t channel) const {
        return m_thresholds.GetHighThreshold(channel);
    }
    std::uint32_t ThresholdLowColor() const { return m_lowColor; }
    std::uint32_t ThresholdHighColor() const { return m_highColor; }

    // --- Handlers of the bar's own controls ----------------------------------------------
    // A button command after the strip changed its check; false when the bar has no handler.
    bool OnCommand(std::int32_t id);
    bool OnAddRoiList() { return SaveRoiList(); }
    void OnRemoveRoiList();
    // The user chose list-box item `item` (-1: none).
    void OnRoiListSelected(std::int32_t item);
    // The check box of visible row `row` (0 … 4) now shows `checked`.
    void OnRoiCheck(std::int32_t row, bool checked);
    void OnDrawingTool();
    void OnChannelButton();
    // After the user changed the value bound to 1149 or 1151 (the binding forwards the change to
    // the display after this).
    void OnThresholdChanged(std::int32_t editId);
    // The rows' scroll bar; false when the rows did not move.
    bool OnScroll(RoiScrollCode code, std::int32_t thumbPosition);
    bool SaveRoiList();

    void SetLineWidth(std::int32_t width);
    void SetRoiColor(std::int32_t color);
    void SetThresholdLowColor(std::uint32_t color);
    void SetThresholdHighColor(std::uint32_t color);

    // --- State the window draws ------------------------------------------------------------
    const CRoiRowTable& Rows() const { return m_rows; }
    // The number of regions in the model (0 without one).
    std::int32_t RoiCount() const;
    // The list box's items: the scan entry first when there is a scan block, then the lists.
    const std::vector<std::string>& ListItems() const { return m_listItems; }
    std::int32_t SelectedListItem() const { return m_selectedItem; }
    const std::vector<CRoiListFile>& RoiLists() const { return m_lists; }
    bool IsListModified() const { return m_listModified; }
    std::int32_t LineWidth() const { return m_lineWidth; }
    // The picture of button 1041 for the line width.
    std::int32_t LineWidthBitmap() const;
    std::int32_t RoiColor() const { return m_roiColor; }
    CChannelThresholds& Thresholds() { return m_thresholds; }
    const CChannelThresholds& Thresholds() const { return m_thresholds; }
    // The channel names the channel strip's buttons show.
    const std::deque<std::string>& ChannelNames() const { return m_channelNames; }
    // Counted up whenever the thresholds' range or values change from the bar's side, so that
    // the window shows them again.
    int ThresholdRevision() const { return m_thresholdRevision; }

private:
    std::int32_t CheckedDiagram() const;
    bool HasScanEntry() const { return !m_scanBlock.empty(); }
    void EnableListButtons();
    void EnsureCurrentRoiVisible();
    void ApplyRoiColors();
    bool LoadBlock(std::span<const std::byte> block);
    void LoadRoiListFiles();
    void ThresholdsChanged();
    int AskSaveModifiedList();

    MeanOfRoiMeasures m_measures;
    MeanOfRoiLayout m_controlLayout;
    CVectorOverlayModel* m_model = nullptr;
    IRoiListPrompts* m_prompts = nullptr;
    std::vector<std::byte> m_scanBlock;
    std::vector<CRoiListFile> m_lists;
    std::vector<std::string> m_listItems;
    std::int32_t m_selectedItem = -1;
    CRoiRowTable m_rows{kRows};
    bool m_listModified = false;
    std::int32_t m_lineWidth = 3;
    std::int32_t m_roiColor = kAutomaticColor;
    std::uint32_t m_lowColor = 0x0000FF;
    std::uint32_t m_highColor = 0xFF0000;
    CChannelThresholds m_thresholds;
    std::deque<std::string> m_channelNames;
    int m_thresholdRevision = 0;
};

} // namespace ostra
