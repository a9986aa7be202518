// The diagram-column displays' panes: made to the wanted count, laid out and printed.
#include <data-server/analysis/ui/diagram_column_view.h>

#include <data-server/analysis/ui/analysis_table_view.h>

#include <algorithm>

namespace ostra {

// Keeps a column display's panes across layouts and rebuilds the layout around them for a given
// diagram count. Create remembers the owner and leaves the rest to BuildPanes, which makes the
// missing panes, drops surplus diagrams and places everything in a fresh layout. m_diagramCount is
// set only once that layout stands, and DiagramPane and PrintPanes go by it, so after a failed
// build no diagram is reachable.
CDiagramColumnView::CDiagramColumnView(std::int32_t windowType, std::int32_t leastDiagrams,
                                       QWidget* parent)
    : CAnalysisDisplayView(windowType, parent), m_leastDiagrams(leastDiagrams) {}

bool CDiagramColumnView::Create(IRecordingViewOwner* owner) {
    if (!CAnalysisDisplayView::Create(owner))
        return false;
    // Stored before BuildPanes, which passes it to the Create of each pane it makes.
    m_owner = owner;
    return BuildPanes(WantedDiagramCount());
}

CRecordingView* CDiagramColumnView::ImagePane() const {
    return m_image;
}

AnalysisTableView* CDiagramColumnView::TablePane() const {
    return m_table;
}

CRecordingView* CDiagramColumnView::DiagramPane(std::int32_t k) const {
    return k >= 0 && k < m_diagramCount && std::size_t(k) < m_diagrams.size()
               ? m_diagrams[std::size_t(k)].data()
               : nullptr;
}

bool CDiagramColumnView::BuildPanes(std::int32_t count) {
    IRecordingViewOwner* owner = m_owner;
    const auto make = [owner](CRecordingView* pane) {
        if (!pane->Create(owner))
            return false;
        pane->OnInitialUpdate();
        return true;
    };
    // Zeroed first, so that an early return below leaves DiagramPane answering null even while
    // m_diagrams still holds panes.
    m_diagramCount = 0;
    if (!m_image) {
        m_image = NewImagePane();
        if (m_image && !make(m_image))
            return false;
    }
    if (!m_table) {
        m_table = NewTablePane();
        if (!make(m_table))
            return false;
    }
    // With m_leastDiagrams 1 a wanted count of 0 becomes 1; with 0 a negative count becomes 0,
    // which keeps the conversions to size_t below valid.
    count = std::max(count, m_leastDiagrams);
    // Surplus goes from the back, so the diagrams that stay keep their indices.
    while (m_diagrams.size() > std::size_t(count)) {
        delete m_diagrams.back().data();
        m_diagrams.pop_back();
    }
    while (m_diagrams.size() < std::size_t(count)) {
        CRecordingView* pane = NewDiagramPane(static_cast<std::int32_t>(m_diagrams.size()));
        m_diagrams.emplace_back(pane);
        if (!make(pane))
            return false;
    }
    CPaneLayout& root = CreatePaneLayout();
    // A layout without diagrams keeps an empty cell where they go.
    const std::int32_t leaves = std::max(count, 1);
    // The second argument is the depth of the cell being split, equal to the length of its path.
    // Diagram 1 thus ends at depth 3 under {0, 0, 1}.
    if (!root.SplitVertical(2, 0) || !root.SplitHorizontal(2, 1, {kTopRow}) ||
        !root.SplitVertical(leaves, 2, {kTopRow, kDiagramCell}))
        return false;
    for (std::int32_t k = 0; k < count; ++k)
        if (!root.SetWindow(AddPane(m_diagrams[std::size_t(k)]), 3, {kTopRow, kDiagramCell, k}))
            return false;
    if (m_image && !root.SetWindow(AddPane(m_image), 2, {kTopRow, kImageCell}))
        return false;
    if (!root.SetWindow(AddPane(m_table), 1, {kTableRow}))
        return false;
    (void)root.SetProportion(3, 1, {kTopRow});
    (void)root.SetProportion(1, 1, {kTableRow});
    (void)root.SetProportion(2, 2, {kTopRow, kDiagramCell});
    (void)root.SetProportion(1, 2, {kTopRow, kImageCell});
    // Set before UpdatePaneVisibility, so the new diagrams can already be reached through
    // DiagramPane there.
    m_diagramCount = count;
    UpdatePaneVisibility();
    return true;
}

std::vector<CRecordingView*> CDiagramColumnView::PrintPanes() const {
    std::vector<CRecordingView*> panes;
    if (m_image && m_image->isVisible())
        panes.push_back(m_image);
    for (std::int32_t k = 0; k < m_diagramCount; ++k)
        if (CRecordingView* pane = DiagramPane(k); pane && pane->isVisible())
            panes.push_back(pane);
    return panes;
}

} // namespace ostra
