// A put of one correlation controller property by its row, as the method objects send each value
// they load or change, and the lighting pause that brackets a batch of such puts.
#pragma once

#include <data-server/hardware/mavik_proxy.h>

#include <platform/automation/dispatch_client.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace ostra {

// The index arguments first, then the value; the controller's own failures are its to report.
inline void PutToController(const CMavikFcsControllerDriver& controller,
                            const platform::MemberInfo& row, std::vector<platform::Variant> args) {
    (void)platform::invokeDispatch(controller.GetDispatch().get(), row.id,
                                   platform::InvokeKind::PropertyPut, std::move(args));
}

// The controller's DisableLighting TRUE for the length of a scope and FALSE at its end; nothing
// without a controller.
class CFcsLightingPause {
public:
    explicit CFcsLightingPause(const CMavikFcsControllerDriver& controller)
        : m_controller(controller) {
        if (m_controller)
            (void)m_controller.Call<IFcsController::DisableLighting>(std::int16_t{1});
    }
    ~CFcsLightingPause() {
        if (m_controller)
            (void)m_controller.Call<IFcsController::DisableLighting>(std::int16_t{0});
    }
    CFcsLightingPause(const CFcsLightingPause&) = delete;
    CFcsLightingPause& operator=(const CFcsLightingPause&) = delete;

private:
    const CMavikFcsControllerDriver& m_controller;
};

} // namespace ostra
