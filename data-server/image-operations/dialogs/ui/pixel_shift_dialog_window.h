// CPixelShiftDialogWindow: the channel shift dialog's window: the source group without its
// channel box, the horizontal and vertical shift, and one check box per channel of the source
// carrying the channel's name.
#pragma once

#include <data-server/image-operations/dialogs/pixel_shift_dialog.h>
#include <data-server/image-operations/dialogs/ui/calculation_dialog_window.h>

namespace ostra {

class CPixelShiftDialogWindow final : public CCalculationDialogWindow {
    Q_OBJECT
public:
    CPixelShiftDialogWindow(CPixelShiftDialog& dialog, bool modeless, QWidget* owner);

protected:
    bool BindParameters() override;
    std::vector<double> ParameterValues() const override;
    bool OnParameterCommand(unsigned id) override;
    void ShowPreviewControls() override;

private:
    CPixelShiftDialog& m_shift;
};

} // namespace ostra
