// User_Collimator: the collimator panel's window over its model (collimator_panel_model.h): the
// position slider with its range and busy indicator, and the default and preadjust moves with
// the positions of the collimator and of the pinhole servo "PH1Z" they reach. It is the model's
// host: its error box, its message, the message loop and the clock.
#pragma once

#include <user-interface/hardware-admin/collimator_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>
#include <user-interface/hardware-admin/ui/busy_indicator.h>

namespace kyr710 {

class CollimatorPanel final : public AdminPanelWidget, private ICollimatorPanelHost {
public:
    // Runs the model's one-time initialisation, as the control does when it is created.
    CollimatorPanel(QWidget* parent, CollimatorPanelModel& model);
    ~CollimatorPanel() override;
    void Refresh() override;
    CollimatorPanelModel& Model() { return m_model; }

    BusyIndicator* StaSrv;
    platform::Label* CurrVal;
    platform::PackSlider* SldSrv;
    platform::PackStaticText* EdtMin;
    platform::PackStaticText* EdtMax;
    platform::PackButton* BtnDef;
    platform::PackButton* BtnOpt;
    platform::Label* CoLblPV;
    platform::Label* CoLblPH1Z;
    platform::PackStaticText* EdtDefCol;
    platform::PackStaticText* EdtDefPH1Z;
    platform::PackStaticText* EdtOptVal;
    platform::PackStaticText* EdtPH1ZVal;

private:
    // ICollimatorPanelHost
    void ErrorBox(const ErrorBoxText& box) override;
    void MessageBox(const std::string& text) override;
    void DoEvents() override;
    std::chrono::steady_clock::time_point Now() override;

    CollimatorPanelModel& m_model;
};

} // namespace kyr710
