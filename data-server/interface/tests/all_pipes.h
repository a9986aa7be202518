// Operation lists and recording owners of every pipe interface, generated from pipes.def, and the
// groups of interfaces that the typed suites run over. The lists and owners are templates, each
// constrained to its interface, so that a unit compiles only those of the interfaces it tests.
#pragma once

#include "pipe_call_harness.h"

#include <data-server/interface/pipes/pipes.h>

#include <gtest/gtest.h>

#include <concepts>
#include <type_traits>

namespace ostra::pipe_testing {

#define OSTRA_PIPE(name, aka, ...)                                                                 \
    template <class Pipe>                                                                          \
    requires std::same_as<Pipe, name> std::vector<OperationCall<Pipe>> OperationsOf() {            \
        return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#define OSTRA_PIPE_END(name)                                                                       \
    }                                                                                              \
    ;                                                                                              \
    }
#include <data-server/interface/pipes/pipes.def>

#define OSTRA_PIPE(name, aka, ...)                                                                 \
    template <class Pipe>                                                                          \
    requires std::same_as<Pipe, name>                                                              \
    class RecordingOwner<Pipe> : public Pipe {                                                     \
    public:                                                                                        \
        std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#define OSTRA_PIPE_END(name)                                                                       \
    }                                                                                              \
    ;
#include <data-server/interface/pipes/pipes.def>

// A list of interfaces, which the typed suites take as their test types.
template <class... Pipes>
struct PipeList {
    using Types = ::testing::Types<Pipes...>;
    template <class Pipe>
    static constexpr int kCount = (int{std::is_same_v<Pipe, Pipes>} + ... + 0);
};

// The interfaces in groups of about equal compile cost (the cost grows with the operations), one
// unit each, so that they compile side by side.
using FcsDataPipes = PipeList<CFcsDataPipe>;
using OptionsAndColorPipes = PipeList<COptionsPipe, CChannelColorPipe>;
using CommandAndImagePipes = PipeList<CCommandPipe, CImagePipe, CScanRegionPipe, CFcsPositionPipe>;
using SelectionPipes = PipeList<CLineScanPipe, CRoiPipe, CRangeSelectionPipe, CCropPipe, CEventPipe,
                                CLineSelectionPipe, CDatabasePipe>;

// Every interface of pipes.def is in exactly one group, so none goes untested.
template <class Pipe>
constexpr int kGroupsOf = FcsDataPipes::kCount<Pipe> + OptionsAndColorPipes::kCount<Pipe> +
                          CommandAndImagePipes::kCount<Pipe> + SelectionPipes::kCount<Pipe>;
#define OSTRA_PIPE(name, aka, ...)                                                                 \
    static_assert(kGroupsOf<name> == 1, #name " must be in exactly one group of pipes");
#define OSTRA_PIPE_OP(...)
#define OSTRA_PIPE_END(name)
#include <data-server/interface/pipes/pipes.def>

} // namespace ostra::pipe_testing
