// User_Focus: the focus panel's window over its model (focus_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/focus_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>
#include <user-interface/hardware-admin/ui/busy_indicator.h>

#include <array>

namespace kyr710 {

// Shows the focus controls and passes what a person does with them to a FocusPanelModel, which it
// refers to but does not own. The constructor creates and connects the controls; Refresh then
// writes the model's display into them.
class FocusPanel final : public AdminPanelWidget {
public:
    FocusPanel(QWidget* parent, FocusPanelModel& model);
    // Writes through the control pointers, so it must not run before the constructor has finished.
    void Refresh() override;

    // The plain pointers from here on hold no value until the constructor's body assigns them.
    platform::CheckBox* Focus_Check_ConnectZdr;
    platform::CheckBox* Focus_Manuell;
    platform::CheckBox* Focus_UseLimits;
    platform::PackStaticText* Focus_ActPos;
    platform::PackButton* Focus_Zero;
    platform::PackButton* Focus_MoveToZero;
    platform::PackStaticText* Focus_Sollposition;
    platform::PackButton* Focus_GetPosition;
    platform::PackButton* Focus_SetPosition;
    platform::PackSlider* Focus_Slider_Position;
    platform::TextBox* Focus_UpperLimit;
    platform::TextBox* Focus_LowerLimit;
    platform::PackButton* Focus_SetLimits;
    platform::TextBox* Focus_Stepmode;
    platform::PackButton* Focus_SetStepmode;
    platform::PackStaticText* Focus_Step;
    BusyIndicator* StatusBar4;
    platform::TextBox* Focus_SingleStep;
    // Index 0 is plus the step, 1 minus the step.
    std::array<platform::PackButton*, 2> Focus_RelativPosition{};
    std::array<platform::PackButton*, 2> Focus_WorkPosition{}; // 0 load, 1 work
    platform::PackButton* Focus_Stop;
    platform::PackButton* Focus_Boot;
    // The index is the Speed value sent on a click: slow plus, slow minus, fast plus, fast minus.
    std::array<platform::PackButton*, 4> Focus_Slow{};
    platform::PackStaticText* Focus_ZStartText;
    platform::PackStaticText* Focus_ZStepText;
    platform::PackStaticText* Focus_ZHeightText;
    platform::PackButton* Focus_ZSectStart;
    platform::PackButton* Focus_ZSectStep;
    platform::PackButton* Focus_ZSectFinish;
    platform::PackSlider* Focus_Slider_ZStart;
    platform::PackSlider* Focus_Slider_ZStep;
    platform::PackSlider* Focus_Slider_ZHeight;

private:
    FocusPanelModel& m_model;
};

} // namespace kyr710
