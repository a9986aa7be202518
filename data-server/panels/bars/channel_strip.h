// The channel buttons of the analysis bars: one radio button per channel of the recording,
// labelled with the channel's name from the recording's colour table; a single channel gets none.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace ostra {

class CImagePipe;
class ToolbarStripModel;

// The names of channels 0 … count − 1 as the colour table reached through the pipe gives them
// (none for fewer than two channels, which get no buttons); false when the table or a name cannot
// be had.
bool ReadChannelButtonNames(CImagePipe& pipe, std::uint32_t count, std::deque<std::string>& names);
// The strip's buttons replaced by one enabled radio button `commandId` per name. The strip's
// labels point into `names`, which must outlive them.
void FillChannelStrip(ToolbarStripModel& strip, std::int32_t commandId,
                      const std::deque<std::string>& names);

} // namespace ostra
