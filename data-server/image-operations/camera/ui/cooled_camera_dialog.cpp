// The cooled camera's "Camera" dialog: its controls, bindings, parameter sets and buttons.
#include <data-server/image-operations/camera/ui/cooled_camera_dialog.h>

#include <data-server/image-operations/camera/ui/name_combo.h>

#include <data-server/core/error_report.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QShowEvent>

#include <cmath>

namespace ostra {
namespace {

using namespace CooledCameraControl;
// Reported by OnInitDialog when a control cannot be bound, the folder scan fails or the name combo
// is missing; the dialog is then ended.
constexpr ErrorCodeWord kCooledCameraDialogCannotInitialize =
    0x1200701F; // "Unable to initialize the dialog box."

// One row of a bound value: its caption, slider, edit and spin.
struct BoundRow {
    const char* caption;
    unsigned slider, edit, spin;
};
// The table gives the rows from top to bottom for the template. The value ranges are set apart
// from it in bindControls, so a new row needs an entry in both, and in refreshBindings too.
constexpr BoundRow kRows[] = {
    {"Exposure Time :", kExposureSlider, kExposureEdit, kExposureSpin},
    {"Size X :", kSizeXSlider, kSizeXEdit, kSizeXSpin},
    {"Size Y :", kSizeYSlider, kSizeYEdit, kSizeYSpin},
    {"Binning factor :", kBinningSlider, kBinningEdit, kBinningSpin},
    {"Minimum Level :", kMinimumSlider, kMinimumEdit, kMinimumSpin},
    {"Maximum Level :", kMaximumSlider, kMaximumEdit, kMaximumSpin},
};

void registerCooledCameraTemplate() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 262;
    t.cy = 196;
    t.title = "Camera";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    t.items = {
        {kStaticClass, "Configurations :", 0, 7, 9, 56, 8, visible, 0, {}},
        {kComboBoxClass, "", int(kSetName), 66, 7, 100, 80, stop, 0, {}},
        {kButtonClass, "Store", int(kStore), 170, 7, 40, 14, stop, 0, {}},
        {kButtonClass, "Apply", int(kApply), 214, 7, 40, 14, stop, 0, {}},
        {kButtonClass, "Delete", int(kDelete), 214, 24, 40, 14, stop, 0, {}},
    };
    // The six rows start at y = 44 and are 18 apart, so the last is at 134 and the loop leaves y =
    // 152 for the adaptor row. The buttons follow 22 lower, at 174.
    int y = 44;
    for (const BoundRow& row : kRows) {
        t.items.push_back({kStaticClass, row.caption, 0, 7, y + 2, 60, 8, visible, 0, {}});
        t.items.push_back({kTrackbarClass, "", int(row.slider), 66, y, 110, 14, stop, 0, {}});
        t.items.push_back({kEditClass, "", int(row.edit), 180, y, 40, 13, stop, 0, {}});
        // The spin starts at 220, where the edit ends (180 + 40). It has no WS_TABSTOP, so Tab
        // goes from one edit to the next row's slider.
        t.items.push_back({kUpDownClass, "", int(row.spin), 220, y, 10, 13, visible, 0, {}});
        y += 18;
    }
    t.items.push_back(
        {kStaticClass, "TV Adaptor Magnification :", 0, 7, y + 2, 100, 8, visible, 0, {}});
    t.items.push_back({kEditClass, "", int(kAdaptorEdit), 180, y, 40, 13, stop, 0, {}});
    y += 22;
    const int w = 36;
    const int h = 24;
    t.items.push_back({kButtonClass, "&Grab", int(kGrab), 7, y, w, h, stop, 0, {}});
    t.items.push_back({kButtonClass, "Grab\n&New", int(kGrabNew), 47, y, w, h, stop, 0, {}});
    t.items.push_back({kButtonClass, "&Focus", int(kFocus), 87, y, w, h, stop, 0, {}});
    // Both reference buttons are owner-drawn because they act as toggles: redrawReferenceButtons
    // draws them pressed or released from the parameters.
    t.items.push_back({kButtonClass,
                       "Exp.\n&Dark",
                       int(kDarkReference),
                       135,
                       y,
                       w,
                       h,
                       stop | BS_OWNERDRAW,
                       0,
                       {}});
    t.items.push_back({kButtonClass,
                       "Exp\n&Light",
                       int(kWhiteReference),
                       175,
                       y,
                       w,
                       h,
                       stop | BS_OWNERDRAW,
                       0,
                       {}});
    t.items.push_back({kButtonClass, "&Close", int(kClose), 218, y, w, h, stop, 0, {}});
    // The height follows from the rows and replaces the value set above: 174 + 24 + 7 = 205.
    t.cy = y + h + 7;
    registerDialogTemplate(kCooledCameraDialogTemplate, t);
}

} // namespace

