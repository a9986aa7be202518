// The "Load with reduction in size" dialog.
#include <data-server/files/dialogs/ui/load_reduction_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/display/render/load_reduction_settings.h>
#include <data-server/files/dialogs/load_reduction_steps.h>

#include <platform/ui/dialog_template.h>

#include <array>

namespace ostra {
namespace {

constexpr ErrorCodeWord kCannotInitialiseDialog = 0x1200701F;

void registerLoadReductionTemplate() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 230;
    t.cy = 110;
    t.title = "Load with reduction in size";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t tab = visible | WS_TABSTOP;
    t.items = {
        {kStaticClass, "", int(kBackgroundPanelIds[0]), 0, 0, 230, 110, WS_CHILD, 0, {}},
        {kButtonClass, "Load every nth", -1, 5, 3, 165, 80, visible | BS_GROUPBOX, 0, {}},
        {kStaticClass, "Pixel ( x and y ) :", 9525, 10, 17, 60, 8, visible, 0, {}},
        {kTrackbarClass, "", int(kReductionPixelSlider), 70, 15, 50, 14, tab, 0, {}},
        {kEditClass, "", int(kReductionPixelEdit), 125, 15, 25, 12, tab, 0, {}},
        {kUpDownClass, "", int(kReductionPixelSpin), 150, 15, 10, 12, visible, 0, {}},
        {kStaticClass, "Plane ( z ) :", 9524, 10, 37, 60, 8, visible, 0, {}},
        {kTrackbarClass, "", int(kReductionPlaneSlider), 70, 35, 50, 14, tab, 0, {}},
        {kEditClass, "", int(kReductionPlaneEdit), 125, 35, 25, 12, tab, 0, {}},
        {kUpDownClass, "", int(kReductionPlaneSpin), 150, 35, 10, 12, visible, 0, {}},
        {kStaticClass, "Stack ( Time ) :", 9526, 10, 57, 60, 8, visible, 0, {}},
        {kTrackbarClass, "", int(kReductionStackSlider), 70, 55, 50, 14, tab, 0, {}},
        {kEditClass, "", int(kReductionStackEdit), 125, 55, 25, 12, tab, 0, {}},
        {kUpDownClass, "", int(kReductionStackSpin), 150, 55, 10, 12, visible, 0, {}},
        {kButtonClass,
         "Load 12-bit as 8-bit",
         int(kReductionForce8BitCheck),
         10,
         90,
         120,
         10,
         tab | BS_AUTOCHECKBOX,
         0,
         {}},
        {kButtonClass, "&Load", int(kIdOk), 175, 7, 50, 14, tab | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 175, 25, 50, 14, tab, 0, {}},
    };
    registerDialogTemplate(kLoadReductionTemplate, t);
}

} // namespace

double CLoadReductionDialog::StepMapping::PositionToValue(unsigned, double position) const {
    return ReductionOfPosition(static_cast<int>(position));
}

double CLoadReductionDialog::StepMapping::ValueToPosition(unsigned, double value) const {
    return PositionOfReduction(static_cast<std::int32_t>(value));
}

CLoadReductionDialog::CLoadReductionDialog(QWidget* parent)
    : CExtendedDialog((registerLoadReductionTemplate(), kLoadReductionTemplate), parent) {
    controlManager().setPositionMapping(&m_steps);
}

bool CLoadReductionDialog::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    struct Factor {
        std::int32_t* value;
        unsigned edit, slider, spin;
    };
    const std::array<Factor, 3> factors{{
        {&m_request.reductionXY, kReductionPixelEdit, kReductionPixelSlider, kReductionPixelSpin},
        {&m_request.reductionZ, kReductionPlaneEdit, kReductionPlaneSlider, kReductionPlaneSpin},
        {&m_request.reductionT, kReductionStackEdit, kReductionStackSlider, kReductionStackSpin},
    }};
    for (const Factor& f : factors) {
        if (!BindLongControl(f.value, f.edit, f.slider, f.spin, 1.0, 1.0, kSmallestReduction,
                             kLargestReduction, 1.0, 2.0)) {
            ReportError(kCannotInitialiseDialog);
            return false;
        }
    }
    SetCheck(kReductionForce8BitCheck, m_request.load12BitAs8Bit ? 1 : 0);
    return true;
}

bool CLoadReductionDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if (id == kReductionForce8BitCheck) {
        m_request.load12BitAs8Bit = GetCheck(kReductionForce8BitCheck) != 0;
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

bool AskLoadReduction(QWidget* parent, ImageFileRequest& request) {
    LoadReductionSettings settings;
    ReadLoadReductionSettings(settings);
    CLoadReductionDialog dialog(parent);
    ImageFileRequest& asked = dialog.Request();
    asked = request;
    asked.reductionXY = settings.everyNthPixel;
    asked.reductionZ = settings.everyNthPlane;
    asked.reductionT = settings.everyNthStack;
    asked.load12BitAs8Bit = settings.force8Bit != 0;
    if (dialog.DoModal() != int(kIdOk))
        return false;
    settings.everyNthPixel = asked.reductionXY;
    settings.everyNthPlane = asked.reductionZ;
    settings.everyNthStack = asked.reductionT;
    settings.force8Bit = asked.load12BitAs8Bit ? 1 : 0;
    SaveLoadReductionSettings(settings);
    request = asked;
    return true;
}

} // namespace ostra
