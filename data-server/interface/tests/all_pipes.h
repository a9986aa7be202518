// Operation lists and recording owners of every pipe interface, generated from pipes.def.
#pragma once

#include "pipe_call_harness.h"

#include <data-server/interface/pipes/pipes.h>

#include <gtest/gtest.h>

namespace ostra::pipe_testing {

#define OSTRA_PIPE(name, aka, ...)                                                                 \
    template <>                                                                                    \
    inline std::vector<OperationCall<name>> OperationsOf<name>() {                                 \
        using Pipe = name;                                                                         \
        return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#define OSTRA_PIPE_END(name)                                                                       \
    }                                                                                              \
    ;                                                                                              \
    }
#include <data-server/interface/pipes/pipes.def>

#define OSTRA_PIPE(name, aka, ...)                                                                 \
    template <>                                                                                    \
    class RecordingOwner<name> : public name {                                                     \
    public:                                                                                        \
        std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#define OSTRA_PIPE_END(name)                                                                       \
    }                                                                                              \
    ;
#include <data-server/interface/pipes/pipes.def>

// Every interface as a list of test types.
template <class Unused, class... Pipes>
struct PipeTypes {
    using type = ::testing::Types<Pipes...>;
};
using AllPipes = PipeTypes<void
#define OSTRA_PIPE(name, aka, ...) , name
#define OSTRA_PIPE_OP(...)
#define OSTRA_PIPE_END(name)
#include <data-server/interface/pipes/pipes.def>
                           >::type;

} // namespace ostra::pipe_testing
