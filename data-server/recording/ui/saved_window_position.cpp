// Where a session's modeless window reopens.
#include <data-server/recording/ui/saved_window_position.h>

#include <data-server/ui/window_position.h>

namespace ostra {

// Restores the window's saved position on the first show only, and saves it later only if it was
// shown, so an unshown window leaves the stored position alone.
void CSavedWindowPosition::OnShow() {
    if (m_shown)
        return;
    m_shown = true;
    (void)RestoreWindowPosition(&m_window, m_section.c_str());
}

void CSavedWindowPosition::Save() {
    if (m_shown)
        SaveWindowPosition(&m_window, m_section.c_str());
}

} // namespace ostra
