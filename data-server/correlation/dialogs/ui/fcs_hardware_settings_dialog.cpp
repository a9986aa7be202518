// The collimator settings of the correlation unit.
#include <data-server/correlation/dialogs/ui/fcs_hardware_settings_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <array>

namespace ostra {

namespace {

// Called for each new dialog. The two templates are looked up separately, because the frame may
// exist already while the panel does not; a template that is found is left unchanged.
void RegisterHardwareSettingsTemplates() {
    using namespace platform;
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    // The settings frame, unless the options dialog has given it already.
    if (!LoadDialogTemplateCopy(HardwareSettingsIds::kFrameTemplate)) {
        // The tab control takes x from 7 to 197 and the buttons start at 203. Its 190 by 96 units
        // leave room for the 180 by 70 panel registered below.
        DialogTemplate frame;
        frame.cx = 260;
        frame.cy = 110;
        frame.title = "Settings";
        frame.items = {
            {kTabControlClass,
             "",
             int(HardwareSettingsIds::kTabControl),
             7,
             7,
             190,
             96,
             stop,
             0,
             {}},
            {kButtonClass, "OK", int(kIdOk), 203, 7, 50, 14, stop | BS_DEFPUSHBUTTON, 0, {}},
            {kButtonClass, "Cancel", int(kIdCancel), 203, 24, 50, 14, stop, 0, {}},
        };
        registerDialogTemplate(HardwareSettingsIds::kFrameTemplate, frame);
    }
    if (LoadDialogTemplateCopy(HardwareSettingsIds::kPanelTemplate))
        return;
    // Each row is a name, slider, edit field and spin. The sliders and edit fields are tab stops,
    // the spins are not, so the Tab key goes from slider to number.
    DialogTemplate panel;
    panel.cx = 180;
    panel.cy = 70;
    panel.title = "Collimator";
    panel.items = {
        {kStaticClass, "Name 1", int(HardwareSettingsIds::kName1), 7, 10, 60, 8, visible, 0, {}},
        {kTrackbarClass, "", int(HardwareSettingsIds::kSlider1), 70, 7, 60, 14, stop, 0, {}},
        {kEditClass, "", int(HardwareSettingsIds::kEdit1), 132, 8, 30, 12, stop, 0, {}},
        {kUpDownClass, "", int(HardwareSettingsIds::kSpin1), 162, 8, 8, 12, visible, 0, {}},
        {kStaticClass, "Name 2", int(HardwareSettingsIds::kName2), 7, 32, 60, 8, visible, 0, {}},
        {kTrackbarClass, "", int(HardwareSettingsIds::kSlider2), 70, 29, 60, 14, stop, 0, {}},
        {kEditClass, "", int(HardwareSettingsIds::kEdit2), 132, 30, 30, 12, stop, 0, {}},
        {kUpDownClass, "", int(HardwareSettingsIds::kSpin2), 162, 30, 8, 12, visible, 0, {}},
    };
    registerDialogTemplate(HardwareSettingsIds::kPanelTemplate, panel);
}

} // namespace

// The comma expression registers the templates before the base class receives the frame's id;
// registering in the constructor body would be too late for that.
CFcsHardwareSettingsDialog::CFcsHardwareSettingsDialog(QWidget* parent)
    : CExtendedDialog((RegisterHardwareSettingsTemplates(), HardwareSettingsIds::kFrameTemplate),
                      parent) {}

bool CFcsHardwareSettingsDialog::Run() {
    // The panel is added before DoModal because OnInitDialog, which runs inside it, looks for the
    // panel's controls.
    if (!AddTemplatePanel(HardwareSettingsIds::kTabControl, HardwareSettingsIds::kPanelTemplate))
        return ReportInternalError(ErrorCode::kBoxOk | StringId::kUnableToInitializeDialog);
    if (DoModal() != int(kIdOk))
        return false;
    // OK given without a click (a preset answer): the controls still count.
    (void)controlManager().ReadAllBindings(this);
    return true;
}

// Fills and binds the rows in a fixed order: the texts, the number bindings, then which controls
// the page shows. The first step that fails ends the dialog.
bool CFcsHardwareSettingsDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    // Ending with 0 makes DoModal return something other than kIdOk, so Run gives false and the
    // caller keeps its old positions.
    const auto fail = [this] {
        (void)ReportInternalError(ErrorCode::kBoxOk | StringId::kUnableToInitializeDialog);
        EndDialog(0);
        return true;
    };
    setWindowTitle(QString::fromUtf8(FindResourceText(StringId::kFcsHardwareSettingsTitle)));
    if (!SetItemText(HardwareSettingsIds::kName1, Name1.c_str()) ||
        !SetItemText(HardwareSettingsIds::kName2, Name2.c_str()))
        return fail();
    // Ties one position to its edit field, slider and spin, with the drive's minimum and maximum
    // as the range. The binding holds the address of the member, so the entries land in Position1
    // and Position2 themselves. Both rows are bound, even one without a name.
    if (!BindLongControl(&Position1, HardwareSettingsIds::kEdit1, HardwareSettingsIds::kSlider1,
                         HardwareSettingsIds::kSpin1, 1, 1, Minimum1, Maximum1, 1, 10) ||
        !BindLongControl(&Position2, HardwareSettingsIds::kEdit2, HardwareSettingsIds::kSlider2,
                         HardwareSettingsIds::kSpin2, 1, 1, Minimum2, Maximum2, 1, 10))
        return fail();
    const std::array<std::array<unsigned, 4>, 2> rows{{
        {HardwareSettingsIds::kName1, HardwareSettingsIds::kEdit1, HardwareSettingsIds::kSlider1,
         HardwareSettingsIds::kSpin1},
        {HardwareSettingsIds::kName2, HardwareSettingsIds::kEdit2, HardwareSettingsIds::kSlider2,
         HardwareSettingsIds::kSpin2},
    }};
    // An empty name switches off its whole row: with Name1 set and Name2 empty, the four controls
    // of the second row are added with false and those of the first with true.
    const std::array<bool, 2> present{!Name1.empty(), !Name2.empty()};
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (const unsigned id : rows[row])
            if (!AddTabPageControl(HardwareSettingsIds::kTabControl, id, present[row]))
                return fail();
    // Called once all eight controls are on the page, so that their shown or hidden state is
    // applied together.
    OnTabPageChanged(HardwareSettingsIds::kTabControl);
    return true;
}

} // namespace ostra
