// CScanMeanOfRoiDialogBar: the bar of the scan mean-of-regions display: a five-row table of the
// enabled regions of the recording's overlay with the choice of those plotted, how diagrams are
// split and whether curves use symbols, the time axis scaling (automatic, a time range or a
// number of cycles, with their values) and the image and table switches.
//
// The scaling mode, the cycles and the time range are the program options' (section
// "MeanOfRoi"), reached through the options pipe; the diagram split and the symbol flag are
// read from them when the strips are filled and otherwise only reach the display as commands.
//
// Invariants:
//  1. Exactly one of the time-range pair (1279, 1280) and the cycles pair (1281, 1282) is shown
//     while its scaling mode is checked, neither otherwise.
//  2. The time range is held in seconds; TimeRangeFactor() only scales what its field shows.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>
#include <data-server/panels/bars/roi_row_table.h>
#include <data-server/panels/bars/roi_table_layout.h>

#include <array>
#include <cstdint>

namespace ostra {

class CVectorOverlayModel;

namespace ScanMeanOfRoiBarId {
inline constexpr std::int32_t kAllInOne = 1042;
inline constexpr std::int32_t kPerChannel = 1043;
inline constexpr std::int32_t kPerRoi = 1044;
inline constexpr std::int32_t kMono = 1120;
inline constexpr std::int32_t kRedrawRois = 1154;
inline constexpr std::int32_t kRecompute = 1155;
inline constexpr std::int32_t kRowScrollBar = 1161;
inline constexpr std::int32_t kFirstRowCheck = 1163; // 1163 … 1167
inline constexpr std::int32_t kShowTable = 1249;
inline constexpr std::int32_t kCopyTable = 1250;
inline constexpr std::int32_t kSaveTable = 1251;
inline constexpr std::int32_t kShowImage = 1271;
inline constexpr std::int32_t kAutomatic = 1276;
inline constexpr std::int32_t kTimeRange = 1277;
inline constexpr std::int32_t kCycles = 1278;
inline constexpr std::int32_t kTimeRangeEdit = 1279;
inline constexpr std::int32_t kTimeRangeSpin = 1280;
inline constexpr std::int32_t kCyclesEdit = 1281;
inline constexpr std::int32_t kCyclesSpin = 1282;
} // namespace ScanMeanOfRoiBarId

namespace ScanMeanOfRoiStrip {
inline constexpr int kDiagram = 0;
inline constexpr int kScaling = 1;
inline constexpr int kImageAndTable = 2;
} // namespace ScanMeanOfRoiStrip

// The section labels "Diagram", "Scaling" and "Image / Table" and their string ids.
namespace ScanMeanOfRoiLabel {
inline constexpr int kDiagram = 0;
inline constexpr int kScaling = 1;
inline constexpr int kImageAndTable = 2;
inline constexpr int kCount = 3;
inline constexpr std::array<std::int32_t, kCount> kTextIds = {356, 431, 426};
} // namespace ScanMeanOfRoiLabel

struct ScanMeanOfRoiMeasures {
    std::array<ControlSize, ScanMeanOfRoiLabel::kCount> labels{};
    ControlSize timeRangeEdit, cyclesEdit, spin;
    RoiTableMeasures table;
};

struct ScanMeanOfRoiLayout {
    std::array<ControlRect, ScanMeanOfRoiLabel::kCount> labels{};
    ControlRect timeRangeEdit, timeRangeSpin, cyclesEdit, cyclesSpin;
    RoiTableLayout table;
};

// The row check box of table row 0 … 4; 0 for any other row.
std::int32_t RoiRowCheckId(std::int32_t row);

class CScanMeanOfRoiDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 425; // "Scan Mean of ROIs"
    static constexpr std::int32_t kRows = 5;
    static constexpr std::int32_t kMinCycles = 1;
    static constexpr std::int32_t kMaxCycles = 32767;
    static constexpr double kMinSeconds = 0.001;
    static constexpr double kMaxSeconds = 100000.0;

