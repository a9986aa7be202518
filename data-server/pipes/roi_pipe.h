// CRoiPipe: the pipe interface for region-of-interest editing; routes default to the second link
// (first) and the peer link (second). Its operations are the rows of roi_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class CRoiPipe : public PipeWithTwoRoutes<CRoiPipe, PipeLink::Second, PipeLink::Peer> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/roi_pipe.def>
};

} // namespace ostra
