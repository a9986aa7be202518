// What the mean-of-line panes read of their document and the job: the series of a diagram pane
// (all shown channels, or channel k alone) or of the table, from the job's current result, the
// channels bar's colours and names, the bar's mono switch and the recording's time stamps.
#pragma once

#include <data-server/analysis/mean_of_line_diagram.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

class CMeanOfLineWorker;
class CViewDocumentLinks;

// Which channels are shown (colour not black), one flag per channel of the recording.
std::vector<bool> MeanOfLineShownChannels(CViewDocumentLinks& links);

// With the job's lock held. `channel` < 0: every shown channel (all in one, and the table);
// otherwise that channel alone, its name added to the value title. None without the bar, the
// channels bar, the container, channels or time stamps.
std::optional<MeanOfLineSeries>
ReadMeanOfLineSeries(CViewDocumentLinks& links, const CMeanOfLineWorker& job, std::int32_t channel);

} // namespace ostra
