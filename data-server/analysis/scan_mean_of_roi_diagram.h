// The scan mean-of-regions display's charts and table columns from the data container of a
// mean-of-regions scan (per channel and time point one single-sample plane per enabled region):
// each region's means over the time points shown, read from its plane; the time axis of the
// unit option over the time window the abscissa mode gives; an intensity axis of the data's full
// scale. Curve styles, legends and column titles are the mean-of-ROIs display's, with the
// available regions in place of the enabled ones.
#pragma once

#include <data-server/analysis/mean_of_roi_links.h>
#include <data-server/analysis/mean_of_roi_rules.h>
#include <data-server/analysis/scan_mean_of_roi_rules.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CDiagramWithText;
class CImageContainer;
class CTableRenderer;

struct ScanMeanOfRoiData {
    ScanRoiSet rois;
    ScanMeanOfRoiArrangement arrangement = ScanMeanOfRoiArrangement::AllInOne;
    ScanAbscissaSettings abscissa;
    std::vector<std::uint32_t> channelColours; // one per channel of the data; black: not shown
    std::vector<std::string> channelNames;
    bool mono = false;
    bool wideSamples = false; // a shown channel of more than 8 bits: the full scale is 4096
    MeanOfRoiTimeUnit unit = MeanOfRoiTimeUnit::Seconds;
    std::vector<double> times; // the stamps of the time points shown
};

// The means of plane `plane` of `channel` at the first `timePoints` time points; none when they
// cannot be read (reported as `quiet` says).
std::optional<std::vector<double>> ReadScanRoiMeans(CImageContainer* data, std::int32_t channel,
                                                    std::int32_t plane, std::int32_t timePoints,
                                                    bool quiet);

// The curves of pane `pane` in drawing order, as channel and element index.
std::vector<MeanOfRoiCurve> ScanMeanOfRoiPaneCurves(const ScanMeanOfRoiData& data,
                                                    std::int32_t pane);
// The legend of pane `pane`; entry n names curve n.
std::vector<MeanOfRoiLegendEntry> ScanMeanOfRoiLegend(const ScanMeanOfRoiData& data,
                                                      std::int32_t pane);
// "Intensity", then the pane's channel name (per channel) or "ROI %d" of its region (per
// region; the region count + 1 for a pane without one).
std::string ScanMeanOfRoiPaneTitle(const ScanMeanOfRoiData& data, std::int32_t pane);

// The chart of pane `pane` anew over the window the abscissa mode gives from the old one; false
// (no chart) without time points or when the means cannot be read or memory ran out.
bool BuildScanMeanOfRoiDiagram(CDiagramWithText& diagram, const ScanMeanOfRoiData& data,
                               std::int32_t pane, CImageContainer* container,
                               const std::optional<ScanOldWindow>& old, bool quiet);
// The Time column (3 decimals) and one intensity column (1 decimal) per shown channel and
// plotted region in the arrangement's order.
bool AddScanMeanOfRoiColumns(CTableRenderer& table, const ScanMeanOfRoiData& data,
                             CImageContainer* container, bool quiet);

} // namespace ostra
