// The automation face of the integrators: the dispatch interface IIntegrator.
#pragma once

#include <hardware-control/devices/integrator/integrators_coll.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/interface/integrator_interface.h>

namespace mavik {

// The object the boot creates for "Mavik Integrators".
class CIntegratorOle : public CIntegratorsColl {
public:
    explicit CIntegratorOle(const char* className = "CIntegratorOle")
        : CIntegratorsColl(className) {}
    static const platform::DispatchMap& dispatchMap();

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
