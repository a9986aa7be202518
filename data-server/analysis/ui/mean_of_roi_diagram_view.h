// CMeanOfRoiDiagramView: a diagram pane of the mean-of-ROIs display: the job's series over time
// for every shown channel and enabled region (all in one), the enabled regions of the pane's
// channel (one per channel) or the shown channels of the pane's region (one per region), with the
// recording's events as labelled positions and below the chart a legend whose entries name the
// curves beside a sample of their line and symbol. A rubber band zooms the time range of every
// diagram of the display, the right button resets them all; the mouse over an event shows its
// popup.
//
// User-interface thread only; a build holds the document lock, the series are copies taken under
// the job's lock.
#pragma once

#include <data-server/analysis/ui/mean_of_roi_chart_view.h>

#include <cstdint>

namespace ostra {

class CMeanOfRoiJob;

class CMeanOfRoiDiagramView final : public CMeanOfRoiChartView {
public:
    explicit CMeanOfRoiDiagramView(QWidget* parent);

    void SetPaneIndex(std::int32_t k) { m_index = k; }
    std::int32_t PaneIndex() const { return m_index; }
    // The chart anew from the job's series (none without the bar, the channels bar, the image,
    // its regions, a region or the stack times, or for a disabled region of its own); false
    // then or when memory ran out. `timePoints` >= 0: the time points a running scan has
    // completed.
    bool Rebuild(CMeanOfRoiJob* job, bool quiet, std::int32_t timePoints = -1);
    void Refresh(CMeanOfRoiJob* job, std::int32_t timePoints = -1) {
        (void)Rebuild(job, true, timePoints);
        update();
    }

private:
    std::int32_t m_index = 0;
};

} // namespace ostra
