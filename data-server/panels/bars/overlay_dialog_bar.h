// COverlayDialogBar: the "Overlay" bar, the drawing-tool panel of an image window's vector
// overlay: the thirteen drawing tools (one radio group), text, delete, multi draw, measure and
// hide, the region clipboard and extraction buttons, six line widths, a colour and the text font.
#pragma once

#include <data-server/overlay/overlay_painter.h>
#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <string>
#include <utility>

namespace ostra {

namespace OverlayBarButton {
inline constexpr std::int32_t kSelection = 1016;
inline constexpr std::int32_t kLine = 1017;
inline constexpr std::int32_t kRectangle = 1018;
inline constexpr std::int32_t kClosedPolyline = 1019;
inline constexpr std::int32_t kOpenPolyline = 1020;
inline constexpr std::int32_t kCircle = 1021;
inline constexpr std::int32_t kClosedFreeShape = 1022;
inline constexpr std::int32_t kOpenFreeShape = 1023;
inline constexpr std::int32_t kEllipse = 1024;
inline constexpr std::int32_t kClosedArrow = 1025;
inline constexpr std::int32_t kOpenArrow = 1026;
inline constexpr std::int32_t kText = 1027;
inline constexpr std::int32_t kDelete = 1028;
inline constexpr std::int32_t kColor = 1029;
inline constexpr std::int32_t kMeasure = 1030;
inline constexpr std::int32_t kHide = 1031;
inline constexpr std::int32_t kScaleBar = 1034;
inline constexpr std::int32_t kFirstWidth = 1035; // 1035 ... 1040: widths 1 ... 6
inline constexpr std::int32_t kPalette = 1383;
inline constexpr std::int32_t kMultiDraw = 1485;
inline constexpr std::int32_t kCopyRoi = 9615;
inline constexpr std::int32_t kCutRoi = 9616;
inline constexpr std::int32_t kPasteRoi = 9617;
inline constexpr std::int32_t kUndoPasteRoi = 9618;
inline constexpr std::int32_t kExtractRegion = 9619;
} // namespace OverlayBarButton

class COverlayDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 114; // "Overlay"

    COverlayDialogBar();

    int IsSelectionTool() const { return IsChecked(OverlayBarButton::kSelection); }
    int IsLineTool() const { return IsChecked(OverlayBarButton::kLine); }
    int IsRectangleTool() const { return IsChecked(OverlayBarButton::kRectangle); }
    int IsClosedPolylineTool() const { return IsChecked(OverlayBarButton::kClosedPolyline); }
    int IsOpenPolylineTool() const { return IsChecked(OverlayBarButton::kOpenPolyline); }
    int IsCircleTool() const { return IsChecked(OverlayBarButton::kCircle); }
    int IsClosedFreeShapeTool() const { return IsChecked(OverlayBarButton::kClosedFreeShape); }
    int IsOpenFreeShapeTool() const { return IsChecked(OverlayBarButton::kOpenFreeShape); }
    int IsEllipseTool() const { return IsChecked(OverlayBarButton::kEllipse); }
    int IsClosedArrowTool() const { return IsChecked(OverlayBarButton::kClosedArrow); }
    int IsOpenArrowTool() const { return IsChecked(OverlayBarButton::kOpenArrow); }
    int IsScaleBarTool() const { return IsChecked(OverlayBarButton::kScaleBar); }
    int IsPaletteTool() const { return IsChecked(OverlayBarButton::kPalette); }
    // No button of the drawing-tool group is down.
    int IsNoToolSelected() const {
        return Strip(0).GetCheckedInGroup(OverlayBarButton::kSelection) == 0;
    }
    int SelectSelectionTool() { return SetCheck(OverlayBarButton::kSelection, true); }
    // Releases every button of the drawing-tool group: no tool is active.
    void UncheckAllTools();

    int SetMeasure(bool on) { return SetCheck(OverlayBarButton::kMeasure, on); }
    int IsMeasure() const { return IsChecked(OverlayBarButton::kMeasure); }
    int IsMultiDraw() const { return IsChecked(OverlayBarButton::kMultiDraw); }
    // 1 ... 6 checks that width button; any other value unchecks all six and is kept.
    void SetLineWidth(std::int32_t width);
    std::int32_t GetLineWidth() const { return m_lineWidth; }
    void SetColor(std::uint32_t color);
    std::uint32_t GetColor() const { return m_color; }
    void SetFont(const LogFont& font);
    const LogFont& GetFont() const { return m_font; }
    // The text field: what a new or edited text element says.
    void SetText(std::string text) {
        m_text = std::move(text);
        NotifyChanged();
    }
    const std::string& GetText() const { return m_text; }
    int IsOverlayShown() const { return GetCheck(OverlayBarButton::kHide) == 0 ? 1 : 0; }
    // Hide is the opposite of shown; the tools, text, delete, measure and widths follow.
    void SetOverlayShown(bool shown);
    int EnableCutRoiButton(bool on) { return EnableButton(OverlayBarButton::kCutRoi, on); }
    int EnableCopyRoiButton(bool on) { return EnableButton(OverlayBarButton::kCopyRoi, on); }
    int EnablePasteRoiButton(bool on) { return EnableButton(OverlayBarButton::kPasteRoi, on); }
    int EnableUndoPasteRoiButton(bool on) {
        return EnableButton(OverlayBarButton::kUndoPasteRoi, on);
    }
    int EnableExtractRegionButton(bool on) {
        return EnableButton(OverlayBarButton::kExtractRegion, on);
    }

private:
    std::int32_t m_lineWidth = 1;
    std::uint32_t m_color = 0x00FF00;
    LogFont m_font{};
    std::string m_text;
};

} // namespace ostra
