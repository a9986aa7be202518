// The collimator settings of the correlation unit.
#include <data-server/correlation/dialogs/ui/fcs_hardware_settings_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <array>

namespace ostra {

namespace {

namespace Id = HardwareSettingsIds;

void RegisterHardwareSettingsTemplates() {
    using namespace platform;
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    // The settings frame, unless the options dialog has given it already.
    if (!LoadDialogTemplateCopy(Id::kFrameTemplate)) {
        DialogTemplate frame;
        frame.cx = 260;
        frame.cy = 110;
        frame.title = "Settings";
        frame.items = {
            {kTabControlClass, "", int(Id::kTabControl), 7, 7, 190, 96, stop, 0, {}},
            {kButtonClass, "OK", int(kIdOk), 203, 7, 50, 14, stop | BS_DEFPUSHBUTTON, 0, {}},
            {kButtonClass, "Cancel", int(kIdCancel), 203, 24, 50, 14, stop, 0, {}},
        };
        registerDialogTemplate(Id::kFrameTemplate, frame);
    }
    if (LoadDialogTemplateCopy(Id::kPanelTemplate))
        return;
    DialogTemplate panel;
    panel.cx = 180;
    panel.cy = 70;
    panel.title = "Collimator";
    panel.items = {
        {kStaticClass, "Name 1", int(Id::kName1), 7, 10, 60, 8, visible, 0, {}},
        {kTrackbarClass, "", int(Id::kSlider1), 70, 7, 60, 14, stop, 0, {}},
        {kEditClass, "", int(Id::kEdit1), 132, 8, 30, 12, stop, 0, {}},
        {kUpDownClass, "", int(Id::kSpin1), 162, 8, 8, 12, visible, 0, {}},
        {kStaticClass, "Name 2", int(Id::kName2), 7, 32, 60, 8, visible, 0, {}},
        {kTrackbarClass, "", int(Id::kSlider2), 70, 29, 60, 14, stop, 0, {}},
        {kEditClass, "", int(Id::kEdit2), 132, 30, 30, 12, stop, 0, {}},
        {kUpDownClass, "", int(Id::kSpin2), 162, 30, 8, 12, visible, 0, {}},
    };
    registerDialogTemplate(Id::kPanelTemplate, panel);
}

} // namespace

CFcsHardwareSettingsDialog::CFcsHardwareSettingsDialog(QWidget* parent)
    : CExtendedDialog((RegisterHardwareSettingsTemplates(), Id::kFrameTemplate), parent) {}

bool CFcsHardwareSettingsDialog::Run() {
    if (!AddTemplatePanel(Id::kTabControl, Id::kPanelTemplate))
        return ReportInternalError(ErrorCode::kBoxOk | StringId::kUnableToInitializeDialog);
    if (DoModal() != int(kIdOk))
        return false;
    // OK given without a click (a preset answer): the controls still count.
    (void)controlManager().ReadAllBindings(this);
    return true;
}

bool CFcsHardwareSettingsDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    const auto fail = [this] {
        (void)ReportInternalError(ErrorCode::kBoxOk | StringId::kUnableToInitializeDialog);
        EndDialog(0);
        return true;
    };
    setWindowTitle(QString::fromUtf8(FindResourceText(StringId::kFcsHardwareSettingsTitle)));
    if (!SetItemText(Id::kName1, Name1.c_str()) || !SetItemText(Id::kName2, Name2.c_str()))
        return fail();
    if (!BindLongControl(&Position1, Id::kEdit1, Id::kSlider1, Id::kSpin1, 1, 1, Minimum1, Maximum1,
                         1, 10) ||
        !BindLongControl(&Position2, Id::kEdit2, Id::kSlider2, Id::kSpin2, 1, 1, Minimum2, Maximum2,
                         1, 10))
        return fail();
    const std::array<std::array<unsigned, 4>, 2> rows{{
        {Id::kName1, Id::kEdit1, Id::kSlider1, Id::kSpin1},
        {Id::kName2, Id::kEdit2, Id::kSlider2, Id::kSpin2},
    }};
    const std::array<bool, 2> present{!Name1.empty(), !Name2.empty()};
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (const unsigned id : rows[row])
            if (!AddTabPageControl(Id::kTabControl, id, present[row]))
                return fail();
    OnTabPageChanged(Id::kTabControl);
    return true;
}

} // namespace ostra
