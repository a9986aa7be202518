// What the system-event dispatch tells the program's windows.
#include <user-interface/program_forms.h>

#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/shell/ui/shell_forms.h>

namespace kyr710 {

bool ProgramForms::IsVisible(EventForm form) {
    if (form != EventForm::ExpertMainFrm)
        return false;
    const ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded();
    return expert != nullptr && expert->isVisible();
}

void ProgramForms::DisplayStatus(bool show) {
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        expert->DisplayStatus(show);
}

void ProgramForms::FillMruDatabaseMenu() {
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        m_forms.Functions().FillMruDatabaseMenu(*expert);
}

void ProgramForms::Update(EventForm form, const FullEvent& event) {
    if (form != EventForm::ExpertMainFrm)
        return;
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        expert->Update(event);
}

} // namespace kyr710
