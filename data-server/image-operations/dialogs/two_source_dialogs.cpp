// The ratio and arithmetic dialogs' rules and tables.
#include <data-server/image-operations/dialogs/two_source_dialogs.h>

#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/image-operations/parameter_persistence.h>

namespace ostra {

namespace {

// Connects the ratio and arithmetic dialogs to the session: a constructor loads the parameter
// block, ComputePreview() puts the shown plane and time into it and calls the dialog's Run(), and
// StartOperation() passes the same block with the dialog's own target. The arithmetic dialogs
// share one class and take templates, title and edit ids from their row here. Rows must stand in
// the order of the ArithmeticOperation values, because the lookup uses the value as an index.
constexpr std::array<ArithmeticDialogRow, kArithmeticOperationCount> kArithmeticDialogRows{{
    {ArithmeticOperation::Add, 4063, 4020, 4016, "Add", {9238, 9239, 9240, 9241}},
    // The subtract form's edits do not follow the coefficient order.
    {ArithmeticOperation::Subtract, 4064, 4023, 4017, "Subtract", {9242, 9244, 9243, 9245}},
    {ArithmeticOperation::Multiply, 4065, 4022, 4018, "Multiply", {9246, 9247, 9248, 9249}},
    {ArithmeticOperation::Divide, 4066, 4021, 4019, "Divide", {9250, 9251, 9252, 9253}},
}};

} // namespace

// The operation must be one of the table's four. The row lives as long as the program, so a dialog
// can keep the reference.
const ArithmeticDialogRow& FindArithmeticDialogRow(ArithmeticOperation operation) {
    return kArithmeticDialogRows[static_cast<std::size_t>(operation)];
}

CTwoSourceDialog::CTwoSourceDialog(int modelessTemplateId, int modalTemplateId)
    : CCalculationDialog(modelessTemplateId, modalTemplateId) {
    HasFirstSource = true;
    HasSecondSource = true;
    HasDestination = true;
}

CRecordingDocument* CTwoSourceDialog::ComputePreview(ImageOperationTarget& target) {
    // This test covers Run() too, which uses Session() without a check of its own.
    if (!Session() || !SourcesMatch())
        return nullptr;
    // The dialog counts planes and times from 1, the block from 0: plane 5 on screen is stored as
    // 4.
    SetPreviewPlane(PreviewZ - 1, PreviewTime - 1);
    target.DestinationChannel = 0;
    return Run(target);
}

// ---- ratio ----

COfflineRatioDialog::COfflineRatioDialog() : CTwoSourceDialog(kModelessTemplate, kModalTemplate) {
    LoadParameters(Block);
}

void COfflineRatioDialog::SetType(std::int32_t type) {
    Block.SetType(type);
    UpdatePreview();
}

void COfflineRatioDialog::SaveParameters() {
    // The namespace must be named, since the member SaveParameters() hides the free function of
    // that name.
    ostra::SaveParameters(Block);
}

CRecordingDocument* COfflineRatioDialog::StartOperation() {
    return Session() ? Session()->RunRatio(Target, Block) : nullptr;
}

CRecordingDocument* COfflineRatioDialog::Run(const ImageOperationTarget& target) {
    return Session()->RunRatio(target, Block);
}

std::vector<CoefficientEdit> COfflineRatioDialog::Coefficients() {
    std::vector<CoefficientEdit> edits;
    // Edit i is bound to coefficient i by address, so the pointers hold for as long as this
    // dialog's Block does.
    for (std::size_t i = 0; i < kCoefficientEdits.size(); ++i)
        edits.push_back({kCoefficientEdits[i], &Block.RatioCoefficients[i]});
    return edits;
}

// ---- arithmetic ----

CArithmeticDialog::CArithmeticDialog(ArithmeticOperation operation)
    : CTwoSourceDialog(FindArithmeticDialogRow(operation).modelessTemplate,
                       FindArithmeticDialogRow(operation).modalTemplate),
      Row(FindArithmeticDialogRow(operation)) {
    // The base is constructed before Row, which is why the initialisers above look the templates
    // up in the table instead of reading Row.
    LoadParameters(Block, operation);
}

void CArithmeticDialog::SaveParameters() {
    ostra::SaveParameters(Block, Row.operation);
}

CRecordingDocument* CArithmeticDialog::StartOperation() {
    return Session() ? Session()->RunArithmetic(Row.operation, Target, Block) : nullptr;
}

CRecordingDocument* CArithmeticDialog::Run(const ImageOperationTarget& target) {
    return Session()->RunArithmetic(Row.operation, target, Block);
}

// The row's edit order decides the binding: for Subtract, edit 9244 sets Coeff2 and 9243 sets
// Coeff3.
std::vector<CoefficientEdit> CArithmeticDialog::Coefficients() {
    return {{Row.edits[0], &Block.Coeff1},
            {Row.edits[1], &Block.Coeff2},
            {Row.edits[2], &Block.Coeff3},
            {Row.edits[3], &Block.Coeff4}};
}

} // namespace ostra
