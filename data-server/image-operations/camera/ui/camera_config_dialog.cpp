// The "Camera Configurations" dialog over CCameraConfigurationList.
#include <data-server/image-operations/camera/ui/camera_config_dialog.h>

#include <data-server/image-operations/camera/ui/name_combo.h>

#include <data-server/core/error_report.h>
#include <data-server/ui/binding_host.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QComboBox>

namespace ostra {
namespace {

constexpr ErrorCodeWord kCameraConfigDialogCannotInitialize =
    0x0400701F; // "Unable to initialize the dialog box."

// Called from each construction of the dialog; the static flag makes every call after the first
// return at once, so the template is registered a single time.
void registerConfigTemplate() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 186;
    t.cy = 62;
    t.title = "Camera Configurations";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    t.items = {
        {kComboBoxClass, "", int(kConfigurationNameCombo), 7, 7, 114, 80, stop, 0, {}},
        {kButtonClass, "Store", int(kStoreConfigurationButton), 129, 7, 50, 14, stop, 0, {}},
        {kButtonClass, "Apply", int(kApplyConfigurationButton), 129, 24, 50, 14, stop, 0, {}},
        {kButtonClass, "Delete", int(kDeleteConfigurationButton), 7, 41, 50, 14, stop, 0, {}},
        {kButtonClass, "&Close", int(kIdCancel), 129, 41, 50, 14, stop | BS_DEFPUSHBUTTON, 0, {}},
    };
    registerDialogTemplate(kCameraConfigTemplate, t);
}

} // namespace

// The comma operator registers the template before the base constructor is given its id. The
// constructor body would be too late, since it runs after the base is built.
CCameraConfigDialog::CCameraConfigDialog(QWidget* owner)
    : CExtendedDialog((registerConfigTemplate(), kCameraConfigTemplate), owner) {}

// The dialog works on m_settings, so the caller's configuration stays untouched until the dialog
// has ended with kIdOk. A failed copy in either direction is reported as low memory.
bool CCameraConfigDialog::Run(CCameraConfiguration& configuration) {
    if (!m_settings.CopyFrom(configuration))
        return ReportLowMemory();
    if (DoModal() != int(kIdOk))
        return false;
    if (!configuration.CopyFrom(m_settings))
        return ReportLowMemory();
    return true;
}

bool CCameraConfigDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    // Made editable so that a name not yet in the list can be typed for "Store".
    if (auto* combo =
            qobject_cast<QComboBox*>(platform::findControl(this, int(kConfigurationNameCombo))))
        combo->setEditable(true);
    // Without a list the dialog has nothing to offer, so it reports the error and ends as
    // cancelled, which makes Run return false.
    if (!LoadList()) {
        (void)ReportError(kCameraConfigDialogCannotInitialize);
        EndDialog(int(kIdCancel));
        return false;
    }
    return true;
}

// Reads the folder anew each time, so calling it after a store or a delete brings the combo in
// line with the files. It fails when the combo is missing or the folder cannot be scanned.
bool CCameraConfigDialog::LoadList() {
    auto* combo =
        qobject_cast<QComboBox*>(platform::findControl(this, int(kConfigurationNameCombo)));
    if (combo == nullptr || !m_list.ScanFolder())
        return false;
    FillNameCombo(*combo, m_list.Names());
    return true;
}

std::string CCameraConfigDialog::TypedName() const {
    return TypedComboText(
        qobject_cast<QComboBox*>(platform::findControl(this, int(kConfigurationNameCombo))));
}

bool CCameraConfigDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if (notification == BN_CLICKED) {
        switch (id) {
        case kApplyConfigurationButton:
            // Apply fills m_settings, which Run then copies out to the caller. If it fails the
            // dialog stays open, and the click still counts as handled.
            if (m_list.Apply(TypedName(), m_settings))
                EndDialog(int(kIdOk));
            return true;
        // Stores the settings as they were handed to Run, then reloads the list so the new name
        // appears. The dialog stays open.
        case kStoreConfigurationButton:
            (void)m_list.Store(TypedName(), m_settings);
            (void)LoadList();
            return true;
        case kDeleteConfigurationButton:
            if (m_list.Delete(TypedName())) {
                (void)LoadList();
                EndDialog(int(kIdCancel));
            }
            return true;
        default:
            break;
        }
    }
    // "Close" has no case above: its kIdCancel goes to the base class, like every other command
    // not handled here.
    return CExtendedDialog::OnCommand(id, notification, control);
}

} // namespace ostra
