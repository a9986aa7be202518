// PinholeCollimatorForm: the expert window "Pinhole & Collimator Control" over its model
// (pinhole_collimator_form_model.h): the pinhole choice with its summary over the pinhole panel,
// and below it the collimator choice with its summary over the collimator panel; without
// collimators the lower part is hidden and the window is shorter. The close button hides and
// unloads it; while the pinhole panel's adjustment runs, the button is disabled and the window
// stays. States: not loaded --load (lists filled, first entries chosen)--> loaded --close-->
// not loaded. User-interface thread only.
#pragma once

#include <user-interface/configuration/pinhole_collimator_form_model.h>
#include <user-interface/hardware-admin/collimator_panel_model.h>
#include <user-interface/hardware-admin/pinhole_panel_model.h>
#include <user-interface/shell/event_forms.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

#include <QGroupBox>

namespace kyr710 {

class ShellForms;
class PinholePanel;
class CollimatorPanel;

class PinholeCollimatorForm : public platform::Form, private IPinholeCollimatorPanels {
    Q_OBJECT
public:
    PinholeCollimatorForm(ShellForms& forms, AdminPanelShared& shared);
    ~PinholeCollimatorForm() override;

    // The property-event entry of the shell's dispatch.
    void Update(const FullEvent& event);
    PinholeCollimatorFormModel& Model() { return m_model; }
    PinholePanelModel& PinholeModel() { return m_pinholeModel; }
    CollimatorPanelModel& CollimatorModel() { return m_collimatorModel; }

    platform::PackFrame* PinholeFrame;
    QGroupBox* Frame1;
    platform::Label* Label1;
    platform::ComboBox* CmbPinhole;
    platform::Label* LPinholeSummary;
    PinholePanel* User_Pinhole1;
    platform::PackButton* CmdClose;
    platform::PackFrame* CollimatorFrame;
    QGroupBox* Frame2;
    platform::Label* Label3;
    platform::ComboBox* CmbCollimator;
    platform::Label* LCollimatorSummary;
    CollimatorPanel* User_Collimator1;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    // IPinholeCollimatorPanels
    void ChoosePinhole(const Object& pinhole) override;
    void UpdatePinhole(std::int32_t code, std::int32_t subCode, const std::string& name,
                       const platform::Variant& value) override;
    void ChooseCollimator(const Object& collimator) override;
    void UpdateCollimator(std::int32_t subCode, const std::string& name,
                          const platform::Variant& value) override;

    void ShowLists();
    void Close();

    ShellForms& m_forms;
    PinholePanelModel m_pinholeModel;
    CollimatorPanelModel m_collimatorModel;
    PinholeCollimatorFormModel m_model;
    int m_drawing = 0;
};

} // namespace kyr710
