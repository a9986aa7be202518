// CEventPipe: the pipe interface for raising client events; routes default to the peer link (first)
// and the second link (second). Its operations are the rows of event_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

#include <platform/automation/variant.h>

namespace ostra {

class CEventPipe : public PipeWithTwoRoutes<CEventPipe, PipeLink::Peer, PipeLink::Second> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/event_pipe.def>
};

} // namespace ostra