CCooledCameraDialog::CCooledCameraDialog()
    : CExtendedDialog((registerCooledCameraTemplate(), kCooledCameraDialogTemplate), nullptr) {
    // Mapping and handler are set here, before OnInitDialog binds the controls that use them.
    controlManager().setPositionMapping(this);
    controlManager().SetBindingChangedHandler([this](unsigned editId) { onValueChanged(editId); });
}

// The handler captures this and works on m_parameters, which is destroyed before the base class.
// Clearing it first keeps a late change from reaching a dead member.
CCooledCameraDialog::~CCooledCameraDialog() {
    controlManager().SetBindingChangedHandler({});
}

// The exposure slider moves over table positions, not milliseconds. The position is rounded, so
// 2.6 means position 3 where a plain cast would give 2. Other sliders keep the default mapping.
double CCooledCameraDialog::PositionToValue(unsigned controlId, double position) const {
    if (controlId == kExposureSlider)
        return ExposureAtPosition(static_cast<std::int32_t>(std::lround(position)));
    return PositionMapping::PositionToValue(controlId, position);
}

// The inverse of PositionToValue: it places the slider when an exposure in milliseconds is known.
// Both must treat the same control id specially, or slider and edit would disagree.
double CCooledCameraDialog::ValueToPosition(unsigned controlId, double value) const {
    if (controlId == kExposureSlider)
        return ExposurePosition(static_cast<std::int32_t>(std::lround(value)));
    return PositionMapping::ValueToPosition(controlId, value);
}

bool CCooledCameraDialog::Show(ICooledCameraCommands* commands) {
    // Null is refused before anything is stored, so commands given earlier stay in use.
    if (commands == nullptr)
        return false;
    m_commands = commands;
    // After the first successful call the window is already modeless, so later calls skip the
    // creation and just bring it to the top.
    if (!isModeless() && !CreateModeless())
        return false;
    show();
    raise();
    activateWindow();
    return true;
}

// Binds the controls to the fields of m_parameters by address, so the fields must stay in place
// while the window lives. The chain stops at the first binding that fails. The adaptor
// magnification has no slider or spin, hence the two zeros.
bool CCooledCameraDialog::bindControls() {
    CCooledCameraParameters& p = m_parameters;
    return BindLongControl(&p.ExposureTimeMs, kExposureEdit, kExposureSlider, kExposureSpin, 1, 1,
                           10, 30000, 1, 3) &&
           BindLongControl(&p.ImageSizeX, kSizeXEdit, kSizeXSlider, kSizeXSpin, 1, 1, 1, 1317, 1,
                           64) &&
           BindLongControl(&p.ImageSizeY, kSizeYEdit, kSizeYSlider, kSizeYSpin, 1, 1, 1, 1035, 1,
                           64) &&
           BindLongControl(&p.BinningFactor, kBinningEdit, kBinningSlider, kBinningSpin, 1, 1, 1,
                           16, 1, 2) &&
           BindLongControl(&p.MinimumLevel, kMinimumEdit, kMinimumSlider, kMinimumSpin, 1, 1, 0,
                           4095, 1, 256) &&
           BindLongControl(&p.MaximumLevel, kMaximumEdit, kMaximumSlider, kMaximumSpin, 1, 1, 0,
                           4095, 1, 256) &&
           BindDoubleControl(&p.AdaptorMagnification, kAdaptorEdit, 0, 0, 0.000001, 1, 0.1, 10.0,
                             0.1, 1.0);
}

bool CCooledCameraDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    // The combo must be editable: Store takes a new set's name from the typed text.
    if (auto* combo = qobject_cast<QComboBox*>(platform::findControl(this, int(kSetName))))
        combo->setEditable(true);
    if (!bindControls() || !m_list.ScanFolder() || !fillList()) {
        (void)ReportError(kCooledCameraDialogCannotInitialize);
        EndDialog(int(kIdCancel));
        return false;
    }
    return true;
}

