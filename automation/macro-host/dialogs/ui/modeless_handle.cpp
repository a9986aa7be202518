// Holding a modeless dialog of the server.
#include <automation/macro-host/dialogs/ui/modeless_handle.h>

#include <automation/macro-host/dialogs/ui/kyr_modeless_dialog.h>

namespace kyr7vba {

CModelessHandle::CModelessHandle(QWidget& dialog, std::function<void()> gone) : m_dialog(&dialog) {
    if (gone)
        QObject::connect(&dialog, &QObject::destroyed, [gone = std::move(gone)] { gone(); });
}

void CModelessHandle::ShowOnTop() {
    if (!m_dialog)
        return;
    m_dialog->setEnabled(true);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

void CModelessHandle::Destroy() {
    if (!m_dialog)
        return;
    if (auto* dialog = dynamic_cast<CKyrModelessDialog*>(m_dialog.data()))
        dialog->DestroyWindow();
    else
        m_dialog->close();
}

} // namespace kyr7vba
