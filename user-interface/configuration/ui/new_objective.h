// NewObjective: the window "New Objective" in which the user adds objectives of their own to the
// objective catalogue, edits them and removes them again (new_objective_model.h holds its rules).
// Opened by "Add / Remove New" of the favourite objectives window; "Close" unloads it.
// States: not loaded --load (list and defaults shown)--> loaded; the catalogue's reread event
// refills the list while it is shown. User-interface thread only.
#pragma once

#include <user-interface/configuration/new_objective_model.h>
#include <user-interface/shell/event_forms.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

#include <QPushButton>
#include <QTreeWidget>

#include <array>

namespace kyr710 {

class ShellForms;

class NewObjective : public platform::Form {
    Q_OBJECT
public:
    explicit NewObjective(ShellForms& forms);

    void Update(const FullEvent& event);
    const NewObjectiveModel& Model() const { return m_model; }

    platform::PackFrame* Frame1;
    platform::CheckBox* ChNonHalmo;
    platform::TextBox* TbProducer;
    platform::TextBox* TbId;
    platform::TextBox* TbName;
    platform::TextBox* TbMagnification;
    platform::TextBox* TbAperture;
    platform::TextBox* TbRefraction;
    platform::TextBox* TbWorkingDistance;
    platform::ComboBox* CbUVFittness;
    platform::ComboBox* CbScanFittness;
    QPushButton* CmdApply;
    platform::PackFrame* Frame2;
    QTreeWidget* LvObjective;
    QPushButton* CmdRemove;
    platform::PackButton* CmdClose;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::TextBox* AddField(const char* name, const char* caption, int top);
    // Shows what the model holds, without running any handler.
    void ShowModel();
    // Takes what the fields show into the model.
    void TakeFields();
    template <class Action>
    void Act(const Action& action);

    ShellForms& m_forms;
    MemberNames m_names;
    NewObjectiveModel m_model;
    std::array<platform::TextBox*, 4> m_numbers{};
};

} // namespace kyr710
