// The session's information window.
#include <data-server/recording/ui/status_dialog_holder.h>

namespace ostra {

bool CStatusDialogHolder::ShowStatusDialog(bool show) {
    if (!m_dialog && !show)
        return true;
    if (!m_dialog) {
        m_dialog = m_make ? m_make() : nullptr;
        if (!m_dialog)
            return false;
    }
    if (!show) {
        m_dialog->hide();
        return true;
    }
    m_dialog->show();
    m_dialog->raise();
    return true;
}

} // namespace ostra
