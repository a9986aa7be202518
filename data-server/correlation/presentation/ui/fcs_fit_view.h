// CFcsFitView: the fit view, the fit diagram and its residuals beside the fit parameters over the
// result table. Its shares start at 3 : 1, 2 : 1, 2 : 1 in every new view; a drag is not kept.
#pragma once

#include <data-server/correlation/presentation/ui/fcs_multi_pane_view.h>

namespace ostra {

class CFcsDiagramView;
class CFcsFitParametersView;

class CFcsFitView final : public CFcsMultiPaneView {
public:
    CFcsFitView(CFcsWindowManager& manager, QWidget* parent);

    bool CreatePanes() override;
    bool ApplyPaneVisibility() override;

    void OnEnter() override;
    void UpdateContents() override;
    std::optional<ControlSize> GetPreferredSize() override;

    CFcsDiagramView* FitPane() const { return m_fit; }
    CFcsDiagramView* DeviationPane() const { return m_deviation; }
    CFcsFitParametersView* ParametersPane() const { return m_parameters; }

private:
    CFcsDiagramView* m_fit = nullptr;
    CFcsDiagramView* m_deviation = nullptr;
    CFcsFitParametersView* m_parameters = nullptr;
};

} // namespace ostra
