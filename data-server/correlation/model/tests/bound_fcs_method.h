// A method bound to the correlation controller of a separate hardware control program, as the
// process tests hold a beam path or a sample carrier.
#pragma once

#include <data-server/correlation/model/fcs_method_owner.h>

#include <utility>

namespace ostra::testing {

class BoundMethod final : public IFcsMethodOwner {
public:
    explicit BoundMethod(platform::ComPtr<platform::IDispatch> controller)
        : m_controller(std::move(controller)) {}
    CMavikFcsControllerDriver GetController() override { return m_controller; }
    bool StampMethodDateTime() override { return true; }

private:
    CMavikFcsControllerDriver m_controller;
};

} // namespace ostra::testing
