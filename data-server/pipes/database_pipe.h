// CDatabasePipe: the pipe interface for notices about image-database files; routes default to the
// peer link (first) and the second link (second). Its operations are the rows of database_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class CDatabasePipe : public PipeWithTwoRoutes<CDatabasePipe, PipeLink::Peer, PipeLink::Second> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/database_pipe.def>
};

} // namespace ostra
