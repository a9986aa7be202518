// The laser list of the Veltan laser module.
#include <automation/macro-host/dialogs/ui/veltan_laser_dialog.h>

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/laser_control_model.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/laser_dialog.h>
#include <automation/macro-host/dialogs/ui/tabbed_list.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/data-server-objects/kyr_root.h>

#include <QPushButton>

namespace kyr7vba {

namespace {

using K = ControlKind;

// Builds the window from the control table, fills the list once in OnInitDialog from a laser model
// that lives just for that call, and closes the enrolment in OnDestroy. Each row gives id, kind
// and text, then left, top, width and height: the frame runs from 4 to 4 + 292 = 296, and the
// Close button ends there too, at 246 + 50.
constexpr ControlSpec kVeltanLaserDialogControls[] = {
    {1243, K::KyrFrame, "Lasers", 4, 2, 292, 86},
    {1240, K::KyrStatic, "  Laser Unit", 10, 13, 70, 9},
    {1241, K::KyrStatic, "  Wavelength", 80, 13, 105, 9},
    {1242, K::KyrStatic, "  Power", 185, 13, 100, 9},
    {kVeltanLaserListId, K::TabbedList, "", 10, 23, 280, 58},
    {kVeltanLaserCloseId, K::DefaultButton, "&Close", 246, 92, 50, 14},
};

} // namespace

CVeltanLaserDialog::CVeltanLaserDialog(const IDialogServices& services, QWidget* owner)
    : CKyrModelessDialog(owner), m_services(services) {
    setWindowTitle(kLaserCaption);
    CreateControls(*this, 300, 110, kVeltanLaserDialogControls);
    // Tab stops count from the list's left edge at 10: 10 + 70 = 80 and 10 + 175 = 185 are where
    // the "Wavelength" and "Power" headings start, so a moved heading needs its stop moved too.
    Control<CTabbedList>(*this, kVeltanLaserListId)->SetTabStops({70, 175});
    connect(Control<QPushButton>(*this, kVeltanLaserCloseId), &QPushButton::clicked, this,
            [this] { close(); });
}

// The teardown runs here, not in the base's destructor: by then m_enrolment is destroyed and a
// virtual call no longer reaches this class's OnDestroy.
CVeltanLaserDialog::~CVeltanLaserDialog() {
    DestroyOnce();
}

bool CVeltanLaserDialog::OnInitDialog() {
    CKyr7VbaApp* application = m_services.Application();
    // Leaves before the base's initialisation and before the enrolment is opened.
    if (application == nullptr)
        return false;
    CKyrModelessDialog::OnInitDialog();
    m_enrolment.Open(application);
    const std::shared_ptr<IKyrRoot> scanSetup = m_services.ScanSetup();
    // A missing scan setup becomes a null hardware pointer here. The list keeps its own text, so
    // the model may go at the end of this method.
    CLaserControlModel lasers(scanSetup ? scanSetup->GetHardware() : nullptr, nullptr, false);
    auto* list = Control<CTabbedList>(*this, kVeltanLaserListId);
    for (const std::string& line : lasers.CompactListLines())
        list->addItem(QString::fromStdString(line));
    if (list->count() > 0)
        list->setCurrentRow(0);
    return true;
}

void CVeltanLaserDialog::OnDestroy() {
    m_enrolment.Close();
}

} // namespace kyr7vba
