// The access password dialog.
#include <automation/macro-host/dialogs/ui/password_dialog.h>

#include <automation/macro-host/dialogs/access_password.h>
#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/info_dialog_modal.h>
#include <automation/macro-host/kyr7vba_app.h>

#include <platform/base/answers.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace kyr7vba {

namespace {

constexpr ControlSpec kPasswordDialogControls[] = {
    {1321, ControlKind::KyrFrame, "", 4, 2, 239, 50},
    {0, ControlKind::Label, "Password:", 12, 14, 50, 10},
    {kPasswordEditId, ControlKind::PasswordEdit, "", 66, 12, 168, 13},
    {kPasswordDontAskId, ControlKind::CheckBox, "Don't ask for Password again", 66, 32, 168, 12},
    {kPasswordOkId, ControlKind::DefaultButton, "OK", 64, 59, 50, 14},
    {kPasswordCancelId, ControlKind::PushButton, "Cancel", 132, 59, 50, 14},
};

const CTools* PasswordDialogToolsOf(const IDialogServices& services) {
    return services.Application() != nullptr ? services.Application()->Tools() : nullptr;
}

} // namespace

CPasswordDialog::CPasswordDialog(const IDialogServices& services, QWidget* owner)
    : CKyrModalDialog(owner), m_services(services) {
    setWindowTitle(kPasswordCaption);
    CreateControls(*this, 247, 79, kPasswordDialogControls);
    connect(Control<QPushButton>(*this, kPasswordOkId), &QPushButton::clicked, this,
            [this] { Guarded([this] { OnOK(); }); });
    connect(Control<QPushButton>(*this, kPasswordCancelId), &QPushButton::clicked, this,
            [this] { EndDialog(platform::IDCANCEL); });
    connect(Control<QCheckBox>(*this, kPasswordDontAskId), &QCheckBox::toggled, this,
            [this](bool on) { m_dontAskAgain = on; });
}

CPasswordDialog::~CPasswordDialog() {
    OnDestroy();
}

bool CPasswordDialog::OnInitDialog() {
    CKyr7VbaApp* application = m_services.Application();
    if (application == nullptr)
        return false;
    CKyrModalDialog::OnInitDialog();
    m_enrolment.Open(application);
    Control<QLineEdit>(*this, kPasswordEditId)->setFocus();
    return true;
}

void CPasswordDialog::OnDestroy() {
    m_enrolment.Close();
}

void CPasswordDialog::OnOK() {
    const CAccessPassword password(m_services.Registry());
    auto* edit = Control<QLineEdit>(*this, kPasswordEditId);
    m_accepted = password.Matches(edit->text().toStdString());
    if (m_accepted) {
        EndDialog(platform::IDOK);
        return;
    }
    (void)ShowInfoDialogModal(kIncorrectPasswordText, platform::MB_OK | platform::MB_ICONERROR,
                              this, PasswordDialogToolsOf(m_services));
}

} // namespace kyr7vba
