// CMeanOfLineDiagramView: a diagram pane of the mean-of-line display: the job's values over time
// for every shown channel (all in one) or for the pane's channel (one diagram per channel), with
// the recording's events as labelled positions and, all in one with two or more shown channels,
// the channel legend below: one row of "  <name> : " texts in black, each followed by a sample
// of its curve (line and symbol), in cells of one width, bottom-aligned. A rubber band zooms the
// time range of every diagram of the display, the right button resets them all; the mouse over an
// event shows its popup.
//
// User-interface thread only; a build holds the document lock and the job's lock.
#pragma once

#include <data-server/analysis/ui/shared_zoom_chart_view.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

class CMeanOfLineWorker;

class CMeanOfLineDiagramView final : public CSharedZoomChartView {
public:
    explicit CMeanOfLineDiagramView(QWidget* parent);

    void SetPaneIndex(std::int32_t k) { m_index = k; }
    std::int32_t PaneIndex() const { return m_index; }
    // The diagram anew from the job's result; false without a job or when memory ran out.
    bool BuildDiagram(CMeanOfLineWorker* job, bool quiet);
    void Rebuild(CMeanOfLineWorker* job) {
        (void)BuildDiagram(job, true);
        update();
    }

protected:
    std::int32_t LegendHeight(double scale, std::int32_t width) override;
    void DrawLegend(QPainter& painter, const QRect& area, double scale, bool fill) override;

private:
    struct LegendMeasure {
        std::vector<std::string> texts;
        std::int32_t textWidth = 0; // the widest text
        std::int32_t cellWidth = 0; // that plus the widest curve sample
        std::int32_t rowHeight = 0; // the larger of text and sample heights
    };
    // Empty texts without a legend or a chart.
    LegendMeasure MeasureLegend(double scale);

    std::int32_t m_index = 0;
};

} // namespace ostra
