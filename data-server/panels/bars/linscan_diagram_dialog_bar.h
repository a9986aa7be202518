// CLinscanDiagramDialogBar: the "Diagram" bar beside a line scan's diagram pane: the mouse mode of
// the diagram (marker 1, diagram zoom, marker 2; zoom at start), the autozoom of its axes, and the
// value table (Show, Copy, Save). Copy and Save are usable only while the table is shown and the
// display allows a table.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

namespace ostra {

namespace LinscanDiagramButton {
inline constexpr std::int32_t kShowTable = 1221;
inline constexpr std::int32_t kCopyTable = 1222;
inline constexpr std::int32_t kSaveTable = 1223;
inline constexpr std::int32_t kMarker1 = 1224;
inline constexpr std::int32_t kMarker2 = 1225;
inline constexpr std::int32_t kDiagramZoom = 1226;
inline constexpr std::int32_t kAutoZoom = 1227;
} // namespace LinscanDiagramButton

class CLinscanDiagramDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 244; // "Diagram"
    static constexpr int kModeStrip = 0;
    static constexpr int kTableStrip = 1;

    CLinscanDiagramDialogBar();

    std::int32_t TitleId() const override { return kTitleId; }
    bool FillStrips(const IBarResources& resources) override;
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    // Show Table's own handler: Copy and Save follow it.
    void OnBarCommand(std::int32_t id) override;

    int IsShowTableChecked() const { return IsChecked(LinscanDiagramButton::kShowTable); }
    int SelectMarker1() { return SetCheck(LinscanDiagramButton::kMarker1, true); }
    int SelectMarker2() { return SetCheck(LinscanDiagramButton::kMarker2, true); }
    // Marker 1 or marker 2 is down.
    int IsMarkerMode() const;
    // Whether the display has a table to copy and save; Copy and Save follow at once.
    void SetTableAllowed(bool allowed);
    bool IsTableAllowed() const { return m_tableAllowed; }

private:
    void UpdateTableButtons();

    bool m_tableAllowed = true;
};

} // namespace ostra
