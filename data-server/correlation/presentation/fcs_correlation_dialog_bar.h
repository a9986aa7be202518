// CFcsCorrelationDialogBar: the "Correlation" bar of a correlation window: four toggles that show
// or hide the correlation view's diagrams (first states from the profile, later states not
// stored) and five check boxes choosing what the diagram legends say, kept in the profile
// ("FcsCorrelation"). Any check box writes all five lettering keys.
#pragma once

#include <data-server/correlation/presentation/fcs_dialog_bar_with_pipes.h>

#include <array>

namespace ostra {

namespace FcsCorrelationBarControl {
inline constexpr std::int32_t kCountRateDiagram = 1374;
inline constexpr std::int32_t kCorrelationCurve = 1375;
inline constexpr std::int32_t kPulseDensityHistogram = 1376;
inline constexpr std::int32_t kCountRateHistogram = 1377;
inline constexpr std::int32_t kLettering = 1378; // every check box
} // namespace FcsCorrelationBarControl

// The lettering flags in their order.
enum class FcsLettering : int { Number, Carrier, Chamber, Kinetics, CorrelationType };
inline constexpr int kFcsLetteringCount = 5;

// What the window measured: the labels "Correlation", "Diagrams", "Diagram Legend" and the
// largest check box.
struct FcsCorrelationBarMeasures {
    std::array<ControlSize, 3> labels{};
    ControlSize checkBox;
};

struct FcsCorrelationBarLayout {
    std::array<ControlRect, 3> labels{}; // "Correlation", "Diagrams", "Diagram Legend"
    ControlRect strip;
    std::array<ControlRect, kFcsLetteringCount> checks{};
};

class CFcsCorrelationDialogBar final : public CFcsDialogBarWithPipes {
public:
    static constexpr const char* kSection = "FcsCorrelation";
    static constexpr std::int32_t kTitleId = 510;         // "Correlation"
    static constexpr std::int32_t kDiagramsLabelId = 519; // "Diagrams"
    static constexpr std::int32_t kLegendLabelId = 518;   // "Diagram Legend"
    static const std::array<FcsProfileSwitch, 4>& DiagramSwitches();
    static const std::array<FcsProfileSwitch, kFcsLetteringCount>& LetteringSwitches();

    CFcsCorrelationDialogBar();

    // The toggles' pictures, their first states and the lettering flags from the profile.
    bool FillStrips(const IBarResources& resources) override;
    std::int32_t TitleId() const override { return kTitleId; }

    void SetMeasures(const FcsCorrelationBarMeasures& measures) { m_measures = measures; }
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    const FcsCorrelationBarLayout& Layout() const { return m_layout; }

    // Command 1378: the check boxes' states become the flags, all five are written.
    void OnLetteringChecks(const std::array<bool, kFcsLetteringCount>& checks);

    bool IsDiagramShown(std::int32_t toggleId) const { return IsChecked(toggleId) != 0; }
    void SetDiagramShown(std::int32_t toggleId, bool on) { (void)SetCheck(toggleId, on); }
    int GetLettering(FcsLettering which) const { return m_lettering[std::size_t(which)]; }
    int GetLetteringNumber() const { return GetLettering(FcsLettering::Number); }
    int GetLetteringCarrier() const { return GetLettering(FcsLettering::Carrier); }
    int GetLetteringChamber() const { return GetLettering(FcsLettering::Chamber); }
    int GetLetteringKinetics() const { return GetLettering(FcsLettering::Kinetics); }
    int GetLetteringCorType() const { return GetLettering(FcsLettering::CorrelationType); }

private:
    std::array<int, kFcsLetteringCount> m_lettering{};
    FcsCorrelationBarMeasures m_measures;
    FcsCorrelationBarLayout m_layout;
};

} // namespace ostra
