// CFcsViewSelectDialogBar: the "Display" bar of a correlation window: which view is shown, copy,
// save and export, the table tools, method information and close. The views check, enable and
// show its buttons; it keeps nothing in the profile.
#pragma once

#include <data-server/correlation/presentation/fcs_dialog_bar_with_pipes.h>

namespace ostra {

namespace FcsViewSelectButton {
inline constexpr std::int32_t kCorrelation = 1361;
inline constexpr std::int32_t kFit = 1362;
inline constexpr std::int32_t kCut = 1363;
inline constexpr std::int32_t kCarrier = 1364;
inline constexpr std::int32_t kKinetics = 1365;
inline constexpr std::int32_t kDiagrams = 1366;
inline constexpr std::int32_t kPreview = 1367;
inline constexpr std::int32_t kCopyGraphs = 1368;
inline constexpr std::int32_t kSaveData = 1369;
inline constexpr std::int32_t kExport = 1370;
inline constexpr std::int32_t kColumns = 1371;
inline constexpr std::int32_t kCopyTable = 1372;
inline constexpr std::int32_t kSaveTable = 1373;
inline constexpr std::int32_t kCoincidence = 1487;
inline constexpr std::int32_t kMethodInfo = 1546;
inline constexpr std::int32_t kClose = 1470;
} // namespace FcsViewSelectButton

class CFcsViewSelectDialogBar final : public CFcsDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 509; // "Display"

    CFcsViewSelectDialogBar();

    bool FillStrips(const IBarResources& resources) override;
    std::int32_t TitleId() const override { return kTitleId; }
    // The title with the strip 4 pixels below; a bar given more height stretches the strip to
    // end 4 pixels above its bottom.
    ControlSize CalcLayout(int minWidth, int minHeight) override;

    // Switches the button on; within the radio group the others go off.
    int CheckButton(std::int32_t id) { return SetCheck(id, true); }
    bool IsColumnsOn() const { return IsChecked(FcsViewSelectButton::kColumns) != 0; }
};

} // namespace ostra
