// The boot dialog of the macro host.
#include <automation/macro-host/dialogs/ui/boot_dialog.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/info_box_style.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/dialog_resources.h>
#include <automation/macro-host/dialogs/ui/guarded_handler.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/macro-host/dialogs/ui/window_placement.h>
#include <automation/macro-host/kyr7vba_app.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/answers.h>
#include <platform/ui/modal.h>

namespace kyr7vba {

namespace {

// Offers two ways to log in and a way out, and remembers where the window stood. Both boot buttons
// lead to Boot, which differs only in the argument it passes to Login, while Cancel ends the
// dialog directly. DoModal wraps the modal run between restoring and saving the position.
constexpr ControlSpec kBootDialogControls[] = {
    {1049, ControlKind::KyrFrame, "", 6, 4, 220, 82},
    {kBootHardwareId, ControlKind::KyrButton, "&Boot Hardware", 20, 20, 192, 22},
    {kBootDummyId, ControlKind::KyrButton, "Boot &Dummy", 20, 52, 192, 22},
    {kBootCancelId, ControlKind::KyrButton, "&Cancel", 86, 92, 60, 16},
};

// IKyr7.Login's argument.
constexpr std::int16_t kRealHardware = 0;
constexpr std::int16_t kOfflineDummy = 1;

// Gives null when there is no application; both position calls in DoModal receive the result as it
// is.
const CTools* BootDialogToolsOf(const IDialogServices& services) {
    return services.Application() != nullptr ? services.Application()->Tools() : nullptr;
}

} // namespace

CBootDialog::CBootDialog(const IDialogServices& services, QWidget* owner)
    : QDialog(owner), m_services(services) {
    setWindowTitle(kBootCaption);
    setWindowIcon(DialogIcon(kDialogIconId));
    CreateControls(*this, 232, 114, kBootDialogControls);
    connect(Control<CKyrButtonCtrl>(*this, kBootHardwareId), &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { Boot(false); }); });
    // Boot runs inside RunGuarded because it calls out to the root object; Cancel makes no such
    // call and needs no guard.
    connect(Control<CKyrButtonCtrl>(*this, kBootDummyId), &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { Boot(true); }); });
    connect(Control<CKyrButtonCtrl>(*this, kBootCancelId), &QPushButton::clicked, this,
            [this] { done(platform::IDCANCEL); });
}

// IDOK therefore means that a login was tried, not that it succeeded. A caller that needs to know
// must ask elsewhere.
void CBootDialog::Boot(bool dummy) {
    // The dialog ends whatever the login answered: a failed login has shown why.
    (void)platform::call<IKyr7::Login>(m_services.RootObject(),
                                       dummy ? kOfflineDummy : kRealHardware);
    done(platform::IDOK);
}

int CBootDialog::DoModal() {
    // Restoring comes before the modal run so that the window opens in its old place.
    RestoreWindowPosition(*this, kBootPositionName, BootDialogToolsOf(m_services));
    const int result = platform::runModal(*this);
    // Saved after every normal end, Cancel included, and under the same name as the restore, or
    // the next opening would not find it.
    SaveWindowPosition(*this, kBootPositionName, BootDialogToolsOf(m_services));
    return result;
}

} // namespace kyr7vba
