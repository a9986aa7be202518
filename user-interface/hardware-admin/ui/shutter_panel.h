// User_Shutter: the shutter panel's window over its model (shutter_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/shutter_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>

#include <array>

namespace kyr710 {

// Shows a ShutterPanelModel as a row of buttons, where the position in Shutterstate is the state
// number used by the model. The model is held by reference and must outlive the panel.
class ShutterPanel final : public AdminPanelWidget {
public:
    ShutterPanel(QWidget* parent, ShutterPanelModel& model);
    void Refresh() override;

    std::array<platform::PackRadio*, kShutterStates> Shutterstate{};
    platform::PackStaticText* KindShutter;
    platform::PackStaticText* ManualShutter;

private:
    ShutterPanelModel& m_model;
};

} // namespace kyr710
