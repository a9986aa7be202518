// The session's information window.
#include <data-server/recording/ui/status_dialog_holder.h>

namespace ostra {

CStatusDialog* CStatusDialogHolder::MadeDialog() {
    // A factory that is empty or returns null leaves m_dialog null, so a failure is not remembered
    // and the next call asks again.
    if (!m_dialog && m_make)
        m_dialog = m_make();
    return m_dialog.get();
}

bool CStatusDialogHolder::ShowStatusDialog(bool show) {
    if (!m_dialog && !show)
        return true;
    if (!MadeDialog())
        return false;
    if (!show) {
        m_dialog->hide();
        return true;
    }
    m_dialog->show();
    m_dialog->raise();
    return true;
}

} // namespace ostra
