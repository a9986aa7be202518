// The channel copy dialog: the session's copy of the dialog's target.
#include <data-server/image-operations/dialogs/copy_dialog.h>

#include <data-server/image-operations/dialogs/calculation_session.h>

namespace ostra {

CCalculateCopyDialog::CCalculateCopyDialog()
    : CCalculationDialog(kModelessTemplate, kModalTemplate) {
    HasFirstSource = true;
    HasDestination = true;
}

CRecordingDocument* CCalculateCopyDialog::StartOperation() {
    return Session() != nullptr ? Session()->RunCopy(Target) : nullptr;
}

CRecordingDocument* CCalculateCopyDialog::ComputePreview(ImageOperationTarget& target) {
    return Session() != nullptr ? Session()->RunCopy(target) : nullptr;
}

} // namespace ostra
