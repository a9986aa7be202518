// A put of one correlation controller property by its row, as the method objects send each value
// they load or change.
#pragma once

#include <data-server/hardware/mavik_proxy.h>

#include <platform/automation/dispatch_client.h>

#include <utility>
#include <vector>

namespace ostra {

// The index arguments first, then the value; the controller's own failures are its to report.
inline void PutToController(const CMavikFcsControllerDriver& controller,
                            const platform::MemberInfo& row, std::vector<platform::Variant> args) {
    (void)platform::invokeDispatch(controller.GetDispatch().get(), row.id,
                                   platform::InvokeKind::PropertyPut, std::move(args));
}

} // namespace ostra
