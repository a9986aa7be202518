// CDisplayDialogBar: the "Display" bar of an image window: one radio group of display-mode
// buttons, each switching the document's window to one window type, a spacer, and the "Info"
// check button that shows the scan-information bar. The view keeps the radio group in step with
// the window shown and decides which buttons are visible and enabled.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <span>

namespace ostra {

namespace DisplayBarButton {
inline constexpr std::int32_t kXy = 1095;
inline constexpr std::int32_t kSplit = 1096;
inline constexpr std::int32_t kOrtho = 1097;
inline constexpr std::int32_t kCut = 1098;
inline constexpr std::int32_t kGallery = 1099;
inline constexpr std::int32_t kPseudo3d = 1100;
inline constexpr std::int32_t kIntensityProfile = 1101;
inline constexpr std::int32_t kHistogram = 1102;
inline constexpr std::int32_t kProfile = 1103;
inline constexpr std::int32_t kPrintPreview = 1104;
inline constexpr std::int32_t kXt = 1106;
inline constexpr std::int32_t kTx = 1107;
inline constexpr std::int32_t kSplitXt = 1108;
inline constexpr std::int32_t kSplitTx = 1109;
inline constexpr std::int32_t kLineSelect = 1110;
inline constexpr std::int32_t kDiagram = 1111;
inline constexpr std::int32_t kInfo = 1112;
inline constexpr std::int32_t kMeanOfRoi = 1114;
inline constexpr std::int32_t kColocalisation = 1115;
inline constexpr std::int32_t kMeanOfLine = 1117;
inline constexpr std::int32_t kScanMeanOfRoi = 1121;
inline constexpr std::int32_t kTopography = 1303;
inline constexpr std::int32_t kRender3d = 1488;
} // namespace DisplayBarButton

// A display-mode button and the window type it switches to.
struct DisplayModeButton {
    BarButtonSpec button;
    std::int32_t windowType = 0;
};

// The 22 display-mode buttons in strip order.
std::span<const DisplayModeButton> DisplayModeButtons();
// The window type of a display-mode command; 0 for any other id.
std::int32_t WindowTypeOfDisplayCommand(std::int32_t id);

class CDisplayDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 161; // "Display"

    CDisplayDialogBar();

    bool FillStrips(const IBarResources& resources) override;
    std::int32_t TitleId() const override { return kTitleId; }
    // The title, and the strip 4 pixels below it, centred.
    ControlSize CalcLayout(int minWidth, int minHeight) override;

    // Checks that mode button; the rest of the group unchecks.
    int SelectDisplay(std::int32_t id) { return SetCheck(id, true); }
    // The six labels of the xz images ("XZ", "Split xz", "z-t", ...) or the normal ones.
    void SetXzLabels(bool on);
    bool HasXzLabels() const { return m_xzLabels; }
    int SetInfoCheck(bool on) { return SetCheck(DisplayBarButton::kInfo, on); }
    int IsInfoChecked() const { return IsChecked(DisplayBarButton::kInfo); }
    int EnableInfoButton(bool on) { return EnableButton(DisplayBarButton::kInfo, on); }
    int ShowInfoButton(bool show) { return ShowButton(DisplayBarButton::kInfo, show); }

private:
    bool m_xzLabels = false;
};

} // namespace ostra
