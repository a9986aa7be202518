// The modeless dialog base of the server.
#include <automation/macro-host/dialogs/ui/kyr_modeless_dialog.h>

#include <automation/macro-host/dialogs/info_box_style.h>
#include <automation/macro-host/dialogs/ui/dialog_resources.h>
#include <automation/macro-host/dialogs/ui/guarded_handler.h>

#include <QCloseEvent>
#include <QPainter>

#include <utility>

namespace kyr7vba {

CKyrModelessDialog::CKyrModelessDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // Escape and done() end the window without a close event.
    connect(this, &QDialog::finished, this, [this] { DestroyOnce(); });
}

bool CKyrModelessDialog::Create() {
    if (OnInitDialog())
        return true;
    DestroyOnce();
    deleteLater();
    return false;
}

void CKyrModelessDialog::DestroyWindow() {
    m_destroyRequested = true;
    close();
}

bool CKyrModelessDialog::OnInitDialog() {
    setWindowIcon(DialogIcon(kDialogIconId));
    return true;
}

void CKyrModelessDialog::DestroyOnce() {
    if (std::exchange(m_destroyed, true))
        return;
    OnDestroy();
}

bool CKyrModelessDialog::Guarded(const std::function<void()>& handler) {
    return RunGuarded(this, handler);
}

void CKyrModelessDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintDialogBackground(*this, painter);
}

void CKyrModelessDialog::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    if (event->isAccepted())
        DestroyOnce();
}

} // namespace kyr7vba
