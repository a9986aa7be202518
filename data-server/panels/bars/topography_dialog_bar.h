// CTopographyDialogBar: the bar of the topography display: channel, surface generation, input
// filter, inversion and tilt, display mode and style, diagram, roughness and volume, the 3-D
// view's scaling, the numeric parameters (profile distance, z threshold, fill level, iso-line
// distance and offset, profile position), the table buttons and the profile tools with line width
// and colour. Most choices are kept in the profile sections "TopographyFlags" and "Topography";
// every change is told to the display.
//
// Heights are counted in 255 units over the stack's z extent; the fields show them in
// micrometres through their display factors (ZUnitFactor, FillLevelFactor).
//
// Invariants:
//  1. Each drop-down's selection is -1 (none) or an index of its items.
//  2. selectedChannel < channelCount whenever channelCount > 0.
//  3. The profile position lies in 1 ... the count of the active direction whenever that
//     direction's row is shown.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>
#include <data-server/panels/bars/topography_bar_layout.h>
#include <data-server/panels/bars/topography_bar_tables.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace ostra {

// "Aver.%ld" (9, 11, 15, 25, 35, 45) for the size indices 3 ... 8, else "Gauss%ld" with 2i + 3.
std::string GaussFilterLabel(std::int32_t sizeIndex);

class CTopographyDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr const char* kFlagsSection = "TopographyFlags";
    static constexpr const char* kSection = "Topography";

    // Reads the iso-line distance and offset, the filter and the Gauss size from the profile.
    CTopographyDialogBar();

    // Checks the pictures, restores the stored choices (a stored id that names no button or item
    // changes nothing), takes the channels from the colour table and labels the Gauss button.
    bool FillStrips(const IBarResources& resources) override;
    std::int32_t TitleId() const override { return kTopographyTitleId; }

    // ---- what the display calls -----------------------------------------------------------------
    // Rebuilds the channel buttons (none for one channel), keeping the chosen channel while it is
    // still below the count; 1326 is posted only when the selection changed. False when the
    // colour table cannot be had.
    bool SetChannels(std::int32_t count);
    void SetProfileDistance(std::int32_t distance);
    void SetProfileDistanceMax(std::int32_t maximum);
    void SetZExtent(double metres);
    void SetRowProfileCount(std::int32_t count);
    void SetColumnProfileCount(std::int32_t count);
    void SetManualTilt(bool on) { (void)SetCheck(TopographyBarId::kManualTilt, on); }
    void SetManualTiltValues(double x, double y) {
        m_tiltX = x;
        m_tiltY = y;
    }
    void SelectSetLineTool() { (void)SetCheck(TopographyBarId::kSetLine, true); }
    void ClearLineTools();
    void SetProfileLineWidth(std::int32_t width);
    // Releases the profile tools when the window's mouse mode changes.
    void UncheckAllTools() { ClearLineTools(); }

    int IsShowTable() const { return IsChecked(TopographyBarId::kShowTable); }
    int Is3dDisplay() const { return IsChecked(TopographyBarId::kDisplay3d); }
    int IsIsoLinesDisplay() const { return IsChecked(TopographyBarId::kDisplayIso); }
    int IsProfileDiagram() const { return ChosenDiagram() == TopographyBarId::kProfileDiagram; }
    int IsZHistogram() const { return ChosenDiagram() == TopographyBarId::kZHistogram; }
    int IsCurveOfTp() const { return ChosenDiagram() == TopographyBarId::kCurveOfTp; }
    int IsGradientHistogram() const {
        return ChosenDiagram() == TopographyBarId::kGradientHistogram;
    }
    int IsProfilePositionShown() const { return Is3dDisplay() && IsProfileDiagram(); }
    int IsRowProfile() const {
        return IsProfileDiagram() && IsChecked(TopographyBarId::kRowProfile);
    }
    int IsColumnProfile() const {
        return IsProfileDiagram() && IsChecked(TopographyBarId::kColumnProfile);
    }
    int IsRoughness() const { return IsChecked(TopographyBarId::kRoughness); }
    int IsVolume() const { return IsChecked(TopographyBarId::kVolume); }
    int IsInverse() const { return IsChecked(TopographyBarId::kInverse); }
    int IsAutoTilt() const { return IsChecked(TopographyBarId::kAutoTilt); }
    int IsManualTilt() const { return IsChecked(TopographyBarId::kManualTilt); }
    int IsMeasureMode() const { return IsChecked(TopographyBarId::kMeasure); }
    int IsEqualAxisScaling() const { return IsChecked(TopographyBarId::kEqualAxes); }
    int IsMoveLineTool() const { return IsChecked(TopographyBarId::kMoveLine); }
    int IsSetLineTool() const { return IsChecked(TopographyBarId::kSetLine); }
    int IsCenterMode() const { return IsChecked(TopographyBarId::kCenter); }
    int IsPhaseMode() const { return IsChecked(TopographyBarId::kPhase); }

    std::int32_t GetScaling() const;
    std::int32_t GetFilter() const;
    // The item chosen in the drop-down of the checked display button; 0 when none.
    std::int32_t GetDisplayStyle() const;
    double GetFillLevelFraction() const { return m_fillLevel / 256.0; }
    std::int32_t GetProfileLineWidth() const { return m_lineWidthIndex + 1; }
    std::uint32_t GetProfileColor() const { return m_profileColor; }

    std::int32_t ProfileDistance() const { return m_distance; }
    std::int32_t ProfileDistanceMax() const { return m_distanceMax; }
    std::int32_t ZThreshold() const { return m_zThreshold; }
    std::int32_t FillLevel() const { return m_fillLevel; }
    std::int32_t IsoLineDistance() const { return m_isoDistance; }
    std::int32_t IsoLineOffset() const { return m_isoOffset; }
    std::int32_t ProfilePosition() const { return m_position; }
    std::int32_t ProfilePositionMax() const { return m_positionMax; }
    std::int32_t RowProfilePosition() const { return m_rowPosition; }
    std::int32_t ColumnProfilePosition() const { return m_columnPosition; }
    std::int32_t GaussSizeIndex() const { return m_gaussIndex; }
    std::int32_t SelectedChannel() const { return m_selectedChannel; }
    std::int32_t ChannelCount() const { return m_channelCount; }
    double ZExtent() const { return m_zExtent; }
    double ManualTiltX() const { return m_tiltX; }
    double ManualTiltY() const { return m_tiltY; }

    // The micrometres one height unit stands for, and those of one fill-level step.
    double ZUnitFactor() const { return m_zExtent * 1e6 / 255.0; }
    double FillLevelFactor() const { return (255 - m_zThreshold) * m_zExtent * 1e6 / 65025.0; }

    // The variables the window binds, in the order of the rows: distance, z threshold, fill
    // level, iso-line distance, iso-line offset, position.
    std::int32_t* DistanceVariable() { return &m_distance; }
    std::int32_t* ZThresholdVariable() { return &m_zThreshold; }
    std::int32_t* FillLevelVariable() { return &m_fillLevel; }
    std::int32_t* IsoDistanceVariable() { return &m_isoDistance; }
    std::int32_t* IsoOffsetVariable() { return &m_isoOffset; }
    std::int32_t* PositionVariable() { return &m_position; }

    // ---- drop-downs --------------------------------------------------------------------------
    // The selected item of a button's drop-down, -1 for none; the colour drop-down's is the
    // colour's index.
    int PopupSelection(std::int32_t button) const;
    // A choice in a drop-down: stored, then the button's command runs as a click's would.
    void ChoosePopupItem(std::int32_t button, int index);
    // The label the button shows now (1331 and 1387 change theirs).
    std::string ButtonLabel(std::int32_t button) const;

    // ---- what the window feeds in ------------------------------------------------------------
    // The bar's own handler of a button command whose check the strip has already changed.
    void OnCommand(std::int32_t id);
    bool UserClick(std::int32_t id);
    bool ClickChannel(int index);
    // A bound value changed by the user: posted under its edit's id, then the bar's reaction.
    void OnValueChanged(std::int32_t editId);
    void UpdateControls();

    // What UpdateControls decided.
    struct Sections {
        bool scaling3d = false; // the scaling strip and the three 3-D rows
        bool isoRows = false;   // "Line Dist." and "Line Offset"
        bool profile = false;   // the table and profile tools strips
        bool position = false;  // the "Position" row
        bool distanceEnabled = true;
        bool fillLevelEnabled = true;
    };
    const Sections& Shown() const { return m_sections; }
    // Counts of changes the window must copy: display factors and binding ranges.
    int FactorChanges() const { return m_factorChanges; }

    void SetMeasuredControls(const TopographyBarSizes& sizes) { m_sizes = sizes; }
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    TopographyBarLayout LayoutFor(int width, int height) const;

