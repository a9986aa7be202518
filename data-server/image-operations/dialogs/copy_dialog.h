// CCalculateCopyDialog: the channel copy dialog, the plainest calculation dialog: one source, the
// destination (a channel of an open recording or a new 8-bit or 12-bit recording), no parameter
// block and no preview. After every refill of the lists the destination channel is the "New"
// item, so repeated copies into one recording add channels until it holds eight.
#pragma once

#include <data-server/image-operations/dialogs/calculation_dialog.h>

namespace ostra {

class CCalculateCopyDialog final : public CCalculationDialog {
public:
    static constexpr int kModalTemplate = 4010;
    static constexpr int kModelessTemplate = 4029;

    CCalculateCopyDialog();

    bool OffersPreview() const override { return false; }
    CRecordingDocument* StartOperation() override;
    CRecordingDocument* ComputePreview(ImageOperationTarget& target) override;
};

} // namespace ostra
