// The modal dialog base of the server.
#include <automation/macro-host/dialogs/ui/kyr_modal_dialog.h>

#include <automation/macro-host/dialogs/info_box_style.h>
#include <automation/macro-host/dialogs/ui/dialog_resources.h>
#include <automation/macro-host/dialogs/ui/guarded_handler.h>
#include <automation/macro-host/dialogs/ui/window_lock.h>

#include <platform/base/answers.h>
#include <platform/ui/modal.h>

#include <QPainter>
#include <QWindow>

namespace kyr7vba {

CKyrModalDialog::CKyrModalDialog(QWidget* owner)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      m_owner(owner), m_lock(std::make_unique<CWindowLock>(this, owner)) {}

CKyrModalDialog::~CKyrModalDialog() = default;

bool CKyrModalDialog::OnInitDialog() {
    setWindowIcon(DialogIcon(kDialogIconId));
    return true;
}

void CKyrModalDialog::Destroy() {
    if (std::exchange(m_destroyed, true))
        return;
    OnDestroy();
}

int CKyrModalDialog::DoModal() {
    // Every way out: OnDestroy once, then the windows back and the owner in front.
    struct End {
        CKyrModalDialog& dialog;
        ~End() {
            dialog.m_running = false;
            dialog.Destroy();
            dialog.hide();
            dialog.m_lock.reset();
        }
    } end{*this};
    if (!OnInitDialog())
        return platform::IDCANCEL;
    if (m_pendingEnd)
        return *m_pendingEnd;
    if (m_owner != nullptr) {
        winId();
        if (QWindow* own = m_owner->window()->windowHandle())
            windowHandle()->setTransientParent(own);
    }
    m_running = true;
    return platform::runModal(*this);
}

void CKyrModalDialog::EndDialog(int result) {
    if (m_running) {
        done(result);
        return;
    }
    m_pendingEnd = result;
}

bool CKyrModalDialog::Guarded(const std::function<void()>& handler) {
    return RunGuarded(this, handler);
}

void CKyrModalDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintDialogBackground(*this, painter);
}

} // namespace kyr7vba
