// CDiagramColumnView: the base of the analysis displays whose top row holds a column of diagram
// panes beside an image pane, over a table pane: the mean-of-line, mean-of-regions and scan
// mean-of-regions displays.
//
//   +-------------------+---------+
//   | diagram 0         |         |
//   |-------------------|  image  |
//   | diagram 1 …       |  pane   |
//   +-------------------+---------+
//   | table                       |
//   +-----------------------------+
//
// The subclass makes the panes (its factories) and says how many diagrams it wants; this class
// keeps them, makes or destroys diagrams to the wanted count, lays them out and prints the image
// and the visible diagrams. The diagram count is that of the last layout made, 0 after one that
// failed.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/ui/analysis_display_view.h>

#include <QPointer>

#include <cstdint>
#include <vector>

namespace ostra {

class CDiagramColumnView : public CAnalysisDisplayView {
public:
    // `leastDiagrams` (0 or 1): the diagram panes a layout has even when none are wanted.
    CDiagramColumnView(std::int32_t windowType, std::int32_t leastDiagrams, QWidget* parent);

    // The view, then its panes for the wanted diagram count; false when a pane cannot be made.
    bool Create(IRecordingViewOwner* owner) override;

    CRecordingView* ImagePane() const override;
    AnalysisTableView* TablePane() const override;
    std::int32_t GetDiagramCount() const { return m_diagramCount; }
    // Every diagram shows the time range from `minimum` to `maximum`, or its whole range: the
    // zoom the diagrams share.
    virtual void SetZoomAll(double minimum, double maximum) = 0;
    virtual void ResetZoomAll() = 0;

    // The image pane when shown, then the visible diagrams; never the table.
    std::vector<CRecordingView*> PrintPanes() const override;

protected:
    // The layout's paths: the top row with the diagram column and the image cell, the table row.
    static constexpr std::int32_t kTopRow = 0;
    static constexpr std::int32_t kTableRow = 1;
    static constexpr std::int32_t kDiagramCell = 0;
    static constexpr std::int32_t kImageCell = 1;

    virtual std::int32_t WantedDiagramCount() = 0;
    // The panes, parented to this view and not yet created; a null image pane: none is shown.
    virtual CRecordingView* NewImagePane() = 0;
    virtual AnalysisTableView* NewTablePane() = 0;
    virtual CRecordingView* NewDiagramPane(std::int32_t k) = 0;

    // The layout anew with `count` diagram panes (made or destroyed as needed), then the panes
    // shown as the bar asks; false (and no diagram counted) when a pane cannot be made.
    bool BuildPanes(std::int32_t count);
    // Diagram k of the layout; null outside the diagram count.
    CRecordingView* DiagramPane(std::int32_t k) const;
    // `f` on every diagram of the layout, as the subclass's pane type.
    template <class Pane, class F>
    void ForEachDiagram(F&& f) const {
        for (std::int32_t k = 0; k < m_diagramCount; ++k)
            if (CRecordingView* pane = DiagramPane(k))
                f(*static_cast<Pane*>(pane));
    }

private:
    IRecordingViewOwner* m_owner = nullptr;
    std::int32_t m_leastDiagrams;
    QPointer<CRecordingView> m_image;
    QPointer<AnalysisTableView> m_table;
    std::vector<QPointer<CRecordingView>> m_diagrams;
    std::int32_t m_diagramCount = 0;
};

} // namespace ostra
