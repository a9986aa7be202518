// CLineScanPipe: the pipe interface for the line of the line-scan view; routes default to the
// second link (first) and the peer link (second). Its operations are the rows of
// line_scan_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class CLineScanPipe : public PipeWithTwoRoutes<CLineScanPipe, PipeLink::Second, PipeLink::Peer> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/line_scan_pipe.def>
};

} // namespace ostra
