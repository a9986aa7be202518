// User_Integrators: the integrator panel's window over its model (integrator_panel_model.h), and
// the host of its calibration: the single scans through the scan procedures, the waits that let
// window messages run, and the message box.
#pragma once

#include <user-interface/hardware-admin/integrator_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>

#include <array>

namespace kyr710 {

class ScanFkt;

class IntegratorPanel final : public AdminPanelWidget, private IIntegratorPanelHost {
public:
    // Without the program's scan procedures (AdminPanelShared::scans) a calibration measures
    // without scanning.
    IntegratorPanel(QWidget* parent, IntegratorPanelModel& model);
    ~IntegratorPanel() override;
    void Refresh() override;

    platform::TextBox* ITime;
    platform::PackStaticText* Mode;
    platform::PackRadio* ModeHex;
    platform::PackRadio* ModeBin;
    platform::PackStaticText* GainCorr;
    platform::PackStaticText* Mean;
    platform::PackButton* Calibrate;
    platform::PackStaticText* IntegratorMode;
    platform::PackButton* CmdCancel;
    std::array<platform::Label*, kIntegratorRanges> RangeHeadings{}; // Label15 ... Label18
    platform::Label* Label9;
    platform::Label* Label14;
    std::array<platform::PackStaticText*, kIntegratorRanges> Lk{};
    std::array<platform::PackStaticText*, kIntegratorRanges> Lb{};

private:
    // IIntegratorPanelHost
    void DoEvents() override;
    void Pause(std::chrono::milliseconds time) override;
    void StartSingleScan() override;
    void StopScan() override;
    bool IsScanning() override;
    void MessageBox(const std::string& text) override;

    IntegratorPanelModel& m_model;
    ScanFkt* m_scans;
};

} // namespace kyr710
