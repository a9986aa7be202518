// The data server's pipe interfaces, one class per entry of pipes.def: the common head its routes
// call for (PipeHead) and, for every row of its table, a virtual operation whose body hands the
// call on along the row's route. An owner derives from the class and overrides what it carries
// out.
#pragma once

#include <data-server/interface/pipes/pipe_interface.h>
#include <data-server/interface/pipes/pipe_types.h>

namespace ostra {

#define OSTRA_PIPE(name, aka, ...)                                                                 \
    class name : public PipeHead<name, __VA_ARGS__> {                                              \
    public:
#define OSTRA_PIPE_OP OSTRA_PIPE_FORWARD
#define OSTRA_PIPE_END(name)                                                                       \
    }                                                                                              \
    ;
#include <data-server/interface/pipes/pipes.def>

} // namespace ostra
