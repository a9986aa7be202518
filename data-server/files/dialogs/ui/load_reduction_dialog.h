// CLoadReductionDialog: "Load with reduction in size", where the user sets which pixels,
// planes and stacks a load from an image database keeps and whether 12-bit data becomes 8-bit.
// Its sliders and spins step through the factors 1, 2, 4, 8 and 16; the edit boxes take any
// whole factor from 1 to 16.
#pragma once

#include <data-server/files/conversion/image_file_request.h>
#include <data-server/ui/extended_dialog.h>

namespace ostra {

constexpr int kLoadReductionTemplate = 4068;
constexpr unsigned kReductionPixelSlider = 9037;
constexpr unsigned kReductionPlaneSlider = 9039;
constexpr unsigned kReductionStackSlider = 9041;
constexpr unsigned kReductionPixelEdit = 9527;
constexpr unsigned kReductionPlaneEdit = 9528;
constexpr unsigned kReductionStackEdit = 9529;
constexpr unsigned kReductionPixelSpin = 9119;
constexpr unsigned kReductionPlaneSpin = 9120;
constexpr unsigned kReductionStackSpin = 9122;
constexpr unsigned kReductionForce8BitCheck = 9445;

class CLoadReductionDialog : public CExtendedDialog {
    Q_OBJECT
public:
    // The request starts with the factors 1, 1, 1 and 8-bit off.
    explicit CLoadReductionDialog(QWidget* parent);

    ImageFileRequest& Request() { return m_request; }

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

private:
    // Powers of two on the sliders and spins.
    class StepMapping : public PositionMapping {
    public:
        double PositionToValue(unsigned controlId, double position) const override;
        double ValueToPosition(unsigned controlId, double value) const override;
    };

    StepMapping m_steps;
    ImageFileRequest m_request;
};

// Runs the dialog for a load of `request`'s record, starting from the profile's choices. On
// "Load" the choices go back to the profile and into the request (true); Cancel changes
// neither (false).
bool AskLoadReduction(QWidget* parent, ImageFileRequest& request);

} // namespace ostra