private:
    ToolbarStripModel& StripAt(TopographyStrip s) { return Strip(static_cast<int>(s)); }
    const ToolbarStripModel& StripAt(TopographyStrip s) const { return Strip(static_cast<int>(s)); }
    std::int32_t ChosenItem(std::int32_t button) const;
    std::int32_t ChosenDiagram() const { return ChosenItem(TopographyBarId::kDiagram); }
    void SelectItemById(std::int32_t button, std::int32_t itemId);
    void OnDisplayMode();
    void OnChannel();
    void OnFilter(std::int32_t id);
    void OnProfileDirection();
    void WriteSurfaceFlags();
    void Relabel(std::int32_t button, std::string label);
    std::int32_t CheckedIn(TopographyStrip strip, std::int32_t firstOfGroup) const;

    std::int32_t m_distance = 1;
    std::int32_t m_distanceMax = 20;
    std::int32_t m_zThreshold = 0;
    std::int32_t m_fillLevel = 0;
    std::int32_t m_isoDistance = 128;
    std::int32_t m_isoOffset = 0;
    std::int32_t m_position = 0;
    std::int32_t m_positionMax = 1;
    std::int32_t m_rowPosition = -1;
    std::int32_t m_columnPosition = -1;
    std::int32_t m_rowCount = 1;
    std::int32_t m_columnCount = 1;
    double m_zExtent = 0.0001;
    double m_tiltX = 0;
    double m_tiltY = 0;
    std::int32_t m_channelCount = 0;
    std::int32_t m_selectedChannel = 0;
    std::int32_t m_filter = TopographyBarId::kNoFilter;
    std::int32_t m_gaussIndex = 0;
    std::int32_t m_lineWidthIndex = 3;
    std::uint32_t m_profileColor = 255;
    std::map<std::int32_t, int> m_selection; // drop-down button -> item index
    std::map<std::int32_t, std::string> m_labels;
    std::deque<std::string> m_channelNames; // the channel buttons' labels point into it
    Sections m_sections;
    int m_factorChanges = 0;
    TopographyBarSizes m_sizes;
};

} // namespace ostra
