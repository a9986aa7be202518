// CFcsDataPipe: the pipe interface for the measured and fitted correlation data; carried out by the
// correlation data container; routes default to the peer link (first) and the second link (second).
// Its operations are the rows of fcs_data_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class CFcsDataPipe : public PipeWithTwoRoutes<CFcsDataPipe, PipeLink::Peer, PipeLink::Second> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/fcs_data_pipe.def>
};

} // namespace ostra
