// CLinscanXyDialogBar: the "Line" bar beside a line scan's image pane: the mouse mode that places
// the scan line (move, set, spline; none until the display chooses one) and the width (1 ... 6)
// and colour in which the line is drawn, each chosen from a drop-down of its button. The choices
// are kept in the profile ("LinescanXY"); a colour that is none of the drop-down's twenty selects
// no item and is still the line's colour.
#pragma once

#include <data-server/panels/bars/tool_dialog_bars.h>

#include <array>

namespace ostra {

namespace LinscanXyButton {
inline constexpr std::int32_t kSetLine = 1200;
inline constexpr std::int32_t kMoveLine = 1201;
inline constexpr std::int32_t kSpline = 1452;
inline constexpr std::int32_t kLineWidth = 1359;
inline constexpr std::int32_t kLineColor = 1360;
} // namespace LinscanXyButton

namespace LinscanXyProfile {
inline constexpr const char* kSection = "LinescanXY";
inline constexpr const char* kLineWidth = "ProfileLineWidth"; // 0-based item: width - 1
inline constexpr const char* kColor = "ProfileColor";
} // namespace LinscanXyProfile

class CLinscanXyDialogBar final : public CToolStripDialogBar {
public:
    static constexpr std::int32_t kTitleId = 245; // "Line"
    static constexpr std::int32_t kWidthCount = 6;
    static constexpr std::int32_t kFirstWidthBitmap = 6017;  // width 1; width w is 6016 + w
    static constexpr std::int32_t kDefaultWidthIndex = 3;    // width 4
    static constexpr std::uint32_t kDefaultColor = 0x0000FF; // red
    // The colour drop-down's swatches, in order (COLORREF 0x00BBGGRR).
    static constexpr std::array<std::uint32_t, 20> kColors{
        0x00FFFF, 0x00C0C0, 0x00FF00, 0x00C000, 0x008000, 0x0000FF, 0x0000C0,
        0x000080, 0x800080, 0xFF00FF, 0xFFFF00, 0x808000, 0xFF0000, 0xC00000,
        0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};

    CLinscanXyDialogBar();

    std::int32_t TitleId() const override { return kTitleId; }
    // Every picture, then the profile's width and colour selected (a value outside its range
    // reads as the default).
    bool FillStrips(const IBarResources& resources) override;
    ControlSize CalcLayout(int minWidth, int minHeight) override;

    int SelectMoveLineMode() { return SetCheck(LinscanXyButton::kMoveLine, true); }
    int IsSplineMode() const { return IsChecked(LinscanXyButton::kSpline); }
    // 0 becomes 1 and above 6 becomes 6.
    void SetLineWidth(std::int32_t width);
    std::int32_t GetLineWidth() const { return m_widthIndex + 1; }
    // The selected swatch's colour, else the last colour set.
    std::uint32_t GetLineColor() const;

    // The drop-downs' selections: the width item, and the swatch (-1 none).
    int WidthIndex() const { return m_widthIndex; }
    int ColorIndex() const { return m_colorIndex; }
    // A user chose an item of a drop-down: kept, and written to the profile.
    void OnLineWidthChosen(int index);
    void OnLineColorChosen(int index);

private:
    // Remembers the colour and selects the last swatch holding it; the selection stays when none
    // does.
    void SelectColor(std::uint32_t color);

    int m_widthIndex = kDefaultWidthIndex;
    int m_colorIndex = -1;
    std::uint32_t m_lastColor = kDefaultColor;
};

} // namespace ostra
