// What the system-event dispatch tells the program's windows.
#include <user-interface/shell/ui/shell_event_forms.h>

#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/shell/ui/shell_forms.h>

namespace kyr710 {

bool ShellEventForms::IsVisible(EventForm form) {
    if (form != EventForm::ExpertMainFrm)
        return false;
    const ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded();
    return expert != nullptr && expert->isVisible();
}

void ShellEventForms::DisplayStatus(bool show) {
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        expert->DisplayStatus(show);
}

void ShellEventForms::FillMruDatabaseMenu() {
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        m_forms.Functions().FillMruDatabaseMenu(*expert);
}

} // namespace kyr710
