// The catalogue of the pipe interfaces: every interface with its routes and its operations in
// table order, as generated from the interfaces' tables. Tools and tests walk it; other parts of
// the system look up the names they use for an interface or operation here ("also known as").
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/pipes/pipe_interface.h>

#include <span>
#include <string_view>

namespace ostra {

OSTRA_EXPORT std::span<const PipeInterfaceInfo> PipeInterfaces();
// By the interface's name or a name it is also known as; null when none.
OSTRA_EXPORT const PipeInterfaceInfo* FindPipeInterface(std::string_view name);

} // namespace ostra
