// The show conditions and placement of a display dialog.
#include <data-server/panels/dialogs/display_dialog.h>

namespace ostra {

bool CDisplayDialog::Apply() {
    if (!m_window)
        return false;
    m_window->ShowDialogWindow(IsShown());
    return true;
}

bool CDisplayDialog::SetRequested(bool on) {
    m_requested = on;
    return Apply();
}

bool CDisplayDialog::SetAvailable(bool on) {
    m_available = on;
    return Apply();
}

bool CDisplayDialog::SetDocumentActive(bool on) {
    m_documentActive = on;
    return Apply();
}

void CDisplayDialog::PlaceBesideOwner() {
    if (m_window)
        m_window->PlaceBesideOwner(m_topOffset);
}

void CDisplayDialog::AttachWindow(IDisplayDialogWindow* window) {
    m_window = window;
}

void CDisplayDialog::PostToOwner(std::int32_t id) {
    if (m_poster)
        m_poster(id);
}

} // namespace ostra
