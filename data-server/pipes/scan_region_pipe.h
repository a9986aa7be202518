// CScanRegionPipe: the pipe interface for the region mask of the next scan; routes default to the
// peer link (first) and the second link (second). Its operations are the rows of
// scan_region_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class CScanRegionPipe
    : public PipeWithTwoRoutes<CScanRegionPipe, PipeLink::Peer, PipeLink::Second> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/scan_region_pipe.def>
};

} // namespace ostra
