// The catalogue of the pipe interfaces: every interface with its routes and its operations in
// table order, as generated from pipes.def. Tools and tests walk it; other parts of the system
// look up the names they use for an interface or operation here ("also known as").
#pragma once

#include <data-server/interface/pipes/pipes.h>

#include <cstddef>
#include <span>
#include <string_view>

namespace ostra {

namespace pipe_catalogue_detail {

// The operations of every interface after its common head.
#define OSTRA_PIPE(name, aka, ...) inline constexpr PipeOperationInfo k##name##Operations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#define OSTRA_PIPE_END(name)                                                                       \
    }                                                                                              \
    ;
#include <data-server/interface/pipes/pipes.def>

template <class Pipe>
constexpr bool HasSecondRoute() {
    return Pipe::kCommonOperations == 4;
}

template <class Pipe>
constexpr PipeLink SecondDefault() {
    if constexpr (HasSecondRoute<Pipe>())
        return Pipe::kSecondDefault;
    else
        return PipeLink::Second;
}

template <class Pipe, std::size_t N>
constexpr PipeInterfaceInfo Describe(const char* name, const char* alsoKnownAs,
                                     const PipeOperationInfo (&operations)[N]) {
    return {name,
            alsoKnownAs,
            Pipe::kCommonOperations,
            Pipe::kFirstDefault,
            HasSecondRoute<Pipe>(),
            SecondDefault<Pipe>(),
            std::span<const PipeOperationInfo>(operations, N)};
}

inline constexpr PipeInterfaceInfo kPipeInterfaces[] = {
#define OSTRA_PIPE(name, aka, ...) Describe<name>(#name, aka, k##name##Operations),
#define OSTRA_PIPE_OP(...)
#define OSTRA_PIPE_END(name)
#include <data-server/interface/pipes/pipes.def>
};

} // namespace pipe_catalogue_detail

inline std::span<const PipeInterfaceInfo> PipeInterfaces() {
    return pipe_catalogue_detail::kPipeInterfaces;
}

// By the interface's name or a name it is also known as; null when none.
inline const PipeInterfaceInfo* FindPipeInterface(std::string_view name) {
    for (const PipeInterfaceInfo& info : PipeInterfaces()) {
        if (name == info.name || (*info.alsoKnownAs != '\0' && name == info.alsoKnownAs))
            return &info;
    }
    return nullptr;
}

} // namespace ostra
