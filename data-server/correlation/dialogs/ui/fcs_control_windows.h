// CFcsControlWindows: the correlation control's dialogs on the data server's windows: the
// tube-slider prompt, "Save Method", the automatic pinhole adjustment, the count-rate display
// (made on first use and kept until it is closed), the z-scan set-up, warning and run, the
// collimator settings and the stage-and-focus warning. UI thread only.
#pragma once

#include <data-server/correlation/control/fcs_control_dialogs.h>
#include <data-server/correlation/ui/fcs_window_hardware_ui.h>
#include <data-server/hardware/mavik_proxy.h>

#include <memory>

class QWidget;

namespace ostra {

class CCountRateDisplayDialog;

class CFcsControlWindows final : public IFcsControlDialogs {
public:
    // `createDocument`: the workers' own connection to the hardware control program (none: the
    // registry's).
    explicit CFcsControlWindows(MavikDocumentFactory createDocument = {});
    ~CFcsControlWindows() override;

    void PromptTubeSlider(CFcsMeasureParameters& parameters, const std::string& text) override;
    bool AskSaveMethod(CFcsMeasureParameters& parameters) override;
    std::optional<std::array<double, 3>> AdjustPinhole(CFcsDevice* device, std::int32_t index,
                                                       const char* axes, bool coarse) override;
    bool ShowCountRateChannel(std::int32_t channel, bool show, bool activate) override;
    bool IsCountRateChannelShown(std::int32_t channel) const override;
    void CloseCountRateDisplay() override;
    bool AskZScanRange(ZScanRequest& request) override;
    bool ConfirmZScanWarning(double start, double end) override;
    bool RunZScan(CFcsMeasureParameters& parameters, std::int32_t channel, std::int32_t points,
                  double start, double end) override;
    bool EditCollimatorDefaults(CollimatorSettings& settings) override;
    IFcsHardwareUi& HardwareUi() override { return m_hardwareUi; }

    // The display while it exists (tests look at its window).
    CCountRateDisplayDialog* CountRateDisplay() const { return m_countRate.get(); }

private:
    static QWidget* Owner();

    MavikDocumentFactory m_createDocument;
    CFcsWindowHardwareUi m_hardwareUi;
    std::unique_ptr<CCountRateDisplayDialog> m_countRate;
};

} // namespace ostra
