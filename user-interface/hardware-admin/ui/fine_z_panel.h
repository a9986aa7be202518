// User_Zdr: the fine z-drive panel's window over its model (fine_z_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/fine_z_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>
#include <user-interface/hardware-admin/ui/busy_indicator.h>

#include <array>

namespace kyr710 {

// Holds the controls for positioning, sectioning and calibrating the fine z-drive. The constructor
// wires them to the model, and Refresh redraws them and enables them in groups according to the
// model's flags.
class FineZPanel final : public AdminPanelWidget {
public:
    FineZPanel(QWidget* parent, FineZPanelModel& model);
    void Refresh() override;

    platform::PackStaticText* Zdr_ActPos;
    platform::PackStaticText* Zdr_Step;
    platform::PackButton* Zdr_MoveToZero;
    platform::PackSlider* Zdr_Slider_Position;
    platform::PackStaticText* Zdr_Sollposition;
    platform::PackButton* Zdr_GetPosition;
    platform::PackButton* Zdr_SetPosition;
    // Upper, lower and zero position, in that order; the constructor pairs them by index with 1,
    // -1 and 0. The entries are null until it has made the buttons.
    std::array<platform::PackButton*, 3> Zdr_Position{};
    // Shows the height as text; Zdr_Slider_ZHeight is the slider that changes it.
    platform::PackStaticText* Zdr_Slider_ZSectHeight;
    platform::PackStaticText* Zdr_ZSectStepText;
    platform::PackSlider* Zdr_Slider_ZHeight;
    platform::PackSlider* Zdr_Slider_ZSect;
    platform::PackButton* Zdr_ZSectStart;
    platform::PackButton* Zdr_ZSectStep;
    platform::PackButton* Zdr_ZSectFinish;
    platform::PackButton* Zdr_Leveling;
    platform::PackStaticText* Zdr_ActCaliber;
    platform::PackStaticText* Zdr_SollCaliber;
    platform::PackSlider* Zdr_Slider_Caliber;
    platform::PackButton* Zdr_GetCaliber;
    platform::PackButton* Zdr_SetCaliber;
    platform::PackButton* ZDR_Boot;
    BusyIndicator* StatusBar4;

private:
    // Not owned; it must outlive the panel.
    FineZPanelModel& m_model;
};

} // namespace kyr710
