// The coincidence view.
#include <data-server/correlation/presentation/ui/fcs_coincidence_view.h>

#include <data-server/correlation/presentation/fcs_pane_layouts.h>
#include <data-server/correlation/presentation/fcs_view_select_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/fcs_coincidence_diagram_view.h>
#include <data-server/correlation/presentation/ui/fcs_table_view.h>

namespace ostra {

// Shows one diagram pane and one result table in a shared layout and keeps a pointer to the
// diagram for outside use. CreatePanes has to build the layout first; UpdateContents then
// refreshes the panes through the base class and applies their visibility.
CFcsCoincidenceView::CFcsCoincidenceView(CFcsWindowManager& manager, QWidget* parent)
    : CFcsMultiPaneView(eFcsViewCoincidence, manager, parent) {
    setObjectName(QStringLiteral("fcsView%1").arg(int(eFcsViewCoincidence)));
}

bool CFcsCoincidenceView::CreatePanes() {
    DestroyPanes();
    m_diagram = nullptr;
    CFcsCoincidenceDiagramView* diagram = nullptr;
    // At this point the pane is not yet in the layout, so it is deleted here directly; deleting
    // null does nothing.
    if (!CreateCoincidenceDiagramPane(diagram, *this)) {
        delete diagram;
        return false;
    }
    auto* table = new CFcsTableView(*this);
    if (!BuildCoincidenceLayout(Layout(), {AddPane(diagram), AddPane(table)})) {
        DestroyPanes();
        return false;
    }
    // Set only once the layout stands, so DiagramPane() stays null after every failure.
    m_diagram = diagram;
    return true;
}

bool CFcsCoincidenceView::ApplyPaneVisibility() {
    // The bar's settings are not read; its absence just means that nothing is laid out.
    if (!Manager().CorrelationBar())
        return false;
    const bool shown = ApplyCoincidenceVisibility(Layout());
    LayoutPanes();
    return shown;
}

void CFcsCoincidenceView::OnEnter() {
    // The table bar stays hidden whatever "Columns" says.
    EnterWithBars(false, false, false, FcsViewSelectButton::kCoincidence);
}

void CFcsCoincidenceView::UpdateContents() {
    CFcsMultiPaneView::UpdateContents();
    (void)ApplyPaneVisibility();
}

} // namespace ostra
