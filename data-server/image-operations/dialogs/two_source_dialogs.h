// The calculation dialogs over two source channels: the ratio dialog with its three formulas and
// the add, subtract, multiply and divide dialogs, which differ only by their table row. Each has
// both sources and a destination, previews a plane while both sources match, and keeps its
// parameter block in its profile section.
#pragma once

#include <data-server/image-operations/dialogs/calculation_dialog.h>
#include <data-server/image-operations/operation_parameters.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {

// A coefficient edit of a dialog and the value it is bound to.
struct CoefficientEdit {
    unsigned editId;
    double* value;
};

class CTwoSourceDialog : public CCalculationDialog {
public:
    // The common plane and time counts of both sources (a mean-of-regions pair is allowed).
    std::int32_t GetPreviewTimeCount() const override { return PreviewTimeCount(true, true); }
    std::int32_t GetPreviewPlaneCount() const override { return PreviewPlaneCount(true, true); }
    // Null unless both sources match; then the plane and time shown, into destination channel 0.
    CRecordingDocument* ComputePreview(ImageOperationTarget& target) override;

    // The edits of the dialog's coefficients with the values they are bound to.
    virtual std::vector<CoefficientEdit> Coefficients() = 0;
    // The window's title.
    virtual const char* Title() const = 0;

protected:
    CTwoSourceDialog(int modelessTemplateId, int modalTemplateId);
    // The operation on `target` with the block as the preview set it.
    virtual CRecordingDocument* Run(const ImageOperationTarget& target) = 0;
    virtual void SetPreviewPlane(std::int32_t plane, std::int32_t stack) = 0;
};

class COfflineRatioDialog final : public CTwoSourceDialog {
public:
    static constexpr int kNominalTemplate = 4062;
    static constexpr int kModelessTemplate = 4024;
    static constexpr int kModalTemplate = 4015;
    // The radios of the three formulas, in formula order.
    static constexpr std::array<unsigned, RatioParameters::kTypeCount> kTypeRadios = {9268, 9269,
                                                                                      9270};
    // The coefficient edits in the order of RatioCoefficients.
    static constexpr std::array<unsigned, 14> kCoefficientEdits = {
        9254, 9255, 9256, 9257, 9258, 9259, 9260, 9261, 9262, 9263, 9264, 9265, 9266, 9267};

    // The block as stored in section "Ratio".
    COfflineRatioDialog();

    // A formula chosen: stored in the profile at once, then the preview follows.
    void SetType(std::int32_t type);
    void SaveParameters() override;
    CRecordingDocument* StartOperation() override;
    std::vector<CoefficientEdit> Coefficients() override;
    const char* Title() const override { return "Ratio"; }

    RatioParameters Block;

private:
    CRecordingDocument* Run(const ImageOperationTarget& target) override;
    void SetPreviewPlane(std::int32_t plane, std::int32_t stack) override {
        Block.PreviewPlane = plane;
        Block.PreviewStack = stack;
    }
};

// What sets one arithmetic dialog apart.
struct ArithmeticDialogRow {
    ArithmeticOperation operation;
    int nominalTemplate;
    int modelessTemplate;
    int modalTemplate;
    const char* title;
    // The edits of Coeff1 .. Coeff4.
    std::array<unsigned, 4> edits;
};
const ArithmeticDialogRow& FindArithmeticDialogRow(ArithmeticOperation operation);

class CArithmeticDialog : public CTwoSourceDialog {
public:
    void SaveParameters() override;
    CRecordingDocument* StartOperation() override;
    std::vector<CoefficientEdit> Coefficients() override;
    const char* Title() const override { return Row.title; }

    const ArithmeticDialogRow& Row;
    ArithmeticParameters Block;

protected:
    // The block as stored in the operation's section.
    explicit CArithmeticDialog(ArithmeticOperation operation);

private:
    CRecordingDocument* Run(const ImageOperationTarget& target) override;
    void SetPreviewPlane(std::int32_t plane, std::int32_t stack) override {
        Block.PreviewPlane = plane;
        Block.PreviewStack = stack;
    }
};

class CArithAddDialog final : public CArithmeticDialog {
public:
    CArithAddDialog() : CArithmeticDialog(ArithmeticOperation::Add) {}
};
class CArithSubtractDialog final : public CArithmeticDialog {
public:
    CArithSubtractDialog() : CArithmeticDialog(ArithmeticOperation::Subtract) {}
};
class CArithMultiplyDialog final : public CArithmeticDialog {
public:
    CArithMultiplyDialog() : CArithmeticDialog(ArithmeticOperation::Multiply) {}
};
class CArithDivideDialog final : public CArithmeticDialog {
public:
    CArithDivideDialog() : CArithmeticDialog(ArithmeticOperation::Divide) {}
};

} // namespace ostra
