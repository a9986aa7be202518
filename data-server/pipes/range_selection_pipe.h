// CRangeSelectionPipe: the pipe interface for the time range selected on a line scan; routes
// default to the second link (first) and the peer link (second). Its operations are the rows of
// range_selection_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class CRangeSelectionPipe
    : public PipeWithTwoRoutes<CRangeSelectionPipe, PipeLink::Second, PipeLink::Peer> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/range_selection_pipe.def>
};

} // namespace ostra
