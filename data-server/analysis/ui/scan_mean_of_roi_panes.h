// The panes of the scan mean-of-regions display: the diagram pane (the regions' means over the
// time window of the bar's abscissa mode, with the legend of its curves), the table pane (the
// time and one column per shown channel and plotted region) and the image pane (the image the
// regions were set up on, with the scan's regions drawn over it).
//
// User-interface thread only; builds hold the document lock.
#pragma once

#include <data-server/analysis/ui/analysis_table_view.h>
#include <data-server/analysis/ui/mean_of_roi_chart_view.h>
#include <data-server/views/ui/recording_view_xy.h>

#include <cstdint>

class QScrollBar;

namespace ostra {

class CScanMeanOfRoiView;

class CScanMeanOfRoiDiagramView final : public CMeanOfRoiChartView {
public:
    explicit CScanMeanOfRoiDiagramView(QWidget* parent);

    void SetPaneIndex(std::int32_t k) { m_index = k; }
    std::int32_t PaneIndex() const { return m_index; }
    // The chart anew from the first `timePoints` time points of the data, the time window kept
    // where the user left it and slid along while it is at the end; false without data.
    bool Rebuild(std::int32_t timePoints, bool quiet);
    // The bar's abscissa mode applied to the current window.
    void ApplyAbscissaMode(std::int32_t timePoints);
    // The time window's horizontal scroll bar: shown on the last pane only, outside the
    // automatic mode, while the data do not fit the window.
    void UpdateScrollBar(std::int32_t timePoints);
    // The X axis shows [start, end]; drawn again.
    void SetTimeWindow(double start, double end);
    QScrollBar& TimeScrollBar() { return *m_timeBar; }

protected:
    QRect ChartClientRect() const override;
    void resizeEvent(QResizeEvent* e) override;

private:
    CScanMeanOfRoiView* Owner() const;
    // The user moved the scroll bar: every diagram of the display shows the window it names.
    void OnScrolled();

    std::int32_t m_index = 0;
    std::int32_t m_timePoints = 0; // at the last build or scroll-bar update
    QScrollBar* m_timeBar;
};

class CScanMeanOfRoiTableView final : public AnalysisTableView {
public:
    explicit CScanMeanOfRoiTableView(QWidget* parent);
    bool Rebuild(std::int32_t timePoints, bool quiet);

protected:
    bool BuildColumns(CTableRenderer& table, bool quiet) override;

private:
    std::int32_t m_timePoints = 0; // during a build only
};

class CScanMeanOfRoiViewXY final : public CRecordingViewXY {
public:
    explicit CScanMeanOfRoiViewXY(QWidget* parent);
    void OnInitialUpdate() override;
    bool SelectTile(std::uint32_t index) override;

protected:
    void OnDraw(QPainter& painter) override;

private:
    void ApplyDisplayKind();
    // The scan's regions, moved into the image's coordinates, into the painter's temporary
    // overlay for one drawing.
    void AddScanRegions();
};

} // namespace ostra
