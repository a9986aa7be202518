// CFcsTableDialogBar: the "Table" bar of a correlation window: five colour pickers (one-button
// strips whose drop-downs hold twenty swatches) for the rows the result table marks, two groups
// of column switches and "Order by Correlation", all kept in the profile ("FcsTableColumns").
// A swatch chosen in any picker rewrites all five colours; a check box of a group writes its
// whole group.
#pragma once

#include <data-server/correlation/presentation/fcs_dialog_bar_with_pipes.h>

#include <array>
#include <vector>

namespace ostra {

namespace FcsTableBarControl {
inline constexpr std::int32_t kColor = 1379;       // every picker and swatch
inline constexpr std::int32_t kFirstGroup = 1380;  // the check boxes of group 1
inline constexpr std::int32_t kSecondGroup = 1381; // the check boxes of group 2
inline constexpr std::int32_t kOrder = 1454;       // "Order by Correlation"
} // namespace FcsTableBarControl

inline constexpr int kFcsColorPickers = 5;
inline constexpr int kFcsFirstGroupColumns = 8;
inline constexpr int kFcsSecondGroupColumns = 15; // the last ("Number Outliers") stays hidden
inline constexpr int kFcsColorSwatches = 20;

// Column flags by their place: group 1 first, then group 2.
enum class FcsColumn : int {
    Number,
    Date,
    Time,
    Carrier,
    Chamber,
    Kinetics,
    CorrelationType,
    ResultType,
    CountsPerMolecule,
    CountRate,
    Components,
    DiffusionTime1,
    DiffusionTime2,
    DiffusionTime3,
    Particles1,
    Particles2,
    Particles3,
    NumberParticles,
    Correlation,
    StructureParameter,
    TripletFraction,
    TripletTime,
    NumberOutliers,
};

struct FcsColorPickerSpec {
    std::int32_t labelId = 0;
    const char* key = nullptr;
    std::int32_t defaultColor = 0; // 0x00BBGGRR
};

// What the window measured.
struct FcsTableBarMeasures {
    ControlSize strip;      // the largest picker strip
    ControlSize colorLabel; // the largest colour label
    std::array<ControlSize, kFcsColorPickers> colorLabels{};
    ControlSize checkBox;                // the largest check box
    std::array<ControlSize, 3> titles{}; // "Table", "Columns", "Colors"
};

struct FcsTableBarLayout {
    std::array<ControlRect, 3> titles{};
    std::array<ControlRect, kFcsFirstGroupColumns + kFcsSecondGroupColumns> columns{};
    std::array<ControlRect, kFcsColorPickers> pickers{};
    std::array<ControlRect, kFcsColorPickers> colorLabels{};
    ControlRect order;
};

class CFcsTableDialogBar final : public CFcsDialogBarWithPipes {
public:
    static constexpr const char* kSection = "FcsTableColumns";
    static constexpr std::int32_t kTitleId = 511;        // "Table"
    static constexpr std::int32_t kColumnsLabelId = 545; // "Columns"
    static constexpr std::int32_t kColorsLabelId = 546;  // "Colors"
    static constexpr std::int32_t kPickerBitmap = 6001;
    static constexpr int kSwatchWidth = 25;
    static constexpr int kSwatchHeight = 15;
    static const std::array<std::int32_t, kFcsColorSwatches>& Swatches();
    static const std::array<FcsColorPickerSpec, kFcsColorPickers>& Pickers();
    static const std::array<FcsProfileSwitch, kFcsFirstGroupColumns + kFcsSecondGroupColumns>&
    Columns();
    static const FcsProfileSwitch& OrderSwitch();

    CFcsTableDialogBar();

    // The pickers' picture, then the stored colours, column flags and order flag.
    bool FillStrips(const IBarResources& resources) override;
    std::int32_t TitleId() const override { return kTitleId; }

    void SetMeasures(const FcsTableBarMeasures& measures) { m_measures = measures; }
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    const FcsTableBarLayout& Layout() const { return m_layout; }

    // Command 1379: the pickers' selected colours, all five written.
    void OnColorsChosen(const std::array<std::int32_t, kFcsColorPickers>& colors);
    // Commands 1380 and 1381: the group's check boxes (8 or 15), all written.
    void OnColumnGroupChecks(std::int32_t command, const std::vector<bool>& checks);
    // Command 1454.
    void OnOrderCheck(bool on);

    std::int32_t GetColor(int picker) const { return m_colors[std::size_t(picker)]; }
    std::int32_t GetSelectionColor() const { return m_colors[0]; }
    std::int32_t GetUnsuccessfulFitColor() const { return m_colors[1]; }
    std::int32_t GetOutliersColor() const { return m_colors[2]; }
    std::int32_t GetFixedFitParameterColor() const { return m_colors[3]; }
    int IsColumnShown(FcsColumn column) const { return m_columns[std::size_t(column)]; }
    int IsOrderByCorrelation() const { return m_order; }

private:
    std::array<std::int32_t, kFcsColorPickers> m_colors{};
    std::array<int, kFcsFirstGroupColumns + kFcsSecondGroupColumns> m_columns{};
    int m_order = 0;
    FcsTableBarMeasures m_measures;
    FcsTableBarLayout m_layout;
};

} // namespace ostra
