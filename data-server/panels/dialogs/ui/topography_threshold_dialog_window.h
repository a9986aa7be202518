// CTopographyThresholdDialogWindow: the "Threshold" dialog of an image window: the lower and the
// upper intensity threshold of the topography display as levels, over
// CTopographyThresholdDialog.
#pragma once

#include <data-server/panels/dialogs/topography_threshold_dialog.h>
#include <data-server/panels/dialogs/ui/display_dialog_window.h>

namespace ostra {

namespace TopographyThresholdControlId {
inline constexpr int kTemplate = 4100;
inline constexpr unsigned kLowSlider = 2092;
inline constexpr unsigned kLowEdit = 2093;
inline constexpr unsigned kLowSpin = 2094;
inline constexpr unsigned kHighSlider = 2095;
inline constexpr unsigned kHighEdit = 2096;
inline constexpr unsigned kHighSpin = 2097;
} // namespace TopographyThresholdControlId

class CTopographyThresholdDialogWindow final : public CDisplayDialogWindow {

public:
    CTopographyThresholdDialogWindow(CTopographyThresholdDialog& state, QWidget* owner);

    void RefreshDialogValues() override;

protected:
    bool OnInitDialog() override;
    void OnBoundValuesEdited() override;

private:
    CTopographyThresholdDialog& m_state;
    double m_lowLevel = 1.0;
    double m_highLevel = 4096.0;
};

} // namespace ostra
