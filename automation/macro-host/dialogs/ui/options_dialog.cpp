// The Options dialog of the macro host.
#include <automation/macro-host/dialogs/ui/options_dialog.h>

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/info_box_style.h>
#include <automation/macro-host/dialogs/options_model.h>
#include <automation/macro-host/dialogs/ui/access_password_dialog.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/dialog_resources.h>
#include <automation/macro-host/dialogs/ui/guarded_handler.h>
#include <automation/macro-host/kyr7vba_app.h>

#include <platform/base/answers.h>
#include <platform/ui/message_box.h>
#include <platform/ui/modal.h>
#include <platform/ui/top_level_windows.h>

#include <QCheckBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace kyr7vba {

namespace {

constexpr ControlSpec kOptionsDialogControls[] = {
    {1049, ControlKind::KyrFrame, "", 6, 4, 240, 100},
    {kOptionsAutoStartId, ControlKind::CheckBox, "Enable macro autostart", 20, 18, 200, 12},
    {kOptionsDontShowLogoId, ControlKind::CheckBox, "Don't show logo", 20, 38, 200, 12},
    {0, ControlKind::Label, "Dialog Display Time", 20, 62, 90, 10},
    {kOptionsDisplayTimeId, ControlKind::Edit, "", 116, 60, 50, 13},
    {0, ControlKind::Label, "s", 170, 62, 20, 10},
    {kOptionsAccessPasswordId, ControlKind::PushButton, "Access &Password...", 20, 80, 90, 14},
    {kOptionsOkId, ControlKind::DefaultButton, "OK", 70, 108, 50, 14},
    {kOptionsCancelId, ControlKind::PushButton, "Cancel", 132, 108, 50, 14},
};

CVbaHostSettings* SettingsOf(const IDialogServices& services) {
    return services.Application() != nullptr ? services.Application()->HostSettings() : nullptr;
}

} // namespace

COptionsDialog::COptionsDialog(const IDialogServices& services, QWidget* owner)
    : QDialog(owner), m_services(services) {
    setWindowTitle(kOptionsCaption);
    setWindowIcon(DialogIcon(kDialogIconId));
    CreateControls(*this, 252, 130, kOptionsDialogControls);
    Control<QLineEdit>(*this, kOptionsDisplayTimeId)
        ->setValidator(new QIntValidator(std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max(), this));
    connect(Control<QPushButton>(*this, kOptionsOkId), &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { OnOK(); }); });
    connect(Control<QPushButton>(*this, kOptionsCancelId), &QPushButton::clicked, this,
            &QDialog::reject);
    connect(Control<QPushButton>(*this, kOptionsAccessPasswordId), &QPushButton::clicked, this,
            [this] {
                RunGuarded(this, [this] {
                    CAccessPasswordDialog change(m_services, this);
                    (void)change.DoModal();
                });
            });
}

int COptionsDialog::DoModal() {
    const CVbaHostSettings* settings = SettingsOf(m_services);
    if (settings == nullptr)
        return platform::IDCANCEL;
    const OptionsValues values = ReadOptions(*settings);
    Control<QCheckBox>(*this, kOptionsAutoStartId)->setChecked(values.autoStart);
    Control<QCheckBox>(*this, kOptionsDontShowLogoId)->setChecked(values.dontShowLogo);
    Control<QLineEdit>(*this, kOptionsDisplayTimeId)
        ->setText(QString::number(values.dialogDisplayTime));
    if (parentWidget() != nullptr)
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
    else
        platform::CenterWindowOnScreenArea(this, nullptr);
    return platform::runModal(*this);
}

void COptionsDialog::OnOK() {
    CVbaHostSettings* settings = SettingsOf(m_services);
    if (settings == nullptr)
        return;
    const auto time =
        ParseDisplayTime(Control<QLineEdit>(*this, kOptionsDisplayTimeId)->text().toStdString());
    if (!time) {
        (void)platform::messageBox(kDisplayTimeRefusal, kOptionsCaption,
                                   platform::MB_OK | platform::MB_ICONWARNING, this);
        return;
    }
    WriteOptions(*settings,
                 {Control<QCheckBox>(*this, kOptionsAutoStartId)->isChecked(),
                  Control<QCheckBox>(*this, kOptionsDontShowLogoId)->isChecked(), *time});
    done(platform::IDOK);
}

} // namespace kyr7vba
