// The "Camera Setup" dialog over CCameraSetupChoice.
#include <data-server/image-operations/camera/ui/camera_setup_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/ui/binding_host.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QComboBox>

namespace ostra {
namespace {

// Reported by OnInitDialog when the choice cannot be filled. The dialog then ends as cancelled, so
// Run gives false and the caller's names stay as they were.
constexpr ErrorCodeWord kCameraSetupDialogCannotInitialize =
    0x0400701F; // "Unable to initialize the dialog box."

void registerSetupTemplate() {
    using namespace platform;
    // The flag lets a second dialog skip the registration, as the template stays registered under
    // its id.
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 260; // combos wide enough for the drivers' and cameras' names
    t.cy = 76;
    t.title = "Camera Setup";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    t.items = {
        {kStaticClass, "Frame Grabber :", -1, 7, 9, 55, 8, visible, 0, {}},
        {kComboBoxClass, "", int(kGrabberCombo), 65, 7, 130, 60, stop, 0, {}},
        {kStaticClass, "Camera :", -1, 7, 27, 55, 8, visible, 0, {}},
        {kComboBoxClass, "", int(kCameraCombo), 65, 25, 130, 60, stop, 0, {}},
        {kStaticClass, "Channel :", -1, 7, 45, 55, 8, visible, 0, {}},
        {kComboBoxClass, "", int(kChannelCombo), 65, 43, 130, 60, stop, 0, {}},
        {kButtonClass, "&OK", int(kIdOk), 203, 7, 50, 14, stop | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 203, 25, 50, 14, stop, 0, {}},
    };
    registerDialogTemplate(kCameraSetupTemplate, t);
}

} // namespace

// The comma expression registers the template and then yields its id, so the template exists
// before the base constructor runs. A call in the body would come after it.
CCameraSetupDialog::CCameraSetupDialog(ICameraCatalogue& catalogue, QWidget* owner)
    : CExtendedDialog((registerSetupTemplate(), kCameraSetupTemplate), owner), m_choice(catalogue) {
}

bool CCameraSetupDialog::Run(CameraSetupNames& names) {
    // The names are copied into the dialog first because OnInitDialog takes no arguments and reads
    // them from m_names.
    if (!m_names.grabber.Assign(names.grabber.View()) ||
        !m_names.camera.Assign(names.camera.View()) ||
        !m_names.channel.Assign(names.channel.View()))
        return false;
    if (DoModal() != int(kIdOk))
        return false;
    return names.grabber.Assign(m_choice.GrabberName()) &&
           names.camera.Assign(m_choice.CameraName()) &&
           names.channel.Assign(m_choice.ChannelName());
}

bool CCameraSetupDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    // Fill gets the earlier names so that the lists can open on the previous choice.
    if (!m_choice.Fill(std::string(m_names.grabber.View()), std::string(m_names.camera.View()),
                       std::string(m_names.channel.View()))) {
        (void)ReportError(kCameraSetupDialogCannotInitialize);
        EndDialog(int(kIdCancel));
        return false;
    }
    // QComboBox::activated comes from the user's picks and not from setCurrentIndex, so filling a
    // list does not come back as a command. The lambda copies id and combo because both end with
    // the loop.
    for (unsigned id : {kGrabberCombo, kCameraCombo, kChannelCombo})
        if (auto* combo = qobject_cast<QComboBox*>(platform::findControl(this, int(id))))
            connect(combo, &QComboBox::activated, this,
                    [this, id, combo] { routeCommand(id, CBN_SELCHANGE, combo); });
    ShowAll();
    return true;
}

void CCameraSetupDialog::Show(unsigned id, const CCameraSetupChoice::List& list) {
    auto* combo = qobject_cast<QComboBox*>(platform::findControl(this, int(id)));
    if (combo == nullptr)
        return;
    // Clearing and refilling change the current index several times; blocked signals keep those
    // steps from listeners.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string& item : list.items)
        combo->addItem(QString::fromStdString(item));
    // A selected index of -1 leaves the combo with nothing chosen.
    combo->setCurrentIndex(list.selected);
}

void CCameraSetupDialog::ShowAll() {
    Show(kGrabberCombo, m_choice.Grabbers());
    Show(kCameraCombo, m_choice.Cameras());
    Show(kChannelCombo, m_choice.Channels());
}

bool CCameraSetupDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if (notification == CBN_SELCHANGE &&
        (id == kGrabberCombo || id == kCameraCombo || id == kChannelCombo)) {
        auto* combo = qobject_cast<QComboBox*>(control);
        // Without a combo, or with nothing chosen in it, the index is -1.
        const int index = combo ? combo->currentIndex() : -1;
        if (id == kGrabberCombo)
            m_choice.SelectGrabber(index);
        else if (id == kCameraCombo)
            m_choice.SelectCamera(index);
        else
            m_choice.SelectChannel(index);
        // One pick can change the lists below it, so all three combos are filled again from the
        // choice.
        ShowAll();
        return true;
    }
    // OK and Cancel are not handled here; they go on to the base class.
    return CExtendedDialog::OnCommand(id, notification, control);
}

} // namespace ostra
