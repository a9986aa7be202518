// CFcsHardwareSettingsDialog: "TCV Hardware Settings", the "Collimator" page that edits the
// default positions of the two collimators of the correlation beam path, each within its drive
// range. A row whose name is empty (no such collimator) stays hidden.
#pragma once

#include <data-server/ui/extended_dialog.h>

#include <cstdint>
#include <string>

namespace ostra {

namespace HardwareSettingsIds {
inline constexpr int kFrameTemplate = 4002;
inline constexpr int kPanelTemplate = 4107;
inline constexpr unsigned kTabControl = 9448;
inline constexpr unsigned kName1 = 2125, kEdit1 = 2127, kSlider1 = 2126, kSpin1 = 2128;
inline constexpr unsigned kName2 = 2129, kEdit2 = 2130, kSlider2 = 2132, kSpin2 = 2131;
} // namespace HardwareSettingsIds

class CFcsHardwareSettingsDialog : public CExtendedDialog {
    Q_OBJECT
public:
    explicit CFcsHardwareSettingsDialog(QWidget* parent = nullptr);

    std::string Name1, Name2;
    std::int32_t Position1 = 0, Position2 = 0;
    std::int32_t Minimum1 = 0, Minimum2 = 0;
    std::int32_t Maximum1 = 0, Maximum2 = 0;

    // Runs the dialog modally; TRUE on IDOK, when Position1 and Position2 hold the entries.
    bool Run();

    bool OnInitDialog() override;
};

} // namespace ostra
