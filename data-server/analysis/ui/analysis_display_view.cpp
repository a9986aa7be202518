// The analysis displays' shared refresh, content size and table, image and pane commands.
#include <data-server/analysis/ui/analysis_display_view.h>

#include <data-server/analysis/ui/analysis_table_view.h>

namespace ostra {

// Holds the command handlers and the relayout that the analysis displays share. Panes are reached
// only through the virtual ImagePane and TablePane, and a null pane turns its command into no
// action. RelayoutPanes settles which panes are visible before it lays them out, so the layout
// works on the new set.
CAnalysisDisplayView::CAnalysisDisplayView(std::int32_t windowType, QWidget* parent)
    : CMultiPaneRecordingView(windowType, parent) {}

void CAnalysisDisplayView::OnSwitchComplete() {
    CMultiPaneRecordingView::OnSwitchComplete();
    RefreshDisplayState();
}

bool CAnalysisDisplayView::PreferredSizeAsContent(ClipRect& content) {
    const QSize size = PreferredSize();
    // The rectangle is written even when the result is false: a preferred size of 0 by 300 gives
    // {0, 0, 0, 300} and false.
    content = {0, 0, size.width(), size.height()};
    return !size.isEmpty();
}

void CAnalysisDisplayView::RelayoutPanes() {
    UpdatePaneVisibility();
    LayoutPanes();
    update();
}

void CAnalysisDisplayView::OnCopyTable(std::int32_t) {
    if (AnalysisTableView* table = TablePane())
        CopyTableToClipboard(*table);
}

void CAnalysisDisplayView::OnSaveTable(std::int32_t) {
    if (AnalysisTableView* table = TablePane())
        table->SaveAnalysisTable();
}

void CAnalysisDisplayView::OnForwardToImage(std::int32_t id) {
    if (CRecordingView* image = ImagePane()) {
        (void)image->OnCommand(id, 0);
        image->update();
    }
}

void CAnalysisDisplayView::OnPaneButtons(std::int32_t) {
    RelayoutPanes();
}

} // namespace ostra
