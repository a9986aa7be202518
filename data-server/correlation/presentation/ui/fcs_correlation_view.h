// CFcsCorrelationView: the correlation view, four diagrams (count rate, correlation curves,
// count-rate and pulse-density histograms) over the result table. The correlation bar's toggles
// show and hide the diagrams; dragged shares are kept in the profile for the next window; key
// presses go to the result table.
#pragma once

#include <data-server/correlation/presentation/ui/fcs_multi_pane_view.h>

namespace ostra {

class CFcsDiagramView;

class CFcsCorrelationView final : public CFcsMultiPaneView {
public:
    CFcsCorrelationView(CFcsWindowManager& manager, QWidget* parent);

    bool CreatePanes() override;
    bool ApplyPaneVisibility() override;
    void SavePaneProportions() override;
    // Commands 1374 to 1377.
    bool OnDiagramToggle();
    // The toggles 1374, 1375, 1376, 1377 in this order, then the panes' visibility.
    bool SetDiagrams(bool countRate, bool correlationCurve, bool countRateHistogram,
                     bool pulseDensityHistogram) override;

    void OnEnter() override;
    void OnLeave() override;
    void UpdateContents() override;
    bool HandleKeyDown(QKeyEvent& event) override;
    std::optional<ControlSize> GetPreferredSize() override;

    // The panes by place; null before CreatePanes.
    CFcsDiagramView* CountRatePane() const { return m_countRate; }
    CFcsDiagramView* CorrelationPane() const { return m_correlation; }
    CFcsDiagramView* PulseDensityPane() const { return m_pulseDensity; }
    CFcsDiagramView* CountRateHistogramPane() const { return m_countRateHistogram; }
    CFcsView* TablePane() const { return m_table; }

protected:
    bool HandleOwnCommand(std::int32_t command) override;

private:
    CFcsDiagramView* m_countRate = nullptr;
    CFcsDiagramView* m_correlation = nullptr;
    CFcsDiagramView* m_pulseDensity = nullptr;
    CFcsDiagramView* m_countRateHistogram = nullptr;
    CFcsView* m_table = nullptr;
};

} // namespace ostra
