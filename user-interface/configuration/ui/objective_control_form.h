// ObjectiveControlForm: the window "Objective Control" for the objective revolver: the table of
// positions with the mounted objective and focus speed of each ("Change Objective") and the
// parfocal correction with its step-by-step adjustment ("Parfocal Settings");
// objective_control_model.h holds its rules. Opened from the expert window's objective button
// and the correlation window's objectives menu; "Close" unloads it. The revolver's events move
// the adjustment on and refill the table while it is shown. User-interface thread only.
#pragma once

#include <user-interface/configuration/objective_control_model.h>
#include <user-interface/shell/event_forms.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <QPushButton>

#include <array>
#include <functional>

namespace kyr710 {

class ShellForms;

class ObjectiveControlForm : public platform::Form {
    Q_OBJECT
public:
    static constexpr int kRows = ObjectiveControlModel::kRows;

    // `records` outlive the window's loads; `showFavourites` opens the favourites window.
    ObjectiveControlForm(ShellForms& forms, ParfocalRecords& records,
                         std::function<void()> showFavourites);

    void Update(const FullEvent& event);
    const ObjectiveControlModel& Model() const { return m_model; }

    std::array<platform::PackRadio*, 2> RbMode{};
    platform::PackButton* CmdClose;
    std::array<platform::PackFrame*, 2> ModeFrame{};
    std::array<platform::PackFrame*, kRows> FrmObjective{};
    std::array<platform::Label*, kRows> LbPosition{};
    std::array<platform::ComboBox*, kRows> CmbObjective{};
    std::array<platform::ComboBox*, kRows> CmbIDPotential{};
    std::array<platform::Label*, kRows> LbSpeed{};
    std::array<platform::Label*, kRows> LbSteps{};
    std::array<platform::PackSlider*, kRows> SlSpeed{};
    platform::Label* LbOverflow;
    QPushButton* BEditList;
    QPushButton* BWriteSpeed;
    platform::CheckBox* CbParfocalActive;
    platform::Label* AktPosObjRev;
    platform::CheckBox* CbAdjustAll;
    platform::Label* LbParfocalMsg;
    QPushButton* BStartStop;
    QPushButton* BNext;
    QPushButton* BWriteParfocal;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;

private:
    void AddRow(int row);
    void AddParfocalFrame();
    void ShowModel();
    template <class Action>
    void Act(const Action& action);

    ShellForms& m_forms;
    std::function<void()> m_showFavourites;
    MemberNames m_names;
    ObjectiveControlModel m_model;
};

} // namespace kyr710