// Fails just when the combo is missing; an empty list of names is a valid result. Text the user
// typed survives the refill.
bool CCooledCameraDialog::fillList() {
    auto* combo = qobject_cast<QComboBox*>(platform::findControl(this, int(kSetName)));
    if (combo == nullptr)
        return false;
    FillNameCombo(*combo, m_list.Names());
    return true;
}

std::string CCooledCameraDialog::TypedName() const {
    return TypedComboText(qobject_cast<QComboBox*>(platform::findControl(this, int(kSetName))));
}

// Applying a set writes the fields directly, which the controls do not notice by themselves. This
// brings the bound edits back in line with m_parameters.
void CCooledCameraDialog::refreshBindings() {
    for (unsigned id :
         {kExposureEdit, kSizeXEdit, kSizeYEdit, kBinningEdit, kMinimumEdit, kMaximumEdit})
        (void)RefreshBinding(id);
    (void)RefreshBinding(kAdaptorEdit);
}

void CCooledCameraDialog::redrawReferenceButtons() {
    (void)CExtendedDialog::DrawButton(kDarkReference, 0, nullptr, 0,
                                      m_parameters.DarkReference != 0);
    (void)CExtendedDialog::DrawButton(kWhiteReference, 0, nullptr, 0,
                                      m_parameters.WhiteReference != 0);
}

// Runs after a bound value has changed. With WhiteReference at 1, a new exposure time sets it to 0
// and redraws the buttons; with it already at 0 nothing is redrawn.
void CCooledCameraDialog::onValueChanged(unsigned editId) {
    if (ReleasesWhiteReference(editId) && m_parameters.WhiteReference != 0) {
        m_parameters.WhiteReference = 0;
        redrawReferenceButtons();
    }
}

// The flags may have been set before the window appears, so the buttons are drawn from them each
// time it is shown.
void CCooledCameraDialog::showEvent(QShowEvent* event) {
    CExtendedDialog::showEvent(event);
    redrawReferenceButtons();
}

void CCooledCameraDialog::closeEvent(QCloseEvent* event) {
    CExtendedDialog::closeEvent(event);
    // After Shutdown m_commands is null and the session is not told. The call stands last, so
    // nothing here touches the dialog once the session has been told.
    if (isModeless() && m_commands != nullptr)
        m_commands->CooledCameraDialogClosed();
}

bool CCooledCameraDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    // Picking a name in the combo is not a click and goes to the base class: the parameters change
    // when Apply is pressed, not on selection.
    if (notification != BN_CLICKED)
        return CExtendedDialog::OnCommand(id, notification, control);
    switch (id) {
    case kApply:
        // When the set cannot be applied, the controls and buttons are left as they are.
        if (m_list.Apply(TypedName(), m_parameters)) {
            refreshBindings();
            redrawReferenceButtons();
        }
        return true;
    case kStore:
    case kDelete: {
        // The names are listed again just after a successful store or delete. If the combo cannot
        // be found then, the window closes.
        const bool changed =
            id == kStore ? m_list.Store(TypedName(), m_parameters) : m_list.Delete(TypedName());
        if (changed && !fillList())
            close();
        return true;
    }
    case kGrab:
    case kGrabNew:
    case kFocus:
        // The grab gets the parameters as they are at the click, with both reference flags. After
        // Shutdown the click is still taken as handled but does nothing.
        if (m_commands != nullptr)
            m_commands->GrabCooledCameraImage(id == kGrab      ? CooledCameraGrab::kActive
                                              : id == kGrabNew ? CooledCameraGrab::kNew
                                                               : CooledCameraGrab::kFocus,
                                              m_parameters);
        return true;
    case kDarkReference:
        // Any value other than 0 becomes 0, and 0 becomes 1. The camera is not set up here, unlike
        // for the light reference.
        m_parameters.DarkReference = m_parameters.DarkReference != 0 ? 0 : 1;
        redrawReferenceButtons();
        return true;
    case kWhiteReference:
        m_parameters.WhiteReference = m_parameters.WhiteReference != 0 ? 0 : 1;
        redrawReferenceButtons();
        // The set-up runs when the button goes down, not when it is released. The flag is already
        // 1 by then, so the commands see it in the parameters.
        if (m_parameters.WhiteReference != 0 && m_commands != nullptr)
            m_commands->SetUpCooledCamera(m_parameters);
        return true;
    case kClose:
        // Goes through closeEvent, so the button tells the session just as the window's own close
        // box does.
        close();
        return true;
    default:
        return CExtendedDialog::OnCommand(id, notification, control);
    }
}

} // namespace ostra
