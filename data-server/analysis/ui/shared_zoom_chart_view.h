// CSharedZoomChartView: the base of the diagram panes of the diagram-column displays (the
// mean-of-line, mean-of-regions and scan mean-of-regions displays), which share one zoom: the
// rubber-band zoom of the time axis is handed to every diagram of the display and the right
// button resets them all; outside a display the pane zooms alone. The mouse over one of the
// recording's events shows its popup. The panes have no marker lines, so no marker table.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/ui/curve_chart_view.h>
#include <data-server/analysis/ui/event_markers.h>

#include <cstdint>
#include <optional>

namespace ostra {

class CDiagramColumnView;

class CSharedZoomChartView : public CCurveChartView {
public:
    CEventMarkers& Events() { return m_events; }

protected:
    CSharedZoomChartView(std::int32_t windowType, QWidget* parent);

    bool MarkersShown() override { return false; }
    std::optional<MarkerTableTexts> MarkerTexts(const CDiagramWithText&) override {
        return std::nullopt;
    }

    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The display the pane lies in; null outside one.
    CDiagramColumnView* Display() const;
    void OnZoomed();

    CEventMarkers m_events;
};

} // namespace ostra
