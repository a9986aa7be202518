// CImagePipe: the pipe interface for the image data of a recording; routes default to the peer link
// (first) and the second link (second). Its operations are the rows of image_pipe.def.
#pragma once

#include <data-server/pipes/pipe_interface.h>
#include <data-server/pipes/pipe_types.h>

namespace ostra {

class CImagePipe : public PipeWithTwoRoutes<CImagePipe, PipeLink::Peer, PipeLink::Second> {
public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#include <data-server/pipes/image_pipe.def>
};

} // namespace ostra
