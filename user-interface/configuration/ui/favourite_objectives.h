// FavouriteObjectives: the window "Favourite Objectives" that keeps the revolver's favourite
// objectives (favourite_objectives_model.h holds its rules). Opened by "Edit List" of the
// objective control window; "Add / Remove New" opens the new objective window; "Close" unloads
// it. The revolver's and the catalogue's reread events refill its lists while it is shown.
// User-interface thread only.
#pragma once

#include <user-interface/configuration/favourite_objectives_model.h>
#include <user-interface/shell/event_forms.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

#include <QPushButton>

#include <functional>

namespace kyr710 {

class ShellForms;

class FavouriteObjectives : public platform::Form {
    Q_OBJECT
public:
    // `showNewObjective` opens the new objective window.
    FavouriteObjectives(ShellForms& forms, std::function<void()> showNewObjective);

    void Update(const FullEvent& event);
    const FavouriteObjectivesModel& Model() const { return m_model; }

    platform::PackFrame* Frame2;
    platform::ComboBox* Potential;
    platform::ComboBox* ObName;
    platform::ListBox* FavouriteList;
    platform::PackButton* CmdClose;
    QPushButton* BAddNew;
    QPushButton* CmdRemove;
    QPushButton* CmdApply;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowModel();
    template <class Action>
    void Act(const Action& action);

    ShellForms& m_forms;
    std::function<void()> m_showNewObjective;
    MemberNames m_names;
    FavouriteObjectivesModel m_model;
};

} // namespace kyr710
