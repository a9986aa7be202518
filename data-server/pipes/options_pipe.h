// COptionsPipe: the pipe interface for the program options; carried out by the options store; first
// route defaults to the peer link, no second route. Its operations are the rows of
// options_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class COptionsPipe : public PipeWithOneRoute<COptionsPipe, PipeLink::Peer> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/options_pipe.def>
};

} // namespace ostra
