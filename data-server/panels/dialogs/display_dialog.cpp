// The show conditions and placement of a display dialog.
#include <data-server/panels/dialogs/display_dialog.h>

namespace ostra {

// Turns three independent show conditions into window calls. Each setter stores its flag and then
// runs Apply, which compares the window's real visibility with IsShown and acts only on a
// difference, or raises an already visible window when the user asked for it.
DialogWindowAction ShowRuleAction(bool visible, bool all, bool raising) {
    if (visible)
        return all ? (raising ? DialogWindowAction::Raise : DialogWindowAction::None)
                   : DialogWindowAction::Hide;
    return all ? DialogWindowAction::Show : DialogWindowAction::None;
}

bool CDisplayDialog::Apply(bool raising) {
    if (!m_window)
        return false;
    switch (ShowRuleAction(m_window->IsDialogWindowVisible(), IsShown(), raising)) {
    case DialogWindowAction::None:
        break;
    case DialogWindowAction::Raise:
        m_window->RaiseDialogWindow();
        break;
    case DialogWindowAction::Hide:
        m_window->ShowDialogWindow(false);
        break;
    case DialogWindowAction::Show:
        m_window->ShowDialogWindow(true);
        break;
    }
    return true;
}

bool CDisplayDialog::SetRequested(bool on) {
    m_requested = on;
    // The only setter that passes true, so a change of view or focus never pulls a visible dialog
    // to the top.
    return Apply(true);
}

bool CDisplayDialog::SetAvailable(bool on) {
    m_available = on;
    return Apply(false);
}

bool CDisplayDialog::SetDocumentActive(bool on) {
    m_documentActive = on;
    return Apply(false);
}

void CDisplayDialog::PlaceBesideOwner() {
    if (m_window)
        m_window->PlaceBesideOwner(m_topOffset);
}

// Only stores the pointer, without taking ownership; flags set earlier reach the window at the
// next setter call.
void CDisplayDialog::AttachWindow(IDisplayDialogWindow* window) {
    m_window = window;
}

void CDisplayDialog::PostToOwner(std::int32_t id) {
    if (m_poster)
        m_poster(id);
}

} // namespace ostra
