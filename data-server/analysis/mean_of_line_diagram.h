// The mean-of-line display's diagrams and table columns from the job's result: the values of
// the shown channels over the time stamps of the result's time points, on a seconds axis; a
// length axis (snapped to whole ticks) in length mode, an intensity axis of the data's full
// scale otherwise; the recording's events as labelled positions.
#pragma once

#include <data-server/analysis/mean_of_line_panes.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

class CDiagramWithText;
class CImageContainer;
class CTableRenderer;

struct MeanOfLineCurve {
    std::int32_t channel = 0;
    std::string name;
    std::vector<double> values; // one per time point of the result
    MeanOfLineCurveStyle style;
    std::uint32_t channelColour = 0; // as the channels bar has it
};

struct MeanOfLineSeries {
    std::vector<double> times; // seconds, one per time point of the result
    bool lengthMode = false;
    bool eightBit = true;
    std::vector<MeanOfLineCurve> curves;
    std::string titleSuffix; // per channel: " " and the channel's name
};

// The diagram anew from `series` (grid only when it has no time points); the container's
// events are added. False (reported as `quiet` says) when memory ran out.
bool BuildMeanOfLineDiagram(CDiagramWithText& diagram, const MeanOfLineSeries& series,
                            CImageContainer* events, bool quiet);
// The time column (3 decimals) and one column per curve, titled "Length" or "Intensity" and,
// with several channels in the recording, the channel's name on a second line.
bool AddMeanOfLineColumns(CTableRenderer& table, const MeanOfLineSeries& series,
                          bool severalChannels, bool quiet);

} // namespace ostra
