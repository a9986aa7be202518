// User_Stage: the stage panel's window over its model (stage_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/stage_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>
#include <user-interface/hardware-admin/ui/busy_indicator.h>
#include <user-interface/hardware-admin/ui/stage_map.h>

#include <QMenu>
#include <QSpinBox>

#include <array>

namespace kyr710 {

// Groups the stage page's controls as public pointers around a reference to the model, so other
// code can reach a control by its name while the panel has no field for a stage value of its own.
// Refresh overrides the redraw hook that the panel base class declares.
class StagePanel final : public AdminPanelWidget {
public:
    StagePanel(QWidget* parent, StagePanelModel& model);
    void Refresh() override;

    // Pointers declared without braces have no defined value until the constructor sets them; the
    // arrays with `{}` start out as nulls.
    StageMap* Stage_Area;
    platform::PackSlider* Stage_XPos;
    platform::PackSlider* Stage_YPos;
    std::array<platform::PackStaticText*, 2> Stage_ActPos{};
    std::array<platform::PackStaticText*, 2> Stage_Position{};
    platform::PackButton* Stage_Zero;
    platform::PackButton* Stage_MoveToZero;
    platform::PackButton* Stage_GetPosition;
    platform::PackButton* Stage_SetPosition;
    platform::PackButton* Stage_Boot;
    std::array<platform::CheckBox*, 2> Stage_ZDR_Range{};
    platform::PackButton* Stage_ZdrNull;
    platform::PackStaticText* Stage_Nb_MF;
    platform::PackButton* Stage_Add_MF;
    platform::PackButton* Stage_ClearAll_MF;
    QSpinBox* Stage_MinRadius;
    platform::PackStaticText* Stage_Radius;
    std::array<platform::PackRadio*, 3> Option_Speed{};
    std::array<platform::CheckBox*, 2> Stage_Manuell{};
    BusyIndicator* StatusBar5;
    QMenu* mnuPopup_Stage;
    QAction* mnuStageSet;
    QAction* mnuStageClear;
    QAction* mnuStageMoveTo;

private:
    // A reference, not a copy: the model has to outlive the panel.
    StagePanelModel& m_model;
};

} // namespace kyr710
