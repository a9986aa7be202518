// CHistoScalingDialog: "Scaling", where the user chooses how far the histogram diagrams'
// frequency axis reaches: Auto (each channel's own largest frequency), Maximum for all channels,
// or Fixed up to the value typed, which only Fixed lets the user edit.
#pragma once

#include <data-server/analysis/histogram_scaling.h>
#include <data-server/ui/extended_dialog.h>

#include <cstdint>

namespace ostra {

namespace HistoScalingId {
inline constexpr int kTemplate = 4113;
inline constexpr unsigned kAuto = 1919;
inline constexpr unsigned kAllChannels = 1920;
inline constexpr unsigned kFixed = 1921;
inline constexpr unsigned kMaximumEdit = 2148;
inline constexpr unsigned kMaximumSpin = 2149;
inline constexpr unsigned kPlaceholder = 9540;
} // namespace HistoScalingId

class CHistoScalingDialog : public CExtendedDialog {
public:
    explicit CHistoScalingDialog(QWidget* owner = nullptr);

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

    // 0 Auto, 1 Maximum for all channels, 2 Fixed; checked by that radio button.
    void SetMode(std::int32_t mode);
    // The edit and its up-down control take part only in the mode Fixed.
    void UpdateControls();

    std::int32_t m_mode = HistogramScalingMode::kAuto;
    // Bound to the edit: 1 ... 1000000.
    double m_maximum = HistogramScaling::kDefaultMaximum;
};

} // namespace ostra
