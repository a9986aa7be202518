// CChannelColorPipe: the pipe interface for the predefined channel colours; first route defaults to
// the peer link, no second route. Its operations are the rows of channel_color_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class CChannelColorPipe : public PipeWithOneRoute<CChannelColorPipe, PipeLink::Peer> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/channel_color_pipe.def>
};

} // namespace ostra
