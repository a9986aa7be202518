// CLineSelectionPipe: the pipe interface for the horizontal line selected for line scans; routes
// default to the second link (first) and the peer link (second). Its operations are the rows of
// line_selection_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class CLineSelectionPipe
    : public PipeWithTwoRoutes<CLineSelectionPipe, PipeLink::Second, PipeLink::Peer> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/line_selection_pipe.def>
};

} // namespace ostra
