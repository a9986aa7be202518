#include <correlation-module/ui/fcs_dialog_opener_ui.h>

#include <correlation-module/fcs_dialog_opener.h>
#include <correlation-module/fcs_doc.h>
#include <correlation-module/ui/beam_path_dialog.h>
#include <correlation-module/ui/carrier_definition_dialog.h>
#include <correlation-module/ui/carrier_position_dialog.h>
#include <correlation-module/ui/method_select_dialog.h>
#include <correlation-module/ui/pinhole_adjust_dialog.h>

#include <memory>

namespace fluctor {

void InstallFcsDialogs() {
    SetFcsDialogOpener([](FcsDoc& document, FcsDialogKind kind) {
        std::unique_ptr<CFcsModuleDialog> dialog;
        switch (kind) {
        case FcsDialogKind::MethodAdministration:
            dialog = std::make_unique<CMethodSelectDlg>(document.Profile());
            break;
        case FcsDialogKind::BeamPath:
            dialog = std::make_unique<CBeamPathDlg>(document.Profile());
            break;
        case FcsDialogKind::SampleCarrier:
            dialog = std::make_unique<CCarrierDefinitionDlg>(document.Profile());
            break;
        case FcsDialogKind::CarrierPosition:
            dialog = std::make_unique<CCarrierPositionDlg>(document.Profile());
            break;
        case FcsDialogKind::PinholeAdjustment:
            dialog = std::make_unique<CPinholeAdjustDlg>(document.Profile());
            break;
        }
        if (!dialog)
            return false;
        dialog->AttachDataServer(document.DataServer());
        dialog->SetDocument(&document);
        return dialog->DoModal() >= 0;
    });
}

} // namespace fluctor