    CScanMeanOfRoiDialogBar();

    std::int32_t TitleId() const override { return kTitleId; }
    // Checks the buttons' pictures and labels, then checks the scaling mode, the diagram split
    // and the symbol flag as the options say and "Show Image" as the profile says.
    bool FillStrips(const IBarResources& resources) override;
    // The bar's window exists: cycles and time range come from the options.
    void OnCreated();
    void SetMeasures(const ScanMeanOfRoiMeasures& measures) { m_measures = measures; }
    // Title, table, diagram, scaling and image-and-table sections top to bottom; spare height
    // spreads them down, the last one going to the foot.
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    const ScanMeanOfRoiLayout& ControlLayout() const { return m_controlLayout; }

    // --- Operations of the display -------------------------------------------------------
    void SetRois(CVectorOverlayModel* model);
    int IsRoiUsed(std::int32_t element) const;
    int IsAllInOne() const { return IsChecked(ScanMeanOfRoiBarId::kAllInOne); }
    int IsPerChannel() const { return IsChecked(ScanMeanOfRoiBarId::kPerChannel); }
    int IsPerRoi() const { return IsChecked(ScanMeanOfRoiBarId::kPerRoi); }
    int IsMonoDiagram() const { return IsChecked(ScanMeanOfRoiBarId::kMono); }
    int IsShowImage() const { return IsChecked(ScanMeanOfRoiBarId::kShowImage); }
    int EnableShowImage(bool on) { return EnableButton(ScanMeanOfRoiBarId::kShowImage, on); }
    int IsShowTable() const { return IsChecked(ScanMeanOfRoiBarId::kShowTable); }
    void EnableTableButtons(bool on);
    int IsScalingAutomatic() const { return IsChecked(ScanMeanOfRoiBarId::kAutomatic); }
    int IsScalingTimeRange() const { return IsChecked(ScanMeanOfRoiBarId::kTimeRange); }
    int IsScalingCycles() const { return IsChecked(ScanMeanOfRoiBarId::kCycles); }
    // The factor the time-range field shows the seconds with: 1 for seconds, 1/60 for minutes,
    // 1/3600 for any other unit of the options.
    void UpdateTimeUnit();
    double TimeRangeFactor() const { return m_timeFactor; }
    std::int32_t GetCycles() const { return m_cycles; }
    double GetTimeRange() const { return m_seconds; }

    // --- Handlers of the bar's own controls ----------------------------------------------
    // A strip button's command after the strip changed its check; false when the bar has no
    // handler of its own (the command still reaches the display).
    bool OnCommand(std::int32_t id);
    // Row check box `row` (0 … 4) now shows `checked`.
    void OnRowCheck(std::int32_t row, bool checked);
    void OnScalingMode();
    void OnShowImage();
    void OnShowTable();
    // After the user changed the cycles (1281) or the time range (1279); the binding forwards
    // the change to the display after this.
    void OnValueChanged(std::int32_t editId);
    bool OnScroll(RoiScrollCode code, std::int32_t thumbPosition);

    // --- State the window draws ------------------------------------------------------------
    const CRoiRowTable& Rows() const { return m_rows; }
    // The table's headers are blank while there is no region.
    bool HeadersShown() const { return m_rows.Count() > 0; }
    bool IsRowCheckShown(std::int32_t row) const { return m_rows.Count() > row; }
    bool IsTimeRangeShown() const { return IsScalingTimeRange() != 0; }
    bool IsCyclesShown() const { return IsScalingCycles() != 0; }
    // The values bound to the fields.
    std::int32_t& Cycles() { return m_cycles; }
    double& TimeRange() { return m_seconds; }

private:
    ScanMeanOfRoiMeasures m_measures;
    ScanMeanOfRoiLayout m_controlLayout;
    CRoiRowTable m_rows{kRows};
    std::int32_t m_cycles = 1000;
    double m_seconds = 10.0;
    double m_timeFactor = 1.0;
};

} // namespace ostra
