// The channel shift dialog's window.
#include <data-server/image-operations/dialogs/ui/pixel_shift_dialog_window.h>

#include <data-server/image-operations/dialogs/ui/calculation_form.h>

#include <platform/ui/dialog_template.h>

namespace ostra {

namespace {

using PixelShiftDialogWindowD = CPixelShiftDialog;
using calculation_form::kTab;
using calculation_form::kVisible;

// Lays out the channel shift form, binds its horizontal and vertical shift to the dialog object
// and keeps the channel checks in step with it. The form is registered while the base class is
// constructed, and BindParameters then ties the two shift rows to m_shift.Shift. A click on a
// channel check goes to the dialog object first, and ShowPreviewControls then reads the state back
// into the boxes. The boxes therefore hold no state of their own.
platform::DialogTemplate PixelShiftDialogWindowDescribeForm(const CPixelShiftDialog& dialog,
                                                            bool modeless) {
    using namespace platform;
    calculation_form::Form form("Channel Shift");
    int y = form.AddRecordingGroups(dialog) + 10;
    form.Add(kButtonClass, "Shift", unsigned(-1), 4, y, calculation_form::kGroupWidth, 84,
             kVisible | BS_GROUPBOX);
    struct Row {
        const char* label;
        unsigned edit, slider, spin;
    };
    // The slider and spin ids are repeated as numbers in BindParameters and have to match there.
    const Row rows[2] = {{"Horizontal :", PixelShiftDialogWindowD::kShiftXEdit, 9044, 1891},
                         {"Vertical :", PixelShiftDialogWindowD::kShiftYEdit, 9045, 9376}};
    for (int r = 0; r < 2; ++r) {
        const int ry = y + 12 + r * 17;
        form.Add(kStaticClass, rows[r].label, unsigned(-1), 10, ry + 2, 60, 10, kVisible);
        form.Add(kTrackbarClass, "", rows[r].slider, 72, ry, 240, 14, kTab);
        form.Add(kEditClass, "", rows[r].edit, 316, ry + 1, 34, 13, kTab);
        form.Add(kUpDownClass, "", rows[r].spin, 350, ry + 1, 10, 13, kVisible);
    }
    form.Add(kStaticClass, "Channels :", unsigned(-1), 10, y + 50, 60, 10, kVisible);
    for (int i = 0; i < PixelShiftDialogWindowD::kChecks; ++i)
        form.Add(kButtonClass, std::to_string(i + 1),
                 PixelShiftDialogWindowD::kFirstChannelCheck + unsigned(i), 72 + (i % 4) * 78,
                 y + 48 + (i / 4) * 14, 76, 10, kTab | BS_AUTOCHECKBOX);
    y += 88;
    form.AddPreviewAndButtons(y, modeless, true, false);
    return form.t;
}

// The form depends on modeless, so each variant is registered under its own template id.
int PixelShiftDialogWindowFormId(const CPixelShiftDialog& dialog, bool modeless) {
    return calculation_form::RegisterOnce(
        modeless ? dialog.ModelessTemplateId : dialog.ModalTemplateId,
        [&] { return PixelShiftDialogWindowDescribeForm(dialog, modeless); });
}

} // namespace

CPixelShiftDialogWindow::CPixelShiftDialogWindow(CPixelShiftDialog& dialog, bool modeless,
                                                 QWidget* owner)
    : CCalculationDialogWindow(dialog, PixelShiftDialogWindowFormId(dialog, modeless), modeless,
                               owner),
      m_shift(dialog) {}

bool CPixelShiftDialogWindow::BindParameters() {
    // A reference, not a copy: the controls have to write into the dialog's own parameters. The
    // source's channel box is hidden, as the checks choose the channels here.
    ChannelShiftParameters& s = m_shift.Shift;
    (void)ShowAndEnableItem(calculation_form::Id::kChannelBoxes[0], false);
    (void)ShowAndEnableItem(calculation_form::Id::kChannelLabels[0], false);
    // Both directions allow the same distance either way, so 0 lies in the middle of the range. If
    // the first binding fails, the second is not tried.
    return BindLongControl(&s.ShiftX, PixelShiftDialogWindowD::kShiftXEdit, 9044, 1891, 1, 1,
                           -PixelShiftDialogWindowD::kMaximumShift,
                           PixelShiftDialogWindowD::kMaximumShift, 1, 10) &&
           BindLongControl(&s.ShiftY, PixelShiftDialogWindowD::kShiftYEdit, 9045, 9376, 1, 1,
                           -PixelShiftDialogWindowD::kMaximumShift,
                           PixelShiftDialogWindowD::kMaximumShift, 1, 10);
}

std::vector<double> CPixelShiftDialogWindow::ParameterValues() const {
    return {double(m_shift.Shift.ShiftX), double(m_shift.Shift.ShiftY)};
}

bool CPixelShiftDialogWindow::OnParameterCommand(unsigned id) {
    // Accepts the kChecks consecutive ids from kFirstChannelCheck on. Testing the lower limit
    // first also keeps the unsigned subtraction below from wrapping round.
    if (id < PixelShiftDialogWindowD::kFirstChannelCheck ||
        id >= PixelShiftDialogWindowD::kFirstChannelCheck +
                  unsigned(PixelShiftDialogWindowD::kChecks))
        return false;
    // The id's offset is the channel, counted from 0: the third box passes 2.
    m_shift.SetUseChannel(std::int32_t(id - PixelShiftDialogWindowD::kFirstChannelCheck),
                          GetCheck(id) != 0);
    // Shows the checks as the dialog object now has them, which need not be just what was clicked.
    ShowPreviewControls();
    return true;
}

void CPixelShiftDialogWindow::ShowPreviewControls() {
    CCalculationDialogWindow::ShowPreviewControls();
    for (int i = 0; i < PixelShiftDialogWindowD::kChecks; ++i) {
        const PixelShiftDialogWindowD::ChannelCheck& check = m_shift.Checks()[std::size_t(i)];
        const unsigned id = PixelShiftDialogWindowD::kFirstChannelCheck + unsigned(i);
        (void)ShowAndEnableItem(id, check.shown);
        // Caption and check are set only for boxes in view; a hidden one keeps its old values
        // until it is shown again.
        if (check.shown) {
            (void)SetItemText(id, check.text.c_str());
            (void)SetCheck(id, check.checked ? 1 : 0);
        }
    }
}

} // namespace ostra
