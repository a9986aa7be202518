// The fit view.
#include <data-server/correlation/presentation/ui/fcs_fit_view.h>

#include <data-server/correlation/presentation/fcs_pane_layouts.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/fcs_diagram_view.h>
#include <data-server/correlation/presentation/ui/fcs_fit_parameters_view.h>
#include <data-server/correlation/presentation/ui/fcs_table_view.h>

#include <algorithm>

namespace ostra {

// Builds four panes, two diagrams, the parameter form and the result table, and hands them to the
// fit layout as one split view. CreatePanes must succeed before the pane members hold anything;
// until then GetPreferredSize works with a fallback size. UpdateContents refreshes the panes first
// and then reapplies their visibility, which also lays them out again.
CFcsFitView::CFcsFitView(CFcsWindowManager& manager, QWidget* parent)
    : CFcsMultiPaneView(eFcsViewFit, manager, parent) {
    setObjectName(QStringLiteral("fcsView3"));
}

bool CFcsFitView::CreatePanes() {
    DestroyPanes();
    m_fit = m_deviation = nullptr;
    m_parameters = nullptr;
    CFcsDiagramView* fit = nullptr;
    CFcsDiagramView* deviation = nullptr;
    CFcsFitParametersView* parameters = nullptr;
    const bool made = CreateFitDiagramPane(fit, *this) &&
                      CreateFitDeviationDiagramPane(deviation, *this) &&
                      CreateFitParametersPane(parameters, *this);
    if (!made) {
        // The chain stops at the first failure, so the pointers after it are still null and
        // deleting them does nothing. AddPane has not seen these panes yet, so DestroyPanes could
        // not release them.
        delete fit;
        delete deviation;
        delete parameters;
        return false;
    }
    auto* table = new CFcsTableView(*this);
    // The form keeps the width its controls need; the diagrams share the rest.
    const std::optional<ControlSize> form = parameters->GetPreferredSize();
    FcsFitPanes panes{AddPane(fit), AddPane(deviation), AddPane(parameters), AddPane(table)};
    if (form) {
        panes.parametersWidth = form->width;
        panes.parametersHeight = form->height;
    }
    if (!BuildFitLayout(Layout(), panes)) {
        DestroyPanes();
        return false;
    }
    // Set only after the layout stands, so a failed build leaves all three null.
    m_fit = fit;
    m_deviation = deviation;
    m_parameters = parameters;
    return true;
}

bool CFcsFitView::ApplyPaneVisibility() {
    if (!Manager().CorrelationBar())
        return false;
    const bool shown = ApplyFitVisibility(Layout());
    LayoutPanes(); // repaints the view and its panes once the switch or toggle is done
    return shown;
}

void CFcsFitView::OnEnter() {
    EnterWithBars(false, false, true, FcsViewSelectButton::kFit);
}

void CFcsFitView::UpdateContents() {
    CFcsMultiPaneView::UpdateContents();
    (void)ApplyPaneVisibility();
}

std::optional<ControlSize> CFcsFitView::GetPreferredSize() {
    // Room for the form beside diagrams of 300 pixels, and for the table below it.
    std::optional<ControlSize> form =
        m_parameters ? m_parameters->GetPreferredSize() : std::nullopt;
    const ControlSize parameters = form.value_or(ControlSize{100, 0});
    // A form of 250 x 400 asks for a width of 550 and a height of at least 533. Multiplying by 4
    // before dividing by 3 matters, as 4 / 3 alone would be 1 in integers.
    return ControlSize{std::max(400, parameters.width + 300),
                       std::max({300, GetCommonBarLength(), parameters.height * 4 / 3})};
}

} // namespace ostra
