// CFilterDialog: the state and rules of the filter dialog, without its window. It filters one
// channel of a recording in place; the user picks a filter from the list (four built-in entries,
// then one per kernel file), sets the kernel size, edits the 7 x 7 user kernel with its factor,
// divisor and offset, saves the user kernel as a kernel file or removes one.
//
// The window shows the list of FilterListItems(), the controls as Control() says, and paints
// the kernel and value places of PaintedKernel() and PaintedValues() where no edit shows them.
//
// Invariants:
//  1. Selection names an entry of the list as it was last filled (0 .. 3 + KernelList.size()).
//  2. KernelList holds the kernel files that read, in the order of ListKernelFiles().
#pragma once

#include <data-server/image-operations/dialogs/calculation_dialog.h>
#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/parameter_profile.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

class CFilterDialog final : public CCalculationDialog {
public:
    static constexpr int kModalTemplate = 4014;
    static constexpr int kModelessTemplate = 4028;
    static constexpr int kNameTemplate = 4006;

    // Controls.
    static constexpr unsigned kFilterList = 9368;
    static constexpr std::array<unsigned, 3> kSizeRadios = {9288, 9289, 9290}; // 3, 5, 7
    static constexpr unsigned kSizeLabel = 9369;
    static constexpr unsigned kSharpnessLabel = 9152;
    static constexpr unsigned kSharpnessEdit = 9370;
    static constexpr unsigned kSharpnessSpin = 9371;
    static constexpr unsigned kFirstCell = 9301; // cell (r, c) = 9301 + 7 r + c
    static constexpr unsigned kKernelGroup = 9367;
    static constexpr std::array<unsigned, 3> kValueEdits = {9361, 9362, 9363}; // factor ...
    static constexpr std::array<unsigned, 3> kValueSpins = {9364, 9365, 9366};
    static constexpr std::array<unsigned, 3> kValueLabels = {9142, 9147, 9150};
    static constexpr unsigned kSubtractCheck = 9357;
    static constexpr unsigned kFileSubtractCheck = 9372;
    static constexpr unsigned kAddToList = 9089;
    static constexpr unsigned kRemove = 9115;
    static constexpr unsigned kNameEdit = 9374;

    // The built-in entries: list index, text, item data (its string id) and kind.
    struct BuiltInEntry {
        const char* text;
        std::int32_t stringId;
        std::int32_t kind;
    };
    static constexpr std::array<BuiltInEntry, 4> kBuiltIn = {{
        {"User defined", 210, kKernelUser},
        {"Lowpass", 212, kKernelLowpass},
        {"Sharpness", 213, kKernelSharpness},
        {"Median", 211, kKernelMedian},
    }};
    static constexpr std::int32_t kLowpassEntry = 1;

    struct ListItem {
        std::string text;
        std::int32_t data; // the built-in entry's string id, 0 for a kernel file
    };
    struct ControlState {
        bool shown = true;
        bool enabled = true;
    };
    // A place of the painted kernel or of a value: blank, or a number.
    using PaintedPlace = std::optional<std::int32_t>;

    // The block from section "Filter", the selection from "FilterDialog".
    explicit CFilterDialog(ParameterProfile& profile = ApplicationParameterProfile());
    // Writes the selection back, changed or not.
    ~CFilterDialog() override;

    // ---- the filter list ----
    // Reads the kernel folders again, keeps Selection within the list and runs the selection.
    void FillFilterList();
    std::vector<ListItem> FilterListItems() const;
    // The user's choice of entry `index`.
    void Select(std::int32_t index);
    // The kernel file of the selection, or null.
    const FilterParameters* SelectedFile() const;

    // ---- the other controls ----
    void SetKernelSize(std::int32_t size);
    void SetSubtract(bool on);
    // Whether the user kernel's edits are offered.
    bool IsEditable() const;
    ControlState Control(unsigned id) const;
    // What is painted in place of the 49 cells (row by row) and of factor, divisor and offset.
    std::array<PaintedPlace, 49> PaintedKernel() const;
    std::array<PaintedPlace, 3> PaintedValues() const;
    // The state of 9372: the Subtract of the selected kernel file.
    bool FileSubtractChecked = false;

    // ---- kernel files ----
    // "Add to List" answered with `name`: the user kernel saved under it as a new file in the
    // kernel folder, and the list filled again. False after a report (a name that would leave
    // the folder, or a file that could not be written); nothing is written then.
    bool AddToList(std::string_view name);
    // "R&emove": the selected kernel file deleted, and the list filled again. False when the
    // selection is no file read from the folders.
    bool RemoveSelected();

    // ---- the operation ----
    std::int32_t GetPreviewTimeCount() const override { return PreviewTimeCount(false, true); }
    std::int32_t GetPreviewPlaneCount() const override { return PreviewPlaneCount(false, true); }
    void SaveParameters() override;
    CRecordingDocument* StartOperation() override;
    CRecordingDocument* ComputePreview(ImageOperationTarget& target) override;
    // The source channel filtered in place.
    void PrepareTarget() override;

    FilterParameters Filter;
    std::vector<FilterParameters> KernelList;
    std::int32_t Selection = kLowpassEntry;

private:
    ParameterProfile& m_profile;
};

} // namespace ostra
