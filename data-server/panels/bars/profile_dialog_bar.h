// CProfileDialogBar: the "Profile" bar of the displays that draw an intensity profile along a
// line (the profile display, the line-scan and topography displays): mouse mode for setting or
// moving the line, line width, profile colour, the diagram drawn into the image, markers and
// zoom of the diagram, and the value table. The mouse-mode strip is the bar's tool strip.
#pragma once

#include <data-server/panels/bars/tool_dialog_bars.h>

namespace ostra {

namespace ProfileBarControl {
inline constexpr std::int32_t kColorGrid = 1029;
inline constexpr std::int32_t kFirstLineWidth = 1035; // 1 pixel; 1040 is 6 pixels
inline constexpr std::int32_t kLastLineWidth = 1040;
inline constexpr std::int32_t kSetLine = 1200;
inline constexpr std::int32_t kMoveLine = 1201;
inline constexpr std::int32_t kMarker1 = 1203;
inline constexpr std::int32_t kMarker2 = 1204;
inline constexpr std::int32_t kDiagramZoom = 1205;
inline constexpr std::int32_t kAutoZoom = 1206;
inline constexpr std::int32_t kDiagramInImage = 1257;
inline constexpr std::int32_t kShowTable = 1283;
inline constexpr std::int32_t kCopyTable = 1284;
inline constexpr std::int32_t kSaveTable = 1285;
// Drawing modes the bar does not offer; asked for by the displays all the same.
inline constexpr std::int32_t kPolyLine = 1532;
inline constexpr std::int32_t kFreeShape = 1533;
} // namespace ProfileBarControl

// Where the window puts its colour grid, besides title and strips.
struct ProfileBarLayout {
    ControlRect colorGrid;
};

class CProfileDialogBar final : public CToolStripDialogBar {
public:
    static constexpr std::int32_t kTitleId = 178; // "Profile"
    static constexpr int kMouseStrip = 0;
    static constexpr int kLineWidthStrip = 1;
    static constexpr int kDiagramStrip = 2;
    static constexpr int kMarkerStrip = 3;
    static constexpr int kTableStrip = 4;

    CProfileDialogBar();

    std::int32_t TitleId() const override { return kTitleId; }
    bool FillStrips(const IBarResources& resources) override;
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    void OnBarCommand(std::int32_t id) override;

    // 1 ... 6 checks its button; any other width unchecks all six. Stored as given.
    void SetLineWidth(std::int32_t width);
    std::int32_t GetLineWidth() const { return m_lineWidth; }
    int SelectSetLine() { return SetCheck(ProfileBarControl::kSetLine, true); }
    int IsSetLineMode() const { return IsChecked(ProfileBarControl::kSetLine); }
    int IsMoveLineMode() const { return IsChecked(ProfileBarControl::kMoveLine); }
    int IsPolyLineMode() const { return IsChecked(ProfileBarControl::kPolyLine); }
    int IsFreeShapeMode() const { return IsChecked(ProfileBarControl::kFreeShape); }
    int SelectMarker1() { return SetCheck(ProfileBarControl::kMarker1, true); }
    int SelectMarker2() { return SetCheck(ProfileBarControl::kMarker2, true); }
    int IsMarkerMode() const;
    int IsDiagramInImage() const { return IsChecked(ProfileBarControl::kDiagramInImage); }
    int IsTableShown() const { return IsChecked(ProfileBarControl::kShowTable); }
    // Copy and Save can be used exactly while Show Table is on.
    void OnShowTable();

    // The colour of the grid's selected cell; the window reports the user's choice.
    std::uint32_t GetProfileColor() const { return m_profileColor; }
    void SetSelectedColor(std::uint32_t color) { m_profileColor = color; }

    void SetColorGridSize(ControlSize size) { m_gridSize = size; }
    const ProfileBarLayout& ControlLayout() const { return m_controls; }

private:
    std::int32_t m_lineWidth = 1;
    std::uint32_t m_profileColor;
    ControlSize m_gridSize;
    ProfileBarLayout m_controls;
};

} // namespace ostra
