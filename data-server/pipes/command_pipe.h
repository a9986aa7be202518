// CCommandPipe: the pipe interface for the main frame's commands and their availability; routes
// default to the peer link (first) and the second link (second). Its operations are the rows of
// command_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class CCommandPipe : public PipeWithTwoRoutes<CCommandPipe, PipeLink::Peer, PipeLink::Second> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/command_pipe.def>
};

} // namespace ostra
