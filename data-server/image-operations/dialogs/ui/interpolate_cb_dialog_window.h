// CInterpolateCbDialogWindow: the brightness and contrast interpolation dialog's window: the
// source group, the start and end images with their brightness and contrast, "First" and "Last",
// the channel buttons in their channels' colours (the chosen one pressed), the two checks, and
// "Start" and "End" in the preview group.
#pragma once

#include <data-server/image-operations/dialogs/interpolate_cb_dialog.h>
#include <data-server/image-operations/dialogs/ui/calculation_dialog_window.h>

#include <array>

namespace ostra {

class CInterpolateCbDialogWindow final : public CCalculationDialogWindow {
    Q_OBJECT
public:
    CInterpolateCbDialogWindow(CInterpolateCbDialog& dialog, QWidget* owner);

protected:
    bool BindParameters() override;
    std::vector<double> ParameterValues() const override;
    bool OnParameterCommand(unsigned id) override;
    void OnBoundValuesChanged() override;
    void ShowPreviewControls() override;

private:
    // The six bound values as the window last showed them.
    std::array<double, 6> Shown() const;
    void ShowChannelButtons();

    CInterpolateCbDialog& m_interpolate;
    std::array<double, 6> m_shown{};
    int m_buttonsLeft = 0, m_buttonsRight = 0; // pixels: "Ch 1"'s left and "All"'s right edge
};

} // namespace ostra
