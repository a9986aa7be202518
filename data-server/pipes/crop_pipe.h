// CCropPipe: the pipe interface for taking a scan field from a rectangle drawn in an image; routes
// default to the peer link (first) and the second link (second). Its operations are the rows of
// crop_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class CCropPipe : public PipeWithTwoRoutes<CCropPipe, PipeLink::Peer, PipeLink::Second> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/crop_pipe.def>
};

} // namespace ostra
