// The mean-of-ROIs display's charts and table columns from the job's series: intensity (or area)
// over the stack times of every time point on a seconds, minutes or hours axis; an intensity axis
// of the data's full scale, or an area axis spanning exactly the values; the recording's events
// as labelled positions. A series shorter than the stacks (a growing time series) ends its curve
// early and leaves its table cells empty.
#pragma once

#include <data-server/analysis/mean_of_roi_links.h>
#include <data-server/analysis/mean_of_roi_rules.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CDiagramAxis;
class CDiagramWithText;
class CImageContainer;
class CMeanOfRoiJob;
class CTableRenderer;

// A series of the job: the values of a channel and region over the result's time points; none
// without results.
using MeanOfRoiSeriesSource =
    std::function<std::optional<std::vector<double>>(std::int32_t channel, std::int32_t region)>;

// The job's series, copied under its lock; none where it has no results.
MeanOfRoiSeriesSource MeanOfRoiJobSeries(const CMeanOfRoiJob& job);

// The time axis of the unit option; its data are seconds.
std::unique_ptr<CDiagramAxis> MakeMeanOfRoiTimeAxis(MeanOfRoiTimeUnit unit);

// The value title of pane `pane`: "Area" or "Intensity", then the pane's channel name (one per
// channel) or "ROI %d" (one per region).
std::string MeanOfRoiPaneTitle(const MeanOfRoiDocument& doc, std::int32_t pane);

// The chart of pane `pane` anew (grid only without stack times). The curves stop at the first
// series that cannot be had. False, reported as `quiet` says, when memory ran out.
bool BuildMeanOfRoiDiagram(CDiagramWithText& diagram, const MeanOfRoiDocument& doc,
                           std::int32_t pane, const MeanOfRoiSeriesSource& series,
                           CImageContainer* events, bool quiet);

// The Time column (3 decimals) and, with a series source, one column per shown channel and
// enabled region in the table's order, intensity with 1 decimal.
bool AddMeanOfRoiColumns(CTableRenderer& table, const MeanOfRoiDocument& doc,
                         const MeanOfRoiSeriesSource* series, bool quiet);

} // namespace ostra
