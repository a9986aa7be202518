// CFcsPositionPipe: the pipe interface for image positions for correlation measurements; routes
// default to the second link (first) and the peer link (second). Its operations are the rows of
// fcs_position_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class CFcsPositionPipe
    : public PipeWithTwoRoutes<CFcsPositionPipe, PipeLink::Second, PipeLink::Peer> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/fcs_position_pipe.def>
};

} // namespace ostra
