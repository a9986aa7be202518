// User_ObjRev: the objective revolver panel's window over its model
// (objective_revolver_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/objective_revolver_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>
#include <user-interface/hardware-admin/ui/busy_indicator.h>

namespace kyr710 {

class ObjectiveRevolverPanel final : public AdminPanelWidget {
public:
    ObjectiveRevolverPanel(QWidget* parent, ObjectiveRevolverPanelModel& model);
    void Refresh() override;

    platform::ComboBox* ObjCmb;
    platform::ComboBox* ObjRevPosCmb;
    platform::ComboBox* MagnificationCmb;
    platform::ComboBox* PotentialCmb;
    platform::PackStaticText* Aperture;
    platform::PackStaticText* FreeWorkingDistance;
    platform::PackStaticText* ImmersionRefraction;
    platform::PackStaticText* ObjDescription;
    platform::PackStaticText* RevKind;
    platform::PackStaticText* ObjRevPositions;
    platform::PackStaticText* AktPosObjRev;
    BusyIndicator* StatusBar2;
    platform::CheckBox* UseLoadPos;
    platform::PackButton* BootOR;

private:
    ObjectiveRevolverPanelModel& m_model;
};

} // namespace kyr710
