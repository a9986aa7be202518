// CFcsCoincidenceView: the coincidence view of a correlation window: the coincidence diagram of
// the current curve over the result table that chooses it, in shares of 3 : 1 that a drag
// changes for this view only (nothing is stored). Entering it leaves only the view select bar.
#pragma once

#include <data-server/correlation/presentation/ui/fcs_multi_pane_view.h>

namespace ostra {

class CFcsCoincidenceDiagramView;

class CFcsCoincidenceView final : public CFcsMultiPaneView {
public:
    CFcsCoincidenceView(CFcsWindowManager& manager, QWidget* parent);

    bool CreatePanes() override;
    bool ApplyPaneVisibility() override;
    void OnEnter() override;
    void UpdateContents() override;

    CFcsCoincidenceDiagramView* DiagramPane() const { return m_diagram; }

private:
    CFcsCoincidenceDiagramView* m_diagram = nullptr;
};

} // namespace ostra
