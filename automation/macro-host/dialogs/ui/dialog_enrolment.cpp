// A server dialog's place and its enrolment among the event listeners.
#include <automation/macro-host/dialogs/ui/dialog_enrolment.h>

#include <automation/macro-host/dialogs/ui/window_placement.h>
#include <automation/macro-host/kyr7vba_app.h>

#include <utility>

namespace kyr7vba {

// Pairs a window's restored place and its listener registration with one later undoing;
// m_application doubles as the open flag, so a repeated Open does nothing more and still returns
// true.
bool CDialogEnrolment::Open(CKyr7VbaApp* application) {
    if (application == nullptr || m_application != nullptr)
        return application != nullptr;
    m_application = application;
    if (!m_name.empty())
        RestoreWindowPosition(m_window, m_name, application->Tools());
    if (m_listener != nullptr)
        (void)application->Listeners().AddDialog(m_listener);
    return true;
}

void CDialogEnrolment::Close() {
    // Cleared before the work, so a second Close, such as the destructor's, finds null and
    // returns.
    CKyr7VbaApp* application = std::exchange(m_application, nullptr);
    if (application == nullptr)
        return;
    if (m_listener != nullptr)
        (void)application->Listeners().RemoveDialog(m_listener);
    if (!m_name.empty())
        SaveWindowPosition(m_window, m_name, application->Tools());
}

} // namespace kyr7vba
