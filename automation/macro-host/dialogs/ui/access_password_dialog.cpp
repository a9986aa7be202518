// Changing the access password.
#include <automation/macro-host/dialogs/ui/access_password_dialog.h>

#include <automation/macro-host/dialogs/access_password.h>
#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/info_box_style.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/dialog_resources.h>
#include <automation/macro-host/dialogs/ui/guarded_handler.h>
#include <automation/macro-host/dialogs/ui/info_dialog_modal.h>
#include <automation/macro-host/kyr7vba_app.h>

#include <platform/base/answers.h>
#include <platform/ui/modal.h>

#include <QLineEdit>
#include <QPushButton>

namespace kyr7vba {

namespace {

// Lets the user type three words, hands them to CAccessPassword and turns its answer into either
// the end of the dialog or an error box. The window does no checking itself: OnOK reads the
// fields, Change decides, and only a success closes with IDOK. The services are kept by reference,
// so they must outlive the dialog.
constexpr ControlSpec kAccessPasswordDialogControls[] = {
    {0, ControlKind::KyrFrame, "", 4, 2, 220, 64},
    {0, ControlKind::Label, "Current password:", 12, 12, 80, 10},
    {kCurrentPasswordId, ControlKind::PasswordEdit, "", 96, 10, 120, 13},
    {0, ControlKind::Label, "New password:", 12, 30, 80, 10},
    {kNewPasswordId, ControlKind::PasswordEdit, "", 96, 28, 120, 13},
    {0, ControlKind::Label, "New password again:", 12, 48, 80, 10},
    {kRepeatedPasswordId, ControlKind::PasswordEdit, "", 96, 46, 120, 13},
    {kAccessPasswordOkId, ControlKind::DefaultButton, "OK", 56, 72, 50, 14},
    {kAccessPasswordCancelId, ControlKind::PushButton, "Cancel", 122, 72, 50, 14},
};

// The lookup is dereferenced without a test, so the id must belong to one of the table's
// PasswordEdit rows. The text comes back as UTF-8, the same for all three fields.
std::string Typed(const QWidget& dialog, int id) {
    return Control<QLineEdit>(dialog, id)->text().toStdString();
}

} // namespace

CAccessPasswordDialog::CAccessPasswordDialog(const IDialogServices& services, QWidget* owner)
    : QDialog(owner), m_services(services) {
    setWindowTitle(kAccessPasswordCaption);
    setWindowIcon(DialogIcon(kDialogIconId));
    CreateControls(*this, 228, 92, kAccessPasswordDialogControls);
    connect(Control<QPushButton>(*this, kAccessPasswordOkId), &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { OnOK(); }); });
    // Cancel goes straight to reject and never reaches the registry.
    connect(Control<QPushButton>(*this, kAccessPasswordCancelId), &QPushButton::clicked, this,
            &QDialog::reject);
}

int CAccessPasswordDialog::DoModal() {
    return platform::runModal(*this);
}

void CAccessPasswordDialog::OnOK() {
    // Made anew for each click, so no password object is kept between two tries.
    const CAccessPassword password(m_services.Registry());
    const platform::Status changed =
        password.Change(Typed(*this, kCurrentPasswordId), Typed(*this, kNewPasswordId),
                        Typed(*this, kRepeatedPasswordId));
    // The status tests true on success. On a failure done is not called, so the window stays open
    // with the typed words still in the fields.
    if (changed) {
        done(platform::IDOK);
        return;
    }
    // Without an application the box gets a null tools pointer.
    const CTools* tools =
        m_services.Application() != nullptr ? m_services.Application()->Tools() : nullptr;
    (void)ShowInfoDialogModal(changed.error().message, platform::MB_OK | platform::MB_ICONERROR,
                              this, tools);
}

} // namespace kyr7vba
